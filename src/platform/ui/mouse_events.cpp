// SPDX-License-Identifier: MIT
// The platform controls' mouse messages turned into MouseDown, MouseMove,
// MouseUp, DblClick and Click, and the events they raise, in the order the
// platform raises them.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "qw/platform/ui.h"

namespace qw {
namespace {

// Turns raw mouse messages into a control's mouse methods, which raise the matching events if they
// are assigned. RegisterMouseHandlers routes the messages to three handlers, and WMMouse does most
// of the work, keeping the hover and click state between messages. A right release goes on to
// WMContextMenu, which offers the event first and then the popup menu. The cursor position is
// shared state that SetCursorScreenPos has to fill before GetCursorPos reports it as known.
int32_t LoX(LPARAM l) { return int16_t(uint16_t(uint32_t(l) & 0xFFFF)); }
// The casts through int16_t keep the sign, as a captured mouse can lie left of or above the client
// area: 0xFFFB0010 gives x = 16 and y = -5.
int32_t HiY(LPARAM l) { return int16_t(uint16_t((uint32_t(l) >> 16) & 0xFFFF)); }

struct CursorPos {
  bool known = false;
  TPoint p;
} g_cursor;

}  // namespace

bool GetCursorPos(TPoint& p) {
  p = g_cursor.p;
  return g_cursor.known;
}

void SetCursorScreenPos(TPoint p) { g_cursor = {true, p}; }

// Asks where client point (0, 0) lies on the screen and subtracts that: with the origin at (100,
// 50), screen point (130, 40) becomes (30, -10). If the origin can't be found, p stays unchanged.
bool ScreenToClient(HWND hwnd, TPoint& p) {
  TPoint origin{0, 0};
  if (!ClientToScreen(hwnd, origin)) return false;
  // The difference is taken in 64 bits and clamped, since two extreme int32_t values would
  // overflow.
  auto less = [](int32_t a, int32_t b) { return int32_t(std::clamp<int64_t>(int64_t(a) - b, INT32_MIN, INT32_MAX)); };
  p = {less(p.X, origin.X), less(p.Y, origin.Y)};
  return true;
}

TShiftState KeysToShiftState(uint32_t keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  // MK_* has no bit for Alt: the keyboard state tells.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
  ++popups_;
  last_ = {X, Y};
  if (OnPopup) OnPopup(this);
}

void TWinControl::RegisterMouseHandlers() {
  for (uint32_t m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
                     WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_MOUSEMOVE, WM_MOUSELEAVE})
    SetMessageHandler(m, [this](TMessage& msg) { WMMouse(msg); });
  SetMessageHandler(WM_CONTEXTMENU, [this](TMessage& msg) { WMContextMenu(msg); });
  SetMessageHandler(WM_MOUSEACTIVATE, [this](TMessage& msg) { WMMouseActivate(msg); });
}

