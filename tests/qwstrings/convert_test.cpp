// SPDX-License-Identifier: MIT
// The conversion routines: ANSI escapes, IsUnicode, WStrBCopy, NUL
// termination and round trips of JIS X 0208 text through every code.
#include "qw/qwstrings/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qw {
namespace {

// A text is encoded plainly unless it holds a "$" or a character with no exact form in 932. Then
// those are written as "$" and four lower-case hex digits per UTF-16 unit, and the characters that
// fit keep their bytes. Escaping "$" itself lets the decoder tell it from an escape: "1$" becomes
// "1$0024".
TEST(AnsiEscapes, Encode) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {"fits, no dollar", u"Aあｱ~", "A\x82\xA0\xB1~"},
      {"no form in 932", u"A\u00E9B", "A$00e9B"},
      {"dollar alone", u"1$", "1$0024"},
      {"kana beside an escape", u"あ\u00E9", "\x82\xA0$00e9"},
      {"digits are lower-case", u"\uABCD", "$abcd"},
      {"supplementary character is two escapes", u"😀$x", "$d83d$de00$0024x"},
      {"IBM extension before an escape", u"ⅰ\u00E9", "\xFA\x40$00e9"},
      {"marker byte escaped with the rest", u"\x01\u00E9", "$0001$00e9"},
      {"marker byte alone stays plain", u"\x01", "\x01"},
      {"ends at U+0000", std::u16string(u"a\0\u00E9", 3), "a"},
      {"empty", u"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WideToAnsiEx(c.text), c.bytes);
    EXPECT_EQ(AnsiToWideEx(c.bytes), std::u16string(c.text.c_str()));  // the text up to its U+0000
  }
}

// The sample has no "$" on purpose, since a dollar alone would already bring in an escape and the
// two encoders would differ.
TEST(AnsiEscapes, PlainWhenEverythingFits) {
  const String s = u"漢字かなカナ ABC 123 ｶﾀｶﾅ ①ⅰ";
  EXPECT_EQ(WideToAnsiEx(s), WideToAnsi(s));
  EXPECT_EQ(AnsiToWideEx(WideToAnsi(s)), s);
}

// An escape is "$" and exactly four hex digits of either case. Anything else leaves the dollar as
// text and the scan goes on at the next character, so "$$0041" gives "$A". A raw zero byte ends
// the input, while an escaped "$0000" only adds a unit.
TEST(AnsiEscapes, Decode) {
  struct Case {
    const char* name;
    // Held as std::string so that a row can carry zero bytes, provided it passes an explicit
    // count: "$0041", a zero and "$0042" make 11.
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"too short at the end", "$41", u"$41"},
      {"four digits then more", "$0041x", u"Ax"},
      {"not hexadecimal", "$ZZZZ", u"$ZZZZ"},
      {"upper-case digits", "$00E9", u"\u00E9"},
      {"exactly at the end", "ab$0024", u"ab$"},
      {"dollar before an escape", "$$0041", u"$A"},
      {"three digits and a letter", "$004g1", u"$004g1"},
      {"sign is not a digit", "$+041", u"$+041"},
      {"escape of U+0000 stays a unit", "a$0000b", std::u16string(u"a\0b", 3)},
      {"double-byte text around", "\x82\xA0$00e9\x82\xA2", u"あ\u00E9い"},
      {"ends at a zero byte", std::string("$0041\0$0042", 11), u"A"},
      {"lone lead byte", "\x82", u"・"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AnsiToWideEx(c.bytes), c.text);
  }
}

// A character counts as fitting only if 932 holds it exactly; a best fit or a lone surrogate makes
// the answer true.
TEST(IsUnicode, OnlyWhatHasNoExactForm) {
  EXPECT_FALSE(IsUnicode(u""));
  EXPECT_FALSE(IsUnicode(u"plain ASCII ~\\"));
  EXPECT_FALSE(IsUnicode(u"日本語のテキスト、ｶﾅ①"));
  EXPECT_TRUE(IsUnicode(u"caf\u00E9"));
  EXPECT_TRUE(IsUnicode(u"\u00A5"));  // only a best fit in 932
  EXPECT_TRUE(IsUnicode(u"a😀"));
  EXPECT_TRUE(IsUnicode(u"\xD800"));
  EXPECT_FALSE(IsUnicode(std::u16string(u"a\0\u00E9", 3)));  // ends at U+0000
}

