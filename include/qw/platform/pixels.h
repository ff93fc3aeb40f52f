// SPDX-License-Identifier: MIT
// A window's pixels and the software raster every backend shares: RGBA
// buffers, fills, binary raster operations, lines, polygons and scrolling.
// All calls are stateless: the clip and every colour are passed in.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "qw/platform/export.h"
#include "qw/platform/region.h"
#include "qw/platform/types.h"

namespace qw {

// A pixel is 0xAABBGGRR: the low 24 bits are the TColor, so the bytes in
// memory are R, G, B, A on little-endian machines (PNG's RGBA order).
constexpr uint32_t PixelOf(TColor c) { return 0xFF000000u | (uint32_t(c) & 0xFFFFFFu); }
constexpr TColor ColorOf(uint32_t px) { return TColor(px & 0xFFFFFFu); }

class QW_API PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int32_t w, int32_t h, uint32_t fill = PixelOf(clWhite));

  int32_t Width() const { return w_; }
  int32_t Height() const { return h_; }
  TRect Bounds() const { return TRect{0, 0, w_, h_}; }
  uint32_t* Row(int32_t y) { return data_.data() + size_t(y) * size_t(w_); }
  const uint32_t* Row(int32_t y) const { return data_.data() + size_t(y) * size_t(w_); }
  const uint32_t* Data() const { return data_.data(); }
  // Out-of-range reads give 0 (no pixel); out-of-range writes are dropped.
  uint32_t At(int32_t x, int32_t y) const;
  void Set(int32_t x, int32_t y, uint32_t px);
  // New size; the overlapping pixels stay, new ones get `fill`.
  void Resize(int32_t w, int32_t h, uint32_t fill = PixelOf(clWhite));

 private:
  int32_t w_ = 0, h_ = 0;
  std::vector<uint32_t> data_;
};

// The sixteen binary raster operations (R2_BLACK = 1 … R2_WHITE = 16) of
// the Windows documentation, applied to the colour bits of `dst`.
constexpr int32_t R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5, R2_NOT = 6,
                  R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12,
                  R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16;
QW_API uint32_t ApplyRop2(uint32_t dst, uint32_t pen, int32_t rop2);

namespace raster {

// Every point from (x1, y1) up to, not including, (x2, y2), in drawing
// order (Bresenham). Nothing for equal end points.
QW_API void EnumerateLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          const std::function<void(int32_t, int32_t)>& fn);

// Fills `r` ∩ `clip` with `px`.
QW_API void Fill(PixelBuffer& buf, const TRect& r, uint32_t px, const TRegion& clip);
// Inverts the colour bits of `r` ∩ `clip`.
QW_API void Invert(PixelBuffer& buf, const TRect& r, const TRegion& clip);
// Combines one pixel with `pen` by `rop2` when it lies in `clip`.
QW_API void Plot(PixelBuffer& buf, int32_t x, int32_t y, uint32_t pen, int32_t rop2, const TRegion& clip);
// Even-odd fill of the polygon at pixel centres.
QW_API void FillPolygon(PixelBuffer& buf, const std::vector<TPoint>& pts, uint32_t px, const TRegion& clip);
// Moves the pixels of `r` by (dx, dy); only destination pixels inside both
// `r` and `clip` change. Returns the part of `r` ∩ `clip` left uncovered.
QW_API TRegion Scroll(PixelBuffer& buf, const TRect& r, int32_t dx, int32_t dy, const TRect& clip);

// Blends `color` over one pixel with coverage 0…255 (anti-aliased glyphs),
// only inside `clip` (a single rectangle, for speed).
inline void Blend(PixelBuffer& buf, int32_t x, int32_t y, TColor color, uint32_t alpha, const TRect& clip) {
  if (alpha == 0 || x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom) return;
  if (x < 0 || y < 0 || x >= buf.Width() || y >= buf.Height()) return;
  uint32_t& d = buf.Row(y)[x];
  if (alpha >= 255) {
    d = PixelOf(color);
    return;
  }
  uint32_t c = uint32_t(color), out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t s = (c >> shift) & 0xFF, t = (d >> shift) & 0xFF;
    out |= ((t * (255 - alpha) + s * alpha + 127) / 255) << shift;
  }
  d = out;
}

}  // namespace raster
}  // namespace qw
