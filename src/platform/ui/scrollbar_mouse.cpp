// SPDX-License-Identifier: MIT
// The standard scroll bars under the mouse, as the system the window layer
// stands in for has them: an arrow scrolls a line, a press in the trough a
// page toward the press, both repeating while held (the first repeat after
// kFirstRepeatMs, then every kRepeatMs, while the pointer stays on the
// part pressed); dragging the thumb sends SB_THUMBTRACK with each new
// position and SB_THUMBPOSITION at the release; every press ends with
// SB_ENDSCROLL. A disabled arrow, or a bar with both disabled, ignores
// presses.
#include <algorithm>

#include "scrollbar_mouse.h"
#include "window_data.h"

namespace qw {
namespace {

constexpr int64_t kFirstRepeatMs = 250;
constexpr int64_t kRepeatMs = 50;

enum class BarArea { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct Tracking {
  HWND hwnd = 0;
  int32_t bar = SB_VERT;
  BarArea part = BarArea::None;
  int32_t grab = 0;  // where the thumb was taken, from its start
  int32_t pos = 0;   // the position last sent while dragging
  TPoint at;         // the pointer
  uint64_t timer = 0;
  bool on = false;
};
Tracking g_track;

struct Hit {
  int32_t bar = SB_VERT;
  BarArea part = BarArea::None;
  int32_t along = 0;  // from the bar's start
  ScrollBarGeometry parts;
  ScrollBarView view;
};

bool HitTest(HWND hwnd, int32_t bar, TPoint p, Hit& h) {
  const TRect r = ScrollBarRect(hwnd, bar);
  if (r.Width() <= 0 || p.X < r.Left || p.X >= r.Right || p.Y < r.Top || p.Y >= r.Bottom) return false;
  const bool vertical = bar == SB_VERT;
  GetScrollBarView(hwnd, bar, h.view);
  const int32_t len = vertical ? r.Height() : r.Width();
  h.bar = bar;
  h.parts = LayoutScrollBar(len, vertical ? r.Width() : r.Height(), h.view);
  h.along = vertical ? p.Y - r.Top : p.X - r.Left;
  const ScrollBarGeometry& s = h.parts;
  if (!h.view.up_enabled && !h.view.down_enabled)
    h.part = BarArea::None;
  else if (h.along < s.arrow)
    h.part = h.view.up_enabled ? BarArea::LineUp : BarArea::None;
  else if (h.along >= len - s.arrow)
    h.part = h.view.down_enabled ? BarArea::LineDown : BarArea::None;
  else if (s.thumb == 0)
    h.part = BarArea::None;
  else if (h.along < s.thumb_at)
    h.part = BarArea::PageUp;
  else if (h.along < s.thumb_at + s.thumb)
    h.part = BarArea::Thumb;
  else
    h.part = BarArea::PageDown;
  return true;
}

void Send(uint32_t code, int32_t pos = 0) {
  const uint32_t msg = g_track.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(g_track.hwnd, msg, WPARAM(uint32_t(uint16_t(code)) | (uint32_t(uint16_t(pos)) << 16)), 0);
}

uint32_t CodeOf(BarArea p) {
  switch (p) {
    case BarArea::LineUp: return SB_LINEUP;
    case BarArea::LineDown: return SB_LINEDOWN;
    case BarArea::PageUp: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
  }
}

// One step of a held arrow or trough, when the pointer is still on the
// part pressed (a trough's thumb may have come under it), and the next.
void Repeat() {
  g_track.timer = 0;
  if (!g_track.on || !IsWindow(g_track.hwnd)) return;
  Hit h;
  if (HitTest(g_track.hwnd, g_track.bar, g_track.at, h) && h.part == g_track.part) Send(CodeOf(g_track.part));
  if (g_track.on) g_track.timer = CurrentBackend().Clock().Schedule(kRepeatMs, Repeat);
}

void Stop() {
  if (g_track.timer) CurrentBackend().Clock().Cancel(g_track.timer);
  g_track = Tracking{};
}

}  // namespace

ScrollBarGeometry LayoutScrollBar(int32_t length, int32_t thickness, const ScrollBarView& v) {
  ScrollBarGeometry p;
  p.arrow = std::max(0, std::min(thickness, length / 2));
  p.track = length - 2 * p.arrow;
  if ((!v.up_enabled && !v.down_enabled) || p.track <= 0) return p;
  const int64_t range = std::max<int64_t>(int64_t(v.max) - v.min + 1, 1);
  int64_t thumb = v.page > 0 ? std::max<int64_t>(8, int64_t(p.track) * v.page / range) : thickness;
  p.thumb = int32_t(std::min<int64_t>(thumb, p.track));
  const int64_t span = int64_t(v.max) - std::max(v.page - 1, 0) - v.min;
  const int64_t at = span > 0 ? int64_t(p.track - p.thumb) * (int64_t(v.pos) - v.min) / span : 0;
  p.thumb_at = p.arrow + int32_t(std::clamp<int64_t>(at, 0, p.track - p.thumb));
  return p;
}

int32_t ScrollPosForThumb(const ScrollBarGeometry& p, const ScrollBarView& v, int32_t thumb_at) {
  const int64_t room = p.track - p.thumb;
  const int64_t span = std::max<int64_t>(int64_t(v.max) - std::max(v.page - 1, 0) - v.min, 0);
  if (room <= 0 || span == 0) return v.min;
  const int64_t t = std::clamp<int64_t>(int64_t(thumb_at) - p.arrow, 0, room);
  return int32_t(v.min + (t * span + room / 2) / room);  // the nearest position
}

TRect ScrollBarRect(HWND hwnd, int32_t bar) {
  TWinControl* c = FindControl(hwnd);
  WindowData* d = WindowSystem::Data(hwnd);
  if (!c || !d || (bar != SB_HORZ && bar != SB_VERT) || !d->bars[bar].visible) return {};
  const TSize client = WindowSystem::ClientSize(*c, *d);
  if (bar == SB_VERT) return {client.cx, 0, client.cx + GetSystemMetrics(SM_CXVSCROLL), client.cy};
  return {0, client.cy, client.cx, client.cy + GetSystemMetrics(SM_CYHSCROLL)};
}

bool ScrollBarPress(HWND hwnd, int32_t x, int32_t y) {
  Hit h;
  if (!HitTest(hwnd, SB_VERT, {x, y}, h) && !HitTest(hwnd, SB_HORZ, {x, y}, h)) return false;
  Stop();
  if (h.part == BarArea::None) return true;  // a disabled part: nothing, but not the text's either
  g_track.hwnd = hwnd;
  g_track.bar = h.bar;
  g_track.part = h.part;
  g_track.at = {x, y};
  g_track.on = true;
  if (h.part == BarArea::Thumb) {
    g_track.grab = h.along - h.parts.thumb_at;
    g_track.pos = h.view.pos;
    if (WindowData* d = WindowSystem::Data(hwnd)) d->bars[h.bar].track = h.view.pos;
    return true;
  }
  Send(CodeOf(h.part));
  if (g_track.on) g_track.timer = CurrentBackend().Clock().Schedule(kFirstRepeatMs, Repeat);
  return true;
}

bool ScrollBarMove(HWND hwnd, int32_t x, int32_t y) {
  if (!g_track.on || hwnd != g_track.hwnd) return false;
  g_track.at = {x, y};
  if (g_track.part != BarArea::Thumb) return true;
  const TRect r = ScrollBarRect(hwnd, g_track.bar);
  ScrollBarView v;
  if (r.Width() <= 0 || !GetScrollBarView(hwnd, g_track.bar, v)) return true;
  const bool vertical = g_track.bar == SB_VERT;
  const ScrollBarGeometry parts =
      LayoutScrollBar(vertical ? r.Height() : r.Width(), vertical ? r.Width() : r.Height(), v);
  const int32_t along = vertical ? y - r.Top : x - r.Left;
  const int32_t pos = ScrollPosForThumb(parts, v, along - g_track.grab);
  if (pos == g_track.pos) return true;
  g_track.pos = pos;
  if (WindowData* d = WindowSystem::Data(hwnd)) d->bars[g_track.bar].track = pos;
  Send(SB_THUMBTRACK, pos);
  return true;
}

bool ScrollBarRelease(HWND hwnd, int32_t x, int32_t y) {
  if (!g_track.on || hwnd != g_track.hwnd) return false;
  ScrollBarMove(hwnd, x, y);
  const BarArea part = g_track.part;
  const int32_t pos = g_track.pos;
  if (g_track.timer) CurrentBackend().Clock().Cancel(g_track.timer);
  g_track.timer = 0;
  if (part == BarArea::Thumb) Send(SB_THUMBPOSITION, pos);
  Send(SB_ENDSCROLL);
  g_track = Tracking{};
  return true;
}

}  // namespace qw
