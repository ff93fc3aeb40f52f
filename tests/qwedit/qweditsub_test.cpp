// SPDX-License-Identifier: MIT
// The small shared routines: end codes, display width, DPI, shift bits.
#include <gtest/gtest.h>

#include "qw/QWEditsub.h"
#include "qw/platform/headless.h"

namespace qw {
namespace {

// Built from a count and a character because a string made from a plain literal ends at its first
// zero and would be empty.
const String kEOF(1, u'\0');

TEST(QWEditsub, EndCodeTestsAndRemoval) {
  struct Row {
    const char* name;
    String in;
    bool eof, eol;
    String delEnd, delEOF, delEOL;
  };
  // DelEOFCode takes one unit off a string with either end code, so CR LF leaves its CR;
  // DelEOLCode takes two, and only for CR LF. DelEndCode gives what DelEOLCode followed by
  // DelEOFCode gives: two CR LF after an a become one, then a lone CR.
  const Row rows[] = {
      {"row with CR LF", u"ab\r\n", false, true, u"ab", u"ab\r", u"ab"},
      {"last row", u"ab" + kEOF, true, false, u"ab", u"ab", u"ab" + kEOF},
      {"no end code", u"ab", false, false, u"ab", u"ab", u"ab"},
      {"empty", u"", false, false, u"", u"", u""},
      {"EOF mark alone", kEOF, true, false, u"", u"", kEOF},
      {"CR LF alone", u"\r\n", false, true, u"", u"\r", u""},
      {"lone CR is no end code", u"ab\r", false, false, u"ab\r", u"ab\r", u"ab\r"},
      {"lone LF is no end code", u"ab\n", false, false, u"ab\n", u"ab\n", u"ab\n"},
      // What is left after the CR LF still ends with an end code.
      {"two CR LF", u"a\r\n\r\n", false, true, u"a\r", u"a\r\n\r", u"a\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ChkEOFCode(r.in), r.eof);
    EXPECT_EQ(ChkEOLCode(r.in), r.eol);
    EXPECT_EQ(ChkEndCode(r.in), r.eof || r.eol);
    EXPECT_EQ(DelEndCode(r.in), r.delEnd);
    EXPECT_EQ(DelEOFCode(r.in), r.delEOF);
    EXPECT_EQ(DelEOLCode(r.in), r.delEOL);
  }
}

// What code page 932 writes counts its bytes; the rest its East Asian
// Width, combining marks and joiners nothing.
TEST(QWEditsub, DisplayWidthIsAnsiByteCountWhereTheCodePageWrites) {
  struct Row {
    const char* name;
    String in;
    int32_t width;
    int32_t ansi;  // SimpleWideToAnsi's bytes
  };
  const Row rows[] = {
      {"ASCII and hiragana", u"aあ", 3, 3},
      {"empty", u"", 0, 0},
      {"stops at U+0000", String(u"a\0bc", 4), 1, 1},
      {"half-width katakana", u"ｱｲ", 2, 2},
      {"full-width space and kanji", u"　漢", 4, 4},
      {"tab counts one", u"\t", 1, 1},
      {"Greek in the code page is full-width", u"αΩ", 4, 4},
      {"accented Latin outside it is one", u"\u00E9", 1, 1},
      {"Hangul is wide", u"한국", 4, 2},
      {"a combining mark is none", u"e\u0301", 1, 2},
      {"emoji beyond the BMP are wide", u"\U0001F600", 2, 1},
      {"CJK Extension B is wide", u"\U00020BB7", 2, 1},
      {"ZWJ and VS16 are none", u"\U0001F468\u200D\U0001F469\u2764\uFE0F", 5, 5},
      {"jamo: the initial takes the syllable's two", u"\u1112\u1161\u11AB", 2, 3},
      {"a lone surrogate is one default character", u"\xD800", 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(DisplayCharLen(r.in), r.width);
    EXPECT_EQ(int32_t(SimpleWideToAnsi(r.in).size()), r.ansi);
  }
  // Every character the code page writes keeps its byte count.
  for (uint32_t c = 1; c < 0x10000; ++c) {
    if (cp932::Encode(char16_t(c)) == 0) continue;
    ASSERT_EQ(columns::Of(c), cp932::Width(char16_t(c))) << c;
  }
  EXPECT_EQ(DisplayCharLen2(u"aあb", 2), 3);
  EXPECT_EQ(DisplayCharLen2(u"aあb", 0), 0);
  // A count beyond the string, or below zero, is clamped.
  EXPECT_EQ(DisplayCharLen2(u"aあ", 99), 3);
  EXPECT_EQ(DisplayCharLen2(u"aあ", -1), 0);
}

TEST(QWEditsub, SimpleWideToAnsiBytes) {
  EXPECT_EQ(SimpleWideToAnsi(u"aあ"), std::string("a\x82\xA0"));
  EXPECT_EQ(SimpleWideToAnsi(String(u"x\0y", 3)), "x");
  // No best fit: é has no exact mapping in code page 932.
  EXPECT_EQ(SimpleWideToAnsi(u"\u00E9"), "?");
}

TEST(QWEditsub, ByteTypeOfSurrogates) {
  const String s = u"a\U0001F600";
  // Indexes count from 0. The high surrogate at 1 is the lead and the low one at 2 the trail; an
  // index past the end is answered like an ordinary character.
  EXPECT_EQ(ByteType(s, 0), SingleByte);
  EXPECT_EQ(ByteType(s, 1), LeadByte);
  EXPECT_EQ(ByteType(s, 2), TrailByte);
  EXPECT_EQ(ByteType(s, 3), SingleByte);  // past the end
}

TEST(QWEditsub, DPIScaleFromScreen) {
  HeadlessBackend b;
  SetBackend(&b);
  double x = 0, y = 0;
  GetDPIScale(x, y);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, 1.0);
  b.screen.dpi_x = 144;
  b.screen.dpi_y = 120;
  // The scale is the screen's DPI over 96, for each axis by itself: 144 / 96 = 1.5 and 120 / 96 =
  // 1.25. It is read at each call, so the change to the backend shows at once.
  GetDPIScale(x, y);
  EXPECT_DOUBLE_EQ(x, 1.5);
  EXPECT_DOUBLE_EQ(y, 1.25);
  // The backend is a local of this test, so the global pointer has to be cleared before it goes
  // out of scope.
  SetBackend(nullptr);
}

TEST(QWEditsub, ShiftStateBits) {
  TShiftState s{ssShift, ssCtrl, ssDouble, ssHorizontal};
  uint16_t w = ShiftStatetoBit(s);
  // The expected word is 1 + 4 + 64 + 1024 = 1093. Both directions must use the same bit
  // positions, or the way back below would give another set.
  EXPECT_EQ(w, (1u << 0) | (1u << 2) | (1u << 6) | (1u << 10));
  EXPECT_EQ(BittoShiftState(w), s);
  // Bits above 10 are ignored.
  EXPECT_EQ(BittoShiftState(0xF801), TShiftState{ssShift});
}

TEST(QWEditsub, MinMax) {
  int32_t a = 5, b = 3;
  MintoMax(a, b);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  // The pair is already in order now, so a second call must not swap it back.
  MintoMax(a, b);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(Max(-2, 7), 7);
  EXPECT_EQ(Min(-2, 7), -2);
}

}  // namespace
}  // namespace qw
