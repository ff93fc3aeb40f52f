// SPDX-License-Identifier: MIT
// The input method's state per window that a backend reads: where the
// control wants the composition window, and where it is drawn (the
// candidate list opens below it).
#pragma once

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

// Client point of `hwnd` for the composition window (the caret's left
// top); false for a window that does not exist.
QW_API bool SetCompositionPoint(HWND hwnd, TPoint client);
// False when the window does not exist or never set one.
QW_API bool GetCompositionPoint(HWND hwnd, TPoint& client);

// The text the composition window draws after the composition, on its
// line up to the client's right edge: a control that shows its
// composition in the line gives the rest of the caret's row, which so
// moves right while composing and back at the end. Empty: none (the
// composition window covers what it is drawn over). False for a window
// that does not exist.
QW_API bool SetCompositionTail(HWND hwnd, const String& tail);
QW_API String GetCompositionTail(HWND hwnd);

// The composition window the window system draws over `hwnd` while a
// composition is in progress there (composition_window.cpp): its bounds
// in client pixels, every line of a wrapped composition included. False
// when none is shown: no composition string, or not the focused window.
QW_API bool GetCompositionWindowRect(HWND hwnd, TRect& client);

}  // namespace qw
