// SPDX-License-Identifier: MIT
// Screen metrics of the raster backends, scaled by the DPI.
#include <cmath>

#include "qw/platform/messages.h"
#include "qw/platform/raster.h"

namespace qw {

// Answers from the screen's own size and DPI: the size is returned as stored, scroll bar,
// double-click and drag sizes grow with the DPI of their axis, and borders and edges keep their
// pixel width at every DPI.
int32_t ScreenDefaults::SystemMetric(int32_t index) {
  // Sizes are given for 96 DPI and rounded to nearest, halves away from zero: 17 at 144 DPI is
  // 25.5, so 26.
  auto scaled = [this](int32_t v, int32_t dpi) { return int32_t(std::lround(double(v) * dpi / 96.0)); };
  switch (index) {
    case SM_CXSCREEN: return width;
    case SM_CYSCREEN: return height;
    case SM_CXVSCROLL: return scaled(17, dpi_x);
    case SM_CYHSCROLL: return scaled(17, dpi_y);
    case SM_CYVTHUMB: return scaled(17, dpi_y);
    case SM_CXHTHUMB: return scaled(17, dpi_x);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDOUBLECLK: return scaled(4, dpi_x);
    case SM_CYDOUBLECLK: return scaled(4, dpi_y);
    case SM_CXDRAG: return scaled(4, dpi_x);
    case SM_CYDRAG: return scaled(4, dpi_y);
    // An index not listed above yields 0, not an error.
    default: return 0;
  }
}

}  // namespace qw
