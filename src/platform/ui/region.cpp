// SPDX-License-Identifier: MIT
// Rectangle-list regions: every operation keeps the rectangles disjoint.
#include "qw/platform/region.h"

#include <algorithm>

namespace qw {

TRect IntersectRects(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  // Rectangles that are apart or only touch come out as the default empty one: spans 0..4 and 6..9
  // would give Left 6 and Right 4.
  if (r.IsEmpty()) return TRect{};
  return r;
}

TRect UnionBounds(const TRect& a, const TRect& b) {
  // An empty side is skipped so its coordinates cannot stretch the result; Bounds() relies on this
  // when it starts from a default rectangle.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}

namespace {
// a minus b as up to four disjoint rectangles appended to `out`.
void SubtractRect(const TRect& a, const TRect& b, std::vector<TRect>& out) {
  TRect i = IntersectRects(a, b);
  if (i.IsEmpty()) {
    out.push_back(a);
    return;
  }
  // The bands above and below take the full width of a, so the side pieces keep to the rows of i
  // and no corner is covered twice. {0,0,10,10} less {2,3,5,6} leaves {0,0,10,3}, {0,6,10,10},
  // {0,3,2,6} and {5,3,10,6}.
  if (a.Top < i.Top) out.push_back({a.Left, a.Top, a.Right, i.Top});
  if (i.Bottom < a.Bottom) out.push_back({a.Left, i.Bottom, a.Right, a.Bottom});
  if (a.Left < i.Left) out.push_back({a.Left, i.Top, i.Left, i.Bottom});
  if (i.Right < a.Right) out.push_back({i.Right, i.Top, a.Right, i.Bottom});
}
}  // namespace

TRegion::TRegion(const TRect& r) {
  if (!r.IsEmpty()) rects_.push_back(r);
}

TRect TRegion::Bounds() const {
  TRect b;
  for (const auto& r : rects_) b = UnionBounds(b, r);
  return b;
}

bool TRegion::Contains(TPoint p) const {
  for (const auto& r : rects_)
    if (r.Contains(p)) return true;
  return false;
}

void TRegion::Subtract(const TRegion& other) {
  for (const auto& b : other.rects_) {
    std::vector<TRect> next;
    for (const auto& a : rects_) SubtractRect(a, b, next);
    rects_.swap(next);
  }
}

void TRegion::Unite(const TRegion& other) {
  TRegion add = other;
  // Only the part not yet covered is appended, which keeps the list disjoint.
  add.Subtract(*this);
  rects_.insert(rects_.end(), add.rects_.begin(), add.rects_.end());
}

void TRegion::Intersect(const TRegion& other) {
  std::vector<TRect> next;
  for (const auto& a : rects_)
    for (const auto& b : other.rects_) {
      TRect i = IntersectRects(a, b);
      if (!i.IsEmpty()) next.push_back(i);
    }
  rects_.swap(next);
}

void TRegion::Xor(const TRegion& other) {
  TRegion a = *this, b = other;
  a.Subtract(other);
  // Needs the old rectangles of this region, so it must run before rects_ is replaced.
  b.Subtract(*this);
  rects_ = std::move(a.rects_);
  rects_.insert(rects_.end(), b.rects_.begin(), b.rects_.end());
}

void TRegion::Offset(int32_t dx, int32_t dy) {
  for (auto& r : rects_) r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// The same area can be cut into different lists, so the test is that neither region has anything
// left over.
bool TRegion::SameAs(const TRegion& other) const {
  TRegion a = *this, b = other;
  a.Subtract(other);
  b.Subtract(*this);
  return a.Empty() && b.Empty();
}

}  // namespace qw
