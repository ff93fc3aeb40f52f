// SPDX-License-Identifier: MIT
// Regions as sets of disjoint rectangles: clip regions of the canvas, the
// update region of a window and the window region. Small by design: the
// control clips to a handful of rectangles at most.
#pragma once

#include <vector>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

// The intersection of two rectangles; empty (IsEmpty) when they miss.
QW_API TRect IntersectRects(const TRect& a, const TRect& b);
// The smallest rectangle holding both; an empty one is ignored.
QW_API TRect UnionBounds(const TRect& a, const TRect& b);

class QW_API TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& r);

  bool Empty() const { return rects_.empty(); }
  // Disjoint, non-empty rectangles covering the region, in no set order.
  const std::vector<TRect>& Rects() const { return rects_; }
  TRect Bounds() const;
  bool Contains(TPoint p) const;

  void Clear() { rects_.clear(); }
  void Unite(const TRegion& other);
  void Unite(const TRect& r) { Unite(TRegion(r)); }
  void Intersect(const TRegion& other);
  void Intersect(const TRect& r) { Intersect(TRegion(r)); }
  void Subtract(const TRegion& other);
  void Xor(const TRegion& other);
  void Offset(int32_t dx, int32_t dy);
  // Same set of points (rectangle layout may differ).
  bool SameAs(const TRegion& other) const;

 private:
  std::vector<TRect> rects_;
};

}  // namespace qw
