// SPDX-License-Identifier: MIT
// Composing presented windows into whole-window images.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "qw/platform/pixels.h"
#include "qw/platform/raster.h"
#include "qw/platform/window.h"

namespace qw {

namespace {

constexpr TColor kTrack = FrameComposer::kTrack, kArrow = FrameComposer::kArrow,
                 kArrowDisabled = FrameComposer::kArrowDisabled, kThumb = FrameComposer::kThumb;
constexpr TColor kEdgeOuter = 0xA0A0A0, kEdgeInner = 0x696969;

void Fill(PixelBuffer& img, TRect r, TColor c) { raster::Fill(img, r, PixelOf(c), TRegion(img.Bounds())); }

// One bar in `r`: arrow cells at both ends, the track between them, and
// the thumb placed by position within the range.
void DrawBar(PixelBuffer& img, TRect r, bool vertical, const ScrollBarView& v) {
  Fill(img, r, kTrack);
  const int32_t len = vertical ? r.Height() : r.Width();
  const ScrollBarGeometry p = LayoutScrollBar(len, vertical ? r.Width() : r.Height(), v);
  auto part = [&](int32_t from, int32_t to) {
    return vertical ? TRect{r.Left, r.Top + from, r.Right, r.Top + to}
                    : TRect{r.Left + from, r.Top, r.Left + to, r.Bottom};
  };
  Fill(img, part(0, p.arrow), v.up_enabled ? kArrow : kArrowDisabled);
  Fill(img, part(len - p.arrow, len), v.down_enabled ? kArrow : kArrowDisabled);
  if (p.thumb > 0) Fill(img, part(p.thumb_at, p.thumb_at + p.thumb), kThumb);
}

bool SameBar(const ScrollBarView& a, const ScrollBarView& b) {
  return a.visible == b.visible && a.up_enabled == b.up_enabled && a.down_enabled == b.down_enabled && a.min == b.min &&
         a.max == b.max && a.page == b.page && a.pos == b.pos;
}

TRect Offset(TRect r, int32_t d) { return {r.Left + d, r.Top + d, r.Right + d, r.Bottom + d}; }

// Where two rows of `n` pixels first and last differ ([first, last)); false
// when they are equal. Blocks are compared with memcmp from both ends, so
// that the long equal runs around a change cost little.
bool DiffSpan(const uint32_t* a, const uint32_t* b, int32_t n, int32_t& first, int32_t& last) {
  constexpr int32_t kBlock = 64;
  int32_t i = 0;
  while (i < n) {
    int32_t m = std::min(kBlock, n - i);
    if (std::memcmp(a + i, b + i, size_t(m) * 4) != 0) break;
    i += m;
  }
  if (i >= n) return false;
  while (a[i] == b[i]) ++i;
  int32_t j = n;
  while (j - i > kBlock && std::memcmp(a + j - kBlock, b + j - kBlock, size_t(kBlock) * 4) == 0) j -= kBlock;
  while (a[j - 1] == b[j - 1]) --j;
  first = i;
  last = j;
  return true;
}

// The client's pixels copied into the image at `r` (window coordinates,
// inside the shown client).
void CopyClient(PixelBuffer& img, const PixelBuffer& client, int32_t b, TRect r) {
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    std::copy_n(client.Row(y - b) + (r.Left - b), r.Width(), img.Row(y) + r.Left);
}

// As CopyClient, only the pixels that differ; the bounds of those.
TRect CopyChangedClient(PixelBuffer& img, const PixelBuffer& client, int32_t b, TRect r) {
  TRect changed;
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    const uint32_t* src = client.Row(y - b) + (r.Left - b);
    uint32_t* dst = img.Row(y) + r.Left;
    int32_t first, last;
    if (!DiffSpan(src, dst, r.Width(), first, last)) continue;
    std::copy(src + first, src + last, dst + first);
    changed = UnionBounds(changed, {r.Left + first, y, r.Left + last, y + 1});
  }
  return changed;
}

// Where the caret and the overlays of a frame lie (window coordinates,
// inside the shown client), in drawing order.
std::vector<TRect> OverRects(const WindowFrame& f, TRect shown) {
  const int32_t b = f.border;
  std::vector<TRect> out;
  if (f.caret_shown) out.push_back(IntersectRects(Offset(f.caret, b), shown));
  for (const FrameOverlay& o : f.overlays)
    if (o.pixels)
      out.push_back(IntersectRects(
          {o.at.X + b, o.at.Y + b, o.at.X + b + o.pixels->Width(), o.at.Y + b + o.pixels->Height()}, shown));
  return out;
}

// The caret inverted and the overlays copied over the client; `rects` are
// the frame's OverRects.
void DrawOver(PixelBuffer& img, const WindowFrame& f, const std::vector<TRect>& rects) {
  size_t at = 0;
  if (f.caret_shown) raster::Invert(img, rects[at++], TRegion(img.Bounds()));
  const int32_t b = f.border;
  for (const FrameOverlay& o : f.overlays) {
    if (!o.pixels) continue;
    const TRect& r = rects[at++];
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      std::copy_n(o.pixels->Row(y - b - o.at.Y) + (r.Left - b - o.at.X), r.Width(), img.Row(y) + r.Left);
  }
}

// Copies of an image's pixels in some rectangles, to tell later which of
// them changed.
class Snapshot {
 public:
  void Take(const PixelBuffer& img, TRect r) {
    r = IntersectRects(r, img.Bounds());
    if (r.IsEmpty()) return;
    rects_.push_back(r);
    for (int32_t y = r.Top; y < r.Bottom; ++y) pixels_.insert(pixels_.end(), img.Row(y) + r.Left, img.Row(y) + r.Right);
  }
  // The bounds of the pixels that differ now.
  TRect Changed(const PixelBuffer& img) const {
    TRect changed;
    const uint32_t* old = pixels_.data();
    for (const TRect& r : rects_)
      for (int32_t y = r.Top; y < r.Bottom; ++y, old += r.Width()) {
        int32_t first, last;
        if (DiffSpan(old, img.Row(y) + r.Left, r.Width(), first, last))
          changed = UnionBounds(changed, {r.Left + first, y, r.Left + last, y + 1});
      }
    return changed;
  }

