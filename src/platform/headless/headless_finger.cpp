// SPDX-License-Identifier: MIT
// A finger for tests and scripts: touch points through the input edge on
// the virtual clock.
#include <algorithm>
#include <cstdlib>

#include "qw/platform/headless.h"

namespace qw {

// Plays gestures as touch input interleaved with virtual time, running the optional settle_
// callback after each touch and each advance.
void HeadlessFinger::Touch(HWND hwnd, const std::vector<TouchPoint>& points) {
  UserInput().Touch(hwnd, points);
  if (settle_) settle_();
}

void HeadlessFinger::Advance(int64_t ms) {
  clock_.Advance(ms);
  if (settle_) settle_();
}

void HeadlessFinger::Hold(HWND hwnd, int32_t x, int32_t y, int64_t ms) {
  Touch(hwnd, {{1, x, y, TouchPoint::Down}});
  Advance(ms);
  Touch(hwnd, {{1, x, y, TouchPoint::Up}});
}

void HeadlessFinger::Drag(HWND hwnd, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int64_t flick_ms) {
  // A finger stays within a pointer's 16-bit range; the steps are counted
  // in 64 bits, so no difference of two ends overflows.
  auto in = [](int32_t v) { return std::clamp(v, -32767, 32767); };
  x1 = in(x1);
  y1 = in(y1);
  x2 = in(x2);
  y2 = in(y2);
  const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  const int64_t n = std::max<int64_t>(1, (std::max(std::abs(dx), std::abs(dy)) + 3) / 4);
  const int64_t step = flick_ms < 0 ? 16 : std::max<int64_t>(1, flick_ms / n);
  Touch(hwnd, {{1, x1, y1, TouchPoint::Down}});
  for (int64_t i = 1; i <= n; ++i) {
    Advance(step);
    Touch(hwnd, {{1, int32_t(x1 + dx * i / n), int32_t(y1 + dy * i / n), TouchPoint::Move}});
  }
  if (flick_ms < 0) Advance(150);
  Touch(hwnd, {{1, x2, y2, TouchPoint::Up}});
}

}  // namespace qw
