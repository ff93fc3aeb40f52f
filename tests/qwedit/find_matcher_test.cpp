// SPDX-License-Identifier: MIT
#include "qw/qwedit/find_matcher.h"

#include <gtest/gtest.h>

#include <string>

namespace qw {
namespace {

// Checks TQWFindMatcher in two steps: Prepare takes a pattern and its options, and then Find, the
// event from Handler or FindIn searches a text. Find and the event answer with a 1-based x that is
// 0 when nothing is found, while FindIn returns a bool and a start counted from 0. Lengths count
// UTF-16 units of the searched text, so a folded hit can be longer or shorter than its pattern.
struct Case {
  const char16_t* pattern;
  TQWFindOptions options;
  const char16_t* text;
  int32_t x;    // 1-based, 0: none
  int32_t len;  // in units of the text
};

// Where the OnFind contract puts the first occurrence, for each option.
TEST(FindMatcher, FirstOccurrenceForEachOption) {
  // The two-unit pattern ガス covers the three units ｶﾞｽ, and 𠮷 takes two units, so 𠮷野 found at 2
  // has length 3.
  const Case cases[] = {
      {u"abc", {.MatchCase = true}, u"xxabcabc", 3, 3},
      {u"ABC", {.MatchCase = true}, u"xxabc", 0, 0},
      {u"ABC", {}, u"xxabc", 3, 3},
      {u"straße", {}, u"STRASSE straße", 9, 6},  // simple folding keeps ß apart from ss
      {u"cat", {.WholeWord = true}, u"concat cat", 8, 3},
      {u"cat", {.WholeWord = true}, u"cats", 0, 0},
      {u"日本", {.WholeWord = true}, u"「日本」", 2, 2},
      {u"abc", {.IgnoreWidth = true}, u"ａｂｃ", 1, 3},
      {u"ａｂｃ", {.IgnoreWidth = true}, u"abc", 1, 3},
      {u"カ", {.IgnoreWidth = true}, u"xｶy", 2, 1},
      {u"ガス", {.IgnoreWidth = true}, u"ｶﾞｽ!", 1, 3},  // the voiced mark goes with its kana
      {u"ｶﾞ", {.IgnoreWidth = true}, u"アガ", 2, 1},
      {u"ガ", {}, u"ｶﾞ", 0, 0},
      {u"カ", {.IgnoreWidth = true}, u"ｶﾞカ", 3, 1},  // ｶﾞ is ガ, not カ
      {u"あいう", {.IgnoreKana = true}, u"xアイウ", 2, 3},
      {u"アイウ", {.IgnoreKana = true}, u"xあいう", 2, 3},
      {u"あ", {.IgnoreWidth = true, .IgnoreKana = true}, u"ｱ", 1, 1},
      {u"b\r\nc", {}, u"ab\r\ncd", 2, 4},  // across a row end
      {u"𠮷野", {}, u"x𠮷野家", 2, 3},
      {u"[0-9]+", {.RegularExpression = true}, u"ab123c", 3, 3},
      {u"A.C", {.RegularExpression = true}, u"xabc", 2, 3},
      {u"A.C", {.MatchCase = true, .RegularExpression = true}, u"xabc", 0, 0},
      {u"x*", {.RegularExpression = true}, u"abx", 3, 1},  // empty matches are skipped
      {u"ｶﾞ+", {.RegularExpression = true, .IgnoreWidth = true}, u"ガガ", 1, 2},
      {u"\\bcat\\b", {.RegularExpression = true}, u"concat cat", 8, 3},
      {u"is", {.WholeWord = true, .RegularExpression = true}, u"this is", 6, 2},
  };
  for (const Case& c : cases) {
    TQWFindMatcher m;
    ASSERT_TRUE(m.Prepare(c.pattern, c.options)) << std::u16string(c.pattern).size();
    // Neither start value is a valid "not found" answer, so a Find that left x alone would show up
    // as -1 instead of 0.
    int32_t x = -1, len = int32_t(std::u16string(c.pattern).size());
    std::u16string text(c.text);
    m.Find(text, c.pattern, 0, x, len);
    EXPECT_EQ(x, c.x) << "pattern index " << (&c - cases);
    // The length is compared for hits only; a miss is told by x alone.
    if (c.x) {
      EXPECT_EQ(len, c.len) << "pattern index " << (&c - cases);
    }
  }
}

TEST(FindMatcher, BadPatternsAreClearErrorsAndFindNothing) {
  TQWFindMatcher m;
  EXPECT_FALSE(m.Prepare(u"a(b", {.RegularExpression = true}));
  EXPECT_FALSE(m.Ready());
  // Offset 3 is the end of the three-unit pattern, where the closing parenthesis is still awaited.
  EXPECT_EQ(m.ErrorText(), u"Bad regular expression at offset 3: U_REGEX_MISMATCHED_PAREN");
  int32_t x = -1, len = 3;
  m.Find(u"a(b", u"a(b", 0, x, len);
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(m.Prepare(u"", {}));
  EXPECT_FALSE(m.ErrorText().empty());
  // The same text as plain search is fine.
  EXPECT_TRUE(m.Prepare(u"a(b", {}));
}

TEST(FindMatcher, AnotherSearchStringIsPreparedWithTheSameOptions) {
  TQWFindMatcher m;
  ASSERT_TRUE(m.Prepare(u"abc", {.IgnoreKana = true}));
  TFindEvent onFind = m.Handler();
  int32_t x = 0, len = 2;
  // The search string differs from the prepared one, so the matcher prepares it anew and keeps
  // IgnoreKana; without that option あい would not hit アイ at 3.
  onFind(nullptr, u"xxアイ", u"あい", 0, x, len);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(m.Pattern(), u"あい");
  EXPECT_TRUE(m.Options().IgnoreKana);
}

TEST(FindMatcher, FindInStartsAtAUnitAndMapsFoldedHitsBack) {
  TQWFindMatcher m;
  ASSERT_TRUE(m.Prepare(u"ガ", {.IgnoreWidth = true}));
  size_t start = 0, length = 0;
  std::u16string text = u"ｶﾞ ｶﾞ";
  // Unit 1 is the voiced mark of the first ｶﾞ, so that hit is already behind and the next one
  // starts at unit 3.
  ASSERT_TRUE(m.FindIn(text, 1, start, length));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(length, 2u);
  EXPECT_FALSE(m.FindIn(text, 4, start, length));
}

}  // namespace
}  // namespace qw