 private:
  std::vector<TRect> rects_;
  std::vector<uint32_t> pixels_;
};

// The client's place in the image (window coordinates, cut to the image).
TRect ShownClient(const PixelBuffer& img, const WindowFrame& f) {
  const int32_t b = f.border;
  return IntersectRects({b, b, b + f.client->Width(), b + f.client->Height()}, img.Bounds());
}

TRect VBarRect(const WindowFrame& f) {
  int32_t b = f.border, cw = f.client->Width(), ch = f.client->Height();
  return {b + cw, b, b + cw + f.vbar_width, b + ch};
}

TRect HBarRect(const WindowFrame& f) {
  int32_t b = f.border, cw = f.client->Width(), ch = f.client->Height();
  return {b, b + ch, b + cw, b + ch + f.hbar_height};
}

}  // namespace

void FrameComposer::Present(const WindowFrame& f) {
  ++present_count;
  Composed& w = windows_[f.hwnd];
  const bool same_layout = w.laid_out && w.image.Width() == f.width && w.image.Height() == f.height &&
                           w.border == f.border && w.client_w == f.client->Width() &&
                           w.client_h == f.client->Height() && w.vbar_width == f.vbar_width &&
                           w.hbar_height == f.hbar_height;
  if (same_layout)
    ComposeChanges(w, f);
  else
    ComposeWhole(w, f);
  w.laid_out = true;
  w.border = f.border;
  w.client_w = f.client->Width();
  w.client_h = f.client->Height();
  w.vbar_width = f.vbar_width;
  w.hbar_height = f.hbar_height;
  w.vert = f.vert;
  w.horz = f.horz;
}

