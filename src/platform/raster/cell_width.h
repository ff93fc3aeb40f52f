// SPDX-License-Identifier: MIT
// The cell rule both font engines measure by, so that rows, wrap, the
// caret and hit-testing agree whichever engine draws: a character takes
// the display columns the text layer counts (columns::Of): as many as the
// ANSI code page has bytes for it, the East Asian Width for the rest, and
// none for a combining mark, which is drawn over the cell before it.
#pragma once

#include <cstdint>

#include "qw/platform/nls.h"

namespace qw::cells {

// Half-width cells of code point `cp`: 0, 1 or 2; C0 controls, line ends
// and U+0000 take one.
inline int32_t Halves(char32_t cp) { return columns::Of(cp); }

// Code points that draw nothing: C0 and C1 controls and DEL.
inline bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// The code point starting at `s[i]`; a valid surrogate pair is one code
// point and advances `i` past its first unit.
template <class View>
inline char32_t NextCodePoint(const View& s, size_t& i) {
  char32_t cp = s[i];
  if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
    cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
    ++i;
  }
  return cp;
}

}  // namespace qw::cells
