// SPDX-License-Identifier: MIT
// The inbound edge: what the user did, as a backend reports it, turned
// into keyboard state and window messages packed as Win32 packs them.
#include "composition_window.h"
#include "qw/platform/drag.h"
#include "qw/platform/ime_composition.h"
#include "qw/platform/ole.h"
#include "qw/platform/ui.h"
#include "scrollbar_mouse.h"
#include "touch_gestures.h"

namespace qw {
namespace {

ImeComposition g_ime;

void SetModifiers(InputModifiers m) {
  SetKeyDown(VK_SHIFT, m.shift);
  SetKeyDown(VK_CONTROL, m.ctrl);
  SetKeyDown(VK_MENU, m.alt);
}

bool Down(int32_t vk) { return GetKeyState(vk) < 0; }

// Alt without Ctrl makes the system variants (Alt with Ctrl is AltGr).
bool SystemKey(InputModifiers m) { return m.alt && !m.ctrl; }

// Repeat count 0-15, scan code 16-23, extended 24, context (Alt) 29,
// previous key state 30, transition (released) 31.
LPARAM KeyLParam(int32_t repeat, uint32_t scan, bool extended, bool alt, bool was_down, bool up) {
  uint32_t l = uint32_t(uint16_t(repeat)) | ((scan & 0xFF) << 16) | (extended ? 1u << 24 : 0) | (alt ? 1u << 29 : 0) |
               (was_down ? 1u << 30 : 0) | (up ? 1u << 31 : 0);
  return LPARAM(l);
}

// MK_* of the buttons held and the modifiers, as the keyboard state has them.
uint32_t MouseKeys() {
  return (Down(VK_LBUTTON) ? MK_LBUTTON : 0) | (Down(VK_RBUTTON) ? MK_RBUTTON : 0) | (Down(VK_SHIFT) ? MK_SHIFT : 0) |
         (Down(VK_CONTROL) ? MK_CONTROL : 0) | (Down(VK_MBUTTON) ? MK_MBUTTON : 0) |
         (Down(VK_XBUTTON1) ? MK_XBUTTON1 : 0) | (Down(VK_XBUTTON2) ? MK_XBUTTON2 : 0);
}

// The mouse's screen position follows every mouse event.
void NoteCursor(HWND hwnd, int32_t x, int32_t y) {
  TPoint p{x, y};
  ClientToScreen(hwnd, p);
  SetCursorScreenPos(p);
}

// x and y as signed 16-bit words.
LPARAM PointLParam(int32_t x, int32_t y) { return LPARAM(uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16)); }

struct ButtonInfo {
  int32_t vk;
  uint32_t down, up, dblclk;
  uint32_t xbutton;  // high word of wParam for the X buttons
};

ButtonInfo InfoOf(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 0};
    case MouseButton::Right: return {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, 0};
    case MouseButton::Middle: return {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0};
    case MouseButton::X1: return {VK_XBUTTON1, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON1};
    case MouseButton::X2: return {VK_XBUTTON2, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON2};
  }
  return {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 0};
}

class WindowSystemInput : public IUserInput {
 public:
  void KeyDown(int32_t vk, InputModifiers mods, uint32_t scan_code, int32_t repeat, bool extended) override {
    bool was_down = Down(vk);  // before the modifiers, which may be this key
    SetModifiers(mods);
    SetKeyDown(vk, true);
    SendMessage(GetFocus(), SystemKey(mods) ? WM_SYSKEYDOWN : WM_KEYDOWN, WPARAM(vk),
                KeyLParam(repeat, scan_code, extended, mods.alt, was_down, false));
  }

  void KeyUp(int32_t vk, InputModifiers mods, uint32_t scan_code, bool extended) override {
    SetModifiers(mods);
    SetKeyDown(vk, false);
    SendMessage(GetFocus(), SystemKey(mods) ? WM_SYSKEYUP : WM_KEYUP, WPARAM(vk),
                KeyLParam(1, scan_code, extended, mods.alt, true, true));
  }