void FrameComposer::ComposeWhole(Composed& w, const WindowFrame& f) {
  PixelBuffer& img = w.image;
  // The frame is composed into the image kept from the last one: a fresh
  // full-screen buffer each time cost more than all the painting before it.
  // Everything is drawn over below; only what the client leaves uncovered
  // inside the border is filled.
  const bool fresh = img.Width() != f.width || img.Height() != f.height;
  if (fresh) img = PixelBuffer(f.width, f.height, PixelOf(kTrack));
  int32_t b = f.border;
  for (int32_t i = 0; i < b; ++i) {
    // Outermost ring first: a 2-pixel sunken edge is light outside, dark inside.
    TColor c = (b >= 2 && i == b - 1) ? kEdgeInner : (b == 1 || (b == 3 && i == 0) ? clBlack : kEdgeOuter);
    TRect ring{i, i, f.width - i, f.height - i};
    Fill(img, {ring.Left, ring.Top, ring.Right, ring.Top + 1}, c);
    Fill(img, {ring.Left, ring.Bottom - 1, ring.Right, ring.Bottom}, c);
    Fill(img, {ring.Left, ring.Top, ring.Left + 1, ring.Bottom}, c);
    Fill(img, {ring.Right - 1, ring.Top, ring.Right, ring.Bottom}, c);
  }
  const TRect shown = ShownClient(img, f);
  CopyClient(img, *f.client, b, shown);
  w.over = OverRects(f, shown);
  DrawOver(img, f, w.over);
  int32_t cw = f.client->Width(), ch = f.client->Height();
  if (!fresh) {
    Fill(img, {b + cw, b, f.width - b, f.height - b}, kTrack);
    Fill(img, {b, b + ch, b + cw, f.height - b}, kTrack);
  }
  if (f.vbar_width) DrawBar(img, VBarRect(f), true, f.vert);
  if (f.hbar_height) DrawBar(img, HBarRect(f), false, f.horz);
  if (f.vbar_width && f.hbar_height) Fill(img, {b + cw, b + ch, b + cw + f.vbar_width, b + ch + f.hbar_height}, kTrack);
  w.changed = img.Bounds();
}

void FrameComposer::ComposeChanges(Composed& w, const WindowFrame& f) {
  // The layout is the last frame's, so the border and the corner are as
  // they were, and so is the client outside f.changed. What the last frame
  // drew over the client (caret, overlays) is put back from the client,
  // the changed part copied in, and this frame's caret and overlays drawn.
  // The pixels under both, and the bars whose state moved, are compared
  // with a copy taken before; the rest while it is copied.
  PixelBuffer& img = w.image;
  const PixelBuffer& client = *f.client;
  const int32_t b = f.border;
  const TRect shown = ShownClient(img, f);
  std::vector<TRect> over = OverRects(f, shown);
  const bool vbar = f.vbar_width && !SameBar(w.vert, f.vert), hbar = f.hbar_height && !SameBar(w.horz, f.horz);
  Snapshot before;
  for (const TRect& r : w.over) before.Take(img, r);
  for (const TRect& r : over) before.Take(img, r);
  if (vbar) before.Take(img, VBarRect(f));
  if (hbar) before.Take(img, HBarRect(f));

  for (const TRect& r : w.over) CopyClient(img, client, b, r);
  TRect changed = CopyChangedClient(img, client, b, IntersectRects(Offset(f.changed, b), shown));
  DrawOver(img, f, over);
  if (vbar) DrawBar(img, VBarRect(f), true, f.vert);
  if (hbar) DrawBar(img, HBarRect(f), false, f.horz);
  w.changed = UnionBounds(changed, before.Changed(img));
  w.over = std::move(over);
}

const PixelBuffer* FrameComposer::Image(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second.image;
}

TRect FrameComposer::Changed(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? TRect{} : it->second.changed;
}

bool FrameComposer::WritePng(HWND hwnd, const std::string& path) {
  const PixelBuffer* img = Image(hwnd);
  return img && qw::WritePng(*img, path);
}

}  // namespace qw
