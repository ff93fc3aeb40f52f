// SPDX-License-Identifier: MIT
// The huge-page hint for large buffers that are about to be filled once
// from end to end.
#pragma once

#include <cstddef>

#include "qw/platform/export.h"

namespace qw {

// Asks the system to back the whole 2 MiB pages inside [p, p + bytes)
// with huge pages before their first touch, which saves a page fault per
// 4 KiB. Advice only: no effect below 8 MiB or where the system has no
// such hint, and nothing to undo.
QW_API void AdviseHugePages(const void* p, size_t bytes);

// Gives the whole pages inside [p, p + bytes) back to the system while
// the block stays allocated: they read as zeros when touched again. For
// the unused part of a buffer (no live objects there) that a bulk pass
// empties from its end. Nothing happens where the system has no such call.
QW_API void ReleasePages(void* p, size_t bytes);

}  // namespace qw