  void Character(char32_t cp, InputModifiers mods) override {
    SetModifiers(mods);
    uint32_t msg = SystemKey(mods) ? WM_SYSCHAR : WM_CHAR;
    LPARAM l = KeyLParam(1, 0, false, mods.alt, false, false);
    HWND to = GetFocus();
    if (cp > 0xFFFF && cp <= 0x10FFFF) {
      char32_t v = cp - 0x10000;
      SendMessage(to, msg, WPARAM(0xD800 + (v >> 10)), l);
      SendMessage(to, msg, WPARAM(0xDC00 + (v & 0x3FF)), l);
    } else if (cp <= 0xFFFF) {
      SendMessage(to, msg, WPARAM(cp), l);
    }
  }

  void MouseDown(HWND hwnd, MouseButton button, int32_t x, int32_t y, InputModifiers mods, bool double_click) override {
    if (!IsWindow(hwnd)) return;
    ButtonInfo b = InfoOf(button);
    SetModifiers(mods);
    SetKeyDown(b.vk, true);
    NoteCursor(hwnd, x, y);
    if (button == MouseButton::Left && ScrollBarPress(hwnd, x, y)) return;
    // A press in a window without the focus asks it first whether to
    // activate and whether the press goes on (WM_MOUSEACTIVATE).
    if (GetFocus() != hwnd) {
      LRESULT a = SendMessage(hwnd, WM_MOUSEACTIVATE, WPARAM(hwnd), LPARAM(HTCLIENT | (b.down << 16)));
      if (a == MA_ACTIVATEANDEAT || a == MA_NOACTIVATEANDEAT) {
        SetKeyDown(b.vk, false);
        return;
      }
    }
    // Only windows whose class asks for double clicks get them; the others
    // see a second press.
    bool dbl = double_click && (GetClassStyle(hwnd) & CS_DBLCLKS);
    SendMessage(hwnd, dbl ? b.dblclk : b.down, WPARAM(MouseKeys() | (b.xbutton << 16)), PointLParam(x, y));
  }

  void MouseUp(HWND hwnd, MouseButton button, int32_t x, int32_t y, InputModifiers mods) override {
    if (!IsWindow(hwnd)) return;
    ButtonInfo b = InfoOf(button);
    SetModifiers(mods);
    SetKeyDown(b.vk, false);
    NoteCursor(hwnd, x, y);
    if (button == MouseButton::Left && ScrollBarRelease(hwnd, x, y)) return;
    SendMessage(hwnd, b.up, WPARAM(MouseKeys() | (b.xbutton << 16)), PointLParam(x, y));
  }

  void MouseMove(HWND hwnd, int32_t x, int32_t y, InputModifiers mods) override {
    if (!IsWindow(hwnd)) return;
    SetModifiers(mods);
    NoteCursor(hwnd, x, y);
    if (ScrollBarMove(hwnd, x, y)) return;
    SendMessage(hwnd, WM_MOUSEMOVE, WPARAM(MouseKeys()), PointLParam(x, y));
  }

  void Wheel(HWND hwnd, int32_t x, int32_t y, int32_t delta, InputModifiers mods, bool horizontal) override {
    if (!IsWindow(hwnd)) return;
    SetModifiers(mods);
    // The wheel messages carry the point in screen coordinates.
    TPoint p{x, y};
    ClientToScreen(hwnd, p);
    WPARAM w = WPARAM((uint32_t(uint16_t(int16_t(delta))) << 16) | MouseKeys());
    SendMessage(hwnd, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, w, PointLParam(p.X, p.Y));
  }

