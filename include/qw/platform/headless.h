// SPDX-License-Identifier: MIT
// The headless backend: deterministic, no display. Message boxes are
// recorded, time is virtual and advances only when told to, windows are
// composed into RGBA images (client, border, scroll bars, caret) that can
// be written as PNG, and text comes from a fixed-cell font engine (the
// default) or from FreeType with fontconfig (real glyphs, on request).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qw/platform/backend.h"
#include "qw/platform/export.h"

namespace qw {

struct RecordedMessageBox {
  String text;
  String caption;
  uint32_t style = 0;
};

class QW_API HeadlessMessageBoxes : public IMessageBoxes {
 public:
  int32_t ShowMessageBox(const String& text, const String& caption, uint32_t style) override;
  std::vector<RecordedMessageBox> boxes;
  // Also print each box to standard error (programs without a display).
  bool echo_to_stderr = false;
};

class QW_API VirtualClock : public IClock {
 public:
  int64_t NowMs() override { return now_; }
  uint64_t Schedule(int64_t ms, std::function<void()> fn) override;
  void Cancel(uint64_t id) override;
  // Moves time forward, running every wake-up that falls due, in order.
  void Advance(int64_t ms);

 private:
  int64_t now_ = 0;
  uint64_t next_id_ = 1;
  std::multimap<int64_t, std::pair<uint64_t, std::function<void()>>> due_;
};

// Metrics scale with the DPI, which tests may set (96 by default).
class QW_API HeadlessScreen : public IScreenMetrics {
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
class QW_API HeadlessWindows : public IWindowHost {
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

// In-memory clipboard.
class QW_API HeadlessClipboard : public IClipboardStore {
 public:
  void Clear() override { data.clear(); }
  void SetData(uint32_t format, std::string bytes) override { data[format] = std::move(bytes); }
  bool GetData(uint32_t format, std::string& bytes) override;
  bool HasFormat(uint32_t format) override { return data.count(format) > 0; }
  std::map<uint32_t, std::string> data;
};

// An input method without a dictionary: converting leaves the reading
// as it is (marked converted); a test or script commits the conversion it
// wants.
class QW_API HeadlessIme : public IImeEngine {
 public:
  bool Available() override { return available; }
  bool Notify(uint32_t action, uint32_t index) override;
  bool SetComposition(const String& text) override;
  bool available = true;
};

// Plays the steps queued before the drag starts (the drag begins inside
// the press that a test or script sends next), then cancels.
class QW_API HeadlessDragLoop : public IDragLoop {
 public:
  void Run(IDragSteps& steps) override;
  std::deque<DragStep> plan;
  int32_t runs = 0;  // drags run so far
};

enum class HeadlessFonts { Fixed, Real };

class QW_API HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessFonts fonts = HeadlessFonts::Fixed);
  ~HeadlessBackend() override;
  IMessageBoxes& MessageBoxes() override { return message_boxes; }
  IClock& Clock() override { return clock; }
  IScreenMetrics& Screen() override { return screen; }
  IFontEngine& Fonts() override;
  IWindowHost& Windows() override { return windows; }
  IClipboardStore& Clipboard() override { return clipboard; }
  IImeEngine& Ime() override { return ime; }
  IDragLoop& Drag() override { return drag; }
  // Font objects resolved before a switch keep their old faces.
  void UseFonts(HeadlessFonts fonts) { fonts_ = fonts; }

  HeadlessMessageBoxes message_boxes;
  VirtualClock clock;
  HeadlessScreen screen;
  HeadlessWindows windows;
  HeadlessClipboard clipboard;
  HeadlessIme ime;
  HeadlessDragLoop drag;

 private:
  HeadlessFonts fonts_;
  FixedCellFontEngine fixed_;
  std::unique_ptr<FreeTypeFontEngine> real_;
};

// The backend used when none was set.
QW_API HeadlessBackend& DefaultHeadlessBackend();

// One finger on a touch screen, for tests and scripts: its points go in
// through the input edge while the virtual clock moves on as a finger's
// time would. `settle` runs after each point and clock step (null: none).
class QW_API HeadlessFinger {
 public:
  HeadlessFinger(VirtualClock& clock, std::function<void()> settle = nullptr)
      : clock_(clock), settle_(std::move(settle)) {}
  // Down and up at once.
  void Tap(HWND hwnd, int32_t x, int32_t y) { Hold(hwnd, x, y, 50); }
  // Down, held still for `ms` (long enough for a press-and-hold by
  // default), up.
  void Hold(HWND hwnd, int32_t x, int32_t y, int64_t ms = 800);
  // Down at (x1, y1), moved to (x2, y2) in steps of at most 4 pixels:
  // 16 ms apart, then held still a moment and lifted, so that no inertia
  // follows; or, with `flick_ms` of 0 or more, the whole move in that
  // time and lifted while moving.
  void Drag(HWND hwnd, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int64_t flick_ms = -1);
  // Touch points as they are, at the clock's time.
  void Touch(HWND hwnd, const std::vector<TouchPoint>& points);

 private:
  void Advance(int64_t ms);
  VirtualClock& clock_;
  std::function<void()> settle_;
};

// PNG files of RGBA images (libpng). False on any failure.
QW_API bool WritePng(const PixelBuffer& image, const std::string& path);
QW_API bool ReadPng(const std::string& path, PixelBuffer& image);

}  // namespace qw
