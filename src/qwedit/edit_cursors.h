// SPDX-License-Identifier: MIT
// The two drag cursors the control puts into the screen's cursor table.
#pragma once

#include "qw/platform/ui.h"

namespace qw {

// Arrow with a document box: moving text.
TCursorImage MakeDragCursor1();
// The same with a plus: copying text.
TCursorImage MakeDragCursor2();

}  // namespace qw
