// SPDX-License-Identifier: MIT
// The composition window's part in presenting frames. Private to
// src/platform/ui.
#pragma once

#include <vector>

#include "qw/platform/pixels.h"
#include "qw/platform/types.h"

namespace qw {

// One line of the composition window, drawn, at a client point.
struct CompositionLine {
  TPoint at;
  PixelBuffer pixels;
};

// The lines to lay over the frame of `hwnd` now; none when no composition
// window is shown there.
std::vector<CompositionLine> DrawCompositionWindow(HWND hwnd);

// Marks for presenting the windows where the composition window appears,
// changes or goes: after every change of the composition, of its point or
// font, and of the focus.
void CompositionWindowChanged();

}  // namespace qw