void TWinControl::WMMouse(TMessage& msg) {
  msg.Result = 0;
  const int32_t x = LoX(msg.LParam), y = HiY(msg.LParam);
  TShiftState shift = KeysToShiftState(uint32_t(msg.WParam));
  switch (msg.Msg) {
    case WM_MOUSEMOVE:
      // No message announces the entry, so the first move after a leave stands for it. The flag is
      // set before the event, so a nested move doesn't raise it again.
      if (!mouse_inside_) {
        mouse_inside_ = true;
        if (OnMouseEnter) OnMouseEnter(this);
      }
      MouseMove(shift, x, y);
      return;
    case WM_MOUSELEAVE:
      if (mouse_inside_) {
        mouse_inside_ = false;
        if (OnMouseLeave) OnMouseLeave(this);
      }
      return;
    case WM_LBUTTONDOWN:
      clicked_ = true;
      MouseDown(mbLeft, shift, x, y);
      return;
    case WM_RBUTTONDOWN: MouseDown(mbRight, shift, x, y); return;
    case WM_MBUTTONDOWN: MouseDown(mbMiddle, shift, x, y); return;
    // A double click arrives as down, up, double click, up. The events are then MouseDown, Click,
    // MouseUp, DblClick, MouseDown with ssDouble, Click, MouseUp; the second Click comes because
    // clicked_ is set again here.
    case WM_LBUTTONDBLCLK:
      clicked_ = true;
      DblClick();
      MouseDown(mbLeft, shift.Include(ssDouble), x, y);
      return;
    case WM_RBUTTONDBLCLK: MouseDown(mbRight, shift.Include(ssDouble), x, y); return;
    case WM_MBUTTONDBLCLK: MouseDown(mbMiddle, shift.Include(ssDouble), x, y); return;
    case WM_LBUTTONUP:
      // Click needs a left press seen by this control and a release inside its client area, and it
      // comes before MouseUp. The flag is cleared first, so a release handled within Click can't
      // click again.
      if (clicked_) {
        clicked_ = false;
        if (ClientRect().Contains({x, y})) Click();
      }
      MouseUp(mbLeft, shift, x, y);
      return;
    case WM_RBUTTONUP: {
      MouseUp(mbRight, shift, x, y);
      // As the default window procedure: a right release asks for the
      // context menu, at the screen point.
      if (HandleAllocated()) {
        TPoint p{x, y};
        ClientToScreen(Handle(), p);
        // Each coordinate is cut to 16 bits before packing; otherwise a negative X would spill
        // into the half that holds Y. Point (300, -5) packs to 0xFFFB012C.
        Perform(WM_CONTEXTMENU, WPARAM(Handle()), LPARAM(uint32_t(uint16_t(p.X)) | (uint32_t(uint16_t(p.Y)) << 16)));
      }
      return;
    }
    case WM_MBUTTONUP: MouseUp(mbMiddle, shift, x, y); return;
    default: return;
  }
}

void TWinControl::WMContextMenu(TMessage& msg) {
  msg.Result = 0;
  TPoint screen{LoX(msg.LParam), HiY(msg.LParam)};
  TPoint client{-1, -1};
  // (-1, -1) is how a request from the keyboard arrives. It is no real point, so the event
  // receives it unconverted.
  if (!(screen.X == -1 && screen.Y == -1) && HandleAllocated()) {
    client = screen;
    ScreenToClient(Handle(), client);
  }
  bool handled = false;
  if (OnContextPopup) OnContextPopup(this, client, handled);
  if (handled) {
    msg.Result = 1;
    return;
  }
  if (popup_menu_) {
    popup_menu_->Popup(screen.X, screen.Y);
    msg.Result = 1;
  }
}

void TWinControl::WMMouseActivate(TMessage& msg) {
  msg.Result = MA_ACTIVATE;
  if (!OnMouseActivate) return;
  TMouseActivate a = maDefault;
  const uint32_t button = (uint32_t(msg.LParam) >> 16) & 0xFFFF;
  // The high word is the mouse message that caused the activation; whatever is neither right nor
  // middle counts as left.
  TMouseButton b = button == WM_RBUTTONDOWN ? mbRight : button == WM_MBUTTONDOWN ? mbMiddle : mbLeft;
  // The point is the mouse's, in client coordinates.
  TPoint p{-1, -1};
  if (!GetCursorPos(p) || !HandleAllocated() || !ScreenToClient(Handle(), p)) p = {-1, -1};
  OnMouseActivate(this, b, KeysToShiftState(0), p.X, p.Y, int16_t(uint32_t(msg.LParam) & 0xFFFF), a);
  // maDefault keeps MA_ACTIVATE. Other values are returned as plain numbers, so the enumerators
  // have to match the MA_* codes.
  if (a != maDefault) msg.Result = LRESULT(a);
}

void TWinControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TWinControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}
void TWinControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TWinControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TWinControl::Click() {
  if (OnClick) OnClick(this);
}

}  // namespace qw
