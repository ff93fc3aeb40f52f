// SPDX-License-Identifier: MIT
// The software raster shared by every backend.
#include "qw/platform/pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qw {

// Stores 32-bit pixels row by row and draws on them in software. The buffer methods check their
// coordinates, while the raster functions cut their rectangles to the buffer and the clip first
// and then write to the rows directly. FillPolygon reduces its shape to one-row calls of Fill, and
// Plot combines a single pixel through ApplyRop2. Rectangles exclude their right and bottom edges
// throughout, so neighbouring shapes don't share pixels.
PixelBuffer::PixelBuffer(int32_t w, int32_t h, uint32_t fill)
    : w_(std::max(w, 0)), h_(std::max(h, 0)), data_(size_t(w_) * size_t(h_), fill) {}

uint32_t PixelBuffer::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return data_[size_t(y) * size_t(w_) + size_t(x)];
}

void PixelBuffer::Set(int32_t x, int32_t y, uint32_t px) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  data_[size_t(y) * size_t(w_) + size_t(x)] = px;
}

// Keeps the top left part that both sizes share and gives new pixels the fill value. With an
// unchanged size nothing happens, so fill does not clear the buffer.
void PixelBuffer::Resize(int32_t w, int32_t h, uint32_t fill) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == w_ && h == h_) return;
  PixelBuffer next(w, h, fill);
  for (int32_t y = 0; y < std::min(h, h_); ++y) std::copy_n(Row(y), std::min(w, w_), next.Row(y));
  *this = std::move(next);
}

uint32_t ApplyRop2(uint32_t dst, uint32_t pen, int32_t rop2) {
  uint32_t d = dst & 0xFFFFFF, p = pen & 0xFFFFFF, r;
  switch (rop2) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(d | p); break;
    case R2_MASKNOTPEN: r = d & ~p; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = d ^ p; break;
    case R2_NOTMASKPEN: r = ~(d & p); break;
    case R2_MASKPEN: r = d & p; break;
    case R2_NOTXORPEN: r = ~(d ^ p); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = d | ~p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = d | p; break;
    case R2_WHITE: r = 0xFFFFFF; break;
    default: r = p; break;  // R2_COPYPEN
  }
  // The complements above also set the top byte, so it is masked off and replaced by full alpha.
  // R2_NOTCOPYPEN with pen 0x0000FF gives 0xFFFFFF00.
  return 0xFF000000u | (r & 0xFFFFFF);
}

namespace raster {

// Bresenham's line, with the end point left out: (0, 0) to (3, 1) visits (0, 0), (1, 0) and (2,
// 1). Equal end points visit nothing. The err term decides at each step whether x, y or both
// advance.
void EnumerateLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::function<void(int32_t, int32_t)>& fn) {
  int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int32_t err = dx - dy, x = x1, y = y1;
  while (x != x2 || y != y2) {
    fn(x, y);
    int32_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

void Fill(PixelBuffer& buf, const TRect& r, uint32_t px, const TRegion& clip) {
  TRect target = IntersectRects(r, buf.Bounds());
  if (target.IsEmpty()) return;
  for (const auto& c : clip.Rects()) {
    TRect i = IntersectRects(target, c);
    if (i.IsEmpty()) continue;
    for (int32_t y = i.Top; y < i.Bottom; ++y) std::fill_n(buf.Row(y) + i.Left, i.Width(), px);
  }
}

void Invert(PixelBuffer& buf, const TRect& r, const TRegion& clip) {
  TRect target = IntersectRects(r, buf.Bounds());
  if (target.IsEmpty()) return;
  for (const auto& c : clip.Rects()) {
    TRect i = IntersectRects(target, c);
    for (int32_t y = i.Top; y < i.Bottom; ++y) {
      uint32_t* row = buf.Row(y);
      // Flips the colour bits and leaves the top byte alone, so a second call restores the pixels.
      // This needs clip rectangles that don't overlap, or a shared pixel would be flipped back.
      for (int32_t x = i.Left; x < i.Right; ++x) row[x] ^= 0xFFFFFFu;
    }
  }
}

void Plot(PixelBuffer& buf, int32_t x, int32_t y, uint32_t pen, int32_t rop2, const TRegion& clip) {
  if (x < 0 || y < 0 || x >= buf.Width() || y >= buf.Height()) return;
  if (!clip.Contains({x, y})) return;
  uint32_t& d = buf.Row(y)[x];
  d = ApplyRop2(d, pen, rop2);
}

void FillPolygon(PixelBuffer& buf, const std::vector<TPoint>& pts, uint32_t px, const TRegion& clip) {
  if (pts.size() < 3) return;
  int32_t top = pts[0].Y, bottom = pts[0].Y;
  for (const auto& p : pts) {
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, buf.Height());
  std::vector<double> xs;
  for (int32_t y = top; y < bottom; ++y) {
    // Rows are sampled at their centre. Vertices have whole coordinates, so none lies exactly on
    // the sampled line.
    double cy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
      // Horizontal edges are skipped here as well, which keeps the division below from dividing by
      // zero.
      if ((a.Y <= cy) == (b.Y <= cy)) continue;  // edge does not cross this centre line
      xs.push_back(a.X + (cy - a.Y) * double(b.X - a.X) / double(b.Y - a.Y));
    }
    std::sort(xs.begin(), xs.end());
    // A closed outline crosses the line an even number of times, so sorted crossings pair up as
    // entry and exit. Where the outline overlaps itself, this gives the even-odd rule.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Pixels whose centre lies inside [xs[i], xs[i+1]).
      int32_t l = int32_t(std::ceil(xs[i] - 0.5)), r = int32_t(std::ceil(xs[i + 1] - 0.5));
      // Crossings at 1.5 and 4.5 give l = 1 and r = 4, so pixels 1 to 3 are filled. A polygon that
      // starts at 4.5 begins with pixel 4.
      Fill(buf, TRect{l, y, r, y + 1}, px, clip);
    }
  }
}

TRegion Scroll(PixelBuffer& buf, const TRect& r, int32_t dx, int32_t dy, const TRect& clip) {
  TRect area = IntersectRects(IntersectRects(r, clip), buf.Bounds());
  TRegion uncovered(area);
  if (area.IsEmpty()) return uncovered;
  // Source pixels come from `r` only; the destination stays in `area`.
  TRect src = IntersectRects(IntersectRects(r, buf.Bounds()),
                             TRect{area.Left - dx, area.Top - dy, area.Right - dx, area.Bottom - dy});
  TRect dst{src.Left + dx, src.Top + dy, src.Right + dx, src.Bottom + dy};
  // A shift as large as the area leaves no source pixels, so all of it is reported as uncovered.
  if (src.IsEmpty()) return uncovered;
  // Source and destination may overlap, so the pixels go through a copy; a direct row copy could
  // read rows it had already overwritten.
  PixelBuffer copy(src.Width(), src.Height());
  for (int32_t y = 0; y < src.Height(); ++y) std::copy_n(buf.Row(src.Top + y) + src.Left, src.Width(), copy.Row(y));
  for (int32_t y = 0; y < dst.Height(); ++y) std::copy_n(copy.Row(y), dst.Width(), buf.Row(dst.Top + y) + dst.Left);
  // For an area 100 high and dy = 30, rows 0 to 70 land on 30 to 100, and rows 0 to 30 remain for
  // the caller to paint. Their old pixels are still there.
  uncovered.Subtract(TRegion(dst));
  return uncovered;
}

}  // namespace raster
}  // namespace qw
