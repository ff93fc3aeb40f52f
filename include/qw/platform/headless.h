// SPDX-License-Identifier: MIT
// The headless backend: deterministic, no display. Message boxes are
// recorded, time is virtual and advances only when told to, windows are
// composed into RGBA images (client, border, scroll bars, caret) that can
// be written as PNG, and text comes from a fixed-cell font engine (the
// default) or from FreeType with fontconfig (real glyphs, on request):
// the images, the engines and the screen are the raster library's.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qw/platform/backend.h"
#include "qw/platform/export.h"
#include "qw/platform/raster.h"

namespace qw {

// The headless windows and screen are the raster library's as they are.
using HeadlessScreen = ScreenDefaults;
using HeadlessWindows = FrameComposer;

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

}  // namespace qw
