// SPDX-License-Identifier: MIT
// Finding, before a save, the characters a character code cannot hold:
// those the file would not give back when read again in that code (a
// "?" in their place, a best-fit look-alike, half-width katakana written
// as full-width in JIS, a lone surrogate in UTF-8, and everything after a
// U+0000 where the code stops there).
//
// The check follows EncodeText (and so FileWriteText and the string
// list's SaveToFile) code for code: cdAuto as UTF-8 when the text needs
// Unicode, else Shift_JIS; cdBIN and cdNull as Shift_JIS; an ICU code
// through ICU, as it writes and reads that code. A base
// character and a combining mark that EncodeText composes into one
// character the code holds are held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "qw/platform/export.h"
#include "qw/qwstrings/codes.h"

namespace qw {

struct TUnencodableChar {
  int64_t offset = 0;  // index of its first unit in the text
  int64_t line = 0;    // 1-based; lines end at LF, CR LF or a lone CR
  int64_t column = 0;  // 1-based, in characters (a surrogate pair is one)
  char32_t ch = 0;     // the character (a lone surrogate as its unit)
};

struct TUnencodable {
  // Characters the code cannot hold, all of them (when `cut`, every
  // character from the U+0000 on counts).
  int64_t count = 0;
  // A U+0000 ends what the code writes: the text after it is lost.
  bool cut = false;
  // The first of them, in text order, at most the number asked for.
  std::vector<TUnencodableChar> first;
  bool Any() const { return count > 0; }
};

// Scans `text` as EncodeText would write it in `code`; `samples` bounds
// `first`. Never raises (out of memory for the samples: fewer samples).
QW_API TUnencodable FindUnencodable(std::u16string_view text, TCharCode code, size_t samples = 8);

// True when `code` holds every text EncodeText may be given, so that no
// check is needed (the UTF-16 codes).
QW_API bool HoldsEveryText(TCharCode code);

}  // namespace qw
