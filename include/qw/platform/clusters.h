// SPDX-License-Identifier: MIT
// User-perceived characters (grapheme clusters): a base with its
// combining marks, a variation sequence, an emoji ZWJ sequence, a flag's
// pair of regional indicators, a Hangul syllable spelt in jamo. The
// editor's caret, mouse, selection and box edges, wrap and Delete step by
// them, and the font engine shapes each as one.
//
// Most text has a boundary between any two of its characters; a table of
// the code units that may join the one before or after them decides that
// without asking ICU, whose character break iterator decides the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw::clusters {

// Whether a cluster may continue across the unit boundary before s[i]
// (0 < i < n): false means it certainly does not. Surrogates, marks,
// joiners, Hangul jamo and syllables, and prepended marks answer true.
QW_API bool MayJoin(const char16_t* s, size_t n, size_t i);

// Whether position i of s (0 <= i <= n) lies between two clusters.
QW_API bool IsBoundary(const char16_t* s, size_t n, size_t i);

// The boundary at or before i, not below `lo`.
QW_API size_t StartAt(const char16_t* s, size_t n, size_t i, size_t lo = 0);

// The first boundary after i (i < n), and the last one before i (i > 0).
QW_API size_t Next(const char16_t* s, size_t n, size_t i);
QW_API size_t Prev(const char16_t* s, size_t n, size_t i);

// Where Backspace starts deleting in the cluster that starts at `start`:
// emoji sequences (joined by ZWJ, with a modifier, a variation selector
// or a keycap mark), regional-indicator flags and a character with its
// variation selector go whole (start); a cluster spelt from letters and
// marks or from Hangul jamo loses its last code point, so a wrong accent
// or jamo can be typed again without the base. Browsers and the text
// fields of the common platforms behave so.
QW_API size_t BackspaceFrom(const char16_t* s, size_t n, size_t start);

// Number of clusters in s[0 .. n).
QW_API int32_t Count(const char16_t* s, size_t n);

inline bool IsBoundary(const String& s, size_t i) { return IsBoundary(s.data(), s.size(), i); }
inline size_t Next(const String& s, size_t i) { return Next(s.data(), s.size(), i); }
inline size_t Prev(const String& s, size_t i) { return Prev(s.data(), s.size(), i); }

}  // namespace qw::clusters
