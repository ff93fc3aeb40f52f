// SPDX-License-Identifier: MIT
// What the window system's own readers of global memory know of a block
// beyond the public calls.
#pragma once

#include <cstdint>

#include "qw/platform/clipboard.h"

namespace qw {

// A number that changes with every GlobalLock of `h` (0 for no block):
// equal before and after a span of time, nobody could write the block
// in between.
uint64_t GlobalLockStamp(HGLOBAL h);

}  // namespace qw
