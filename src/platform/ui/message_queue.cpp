// SPDX-License-Identifier: MIT
// The per-process message queue, sending, the keyboard state and focus.
#include <deque>

#include "composition_window.h"
#include "window_data.h"

namespace qw {

namespace {
// Holds one queue of posted messages for the process, plus the key table and the focused window.
// Posted messages wait until PeekMessage or PumpMessages takes them out and reach a control's
// WndProc through DispatchMessage and SendMessage, while a direct SendMessage gets there at once.
// Invalidation queues nothing: paint requests are derived from the windows' update regions after
// the posted messages.
std::deque<MSG>& Queue() {
  static auto* q = new std::deque<MSG>;  // never destroyed, like the registry
  return *q;
}
// Bit 0x80 of an entry means the key is down, bit 0x01 is its toggle state.
uint8_t g_keys[256] = {};
HWND g_focus = 0;

bool InRange(uint32_t msg, uint32_t min, uint32_t max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }
}  // namespace

LRESULT SendMessage(HWND hwnd, uint32_t msg, WPARAM w, LPARAM l) {
  TWinControl* c = FindControl(hwnd);
  if (!c) return 0;
  TMessage m{msg, w, l, 0};
  c->WndProc(m);
  return m.Result;
}

bool PostMessage(HWND hwnd, uint32_t msg, WPARAM w, LPARAM l) {
  if (hwnd != 0 && !IsWindow(hwnd)) return false;
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = w;
  m.lParam = l;
  m.time = uint32_t(CurrentBackend().Clock().NowMs());
  Queue().push_back(m);
  return true;
}

bool PeekMessage(MSG& msg, HWND hwnd, uint32_t min, uint32_t max, uint32_t remove) {
  auto& q = Queue();
  for (auto it = q.begin(); it != q.end(); ++it) {
    if ((hwnd == 0 || it->hwnd == hwnd) && InRange(it->message, min, max)) {
      msg = *it;
      if (remove & PM_REMOVE) q.erase(it);
      return true;
    }
  }
  // PM_REMOVE does not use up a derived WM_PAINT: it is reported again until painting or
  // validation empties the window's update region.
  if (!InRange(WM_PAINT, min, max)) return false;
  for (auto& [h, c] : WindowSystem::Registry()) {
    if (hwnd != 0 && h != hwnd) continue;
    WindowData* d = WindowSystem::Data(h);
    if (d && !d->update.Empty()) {
      msg = MSG{};
      msg.hwnd = h;
      msg.message = WM_PAINT;
      return true;
    }
  }
  return false;
}

LRESULT DispatchMessage(const MSG& msg) {
  if (msg.message == WM_PAINT) {
    // UpdateWindow sends WM_PAINT only while something is still marked, so a window painted since
    // the peek is not painted twice.
    UpdateWindow(msg.hwnd);
    return 0;
  }
  return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void WindowSystem::ForgetMessages(HWND hwnd) {
  auto& q = Queue();
  for (auto it = q.begin(); it != q.end();) it = it->hwnd == hwnd ? q.erase(it) : it + 1;
}

void PumpMessages() {
  auto& q = Queue();
  while (!q.empty()) {
    // Copied and popped before the dispatch, so a handler that pumps again does not meet the same
    // message. Messages that handlers post are handled by this loop too.
    MSG m = q.front();
    q.pop_front();
    if (m.hwnd) DispatchMessage(m);
  }
  // Paint each window once: a Paint that invalidates again waits for the
  // next call instead of looping here.
  std::vector<HWND> need;
  for (auto& [h, c] : WindowSystem::Registry()) {
    WindowData* d = WindowSystem::Data(h);
    if (d && !d->update.Empty()) need.push_back(h);
  }
  // The handles were collected first because a paint handler may create or destroy windows and so
  // change the registry. UpdateWindow just returns false for one that is gone.
  for (HWND h : need) UpdateWindow(h);
  std::vector<HWND> dirty;
  for (auto& [h, c] : WindowSystem::Registry())
    if (WindowSystem::Data(h)->dirty) dirty.push_back(h);
  for (HWND h : dirty) WindowSystem::Present(h);
}

// ---- keyboard state ----

int16_t GetKeyState(int32_t vk) {
  if (vk < 0 || vk > 255) return 0;
  uint8_t k = g_keys[vk];
  // An entry of 0x81 gives 0x8001, which is -32767 as int16_t, so a key that is down always tests
  // as < 0.
  return int16_t(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

int16_t GetAsyncKeyState(int32_t vk) { return int16_t(GetKeyState(vk) & int16_t(0x8000)); }

bool GetKeyboardState(uint8_t* state) {
  if (!state) return false;
  std::copy_n(g_keys, 256, state);
  return true;
}

bool SetKeyboardState(const uint8_t* state) {
  if (!state) return false;
  std::copy_n(state, 256, g_keys);
  return true;
}

void SetKeyDown(int32_t vk, bool down) {
  if (vk < 0 || vk > 255) return;
  auto set = [](int32_t k, bool d) {
    if (d && !(g_keys[k] & 0x80)) g_keys[k] ^= 0x01;  // each press toggles
    g_keys[k] = uint8_t(d ? (g_keys[k] | 0x80) : (g_keys[k] & ~0x80));
  };
  set(vk, down);
  int32_t generic = (vk == VK_LSHIFT || vk == VK_RSHIFT)       ? VK_SHIFT
                    : (vk == VK_LCONTROL || vk == VK_RCONTROL) ? VK_CONTROL
                    : (vk == VK_LMENU || vk == VK_RMENU)       ? VK_MENU
                                                               : 0;
  if (generic) {
    // Left and right codes differ only in the lowest bit (0xA0 and 0xA1 for Shift). With both
    // held, releasing one leaves VK_SHIFT down.
    int32_t other = vk ^ 1;  // the key of the other side
    set(generic, down || (g_keys[other] & 0x80));
  }
}

// ---- focus ----

HWND GetFocus() { return g_focus; }

HWND SetFocus(HWND hwnd) {
  if (hwnd != 0 && !IsWindow(hwnd)) return 0;
  HWND old = g_focus;
  if (old == hwnd) return old;
  // Stored before any message goes out, so handlers that call GetFocus already see the new window.
  g_focus = hwnd;
  if (old) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  // A WM_KILLFOCUS handler may have moved the focus elsewhere.
  if (hwnd && g_focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, old, 0);
  CompositionWindowChanged();  // it is shown on the focused window only
  return old;
}

void WindowSystem::DropFocus() { g_focus = 0; }

}  // namespace qw
