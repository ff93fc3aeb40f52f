// SPDX-License-Identifier: MIT
// The extra information of mouse messages (the mark of those made from
// touch and pen input) and the information behind WM_GESTURE.
#include "qw/platform/drag.h"
#include "qw/platform/messages.h"

namespace qw {
namespace {

uintptr_t g_extra_info = 0;
const TGestureEventInfo* g_gesture = nullptr;
LPARAM g_gesture_handle = 0;

}  // namespace

uintptr_t GetMessageExtraInfo() { return g_extra_info; }
void SetMessageExtraInfo(uintptr_t info) { g_extra_info = info; }

bool GetGestureInfo(LPARAM handle, TGestureEventInfo& info) {
  if (!g_gesture || handle == 0 || handle != g_gesture_handle) return false;
  info = *g_gesture;
  return true;
}

void SendGesture(HWND hwnd, const TGestureEventInfo& info) {
  if (!IsWindow(hwnd)) return;
  // Handles are not reused, so one kept past its message names nothing.
  static LPARAM next = 0x100;
  const TGestureEventInfo* saved = g_gesture;
  LPARAM saved_handle = g_gesture_handle;
  g_gesture = &info;
  g_gesture_handle = next++;
  SendMessage(hwnd, WM_GESTURE, WPARAM(info.GestureID), g_gesture_handle);
  g_gesture = saved;
  g_gesture_handle = saved_handle;
}

}  // namespace qw
