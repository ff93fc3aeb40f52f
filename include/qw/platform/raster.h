// SPDX-License-Identifier: MIT
// What every backend draws with: RGBA images of whole windows composed
// from the frames the window system presents, PNG files of them, a
// fixed-cell and a FreeType font engine, and screen metrics scaled by the
// DPI. The headless backend uses these as they are; the Qt backend
// derives its windows and screen from them and shows the images.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qw/platform/backend.h"
#include "qw/platform/export.h"

namespace qw {

// Screen metrics of a 1920x1080 screen whose sizes (scroll bars, drag and
// double-click distances) scale with the DPI, which a backend or a test
// may set (96 by default).
class QW_API ScreenDefaults : public IScreenMetrics {
 public:
  int32_t LogPixelsX() override { return dpi_x; }
  int32_t LogPixelsY() override { return dpi_y; }
  int32_t SystemMetric(int32_t index) override;
  int32_t dpi_x = 96;
  int32_t dpi_y = 96;
  int32_t width = 1920, height = 1080;
};

// Fixed cells: the em height is -lfHeight (or lfHeight, or 12 points when
// 0); half-width characters take em / 2 pixels, full-width ones (those the
// ANSI code page writes in two bytes, and code points beyond the BMP)
// twice that; tmHeight is the em height. "ＭＳ ゴシック" 12 pt at 96 DPI:
// 8, 16 and 16. A glyph is a box filled in the text colour, inset by one
// pixel; spaces and control characters draw nothing.
class QW_API FixedCellFontEngine : public IFontEngine {
 public:
  std::shared_ptr<IFontFace> Resolve(const FontRequest& request) override;

 private:
  std::map<int32_t, std::shared_ptr<IFontFace>> by_height_;
};

// Real glyphs through FreeType, faces found with fontconfig. Requests for
// "ＭＳ ゴシック" (and any fixed-pitch request with a Japanese face or the
// Shift_JIS character set) resolve to an installed Japanese fixed-pitch
// face (IPAGothic). A fixed-pitch face measures by the fixed-cell rule (a
// character the ANSI code page writes in two bytes, or one beyond the
// BMP, takes the face's full-width advance, every other one, controls
// included, the half-width advance; a combining mark or a variation
// selector is a character of its own: the mark is drawn in its own cell,
// the selector draws nothing). A character the face lacks is drawn
// from the first face of fontconfig's fallback list for the family and
// the character's language that has it (colour emoji in colour), fitted
// to its cell; the missing-glyph box only when no installed face has it.
// Glyphs are anti-aliased, rasterised once per face and size, and cached.
class QW_API FreeTypeFontEngine : public IFontEngine {
 public:
  FreeTypeFontEngine();
  ~FreeTypeFontEngine() override;
  std::shared_ptr<IFontFace> Resolve(const FontRequest& request) override;
  // The font file a request resolves to (for reports and tests).
  std::string ResolveFile(const FontRequest& request);
  // The font file that draws `cp` for a request; empty when nothing is
  // drawn or only the missing-glyph box.
  std::string GlyphFile(const FontRequest& request, char32_t cp);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Composes every presented window into an RGBA image of its whole size:
// border, client pixels, scroll bars as a plain track with arrow cells and
// a thumb, the caret (inverted) when it is shown, and the frame's overlays
// (the composition window) over it. A frame of the same layout as the last
// one is composed into the last image from the client's changed part only.
class QW_API FrameComposer : public IWindowHost {
 public:
  void Present(const WindowFrame& frame) override;
  void WindowDestroyed(HWND hwnd) override { Forget(hwnd); }
  bool RecordDrawing() override { return record_drawing; }
  // The last composed image of a window; null when never presented.
  const PixelBuffer* Image(HWND hwnd) const;
  // The bounds of the pixels the last Present of a window changed (window
  // coordinates; empty when none did, the whole image for a new layout).
  TRect Changed(HWND hwnd) const;
  // Drops the image of a window: its next frame is composed whole.
  void Forget(HWND hwnd) { windows_.erase(hwnd); }
  // Writes the last composed image of the window (present it first with
  // PresentWindow for its current state); false on failure.
  bool WritePng(HWND hwnd, const std::string& path);
  int32_t present_count = 0;
  bool record_drawing = true;
  // Colours of the drawn scroll bars.
  static constexpr TColor kTrack = 0xF0F0F0, kArrow = 0xCDCDCD, kArrowDisabled = 0xE6E6E6, kThumb = 0xA6A6A6;

 private:
  // A window's image and what its last frame drew around and over the
  // client, to tell what the next one must redraw.
  struct Composed {
    PixelBuffer image;
    bool laid_out = false;
    int32_t border = 0, client_w = 0, client_h = 0, vbar_width = 0, hbar_height = 0;
    ScrollBarView vert, horz;
    std::vector<TRect> over;  // the caret and overlays (window coordinates)
    TRect changed;
  };
  void ComposeWhole(Composed& w, const WindowFrame& f);
  void ComposeChanges(Composed& w, const WindowFrame& f);
  std::map<HWND, Composed> windows_;
};

// PNG files of RGBA images (libpng). False on any failure.
QW_API bool WritePng(const PixelBuffer& image, const std::string& path);
QW_API bool ReadPng(const std::string& path, PixelBuffer& image);

}  // namespace qw
