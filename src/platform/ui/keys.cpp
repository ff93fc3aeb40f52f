// SPDX-License-Identifier: MIT
// The platform's key handling of a window control: every key message
// first fires the application's event (which may change or clear the key),
// then goes to the default handling unless it was cleared.
#include "qw/platform/window.h"

namespace qw {

TShiftState KeyboardShiftState() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char16_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

bool TWinControl::DoKeyDown(TMessage& msg) {
  uint16_t key = uint16_t(msg.WParam);
  KeyDown(key, KeyboardShiftState());
  msg.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyUp(TMessage& msg) {
  uint16_t key = uint16_t(msg.WParam);
  KeyUp(key, KeyboardShiftState());
  msg.WParam = key;
  return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& msg) {
  char16_t ch = char16_t(msg.WParam);
  KeyPress(ch);
  msg.WParam = ch;
  return ch == 0;
}

void TWinControl::RegisterKeyHandlers() {
  auto down = [this](TMessage& m) {
    if (!DoKeyDown(m)) DefaultHandler(m);
  };
  auto up = [this](TMessage& m) {
    if (!DoKeyUp(m)) DefaultHandler(m);
  };
  auto press = [this](TMessage& m) {
    if (!DoKeyPress(m)) DefaultHandler(m);
  };
  SetMessageHandler(WM_KEYDOWN, down);
  SetMessageHandler(WM_SYSKEYDOWN, down);
  SetMessageHandler(WM_KEYUP, up);
  SetMessageHandler(WM_SYSKEYUP, up);
  SetMessageHandler(WM_CHAR, press);
  SetMessageHandler(WM_SYSCHAR, press);
}

}  // namespace qw
