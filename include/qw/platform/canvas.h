// SPDX-License-Identifier: MIT
// The canvas the control draws and measures with: fonts (LOGFONTW,
// CreateFontIndirectW, text metrics), brush, pen, text output, fills,
// lines, polygons, LineDDA and clip regions. A canvas over a window draws
// on the window's surface; a canvas without one measures but draws nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qw/platform/backend.h"
#include "qw/platform/classes.h"
#include "qw/platform/displaylist.h"
#include "qw/platform/export.h"
#include "qw/platform/pixels.h"
#include "qw/platform/region.h"

namespace qw {

class TCanvas;
using HDC = TCanvas*;
using HGDIOBJ = uintptr_t;  // 0 is "no object"
using HFONT = HGDIOBJ;
using HRGN = HGDIOBJ;

// ---- fonts ----
constexpr int32_t LF_FACESIZE = 32;
constexpr uint8_t ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SHIFTJIS_CHARSET = 128;
constexpr uint8_t DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
constexpr int32_t FW_NORMAL = 400, FW_BOLD = 700;

struct LOGFONTW {
  int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
  uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
  uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};
};
using TLogFont = LOGFONTW;
// Copies `name` into lfFaceName, cut to 31 units and terminated.
QW_API void SetFaceName(LOGFONTW& lf, const String& name);
QW_API String FaceName(const LOGFONTW& lf);

// As the Windows documentation has it: the TMPF_FIXED_PITCH bit of
// tmPitchAndFamily is set for a *variable*-pitch font.
constexpr uint8_t TMPF_FIXED_PITCH = 0x01;
struct TEXTMETRICW {
  int32_t tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0, tmMaxCharWidth = 0, tmWeight = 0, tmOverhang = 0;
  int32_t tmDigitizedAspectX = 96, tmDigitizedAspectY = 96;
  char16_t tmFirstChar = 0x20, tmLastChar = 0xFFFC, tmDefaultChar = 0x30FB, tmBreakChar = 0x20;
  uint8_t tmItalic = 0, tmUnderlined = 0, tmStruckOut = 0, tmPitchAndFamily = 0, tmCharSet = 0;
};
using TTextMetric = TEXTMETRICW;

// A font object made from `lf`; freed by DeleteObject or by the TFont that
// is given it as its Handle.
QW_API HFONT CreateFontIndirectW(const LOGFONTW& lf);
inline HFONT CreateFontIndirect(const LOGFONTW& lf) { return CreateFontIndirectW(lf); }
// The description a font object was made from; false for no such font.
QW_API bool GetFontLogFont(HFONT font, LOGFONTW& lf);
// The engine's face for a font object (resolved once); null for no font.
QW_API std::shared_ptr<IFontFace> FontFaceOf(HFONT font);
// Frees a font or region object; false when there is none of that handle.
QW_API bool DeleteObject(HGDIOBJ obj);

// ---- regions ----
constexpr int32_t RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
constexpr int32_t RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;
QW_API HRGN CreateRectRgn(int32_t l, int32_t t, int32_t r, int32_t b);
// dst := a <mode> b (RGN_COPY ignores b). Returns the kind of the result.
QW_API int32_t CombineRgn(HRGN dst, HRGN a, HRGN b, int32_t mode);
QW_API int32_t GetRgnBox(HRGN rgn, TRect& box);
QW_API bool PtInRegion(HRGN rgn, int32_t x, int32_t y);
// The region of a handle; null for no such region.
QW_API const TRegion* RegionOf(HRGN rgn);

// ---- font, brush, pen ----
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = uint8_t;  // bits 1 << TFontStyle
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
using TFontCharset = uint8_t;

// A font description with a lazily made font object. The default is the
// project's text font: "ＭＳ ゴシック", 12 points, black, Shift_JIS.
// Size and Height are two views of one value: Height = -rnd(Size × PPI / 72).
// Sizes are taken within ±kMaxFontPoints and heights within ±kMaxFontHeight
// pixels, so that every metric and row position made from them stays in range.
constexpr int32_t kMaxFontPoints = 1638;
constexpr int32_t kMaxFontHeight = 2048;
class QW_API TFont : public TObject {
 public:
  TFont();
  ~TFont() override;
  void Assign(const TFont& other);

  const String& Name() const { return name_; }
  void SetName(const String& n);
  int32_t Size() const;
  void SetSize(int32_t points);
  int32_t Height() const { return height_; }
  void SetHeight(int32_t h);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset c);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch p);
  // Points convert to pixels at this resolution (the screen's by default).
  int32_t PixelsPerInch() const { return ppi_; }
  void SetPixelsPerInch(int32_t ppi);

  // The font object for the properties; made when first asked for.
  HFONT Handle();
  // Takes `h` (and its ownership) as the font: the properties are read
  // back from its description. The colour stays.
  void SetHandle(HFONT h);

  TNotifyEvent OnChange;

 private:
  void changed();
  String name_;
  int32_t height_ = 0, ppi_ = 96;
  TColor color_ = clBlack;
  TFontCharset charset_ = SHIFTJIS_CHARSET;
  TFontStyles style_ = 0;
  TFontPitch pitch_ = fpDefault;
  HFONT handle_ = 0;
};

enum TBrushStyle : uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

class QW_API TBrush : public TObject {
 public:
  TColor Color() const { return color_; }
  // Assigning a colour makes a clear brush solid again.
  void SetColor(TColor c);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s);
  TNotifyEvent OnChange;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : uint8_t {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
// The binary raster operation (R2_*) of a pen mode.
QW_API int32_t Rop2OfPenMode(TPenMode m);

class QW_API TPen : public TObject {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  int32_t Width() const { return width_; }
  void SetWidth(int32_t w) { width_ = w < 1 ? 1 : w; }
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle s) { style_ = s; }
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode m) { mode_ = m; }

 private:
  TColor color_ = clBlack;
  int32_t width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

