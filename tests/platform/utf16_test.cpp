// SPDX-License-Identifier: MIT
// The shared UTF-16 facts: surrogate ranges, pairing at the ends of a
// buffer, and splitting and joining code points at the plane edges.
#include <gtest/gtest.h>

#include "qw/platform/utf16.h"

namespace qw {
namespace {

TEST(Utf16, SurrogateRanges) {
  struct Case {
    char32_t c;
    bool high, low;
  } cases[] = {{0xD7FF, false, false}, {0xD800, true, false},  {0xDBFF, true, false},   {0xDC00, false, true},
               {0xDFFF, false, true},  {0xE000, false, false}, {0x1D800, false, false}, {char32_t(-1), false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(uint32_t(c.c));
    EXPECT_EQ(IsHighSurrogate(c.c), c.high);
    EXPECT_EQ(IsLowSurrogate(c.c), c.low);
    EXPECT_EQ(IsSurrogate(c.c), c.high || c.low);
  }
}

TEST(Utf16, PairsAndCodePoints) {
  for (char32_t cp : {char32_t(0x10000), char32_t(0x20BB7), char32_t(0x10FFFF)}) {
    const char16_t pair[] = {HighSurrogateOf(cp), LowSurrogateOf(cp)};
    EXPECT_EQ(CombineSurrogates(pair[0], pair[1]), cp);
    size_t units = 0;
    EXPECT_EQ(CodePointAt(pair, 2, 0, units), cp);
    EXPECT_EQ(units, 2u);
  }
  // A high unit at the end, a low one first, or two highs: no pair, and
  // each unit is its own value.
  const char16_t s[] = {0xDC00, u'a', 0xD800, 0xD800, 0xDC01, 0xD83D};
  const size_t n = 6;
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(IsPairAt(s, n, i), i == 3) << i;
  size_t units = 0;
  EXPECT_EQ(CodePointAt(s, n, 5, units), char32_t(0xD83D));
  EXPECT_EQ(units, 1u);
  EXPECT_FALSE(IsPairAt(s, 4, 3));  // its low half lies past the end
}

}  // namespace
}  // namespace qw
