// SPDX-License-Identifier: MIT
#include "ui_robot.h"

namespace qw::test {

InputModifiers ModifiersOf(TShiftState shift) {
  return InputModifiers{shift.Contains(ssShift), shift.Contains(ssCtrl), shift.Contains(ssAlt)};
}

UiRobot::UiRobot(HeadlessFonts fonts) : backend(fonts) {
  SetBackend(&backend);
  uint8_t none[256] = {};
  SetKeyboardState(none);
}

UiRobot::~UiRobot() {
  host_.reset();
  SetFocus(0);
  uint8_t none[256] = {};
  SetKeyboardState(none);
  SetBackend(nullptr);
}

TForm& UiRobot::Host(int32_t w, int32_t h) {
  if (!host_) {
    host_ = std::make_unique<TForm>();
    host_->SetClientSize(w, h);
    host_->HandleNeeded();
  }
  return *host_;
}

void UiRobot::Place(TWinControl& c, int32_t left, int32_t top, int32_t width, int32_t height) {
  c.SetParent(&Host());
  c.SetBounds(left, top, width, height);
  c.HandleNeeded();
}

void UiRobot::Key(int32_t vk, TShiftState shift) {
  IUserInput& in = UserInput();
  // Each modifier goes down with those before it already held.
  InputModifiers held;
  struct Mod {
    TShiftStateItem item;
    int32_t vk;
    bool InputModifiers::*flag;
  };
  const Mod mods[] = {{ssShift, VK_SHIFT, &InputModifiers::shift},
                      {ssCtrl, VK_CONTROL, &InputModifiers::ctrl},
                      {ssAlt, VK_MENU, &InputModifiers::alt}};
  for (const Mod& m : mods)
    if (shift.Contains(m.item)) {
      held.*m.flag = true;
      in.KeyDown(m.vk, held);
    }
  in.KeyDown(vk, held);
  in.KeyUp(vk, held);
  for (int i = 2; i >= 0; --i)
    if (shift.Contains(mods[i].item)) {
      held.*mods[i].flag = false;
      in.KeyUp(mods[i].vk, held);
    }
  Process();
}

void UiRobot::KeyDown(int32_t vk, TShiftState shift, uint32_t scan_code, int32_t repeat) {
  UserInput().KeyDown(vk, ModifiersOf(shift), scan_code, repeat);
  Process();
}

void UiRobot::KeyUp(int32_t vk, TShiftState shift, uint32_t scan_code) {
  UserInput().KeyUp(vk, ModifiersOf(shift), scan_code);
  Process();
}

void UiRobot::Char(char32_t c, TShiftState shift) {
  UserInput().Character(c, ModifiersOf(shift));
  Process();
}

void UiRobot::Type(const String& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    UserInput().Character(c, {});
  }
  Process();
}

void UiRobot::Click(TWinControl& c, int32_t x, int32_t y, TShiftState shift) {
  UserInput().MouseDown(c.Handle(), MouseButton::Left, x, y, ModifiersOf(shift));
  UserInput().MouseUp(c.Handle(), MouseButton::Left, x, y, ModifiersOf(shift));
  Process();
}

void UiRobot::DoubleClick(TWinControl& c, int32_t x, int32_t y, TShiftState shift) {
  InputModifiers m = ModifiersOf(shift);
  UserInput().MouseDown(c.Handle(), MouseButton::Left, x, y, m);
  UserInput().MouseUp(c.Handle(), MouseButton::Left, x, y, m);
  UserInput().MouseDown(c.Handle(), MouseButton::Left, x, y, m, true);
  UserInput().MouseUp(c.Handle(), MouseButton::Left, x, y, m);
  Process();
}

void UiRobot::MouseDown(TWinControl& c, int32_t x, int32_t y, MouseButton button, TShiftState shift,
                        bool double_click) {
  UserInput().MouseDown(c.Handle(), button, x, y, ModifiersOf(shift), double_click);
  Process();
}

void UiRobot::MouseUp(TWinControl& c, int32_t x, int32_t y, MouseButton button, TShiftState shift) {
  UserInput().MouseUp(c.Handle(), button, x, y, ModifiersOf(shift));
  Process();
}

void UiRobot::MouseMove(TWinControl& c, int32_t x, int32_t y, TShiftState shift) {
  UserInput().MouseMove(c.Handle(), x, y, ModifiersOf(shift));
  Process();
}

void UiRobot::Wheel(TWinControl& c, int32_t delta, int32_t x, int32_t y, TShiftState shift) {
  UserInput().Wheel(c.Handle(), x, y, delta, ModifiersOf(shift));
  Process();
}

void UiRobot::Touch(TWinControl& c, const std::vector<TouchPoint>& points) { finger_.Touch(c.Handle(), points); }

void UiRobot::Tap(TWinControl& c, int32_t x, int32_t y) { finger_.Tap(c.Handle(), x, y); }

void UiRobot::Hold(TWinControl& c, int32_t x, int32_t y, int64_t ms) { finger_.Hold(c.Handle(), x, y, ms); }

void UiRobot::TouchDrag(TWinControl& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  finger_.Drag(c.Handle(), x1, y1, x2, y2);
}

void UiRobot::Flick(TWinControl& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int64_t ms) {
  finger_.Drag(c.Handle(), x1, y1, x2, y2, ms);
}

void UiRobot::Focus(TWinControl& c) {
  UserInput().FocusIn(c.Handle());
  Process();
}

void UiRobot::Blur(TWinControl& c) {
  UserInput().FocusOut(c.Handle());
  Process();
}

void UiRobot::Resize(TWinControl& c, int32_t w, int32_t h) {
  UserInput().Resized(c.Handle(), w, h);
  Process();
}

void UiRobot::CompositionStart() {
  UserInput().CompositionStarted();
  Process();
}

void UiRobot::CompositionUpdate(const String& text, int32_t cursor, const std::u16string& attributes) {
  UserInput().CompositionUpdated(CompositionState{text, attributes, cursor});
  Process();
}

void UiRobot::CompositionCommit(const String& result) {
  UserInput().CompositionCommitted(result);
  Process();
}

void UiRobot::CompositionEnd() {
  UserInput().CompositionEnded();
  Process();
}

void UiRobot::Compose(const String& reading, const String& result) {
  CompositionStart();
  CompositionUpdate(reading);
  CompositionCommit(result);
  CompositionEnd();
}

void UiRobot::Advance(int64_t ms) {
  backend.clock.Advance(ms);
  Process();
}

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

TColor UiRobot::ClientPixel(TWinControl& c, int32_t x, int32_t y) {
  const PixelBuffer* s = GetWindowSurface(c.Handle());
  return s ? ColorOf(s->At(x, y)) : CLR_INVALID;
}

}  // namespace qw::test
