// SPDX-License-Identifier: MIT
// Scroll bars by mouse: the inbound edge hands presses, moves and
// releases to these first; a press on a window's standard bar is the
// bar's, and so is everything until that button is released. Private to
// src/platform/ui.
#pragma once

#include "qw/platform/types.h"

namespace qw {

// A left press at (x, y), client coordinates: true when it fell on a
// shown bar (tracking starts; the window gets no mouse message for it).
bool ScrollBarPress(HWND hwnd, int32_t x, int32_t y);
// True while a bar tracks the mouse (the move is the bar's).
bool ScrollBarMove(HWND hwnd, int32_t x, int32_t y);
// True when the release ends a bar's tracking.
bool ScrollBarRelease(HWND hwnd, int32_t x, int32_t y);

}  // namespace qw
