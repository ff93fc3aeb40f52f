// SPDX-License-Identifier: MIT
// CT_CTYPE3 character types.
#include <gtest/gtest.h>

#include "qw/platform/ctype.h"

namespace qw {
namespace {

// The whole flag word is compared, so an extra flag fails a case just as a missing one does.
TEST(CharType3, FlagsOfTheCharacterKinds) {
  struct Case {
    char16_t c;
    uint16_t flags;
  };
  const Case cases[] = {
      {u'7', C3_HALFWIDTH},
      {u'a', C3_HALFWIDTH | C3_ALPHA},
      {u'!', C3_HALFWIDTH | C3_SYMBOL},
      {u' ', C3_HALFWIDTH | C3_SYMBOL},
      {u'_', C3_HALFWIDTH | C3_LEXICAL},
      {u'\t', C3_SYMBOL},
      {u'\0', C3_SYMBOL},
      {u'ｱ', C3_HALFWIDTH | C3_ALPHA | C3_KATAKANA},
      {u'７', C3_FULLWIDTH},
      {u'Ａ', C3_FULLWIDTH | C3_ALPHA},
      {u'、', C3_FULLWIDTH | C3_SYMBOL},
      {u'\u3000', C3_FULLWIDTH | C3_SYMBOL},
      {u'ア', C3_FULLWIDTH | C3_ALPHA | C3_KATAKANA},
      {u'あ', C3_FULLWIDTH | C3_ALPHA | C3_HIRAGANA},
      {u'漢', C3_FULLWIDTH | C3_ALPHA | C3_IDEOGRAPH},
      {u'α', C3_FULLWIDTH | C3_ALPHA},  // ambiguous width, two bytes in 932
      {u'é', C3_HALFWIDTH | C3_ALPHA},
      {0xD842, C3_HIGHSURROGATE},
      {0xDFB7, C3_LOWSURROGATE},
  };
  // The cast to int makes the message print the code unit as a hex number, 0xD842 as d842, where
  // the character itself may be unreadable.
  for (const Case& c : cases) EXPECT_EQ(CharType3(c.c), c.flags) << std::hex << int(c.c);
  // The long vowel mark goes with both kana.
  EXPECT_EQ(CharType3(u'ー') & (C3_KATAKANA | C3_HIRAGANA), C3_KATAKANA | C3_HIRAGANA);
}

TEST(CharType3, GetStringTypeExW) {
  const char16_t s[] = u"a漢";
  // The slots start at 1 so that a write shows: a count of 2 fills the first two and must leave
  // the third at 1.
  uint16_t t[3] = {1, 1, 1};
  EXPECT_TRUE(GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE3, s, 2, t));
  EXPECT_EQ(t[0], CharType3(u'a'));
  EXPECT_EQ(t[1], CharType3(u'漢'));
  EXPECT_EQ(t[2], 1);
  // -1: up to and including the terminator.
  EXPECT_TRUE(GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE3, s, -1, t));
  // With -1 the terminator is the third character, typed like the u'\0' row of the table above.
  EXPECT_EQ(t[2], C3_SYMBOL);
  // One marker serves all four refused calls (another type class, count 0, count -2, null text):
  // it is still 7 only if none of them wrote a result.
  uint16_t u = 7;
  EXPECT_FALSE(GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE1, s, 1, &u));
  EXPECT_FALSE(GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE3, s, 0, &u));
  EXPECT_FALSE(GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE3, s, -2, &u));
  EXPECT_FALSE(GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE3, nullptr, 1, &u));
  EXPECT_EQ(u, 7);
}

}  // namespace
}  // namespace qw