TEST(PlainConverters, EndAtZeroExceptUtf8) {
  // The count of 3 keeps the zero and the "b" in the input; without it the string would end at "a"
  // and the test would prove nothing.
  const std::u16string w(u"a\0b", 3);
  const std::string b("a\0b", 3);
  EXPECT_EQ(WideToAnsi(w), "a");
  EXPECT_EQ(WideToEuc(w), "a");
  EXPECT_EQ(WideToJis(w), "a");
  EXPECT_EQ(WideToUtf7(w), "a");
  EXPECT_EQ(AnsiToWide(b), u"a");
  EXPECT_EQ(EucToWide(b), u"a");
  EXPECT_EQ(JisToWide(b), u"a");
  EXPECT_EQ(Utf7ToWide(b), u"a");
  EXPECT_EQ(WideToUtf8(w), b);
  EXPECT_EQ(Utf8ToWide(b), w);
}

TEST(PlainConverters, CodeSpecificForms) {
  EXPECT_EQ(WideToAnsi(u"\u304B\u3099"), "\x82\xAA");  // composed to が
  EXPECT_EQ(WideToEuc(u"\u304B\u3099"), "\xA4\xAC");
  EXPECT_EQ(WideToAnsi(u"a\u0E01"), "a?");
  // Half-width katakana come out full-width here: 25 22 and 25 24 between the escape to kanji and
  // the one back to ASCII.
  EXPECT_EQ(WideToJis(u"ｱｲ"), "\x1B$B%\"%$\x1B(B");
  EXPECT_EQ(WideToUtf8(u"\xD800"), "\xEF\xBF\xBD");
  // A three-byte sequence cut after two bytes gives one U+FFFD, not one per byte.
  EXPECT_EQ(Utf8ToWide("\xE3\x81"), u"\uFFFD");
  // "+" opens a base64 run in UTF-7, so a literal one is written "+-".
  EXPECT_EQ(WideToUtf7(u"1+1"), "1+-1");
}

// Every JIS X 0208 character, in lines mixed with ASCII, through each code.
TEST(PlainConverters, JisX0208TextRoundTrips) {
  String text;
  for (int row = 0xA1; row <= 0xF4; ++row) {
    for (int cell = 0xA1; cell <= 0xFE; ++cell) {
      const char euc[2] = {char(row), char(cell)};
      String c = EucToWide(std::string_view(euc, 2));
      // A cell that decodes to "・" is taken as unassigned and skipped, except A1 A6, where that is
      // the real character.
      if (c != u"・" || (row == 0xA1 && cell == 0xA6)) text += c;
    }
    // The tail of each row mixes in characters that some code treats specially, such as "$" for
    // the escapes and "+" and "-" for UTF-7.
    text += u"\r\nrow ~\\$+-\t";
  }
  // Keeps the round trips from passing on a nearly empty text. It is a lower bound only, as the 84
  // tails of 12 units count too.
  ASSERT_GT(text.size(), 6879u);
  EXPECT_EQ(EucToWide(WideToEuc(text)), text);
  EXPECT_EQ(Utf7ToWide(WideToUtf7(text)), text);
  EXPECT_EQ(JisToWide(WideToJis(text)), text);
  EXPECT_EQ(AnsiToWide(WideToAnsi(text)), text);
  // The "$" in each tail means this trip goes through the escapes, unlike the plain one above.
  EXPECT_EQ(AnsiToWideEx(WideToAnsiEx(text)), text);
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
  EXPECT_FALSE(IsUnicode(text));
}

// ASCII and double-byte characters in turn: an escape sequence around
// every character, 4.5 bytes per unit.
TEST(PlainConverters, JisWorstCaseAlternation) {
  String s;
  for (int i = 0; i < 1000; ++i) s += u"aあ";
  AnsiString jis = WideToJis(s);
  // Each pair takes 1 byte for "a", 3 to enter kanji, 2 for "あ" and 3 to leave again: 9 bytes,
  // 1000 times, the closing escape at the end included.
  EXPECT_EQ(jis.size(), 9000u);
  EXPECT_EQ(JisToWide(jis), s);
}

TEST(PlainConverters, EmptyInIsEmptyOut) {
  EXPECT_EQ(WideToUtf7(u""), "");
  EXPECT_EQ(WideToUtf8(u""), "");
  EXPECT_EQ(WideToJis(u""), "");
  EXPECT_EQ(WideToEuc(u""), "");
  EXPECT_EQ(WideToAnsi(u""), "");
  EXPECT_EQ(Utf7ToWide(""), u"");
  EXPECT_EQ(Utf8ToWide(""), u"");
  EXPECT_EQ(JisToWide(""), u"");
  EXPECT_EQ(EucToWide(""), u"");
  EXPECT_EQ(AnsiToWide(""), u"");
  EXPECT_EQ(AnsiToWideEx(""), u"");
}

