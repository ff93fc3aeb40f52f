// SPDX-License-Identifier: MIT
// The system caret and the standard scroll bars of a window.
#include <algorithm>

#include "window_data.h"

namespace qw {

namespace {
// Holds the single caret shared by all windows and the scroll bar state kept in each window's
// data. Nothing is painted here: changes mark the window dirty or invalidate it. Caret calls other
// than CreateCaret need a current owner. Position and range setters all pass through
// SetScrollInfo, which keeps the position within what range and page allow, while showing and
// enabling bars write the window data directly.
TCaretState g_caret;

void CaretChanged() {
  if (g_caret.owner) WindowSystem::MarkDirty(g_caret.owner);
}

// The constant doubles as the array index, so SB_CTL and SB_BOTH are refused along with unknown
// windows.
ScrollBarData* Bar(HWND hwnd, int32_t bar) {
  WindowData* d = WindowSystem::Data(hwnd);
  if (!d || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return &d->bars[bar];
}

// Highest position the thumb can take: max − (page − 1) for a page.
int32_t MaxPos(const ScrollBarData& b) {
  // For a range of 0 to 99 and a page of 10 this gives 90; a page of 0 or 1 leaves 99.
  int32_t hi = b.max - std::max<int32_t>(int32_t(b.page) - 1, 0);
  // Never below min, as std::clamp in Clamp needs its bounds in order.
  return std::max(hi, b.min);
}

void Clamp(ScrollBarData& b) { b.pos = std::clamp(b.pos, b.min, MaxPos(b)); }
}  // namespace

// ---- caret ----

bool CreateCaret(HWND hwnd, uintptr_t, int32_t w, int32_t h) {
  if (!IsWindow(hwnd)) return false;
  // Marks the old owner while it is still recorded, so that its caret goes from the screen.
  CaretChanged();
  g_caret = TCaretState{};
  g_caret.owner = hwnd;
  g_caret.width = w > 0 ? w : GetSystemMetrics(SM_CXBORDER);
  g_caret.height = h > 0 ? h : GetSystemMetrics(SM_CYBORDER);
  g_caret.hide_level = 1;  // a new caret is hidden
  return true;
}

bool DestroyCaret() {
  if (!g_caret.owner) return false;
  // Must precede the reset, which forgets the owner to be marked.
  CaretChanged();
  g_caret = TCaretState{};
  return true;
}

bool ShowCaret(HWND hwnd) {
  if (!g_caret.owner || (hwnd && hwnd != g_caret.owner)) return false;
  // Hides are counted: two HideCaret calls need two ShowCaret calls. Surplus shows are not saved
  // up, as the level stops at 0.
  if (g_caret.hide_level > 0) --g_caret.hide_level;
  CaretChanged();
  return true;
}

bool HideCaret(HWND hwnd) {
  if (!g_caret.owner || (hwnd && hwnd != g_caret.owner)) return false;
  ++g_caret.hide_level;
  CaretChanged();
  return true;
}

bool SetCaretPos(int32_t x, int32_t y) {
  if (!g_caret.owner) return false;
  g_caret.pos = {x, y};
  CaretChanged();
  return true;
}

bool GetCaretPos(TPoint& p) {
  if (!g_caret.owner) return false;
  p = g_caret.pos;
  return true;
}

TCaretState GetCaretState() { return g_caret; }

// ---- scroll bars ----

int32_t SetScrollInfo(HWND hwnd, int32_t bar, const SCROLLINFO& si, bool) {
  ScrollBarData* b = Bar(hwnd, bar);
  if (!b) return 0;
  // Range, page and position are applied in this order because the page is capped by the new range
  // and the position is limited by both.
  if (si.fMask & SIF_RANGE) {
    b->min = si.nMin;
    // A maximum below the minimum collapses the range to the single value nMin.
    b->max = std::max(si.nMax, si.nMin);
  }
  if (si.fMask & SIF_PAGE) b->page = std::min<uint32_t>(si.nPage, uint32_t(b->max - b->min) + 1);
  if (si.fMask & SIF_POS) b->pos = si.nPos;
  // Runs even when no position was given: at position 90, a new range of 0 to 49 with page 10
  // moves it to 40.
  Clamp(*b);
  if (si.fMask & SIF_DISABLENOSCROLL) {
    // A page covering the whole range leaves nowhere to scroll, so both arrows are disabled.
    bool scrollable = MaxPos(*b) > b->min;
    b->disabled = scrollable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
  }
  WindowSystem::MarkDirty(hwnd);
  return b->pos;
}

bool GetScrollInfo(HWND hwnd, int32_t bar, SCROLLINFO& si) {
  ScrollBarData* b = Bar(hwnd, bar);
  if (!b) return false;
  if (si.fMask & SIF_RANGE) {
    si.nMin = b->min;
    si.nMax = b->max;
  }
  if (si.fMask & SIF_PAGE) si.nPage = b->page;
  if (si.fMask & SIF_POS) si.nPos = b->pos;
  if (si.fMask & SIF_TRACKPOS) si.nTrackPos = b->track;
  return true;
}

// Returns the position before the change, unlike SetScrollInfo, which returns the new one after
// clamping.
int32_t SetScrollPos(HWND hwnd, int32_t bar, int32_t pos, bool redraw) {
  ScrollBarData* b = Bar(hwnd, bar);
  if (!b) return 0;
  int32_t old = b->pos;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(hwnd, bar, si, redraw);
  return old;
}

int32_t GetScrollPos(HWND hwnd, int32_t bar) {
  ScrollBarData* b = Bar(hwnd, bar);
  return b ? b->pos : 0;
}

bool SetScrollRange(HWND hwnd, int32_t bar, int32_t min, int32_t max, bool redraw) {
  if (!Bar(hwnd, bar)) return false;
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = min;
  si.nMax = max;
  SetScrollInfo(hwnd, bar, si, redraw);
  return true;
}

bool GetScrollRange(HWND hwnd, int32_t bar, int32_t& min, int32_t& max) {
  ScrollBarData* b = Bar(hwnd, bar);
  if (!b) return false;
  min = b->min;
  max = b->max;
  return true;
}

bool ShowScrollBar(HWND hwnd, int32_t bar, bool show) {
  TWinControl* c = FindControl(hwnd);
  WindowData* d = WindowSystem::Data(hwnd);
  // SB_CTL lies between SB_VERT and SB_BOTH, so the range test alone would let it through.
  if (!c || !d || bar < SB_HORZ || bar > SB_BOTH || bar == SB_CTL) return false;
  bool changed = false;
  for (int32_t which : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && bar != which) continue;
    // Compared before the assignment below; afterwards the difference would be lost.
    changed = changed || d->bars[which].visible != show;
    d->bars[which].visible = show;
    uint32_t style = which == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    d->style = show ? (d->style | style) : (d->style & ~style);
  }
  // Showing or hiding a bar alters the room left for the client area, so layout is redone, but
  // only on a real change.
  if (changed) {
    WindowSystem::Relayout(*c, false);
    InvalidateRect(hwnd, nullptr, true);
  }
  return true;
}

bool EnableScrollBar(HWND hwnd, int32_t bar, uint32_t arrows) {
  WindowData* d = WindowSystem::Data(hwnd);
  if (!d || bar < SB_HORZ || bar > SB_BOTH || bar == SB_CTL) return false;
  bool changed = false;
  for (int32_t which : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && bar != which) continue;
    // The mask keeps just the two arrow bits, the same ones GetScrollBarView reads back.
    changed = changed || d->bars[which].disabled != (arrows & 3);
    d->bars[which].disabled = arrows & 3;
  }
  d->dirty = true;
  // As documented for Windows: false when the arrows were already so.
  return changed;
}

bool GetScrollBarView(HWND hwnd, int32_t bar, ScrollBarView& v) {
  ScrollBarData* b = Bar(hwnd, bar);
  if (!b) return false;
  v.visible = b->visible;
  v.up_enabled = !(b->disabled & ESB_DISABLE_LTUP);
  v.down_enabled = !(b->disabled & ESB_DISABLE_RTDN);
  v.min = b->min;
  v.max = b->max;
  v.page = int32_t(b->page);
  v.pos = b->pos;
  return true;
}

}  // namespace qw
