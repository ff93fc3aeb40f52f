// SPDX-License-Identifier: MIT
// Grapheme cluster boundaries: a table for the common case, ICU's
// character break iterator where a cluster may go on.
#include "qw/platform/clusters.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>

#include "qw/platform/utf16.h"

namespace qw::clusters {
namespace {

// Characters that may join a neighbour into one cluster. CR and LF are
// left out: the text layer keeps line ends apart itself.
bool StickyByProperty(char32_t c) {
  int32_t gcb = u_getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
  return !(gcb == U_GCB_OTHER || gcb == U_GCB_CONTROL || gcb == U_GCB_CR || gcb == U_GCB_LF);
}

// The answer for every BMP character (surrogates: no; pairs are looked up
// as the characters they make).
struct Sticky {
  uint8_t unit[0x10000];
  Sticky() {
    for (uint32_t c = 0; c < 0x10000; ++c) unit[c] = (c < 0xD800 || c >= 0xE000) && StickyByProperty(c);
  }
};

const Sticky& Table() {
  static const std::unique_ptr<Sticky> t = std::make_unique<Sticky>();
  return *t;
}

// How far around a position ICU is shown: longer than any cluster text
// really has, short enough to keep each question cheap.
constexpr size_t kContext = 64;

struct Iterator {
  UBreakIterator* bi = nullptr;
  Iterator() {
    UErrorCode st = U_ZERO_ERROR;
    bi = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &st);
    if (U_FAILURE(st)) bi = nullptr;
  }
  ~Iterator() {
    if (bi) ubrk_close(bi);
  }
};

// ICU's iterator over s around i (from `lo`), or null.
UBreakIterator* Around(const char16_t* s, size_t n, size_t i, size_t& lo) {
  thread_local Iterator it;
  if (!it.bi) return nullptr;
  lo = i > kContext ? i - kContext : 0;
  size_t hi = std::min(n, i + kContext);
  UErrorCode st = U_ZERO_ERROR;
  ubrk_setText(it.bi, reinterpret_cast<const UChar*>(s + lo), int32_t(hi - lo), &st);
  return U_FAILURE(st) ? nullptr : it.bi;
}

bool IcuBoundary(const char16_t* s, size_t n, size_t i) {
  size_t lo = 0;
  UBreakIterator* bi = Around(s, n, i, lo);
  return !bi || ubrk_isBoundary(bi, int32_t(i - lo)) != 0;
}

}  // namespace

bool MayJoin(const char16_t* s, size_t n, size_t i) {
  if (i == 0 || i >= n) return false;
  const uint8_t* t = Table().unit;
  char16_t a = s[i - 1], b = s[i];
  if (IsHighSurrogate(a) && IsLowSurrogate(b)) return true;  // inside a pair
  bool before = IsLowSurrogate(a) && i >= 2 && IsHighSurrogate(s[i - 2])
                    ? StickyByProperty(CombineSurrogates(s[i - 2], a))
                    : t[a] != 0;
  if (before) return true;
  if (IsHighSurrogate(b) && i + 1 < n && IsLowSurrogate(s[i + 1]))
    return StickyByProperty(CombineSurrogates(b, s[i + 1]));
  return t[b] != 0;
}

bool IsBoundary(const char16_t* s, size_t n, size_t i) {
  if (i == 0 || i >= n) return true;
  if (IsHighSurrogate(s[i - 1]) && IsLowSurrogate(s[i])) return false;
  if (!MayJoin(s, n, i)) return true;
  // Line ends stay their own, whatever ICU makes of a mark after them.
  if (s[i - 1] == u'\r' || s[i - 1] == u'\n' || s[i] == u'\r' || s[i] == u'\n') return true;
  return IcuBoundary(s, n, i);
}

size_t StartAt(const char16_t* s, size_t n, size_t i, size_t lo) {
  i = std::min(i, n);
  while (i > lo && !IsBoundary(s, n, i)) --i;
  return i;
}

size_t Next(const char16_t* s, size_t n, size_t i) {
  if (i >= n) return n;
  size_t j = i + 1;
  if (j < n && IsHighSurrogate(s[i]) && IsLowSurrogate(s[j])) ++j;
  if (j >= n || !MayJoin(s, n, j)) return j;
  // One pass of ICU finds the end, cut at a line end as IsBoundary does.
  size_t lo = 0;
  UBreakIterator* bi = Around(s, n, i, lo);
  if (!bi) return j;
  int32_t r = ubrk_following(bi, int32_t(i - lo));
  size_t end = r == UBRK_DONE ? std::min(n, i + kContext) : lo + size_t(r);
  for (size_t k = i + 1; k < end; ++k)
    if (s[k] == u'\r' || s[k] == u'\n' || s[k - 1] == u'\r' || s[k - 1] == u'\n') return std::max(j, k);
  return std::max(j, end);
}

size_t Prev(const char16_t* s, size_t n, size_t i) {
  if (i == 0) return 0;
  size_t j = std::min(i, n) - 1;
  while (j > 0 && !IsBoundary(s, n, j)) --j;
  return j;
}

size_t BackspaceFrom(const char16_t* s, size_t n, size_t start) {
  size_t end = Next(s, n, start), last = start;
  if (end - start <= 1) return start;
  size_t units = 0;
  for (size_t i = start; i < end; i += units) {
    char32_t cp = CodePointAt(s, n, i, units);
    bool whole = cp == 0x200D || cp == 0x20E3 || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF) ||
                 (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F) ||
                 u_getIntPropertyValue(UChar32(cp), UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_REGIONAL_INDICATOR ||
                 (i == start && u_hasBinaryProperty(UChar32(cp), UCHAR_EXTENDED_PICTOGRAPHIC));
    if (whole) return start;
    last = i;
  }
  return last;
}

int32_t Count(const char16_t* s, size_t n) {
  int32_t k = 0;
  for (size_t i = 0; i < n; i = Next(s, n, i)) ++k;
  return k;
}

}  // namespace qw::clusters
