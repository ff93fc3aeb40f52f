// SPDX-License-Identifier: MIT
// How a control is laid out in its parent: docking (Align), the edges it
// keeps its distance to (Anchors), size limits (Constraints), and the
// bevel drawn around it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "qw/platform/export.h"

namespace qw {

// A small set of one enum's members, in bit order.
template <class E>
class TSmallSet {
 public:
  constexpr TSmallSet() = default;
  constexpr TSmallSet(std::initializer_list<E> items) {
    for (E i : items) bits_ |= uint8_t(1u << i);
  }
  constexpr bool Contains(E i) const { return bits_ & (1u << i); }
  constexpr uint8_t Bits() const { return bits_; }
  friend constexpr bool operator==(TSmallSet, TSmallSet) = default;

 private:
  uint8_t bits_ = 0;
};

// alCustom is kept for the names' sake: such a control is left where it is.
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSmallSet<TAnchorKind>;
constexpr TAnchors kDefaultAnchors{akLeft, akTop};

// 0 means no limit. A maximum below its minimum gives way to the minimum.
struct QW_API TSizeConstraints {
  int32_t MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
  friend constexpr bool operator==(const TSizeConstraints&, const TSizeConstraints&) = default;
};

// `v` within [lo, hi] where each limit is set (not 0); the minimum wins.
constexpr int32_t ConstrainedExtent(int32_t v, int32_t lo, int32_t hi) {
  if (hi > 0 && v > hi) v = hi;
  if (lo > 0 && v < lo) v = lo;
  return v;
}

enum TBevelEdge : uint8_t { beLeft, beTop, beRight, beBottom };
using TBevelEdges = TSmallSet<TBevelEdge>;
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelKind : uint8_t { bkNone, bkTile, bkSoft, bkFlat };

}  // namespace qw