// ---- the canvas ----
constexpr int32_t TRANSPARENT = 1, OPAQUE = 2;
constexpr TColor CLR_INVALID = TColor(0xFFFFFFFF);

// Device-context state beside Font, Brush and Pen, as in GDI: the text
// colour follows Font.Color and the background colour and mode follow the
// brush whenever those change; SetTextColor/SetBkColor/SetBkMode set them
// directly for the next text output.
class QW_API TCanvas : public TObject {
 public:
  TCanvas();
  ~TCanvas() override;

  HDC Handle() { return this; }
  TFont& Font() { return *font_; }
  TBrush& Brush() { return *brush_; }
  TPen& Pen() { return *pen_; }

  // ---- measuring (the current font) ----
  // Width in pixels: 0 for ""; additive over code points, so the width of
  // a prefix plus that of the rest is the width of the whole. Control
  // characters (tab, CR, LF, U+0000) are measured like any other.
  int32_t TextWidth(const String& s);
  // The same for the first `n` units at `s` (no copy).
  int32_t TextWidth(const char16_t* s, size_t n);
  // The font's cell height (tmHeight), for any string.
  int32_t TextHeight(const String& s);
  TSize TextExtent(const String& s);
  void GetTextMetrics(TEXTMETRICW& tm);

  // ---- text ----
  // Draws `s` with its cell's left top at (x, y) in the text colour; with
  // the background mode OPAQUE its cell box is filled with the background
  // colour first. The pen position moves to the end of the text.
  void TextOut(int32_t x, int32_t y, const String& s);
  // Opaque clipped output: fills all of `r` with the background colour,
  // then draws `s` at (x, y) clipped to `r`.
  void TextRect(const TRect& r, int32_t x, int32_t y, const String& s);
  TColor SetTextColor(TColor c);  // returns the previous colour
  TColor SetBkColor(TColor c);
  int32_t SetBkMode(int32_t mode);
  TColor TextColor() const { return text_color_; }
  TColor BkColor() const { return bk_color_; }
  int32_t BkMode() const { return bk_mode_; }

  // ---- shapes ----
  // Fills `r` with the brush colour; a clear brush paints nothing.
  void FillRect(const TRect& r);
  // Inverts the colours of `r` (selection painting).
  void InvertRect(const TRect& r);
  // Fill with the brush, frame with the pen; right and bottom excluded.
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b);
  TPoint PenPos() const { return pen_pos_; }
  void SetPenPos(TPoint p) { pen_pos_ = p; }
  void MoveTo(int32_t x, int32_t y) { pen_pos_ = {x, y}; }
  // A line with the pen from the pen position to (x, y): the start pixel
  // is set, the end pixel is not; the pen position moves there.
  void LineTo(int32_t x, int32_t y);
  // Filled with the brush (even-odd, pixel centres), outlined with the pen.
  void Polygon(const std::vector<TPoint>& pts);
  // The colour at a point; CLR_INVALID outside the surface or the clip.
  TColor Pixel(int32_t x, int32_t y);
  void SetPixel(int32_t x, int32_t y, TColor c);

  // ---- clipping (client coordinates) ----
  // Copies the region as the clip; 0 removes it. Returns its kind.
  int32_t SelectClipRgn(HRGN rgn);
  // The bounds of what drawing may change now.
  TRect ClipRect();

  // ---- for the window system ----
  // Draws on `target` (null: measure only), recording into `list` if set.
  void BindTarget(PixelBuffer* target, DisplayList* list);
  // A limit the window system puts on all drawing (the paint region, the
  // window region); null for none. Intersected with the selected clip.
  void SetSystemClip(const TRegion* r);
  // Called after each drawing call that changed the target, with bounds
  // of the pixels it may have changed.
  std::function<void(const TRect&)> OnDrawn;

 private:
  IFontFace& face();
  const TRegion& clip();
  void line(TPoint a, TPoint b);
  void drawText(int32_t x, int32_t y, const String& s, const TRect* opaque_rect, bool clip_to_rect);
  void drawn(const TRect& touched);

  std::unique_ptr<TFont> font_;
  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TPen> pen_;
  TPoint pen_pos_;
  TColor text_color_ = clBlack, bk_color_ = clWhite;
  int32_t bk_mode_ = OPAQUE;
  PixelBuffer* target_ = nullptr;
  DisplayList* list_ = nullptr;
  std::optional<TRegion> selected_clip_, system_clip_;
  TRegion clip_;
  bool clip_valid_ = false;
  std::shared_ptr<IFontFace> face_;
  HFONT face_handle_ = 0;
};

// ---- GDI-style entry points over a canvas handle ----
QW_API TColor SetTextColor(HDC dc, TColor c);
QW_API TColor SetBkColor(HDC dc, TColor c);
QW_API int32_t SetBkMode(HDC dc, int32_t mode);
QW_API bool GetTextMetricsW(HDC dc, TEXTMETRICW& tm);
inline bool GetTextMetrics(HDC dc, TEXTMETRICW& tm) { return GetTextMetricsW(dc, tm); }
QW_API int32_t SelectClipRgn(HDC dc, HRGN rgn);
QW_API bool InvertRect(HDC dc, const TRect& r);
// Calls `fn` for every point from (x1, y1) up to, not including, (x2, y2),
// in drawing order; the same points LineTo sets.
QW_API void LineDDA(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::function<void(int32_t, int32_t)>& fn);
// The RGB value of a colour (system colours are not used here: unchanged
// but for the top byte).
inline TColor ColorToRGB(TColor c) { return c & 0xFFFFFF; }

}  // namespace qw
