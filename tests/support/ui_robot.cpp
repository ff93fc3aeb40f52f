// SPDX-License-Identifier: MIT
#include "ui_robot.h"

namespace qw::test {

// Only Shift, Ctrl and Alt are carried over, in that order; anything else in the set is dropped.
InputModifiers ModifiersOf(TShiftState shift) {
  return InputModifiers{shift.Contains(ssShift), shift.Contains(ssCtrl), shift.Contains(ssAlt)};
}

// The zeroed key table clears keys that an earlier test may have left down, which would otherwise
// act as held modifiers here.
UiRobot::UiRobot(HeadlessFonts fonts) : backend(fonts) {
  SetBackend(&backend);
  uint8_t none[256] = {};
  SetKeyboardState(none);
}

// The order matters: the host form goes while the backend is still installed, since members are
// destroyed only after this body, when SetBackend(nullptr) has already run.
UiRobot::~UiRobot() {
  host_.reset();
  SetFocus(0);
  uint8_t none[256] = {};
  SetKeyboardState(none);
  SetBackend(nullptr);
}

// The size counts only on the call that makes the form. Place calls Host() with the defaults, so
// Host(300, 200) must come before the first Place; after it, the form stays 640 x 480.
TForm& UiRobot::Host(int32_t w, int32_t h) {
  if (!host_) {
    host_ = std::make_unique<TForm>();
    host_->SetClientSize(w, h);
    host_->HandleNeeded();
  }
  return *host_;
}

void UiRobot::Place(TWinControl& c, int32_t left, int32_t top, int32_t width, int32_t height) {
  // The parent is set before HandleNeeded, so the window is made with the host already as its
  // parent.
  c.SetParent(&Host());
  c.SetBounds(left, top, width, height);
  c.HandleNeeded();
}

void UiRobot::Key(int32_t vk, TShiftState shift) { driver.Key(vk, ModifiersOf(shift)); }

void UiRobot::KeyDown(int32_t vk, TShiftState shift, uint32_t scan_code, int32_t repeat) {
  driver.KeyDown(vk, ModifiersOf(shift), scan_code, repeat);
}

void UiRobot::KeyUp(int32_t vk, TShiftState shift, uint32_t scan_code) {
  driver.KeyUp(vk, ModifiersOf(shift), scan_code);
}

void UiRobot::Char(char32_t c, TShiftState shift) { driver.Character(c, ModifiersOf(shift)); }

void UiRobot::Type(const String& s) { driver.Type(s); }

void UiRobot::Click(TWinControl& c, int32_t x, int32_t y, TShiftState shift) {
  driver.Click(c.Handle(), x, y, MouseButton::Left, ModifiersOf(shift));
}

void UiRobot::DoubleClick(TWinControl& c, int32_t x, int32_t y, TShiftState shift) {
  driver.DoubleClick(c.Handle(), x, y, ModifiersOf(shift));
}

void UiRobot::MouseDown(TWinControl& c, int32_t x, int32_t y, MouseButton button, TShiftState shift,
                        bool double_click) {
  driver.MouseDown(c.Handle(), x, y, button, ModifiersOf(shift), double_click);
}

void UiRobot::MouseUp(TWinControl& c, int32_t x, int32_t y, MouseButton button, TShiftState shift) {
  driver.MouseUp(c.Handle(), x, y, button, ModifiersOf(shift));
}

void UiRobot::MouseMove(TWinControl& c, int32_t x, int32_t y, TShiftState shift) {
  driver.MouseMove(c.Handle(), x, y, ModifiersOf(shift));
}

void UiRobot::Wheel(TWinControl& c, int32_t delta, int32_t x, int32_t y, TShiftState shift) {
  driver.Wheel(c.Handle(), delta, x, y, ModifiersOf(shift));
}

// Touch goes through finger_, which works on the backend's own clock, the one Advance moves.
void UiRobot::Touch(TWinControl& c, const std::vector<TouchPoint>& points) { finger_.Touch(c.Handle(), points); }

void UiRobot::Tap(TWinControl& c, int32_t x, int32_t y) { finger_.Tap(c.Handle(), x, y); }

void UiRobot::Hold(TWinControl& c, int32_t x, int32_t y, int64_t ms) { finger_.Hold(c.Handle(), x, y, ms); }

void UiRobot::TouchDrag(TWinControl& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  finger_.Drag(c.Handle(), x1, y1, x2, y2);
}

void UiRobot::Flick(TWinControl& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int64_t ms) {
  finger_.Drag(c.Handle(), x1, y1, x2, y2, ms);
}

void UiRobot::Focus(TWinControl& c) { driver.Focus(c.Handle()); }

void UiRobot::Blur(TWinControl& c) { driver.Blur(c.Handle()); }

void UiRobot::Resize(TWinControl& c, int32_t w, int32_t h) { driver.Resize(c.Handle(), w, h); }

void UiRobot::CompositionStart() { driver.CompositionStart(); }

void UiRobot::CompositionUpdate(const String& text, int32_t cursor, const std::u16string& attributes) {
  // The struct takes the attributes before the cursor, the reverse of this method's parameters.
  driver.CompositionUpdate(CompositionState{text, attributes, cursor});
}

void UiRobot::CompositionCommit(const String& result) { driver.CompositionCommit(result); }

void UiRobot::CompositionEnd() { driver.CompositionEnd(); }

void UiRobot::Compose(const String& reading, const String& result) { driver.Compose(reading, result); }

// The clock jumps the whole way before one Process call, so Advance(1000) is not the same as ten
// calls of Advance(100), which process after each step.
void UiRobot::Advance(int64_t ms) {
  backend.clock.Advance(ms);
  Process();
}

// Pending messages run first, so the window is composed from its latest state. The control's
// window must have an image, as the pointer is dereferenced directly.
const PixelBuffer& UiRobot::Shot(TWinControl& c) {
  Process();
  PresentWindow(c.Handle());
  return *backend.windows.Image(c.Handle());
}

bool UiRobot::Png(TWinControl& c, const std::string& path) {
  Process();
  PresentWindow(c.Handle());
  return backend.windows.WritePng(c.Handle(), path);
}

// Reads the surface as last painted, without calling Process. After changing a control directly,
// call Process first; a window with no surface gives CLR_INVALID.
TColor UiRobot::ClientPixel(TWinControl& c, int32_t x, int32_t y) {
  const PixelBuffer* s = GetWindowSurface(c.Handle());
  return s ? ColorOf(s->At(x, y)) : CLR_INVALID;
}

}  // namespace qw::test