  void MouseLeave(HWND hwnd) override {
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_MOUSELEAVE, 0, 0);
  }

  void FocusIn(HWND hwnd) override {
    if (IsWindow(hwnd)) SetFocus(hwnd);
  }

  void FocusOut(HWND hwnd) override {
    if (hwnd != 0 && GetFocus() == hwnd) SetFocus(0);
  }

  void Resized(HWND hwnd, int32_t width, int32_t height) override {
    TWinControl* c = FindControl(hwnd);
    if (!c) return;
    // A control its parent lays out gets the size through the parent:
    // the host window is the parent's client area.
    if (TWinControl* p = c->Parent(); p && (c->Align() != alNone || c->Anchors() != kDefaultAnchors)) {
      p->SetBounds(p->Left(), p->Top(), width + p->Width() - p->ClientWidth(),
                   height + p->Height() - p->ClientHeight());
      return;
    }
    c->SetBounds(c->Left(), c->Top(), width, height);
  }

  void CompositionStarted() override {
    g_ime = ImeComposition{};
    g_ime.composing = true;
    CompositionWindowChanged();
    SendMessage(GetFocus(), WM_IME_STARTCOMPOSITION, 0, 0);
  }

  void CompositionUpdated(const CompositionState& state) override {
    g_ime.composing = true;
    g_ime.text = state.text;
    g_ime.attributes = state.attributes;
    g_ime.attributes.resize(state.text.size(), char16_t(ATTR_INPUT));
    int32_t n = int32_t(state.text.size());
    g_ime.cursor = state.cursor < 0 || state.cursor > n ? n : state.cursor;
    // wParam: the last unit of the composition string.
    WPARAM w = state.text.empty() ? 0 : WPARAM(state.text.back());
    CompositionWindowChanged();
    SendMessage(GetFocus(), WM_IME_COMPOSITION, w, LPARAM(GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS));
  }

  void CompositionCommitted(const String& result) override {
    g_ime.text.clear();
    g_ime.attributes.clear();
    g_ime.cursor = 0;
    g_ime.result = result;
    CompositionWindowChanged();
    // A window that leaves this to the default handling gets the result
    // as WM_IME_CHAR, then WM_CHAR (TControl::DefaultHandler).
    WPARAM w = result.empty() ? 0 : WPARAM(result.back());
    SendMessage(GetFocus(), WM_IME_COMPOSITION, w, LPARAM(GCS_RESULTSTR));
  }

  void CompositionEnded() override {
    g_ime.composing = false;
    g_ime.text.clear();
    g_ime.attributes.clear();
    g_ime.cursor = 0;
    CompositionWindowChanged();
    SendMessage(GetFocus(), WM_IME_ENDCOMPOSITION, 0, 0);
  }

  // Drags from another program go to the window's registered OLE target;
  // a window without one refuses them.
  uint32_t DragEnter(HWND hwnd, const DragData& data, int32_t x, int32_t y, InputModifiers mods,
                     uint32_t effects) override {
    SetModifiers(mods);
    NoteCursor(hwnd, x, y);
    return OutsideDragEnter(hwnd, data, {x, y}, MouseKeys(), effects);
  }
  uint32_t DragOver(HWND hwnd, int32_t x, int32_t y, InputModifiers mods, uint32_t effects) override {
    SetModifiers(mods);
    NoteCursor(hwnd, x, y);
    return OutsideDragOver(hwnd, {x, y}, MouseKeys(), effects);
  }
  void DragLeave(HWND hwnd) override { OutsideDragLeave(hwnd); }
  uint32_t Drop(HWND hwnd, const DragData& data, int32_t x, int32_t y, InputModifiers mods, uint32_t effects) override {
    SetModifiers(mods);
    NoteCursor(hwnd, x, y);
    return OutsideDrop(hwnd, data, {x, y}, MouseKeys(), effects);
  }
  // Raw touch points are not taken by any window here: the recogniser
  // turns them into mouse messages marked as touch and into gestures.
  void Touch(HWND hwnd, const std::vector<TouchPoint>& points) override {
    TouchGestures::Instance().Feed(*this, hwnd, points);
  }
  void Gesture(HWND hwnd, const GestureInput& gesture) override {
    TGestureEventInfo info;
    info.GestureID = gesture.id;
    info.Flags = gesture.flags;
    info.Location = {gesture.x, gesture.y};
    info.Arguments = gesture.arguments;
    SendGesture(hwnd, info);
  }
};

}  // namespace

IUserInput& UserInput() {
  static WindowSystemInput input;
  return input;
}

const ImeComposition& CurrentImeComposition() { return g_ime; }

}  // namespace qw
