// SPDX-License-Identifier: MIT
// A robot over the headless backend for UI tests: installs a fresh
// backend, hosts controls in a form of a given client size, acts as the
// user through the library's input driver (the window system's inbound
// input edge, the same calls a backend makes, and the gestures qwnote's
// scripts send), advances the virtual clock, takes PNG shots and probes
// pixels.
#pragma once

#include <memory>
#include <string>

#include "qw/platform/headless.h"
#include "qw/platform/input_driver.h"
#include "qw/platform/ui.h"

namespace qw::test {

// The modifiers of a TShiftState, as the input edge takes them.
InputModifiers ModifiersOf(TShiftState shift);

class UiRobot {
 public:
  explicit UiRobot(HeadlessFonts fonts = HeadlessFonts::Fixed);
  ~UiRobot();

  HeadlessBackend backend;
  // Every gesture below, each followed by Process().
  InputDriver driver{[this] { Process(); }};

  // The host form, made with the given client size on first call.
  TForm& Host(int32_t client_width = 640, int32_t client_height = 480);
  // Puts `c` on the host at the given bounds and makes its window.
  void Place(TWinControl& c, int32_t left, int32_t top, int32_t width, int32_t height);

  // ---- keyboard, to the focused window ----
  // A whole key press: the modifiers pressed in the order Shift, Ctrl,
  // Alt, then the key down and up, then the modifiers released in reverse.
  void Key(int32_t vk, TShiftState shift = {});
  // One key down (or up) with the given modifiers held.
  void KeyDown(int32_t vk, TShiftState shift = {}, uint32_t scan_code = 0, int32_t repeat = 1);
  void KeyUp(int32_t vk, TShiftState shift = {}, uint32_t scan_code = 0);
  // A typed character (WM_CHAR; a code point beyond the BMP as its pair).
  void Char(char32_t c, TShiftState shift = {});
  // Every code point of `s`, as typed characters.
  void Type(const String& s);

  // ---- mouse, at client points of `c` ----
  // Left button down and up.
  void Click(TWinControl& c, int32_t x, int32_t y, TShiftState shift = {});
  // A click and then a double click of the left button (down, up, dblclk, up).
  void DoubleClick(TWinControl& c, int32_t x, int32_t y, TShiftState shift = {});
  void MouseDown(TWinControl& c, int32_t x, int32_t y, MouseButton button = MouseButton::Left, TShiftState shift = {},
                 bool double_click = false);
  void MouseUp(TWinControl& c, int32_t x, int32_t y, MouseButton button = MouseButton::Left, TShiftState shift = {});
  // A move with whatever buttons are held (MouseDown without MouseUp).
  void MouseMove(TWinControl& c, int32_t x, int32_t y, TShiftState shift = {});
  // `delta` in WHEEL_DELTA units (120 a notch), positive away from the user.
  void Wheel(TWinControl& c, int32_t delta, int32_t x = 0, int32_t y = 0, TShiftState shift = {});

  // ---- touch: one finger at client points of `c`, the clock moving on
  // as a finger would ----
  // Down and up at once.
  void Tap(TWinControl& c, int32_t x, int32_t y);
  // Down, held still for `ms` (long enough for a press-and-hold by
  // default), up.
  void Hold(TWinControl& c, int32_t x, int32_t y, int64_t ms = 800);
  // Down at (x1, y1), moved to (x2, y2) in steps of at most 4 pixels 16 ms
  // apart, held still a moment and lifted, so no inertia follows.
  void TouchDrag(TWinControl& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The same move made in `ms` and lifted while moving.
  void Flick(TWinControl& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int64_t ms);
  // Touch points as they are, at the clock's time.
  void Touch(TWinControl& c, const std::vector<TouchPoint>& points);

  // ---- focus and size ----
  void Focus(TWinControl& c);
  void Blur(TWinControl& c);
  // The backend resizes the window to w x h (whole window).
  void Resize(TWinControl& c, int32_t w, int32_t h);

  // ---- IME composition, on the focused window ----
  void CompositionStart();
  void CompositionUpdate(const String& text, int32_t cursor = -1, const std::u16string& attributes = {});
  void CompositionCommit(const String& result);
  void CompositionEnd();
  // A whole composition: start, one update showing `reading`, the commit
  // of `result`, end.
  void Compose(const String& reading, const String& result);

  // Runs queued messages and paints.
  void Process() { Application().ProcessMessages(); }
  // Moves the virtual clock on, then processes.
  void Advance(int64_t ms);

  // The composed window (border, bars, caret) after processing.
  const PixelBuffer& Shot(TWinControl& c);
  bool Png(TWinControl& c, const std::string& path);
  // A client pixel of the window's surface (without bars or caret).
  TColor ClientPixel(TWinControl& c, int32_t x, int32_t y);
  const std::vector<RecordedMessageBox>& Boxes() const { return backend.message_boxes.boxes; }

 private:
  std::unique_ptr<TForm> host_;
  HeadlessFinger finger_{backend.clock, [this] { Process(); }};
};

}  // namespace qw::test
