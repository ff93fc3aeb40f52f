#include "ui_robot.h"

namespace qw::test {

UiRobot::UiRobot(HeadlessFonts fonts) : backend(fonts) {
  SetBackend(&backend);
  uint8_t none[256] = {};
  SetKeyboardState(none);
}

UiRobot::~UiRobot() {
  host_.reset();
  SetFocus(0);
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

void UiRobot::holdModifiers(TShiftState shift, bool down) {
  if (shift.Contains(ssShift)) SetKeyDown(VK_SHIFT, down);
  if (shift.Contains(ssCtrl)) SetKeyDown(VK_CONTROL, down);
  if (shift.Contains(ssAlt)) SetKeyDown(VK_MENU, down);
}

void UiRobot::Key(int32_t vk, TShiftState shift) {
  holdModifiers(shift, true);
  SetKeyDown(vk, true);
  SendMessage(GetFocus(), shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, WPARAM(vk), 1);
  SetKeyDown(vk, false);
  SendMessage(GetFocus(), shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, WPARAM(vk), LPARAM(0xC0000001));
  holdModifiers(shift, false);
  Process();
}

void UiRobot::Char(char16_t c) {
  SendMessage(GetFocus(), WM_CHAR, WPARAM(c), 1);
  Process();
}

void UiRobot::Click(TWinControl& c, int32_t x, int32_t y, TShiftState shift) {
  holdModifiers(shift, true);
  LPARAM at = LPARAM(uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16));
  uint32_t keys = (shift.Contains(ssShift) ? MK_SHIFT : 0) | (shift.Contains(ssCtrl) ? MK_CONTROL : 0);
  SetKeyDown(VK_LBUTTON, true);
  SendMessage(c.Handle(), WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
  SetKeyDown(VK_LBUTTON, false);
  SendMessage(c.Handle(), WM_LBUTTONUP, keys, at);
  holdModifiers(shift, false);
  Process();
}

void UiRobot::MouseMove(TWinControl& c, int32_t x, int32_t y, uint32_t buttons) {
  SendMessage(c.Handle(), WM_MOUSEMOVE, buttons, LPARAM(uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16)));
  Process();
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
  return backend.windows.WritePng(c.Handle(), path);
}

TColor UiRobot::ClientPixel(TWinControl& c, int32_t x, int32_t y) {
  const PixelBuffer* s = GetWindowSurface(c.Handle());
  return s ? ColorOf(s->At(x, y)) : CLR_INVALID;
}

}  // namespace qw::test
