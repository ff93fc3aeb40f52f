// SPDX-License-Identifier: MIT
// The integer rounding of the control's pixel and scroll arithmetic:
// rnd(x) to the nearest integer with halves to the even neighbour, and
// the divisions built on it.
#pragma once

#include <cmath>
#include <cstdint>

namespace qw {

// rnd(v): the nearest integer, halves to the even neighbour (the default
// floating-point rounding mode).
inline int32_t Rnd(double v) { return int32_t(std::nearbyint(v)); }

// rnd(a / b); 0 when b is 0.
inline int32_t RoundDiv(int32_t a, int32_t b) { return b == 0 ? 0 : Rnd(double(a) / b); }

// The ceiling of a / b for b > 0; 0 for a <= 0.
inline int32_t CeilDiv(int32_t a, int32_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace qw