TEST(Utf16Bytes, BothOrders) {
  EXPECT_EQ(WideToUtf16LE(u"Aあ"), std::string("A\0\x42\x30", 4));
  EXPECT_EQ(WideToUtf16BE(u"Aあ"), std::string("\0A\x30\x42", 4));
  // The literal is split because "B" is a hex digit and would otherwise be read as part of the
  // "\x30" escape.
  EXPECT_EQ(Utf16LEToWide(std::string("A\0\x42\x30"
                                      "B",
                                      5)),
            u"Aあ");                                             // odd byte ignored
  EXPECT_EQ(Utf16BEToWide(std::string("\0A\0\0\0B", 6)), u"A");  // ends at U+0000
}

// A mark at the start offset, if wholly inside the slice, overrides the given code and is left out
// of the result. Without one, EUC, JIS and binary give an empty text.
TEST(WStrBCopy, Slices) {
  struct Case {
    const char* name;
    std::string bytes;
    // Both count bytes, not characters, so a slice may cut a pair: three bytes of "あい" in
    // Shift_JIS give "あ・".
    int64_t start, length;
    TCharCode code;
    std::u16string text;
  } cases[] = {
      {"LE mark overrides the code",
       std::string("\xFF\xFE"
                   "A\0B\0",
                   6),
       0, 6, cdEUC, u"AB"},
      {"LE mark with SJIS given",
       std::string("\xFF\xFE"
                   "A\0B\0",
                   6),
       0, 6, cdSJis, u"AB"},
      {"BE without mark", std::string("\0A\0B", 4), 0, 4, cdUTF_16BE, u"AB"},
      {"BE mark", std::string("\xFE\xFF\0A\0B", 6), 0, 6, cdUTF_16LE, u"AB"},
      {"EUC is not decoded", std::string("\0A\0B", 4), 0, 4, cdEUC, u""},
      {"JIS is not decoded", "abc", 0, 3, cdJIS, u""},
      {"binary is not decoded", "abc", 0, 3, cdBIN, u""},
      {"UTF-8 mark overrides", "\xEF\xBB\xBF\xE3\x81\x82", 0, 6, cdSJis, u"あ"},
      {"UTF-8 mark counts from the start offset",
       "xx\xEF\xBB\xBF"
       "a",
       2, 4, cdSJis, u"a"},
      {"SJIS slice", "xx\x82\xA0\x82\xA2yy", 2, 4, cdSJis, u"あい"},
      {"SJIS slice cuts a pair", "\x82\xA0\x82\xA2", 0, 3, cdSJis, u"あ・"},
      {"UTF-7", "a+MEI-", 0, 6, cdUTF_7, u"aあ"},
      {"UTF-8 stops at U+0000", std::string("a\0b", 3), 0, 3, cdUTF_8, u"a"},
      {"LE stops at U+0000", std::string("A\0\0\0B\0", 6), 0, 6, cdUTF_16LE, u"A"},
      {"LE odd length", std::string("A\0B", 3), 0, 3, cdUTF_16LE_BOM, u"A"},
      {"begins with two zero bytes", std::string("\0\0A\0", 4), 0, 4, cdUTF_16LE, u""},
      {"mark only", "\xFF\xFE", 0, 2, cdSJis, u""},
      {"mark beyond the slice is not read", "\xFF\xFE", 0, 1, cdSJis, u"\uF8F3"},
      {"zero length", "abc", 1, 0, cdSJis, u""},
      {"negative length", "abc", 0, -5, cdSJis, u""},
      {"negative start", "abc", -1, 2, cdSJis, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A heap copy of exactly the slice's extent, so that ASan reports any
    // read beyond it.
    const size_t end = size_t(std::max<int64_t>(0, c.start + std::max<int64_t>(0, c.length)));
    // Bytes after the slice are left out too: for start 2 and length 4 the buffer ends after six
    // bytes, without the "yy".
    std::vector<uint8_t> buf(c.bytes.begin(), c.bytes.begin() + std::min(end, c.bytes.size()));
    // Spare capacity could hide a short overrun from ASan.
    buf.shrink_to_fit();
    // The row's own start and length are passed, not the clamped ones, so negative values reach
    // the function itself.
    EXPECT_EQ(WStrBCopy(buf.data(), c.start, c.length, c.code), c.text);
  }
  // A null buffer gives an empty text even when the length is positive.
  EXPECT_EQ(WStrBCopy(nullptr, 0, 4, cdSJis), u"");
}

}  // namespace
}  // namespace qw
