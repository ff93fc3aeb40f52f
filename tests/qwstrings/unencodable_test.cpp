// SPDX-License-Identifier: MIT
// Finding the characters a code cannot hold before a save: every code the
// library writes, surrogate pairs, lone surrogates, composition, the
// U+0000 that ends a byte code, positions, and agreement with what a save
// and a read give back.
#include "qw/qwstrings/unencodable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/convert.h"
#include "qw/qwstrings/icucodes.h"
#include "qw/qwstrings/textfile.h"

namespace qw {
namespace {

constexpr TCharCode kEveryCode[] = {cdAuto,      cdSJis,  cdUTF_16LE_BOM, cdUTF_16LE, cdUTF_16BE_BOM, cdUTF_16BE,
                                    cdUTF_8_BOM, cdUTF_8, cdUTF_7,        cdJIS,      cdEUC,          cdBIN};

// What a save in `code` and a read in the same code give back.
String RoundTrip(const String& text, TCharCode code) {
  AnsiString bytes;
  if (!EncodeText(text, code, bytes)) return u"<refused>";
  int64_t n = int64_t(bytes.size());
  TCharCode read = code == cdAuto ? (IsUnicode(text) ? cdUTF_8_BOM : cdSJis) : code == cdBIN ? cdSJis : code;
  return ReadTextBuffer(reinterpret_cast<const uint8_t*>(bytes.data()), n, read);
}

TEST(Unencodable, SupplementaryAndLoneSurrogatesInEveryCode) {
  const String yoshinoya = u"𠮷野家😀";                         // two supplementary characters
  const String lone = String(u"a") + char16_t(0xD800) + u"b";  // a lone high surrogate
  struct Case {
    TCharCode code;
    int64_t pairs_lost, lone_lost;
  } cases[] = {
      {cdSJis, 2, 1},     {cdEUC, 2, 1},          {cdJIS, 2, 1},       {cdBIN, 2, 1},
      {cdAuto, 0, 1},     {cdUTF_8, 0, 1},        {cdUTF_8_BOM, 0, 1}, {cdUTF_7, 0, 0},
      {cdUTF_16LE, 0, 0}, {cdUTF_16LE_BOM, 0, 0}, {cdUTF_16BE, 0, 0},  {cdUTF_16BE_BOM, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CharCodeToken(c.code));
    const TUnencodable pairs = FindUnencodable(yoshinoya, c.code);
    EXPECT_EQ(pairs.count, c.pairs_lost);
    if (c.pairs_lost == 2) {
      ASSERT_EQ(pairs.first.size(), 2u);
      EXPECT_EQ(pairs.first[0].ch, U'𠮷');
      EXPECT_EQ(pairs.first[0].offset, 0);
      EXPECT_EQ(pairs.first[0].column, 1);
      EXPECT_EQ(pairs.first[1].ch, U'😀');
      EXPECT_EQ(pairs.first[1].offset, 4);
      EXPECT_EQ(pairs.first[1].column, 4);  // the pair before it is one column
    }
    const TUnencodable l = FindUnencodable(lone, c.code);
    EXPECT_EQ(l.count, c.lone_lost);
    if (c.lone_lost) {
      EXPECT_EQ(l.first.at(0).ch, char32_t(0xD800));
      EXPECT_EQ(l.first.at(0).column, 2);
    }
  }
}

TEST(Unencodable, LinesAndColumnsAcrossEveryLineEnd) {
  const String text = u"ab\r\nc😀d\nxy\rz\u00A0𠮷";  // U+00A0 has no exact Shift_JIS form
  const TUnencodable r = FindUnencodable(text, cdSJis, 2);
  EXPECT_EQ(r.count, 3);
  ASSERT_EQ(r.first.size(), 2u);  // at most the number asked for
  EXPECT_EQ(r.first[0].line, 2);
  EXPECT_EQ(r.first[0].column, 2);
  EXPECT_EQ(r.first[1].ch, char32_t(0xA0));
  EXPECT_EQ(r.first[1].line, 4);
  EXPECT_EQ(r.first[1].column, 2);
}

TEST(Unencodable, BytesCodesStopAtZeroUnit) {
  const String text(u"ab\0cあ", 5);
  for (TCharCode code : {cdSJis, cdEUC, cdJIS, cdUTF_7}) {
    SCOPED_TRACE(CharCodeToken(code));
    const TUnencodable r = FindUnencodable(text, code);
    EXPECT_TRUE(r.cut);
    EXPECT_EQ(r.count, 3);  // the U+0000 and the two after it
    EXPECT_EQ(r.first.at(0).offset, 2);
  }
  EXPECT_FALSE(FindUnencodable(text, cdUTF_8).Any());
}

TEST(Unencodable, ComposedMarksAreHeld) {
  // か + the combining voiced mark is written as が; x + the mark has no form.
  EXPECT_FALSE(FindUnencodable(u"か\u3099", cdSJis).Any());
  EXPECT_FALSE(FindUnencodable(u"か\u3099", cdEUC).Any());
  EXPECT_EQ(FindUnencodable(u"x\u3099", cdSJis).count, 1);
}

TEST(Unencodable, HalfWidthKatakanaInJisAndBestFitInShiftJis) {
  EXPECT_EQ(FindUnencodable(u"ｱｲ", cdJIS).count, 2);  // written as full-width
  EXPECT_FALSE(FindUnencodable(u"ｱｲ", cdSJis).Any());
  EXPECT_FALSE(FindUnencodable(u"ｱｲ", cdEUC).Any());
  // Latin letters with accents get a best-fit look-alike in Shift_JIS.
  EXPECT_EQ(FindUnencodable(u"é", cdSJis).count, 1);
  EXPECT_NE(RoundTrip(u"é", cdSJis), u"é");
}

// A code beyond the Japanese set is checked as ICU writes and reads it.
TEST(Unencodable, IcuCodes) {
  TCharCode latin = cdNull, gb = cdNull;
  ASSERT_TRUE(IcuNameToCharCode("windows-1252", latin));
  ASSERT_TRUE(IcuNameToCharCode("GB18030", gb));
  const TUnencodable r = FindUnencodable(u"café 日本 😀", latin);
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.first.at(0).ch, U'日');
  EXPECT_EQ(r.first.at(2).ch, U'😀');
  EXPECT_FALSE(FindUnencodable(u"café 日本 😀 𠮷", gb).Any());
}

// On random texts of units from every block, a text is found whole
// exactly when a save and a read give it back.
TEST(Unencodable, AgreesWithSaveAndRead) {
  std::mt19937 rng(22);
  const std::vector<std::pair<char32_t, char32_t>> blocks = {
      {0x20, 0x7E},     {0xA0, 0x17F},    {0x391, 0x3C9},   {0x2010, 0x2312},   {0x3000, 0x30FF},
      {0x4E00, 0x9FFF}, {0xFF01, 0xFF9F}, {0xE000, 0xE0FF}, {0x1F600, 0x1F64F}, {0x20000, 0x2A6DF}};
  for (int round = 0; round < 400; ++round) {
    String text;
    const int len = 1 + int(rng() % 6);
    for (int k = 0; k < len; ++k) {
      const auto& b = blocks[rng() % blocks.size()];
      const char32_t cp = b.first + rng() % (b.second - b.first + 1);
      if (cp > 0xFFFF) {
        text += char16_t(0xD800 + ((cp - 0x10000) >> 10));
        text += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
      } else {
        text += char16_t(cp);
      }
    }
    for (TCharCode code : kEveryCode) {
      if (code == cdUTF_7) continue;  // read back through detection of its own
      SCOPED_TRACE(std::string(CharCodeToken(code)) + " round " + std::to_string(round));
      EXPECT_EQ(FindUnencodable(text, code).Any(), RoundTrip(text, code) != text);
    }
  }
}

}  // namespace
}  // namespace qw
