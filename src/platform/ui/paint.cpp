// SPDX-License-Identifier: MIT
// Invalidation and the paint cycle, window scrolling, window regions and
// presenting frames to the backend (with the composition window over them).
#include "composition_window.h"
#include "window_data.h"

#include <utility>

namespace qw {

// Tracks what each window still has to repaint, repaints it and hands finished frames to the
// backend. Invalidation and scrolling add to a window's update region, and UpdateWindow sends
// WM_PAINT while that region is not empty. WMPaint takes the region over, erases and paints within
// it and marks the window dirty; Present later passes the surface on and clears that mark. A
// separate changed rectangle gathers the touched pixels between frames, so the host can be told
// how much is new.
bool InvalidateRect(HWND hwnd, const TRect* r, bool erase) {
  WindowData* d = WindowSystem::Data(hwnd);
  if (!d) return false;
  TRect client = d->surface.Bounds();
  d->update.Unite(r ? IntersectRects(*r, client) : client);
  d->erase = d->erase || erase;
  return true;
}

bool ValidateRect(HWND hwnd, const TRect* r) {
  WindowData* d = WindowSystem::Data(hwnd);
  if (!d) return false;
  if (r)
    d->update.Subtract(TRegion(*r));
  else
    d->update.Clear();
  // A pending erase belongs to the marked area, so it lapses once nothing is marked.
  if (d->update.Empty()) d->erase = false;
  return true;
}

bool UpdateWindow(HWND hwnd) {
  WindowData* d = WindowSystem::Data(hwnd);
  if (!d) return false;
  if (!d->update.Empty()) SendMessage(hwnd, WM_PAINT, 0, 0);
  return true;
}

bool GetUpdateRect(HWND hwnd, TRect* r, bool) {
  WindowData* d = WindowSystem::Data(hwnd);
  if (!d) return false;
  // This is the bounding box: two small marks in opposite corners report nearly the whole client
  // area. GetUpdateRegion gives the exact shape.
  if (r) *r = d->update.Bounds();
  return !d->update.Empty();
}

bool GetUpdateRegion(HWND hwnd, TRegion& region) {
  WindowData* d = WindowSystem::Data(hwnd);
  if (!d) return false;
  region = d->update;
  return true;
}

void TWinControl::WMPaint(TMessage& m) {
  m.Result = 0;
  if (!data_) return;
  WindowData& d = *data_;
  // A WM_PAINT sent with nothing marked repaints everything.
  TRegion region = d.update.Empty() ? TRegion(d.surface.Bounds()) : d.update;
  bool erase = d.erase;
  // The marks are cleared before painting, not after, so whatever a paint handler invalidates
  // stays marked for the next cycle.
  d.update.Clear();
  d.erase = false;
  d.paint_region = region;
  d.changed = UnionBounds(d.changed, region.Bounds());
  // Run after paint_region is set, and again once it is reset, so that the limit follows the
  // region in force.
  WindowSystem::ApplyLimit(*this);
  TCanvas* canvas = WindowCanvas();
  if (erase) Perform(WM_ERASEBKGND, WPARAM(canvas), 0);
  PaintWindow();
  if (data_) {  // Paint may have destroyed the window
    data_->paint_region.reset();
    WindowSystem::ApplyLimit(*this);
    data_->dirty = true;
  }
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
  m.Result = 1;
  if (!data_) return;
  TRegion clip(data_->surface.Bounds());
  // Within a paint the fill keeps to the region being painted; an erase sent on its own covers the
  // whole client area.
  if (data_->paint_region) clip.Intersect(*data_->paint_region);
  raster::Fill(data_->surface, data_->surface.Bounds(), PixelOf(color_), clip);
  data_->changed = UnionBounds(data_->changed, clip.Bounds());
  data_->dirty = true;
}

bool ScrollWindow(HWND hwnd, int32_t dx, int32_t dy, const TRect* scroll, const TRect* clip) {
  WindowData* d = WindowSystem::Data(hwnd);
  if (!d) return false;
  TRect client = d->surface.Bounds();
  TRect s = scroll ? IntersectRects(*scroll, client) : client;
  TRect c = clip ? IntersectRects(*clip, client) : client;
  TRect area = IntersectRects(s, c);
  // Pixels move only within the overlap of the scroll and clip rectangles. The result is the part
  // of it that received no pixels and needs painting.
  TRegion uncovered = raster::Scroll(d->surface, s, dx, dy, c);
  d->changed = UnionBounds(d->changed, area);
  // What was waiting for paint inside the area moves with the pixels.
  TRegion inside = d->update, outside = d->update;
  inside.Intersect(area);
  outside.Subtract(TRegion(area));
  inside.Offset(dx, dy);
  inside.Intersect(area);
  // Scrolling a client 100 high by dy = -10 moves a mark on rows 50 to 60 up to 40 to 50 and adds
  // the bare rows 90 to 100. Marks outside the area stay where they are.
  outside.Unite(inside);
  outside.Unite(uncovered);
  d->update = outside;
  if (!uncovered.Empty()) d->erase = true;
  TCaretState caret = GetCaretState();
  if (caret.owner == hwnd && s.Contains(caret.pos)) SetCaretPos(caret.pos.X + dx, caret.pos.Y + dy);
  if (d->record) {
    DrawOp op;
    op.kind = DrawOp::Scroll;
    op.rect = s;
    op.to = {dx, dy};
    d->list.Add(std::move(op));
  }
  d->dirty = true;
  return true;
}

int32_t SetWindowRgn(HWND hwnd, HRGN rgn, bool redraw) {
  TWinControl* c = FindControl(hwnd);
  WindowData* d = WindowSystem::Data(hwnd);
  if (!c || !d) return 0;
  if (rgn) {
    const TRegion* r = RegionOf(rgn);
    // An unknown handle fails here, before the window's present region is touched.
    if (!r) return 0;
    // The region is copied, as the handle is deleted next; the caller must not use it after a
    // successful call.
    d->window_rgn = *r;
    DeleteObject(rgn);  // the window owns it now
  } else {
    d->window_rgn.reset();
  }
  WindowSystem::ApplyLimit(*c);
  if (redraw) InvalidateRect(hwnd, nullptr, true);
  return 1;
}

void WindowSystem::Present(HWND hwnd) {
  TWinControl* c = FindControl(hwnd);
  WindowData* d = Data(hwnd);
  if (!c || !d) return;
  WindowFrame f;
  f.hwnd = hwnd;
  f.client = &d->surface;
  f.width = c->Width();
  f.height = c->Height();
  f.border = Border(*d);
  f.vbar_width = d->bars[SB_VERT].visible ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  f.hbar_height = d->bars[SB_HORZ].visible ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  for (int bar : {SB_HORZ, SB_VERT}) GetScrollBarView(hwnd, bar, bar == SB_HORZ ? f.horz : f.vert);
  TCaretState caret = GetCaretState();
  if (caret.owner == hwnd && caret.Shown()) {
    f.caret_shown = true;
    f.caret = TRect{caret.pos.X, caret.pos.Y, caret.pos.X + caret.width, caret.pos.Y + caret.height};
  }
  std::vector<CompositionLine> composition = DrawCompositionWindow(hwnd);
  // The overlays point into composition, so that vector has to live until host.Present returns.
  for (const CompositionLine& line : composition) f.overlays.push_back({line.at, &line.pixels});
  // What changed since the last frame, if that went to the same host (a
  // host that has not seen the window, or saw it under another backend,
  // takes the whole client).
  IWindowHost& host = CurrentBackend().Windows();
  // The rectangle is reset even when the host differs. In that case f.changed keeps its default
  // and the host takes the whole client.
  TRect changed = std::exchange(d->changed, TRect{});
  if (d->presented_to == &host) f.changed = changed;
  d->presented_to = &host;
  d->dirty = false;
  host.Present(f);
}

void PresentWindow(HWND hwnd) { WindowSystem::Present(hwnd); }

}  // namespace qw
