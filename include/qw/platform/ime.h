// The input method's state per window that a backend reads: where the
// control wants the composition window (the candidate list opens there).
#pragma once

#include "qw/platform/types.h"

namespace qw {

// Client point of `hwnd` for the composition window (the caret's left
// top); false for a window that does not exist.
bool SetCompositionPoint(HWND hwnd, TPoint client);
// False when the window does not exist or never set one.
bool GetCompositionPoint(HWND hwnd, TPoint& client);

}  // namespace qw
