// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "folder_fixture.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/codes.h"
#include "qw/qwstrings/icucodes.h"

namespace qw {
namespace {

TEST(Codes, GetStrtoCharCodeParsesFreeFormNames) {
  struct Row {
    const char16_t* name;
    TCharCode want;
  };
  // A name with no known part reads as cdBIN, as does the empty one, while UTF-32 gives cdNull.
  // UTF-16 is big-endian unless "le" is present, and "bom" picks the marked variant unless なし or
  // 無し takes it back.
  const Row rows[] = {
      {u"Shift_JIS", cdSJis},
      {u"SJIS", cdJIS},  // "jis" without "shift"
      {u"シフトjis", cdSJis},
      {u"UTF-16 BOMなし", cdUTF_16BE},  // "なし" clears the mark, no "le"
      {u"UTF-16LE BOM無し", cdUTF_16LE},
      {u"utf16le bom", cdUTF_16LE_BOM},
      {u"UTF-16 BOM", cdUTF_16BE_BOM},
      {u"UTF-8 BOM", cdUTF_8_BOM},
      {u"utf8", cdUTF_8},
      {u"UTF-7", cdUTF_7},
      {u"auto utf-8 shift_jis", cdAuto},  // "auto" wins over everything
      {u"自動", cdAuto},
      {u"AUTO", cdAuto},  // folded to lower case first
      {u"UTF-32", cdNull},
      {u"euc-jp", cdEUC},
      {u"ISO-2022-JP", cdBIN},
      {u"", cdBIN},
      {u"未定義", cdBIN},
      {u"UTF-16", cdUTF_16BE},
  };
  for (const auto& r : rows) {
    // Converted to UTF-8 so that a failure shows the name itself.
    SCOPED_TRACE(Utf16ToUtf8(r.name));
    EXPECT_EQ(GetStrtoCharCode(r.name), r.want);
  }
}

TEST(Codes, EveryCharCodeDescriptionParsesBack) {
  // Walks the values by number, so a code added between cdAuto and cdBIN is covered by itself and
  // needs a description that parses back. cdNull has an empty one and must stay outside this
  // range.
  for (int v = cdAuto; v <= cdBIN; ++v) {
    auto code = TCharCode(v);
    SCOPED_TRACE(v);
    EXPECT_FALSE(CharCodeToDescription(code).empty());
    EXPECT_EQ(GetStrtoCharCode(CharCodeToDescription(code)), code);
  }
  EXPECT_EQ(CharCodeToDescription(cdNull), u"");
  EXPECT_EQ(CharCodeToDescription(TCharCode(200)), u"");
  EXPECT_EQ(CharCodeToDescription(cdAuto), u"(自動判別)");
}

TEST(Codes, CharCodeToTextDropsTheMarkDistinction) {
  // These texts are for display and do not parse back in general: UTF-16 would be read as
  // cdUTF_16BE whatever the byte order and mark were.
  EXPECT_EQ(CharCodeToText(cdUTF_16LE_BOM), u"UTF-16");
  EXPECT_EQ(CharCodeToText(cdUTF_16BE), u"UTF-16");
  EXPECT_EQ(CharCodeToText(cdUTF_8_BOM), u"UTF-8");
  EXPECT_EQ(CharCodeToText(cdSJis), u"Shift_JIS");
  EXPECT_EQ(CharCodeToText(cdBIN), u"バイナリダンプ");
  EXPECT_EQ(CharCodeToText(cdAuto), u"未定義");
  EXPECT_EQ(CharCodeToText(cdNull), u"未定義");
  EXPECT_EQ(CharCodeToText(TCharCode(99)), u"未定義");
}

TEST(Codes, LineEndNamesAndParser) {
  struct Row {
    const char16_t* name;
    TEOLCode want;
  };
  const Row rows[] = {
      {u"LF", nlLF},     {u"Unix", nlLF}, {u"", nlLF},       {u"CR+LF", nlCRLF},
      {u"CRLF", nlCRLF}, {u"cr", nlCR},   {u"Mac CR", nlCR}, {u"lfcr", nlCRLF},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(Utf16ToUtf8(r.name));
    EXPECT_EQ(GetStrtoEOLCode(r.name), r.want);
  }
  for (int v = nlCRLF; v <= nlLF; ++v) {
    auto code = TEOLCode(v);
    EXPECT_EQ(GetStrtoEOLCode(EOLCodeToDescription(code)), code);
    EXPECT_EQ(GetStrtoEOLCode(GeTEOLCodeDescription(code)), code);
  }
  EXPECT_EQ(GeTEOLCode(nlCRLF), u"\r\n");
  EXPECT_EQ(GeTEOLCode(nlCR), u"\r");
  EXPECT_EQ(GeTEOLCode(nlLF), u"\n");
  // Out-of-range values read as CR LF, with no short name.
  EXPECT_EQ(GeTEOLCode(TEOLCode(7)), u"\r\n");
  EXPECT_EQ(GeTEOLCodeDescription(TEOLCode(7)), u"CR+LF");
  EXPECT_EQ(EOLCodeToDescription(TEOLCode(7)), u"");
}

TEST(Codes, CodePageToCharCode) {
  struct Row {
    int32_t page;
    TCharCode want;
  };
  const Row rows[] = {
      {932, cdSJis},  {10001, cdSJis},    {20127, cdSJis},    {1252, cdSJis},   {0, cdSJis},
      {-1, cdSJis},   {1200, cdUTF_16LE}, {1201, cdUTF_16BE}, {20932, cdEUC},   {51932, cdEUC},
      {51936, cdEUC}, {51949, cdEUC},     {50220, cdJIS},     {50221, cdJIS},   {50222, cdJIS},
      {50225, cdJIS}, {50227, cdJIS},     {65000, cdUTF_7},   {65001, cdUTF_8},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.page);
    EXPECT_EQ(CodePageToCharCode(r.page), r.want);
  }
}

}  // namespace
}  // namespace qw

// ---- the ICU codes ----

namespace qw {
namespace {

TCharCode Code(const char* name) {
  TCharCode c = cdNull;
  EXPECT_TRUE(IcuNameToCharCode(name, c)) << name;
  return c;
}

TEST(IcuCodes, NamesValuesAndGroups) {
  // The library's converters give the library's codes by any ICU name.
  struct Row {
    const char* name;
    TCharCode code;
  };
  const Row library[] = {{"ms932", cdSJis},
                         {"WINDOWS-31J", cdSJis},
                         {"ujis", cdEUC},
                         {"csISO2022JP", cdJIS},
                         {"utf8", cdUTF_8},
                         {"x-utf-16le", cdUTF_16LE},
                         {"UnicodeBigUnmarked", cdUTF_16BE},
                         {"windows-65000", cdUTF_7}};
  for (const Row& r : library) EXPECT_EQ(int(Code(r.name)), int(r.code)) << r.name;
  // Others are values from kFirstIcuCharCode on, named by their token.
  const TCharCode koi8 = Code("koi8-r"), latin1 = Code("latin1"), utf16 = Code("ucs-2");
  for (TCharCode c : {koi8, latin1, utf16}) {
    EXPECT_TRUE(IsIcuCharCode(c));
    EXPECT_GE(int(c), int(kFirstIcuCharCode));
    TCharCode back = cdNull;
    EXPECT_TRUE(ParseCharCodeToken(CharCodeToken(c), back));
    EXPECT_EQ(int(back), int(c));
  }
  EXPECT_STREQ(CharCodeToken(koi8), "KOI8-R");
  EXPECT_STREQ(CharCodeToken(latin1), "ISO-8859-1");
  // The library's own tokens come first: "JIS" is cdJIS, not ICU's
  // ISO-2022-JP-1; non-ASCII names are no ICU names.
  TCharCode c = cdNull;
  EXPECT_TRUE(ParseCharCodeToken("JIS", c));
  EXPECT_EQ(c, cdJIS);
  EXPECT_FALSE(IcuNameToCharCode("シフトJIS", c));
  EXPECT_FALSE(IcuNameToCharCode("no-such-code", c));
  // The described texts stay as they are for every other value.
  EXPECT_EQ(CharCodeToDescription(koi8), u"");
  EXPECT_EQ(CharCodeToText(koi8), u"未定義");
  // Groups: Japanese first, the library's codes leading it; every ICU
  // code in exactly one group.
  const auto& groups = CharCodeGroups();
  ASSERT_FALSE(groups.empty());
  EXPECT_STREQ(groups[0].name, "Japanese");
  EXPECT_EQ(groups[0].codes[0], cdSJis);
  EXPECT_TRUE(std::find(groups[0].codes.begin(), groups[0].codes.end(), Code("cp943")) != groups[0].codes.end());
  int seen = 0, cyrillic = 0;
  for (const auto& g : groups) {
    seen += int(g.codes.size());
    if (std::string(g.name) == "Cyrillic") cyrillic = int(std::count(g.codes.begin(), g.codes.end(), koi8));
  }
  EXPECT_EQ(cyrillic, 1);
  int icu = 0;
  for (int v = kFirstIcuCharCode; v < 256; ++v) icu += IsIcuCharCode(TCharCode(v));
  EXPECT_EQ(seen, 10 + icu);  // the library's ten file codes and every ICU code
}

// The string list's file calls and the file routines take ICU codes as
// they take the Japanese ones; undecodable bytes make a text not whole.
class IcuCodeFiles : public test::FolderTest {};

TEST_F(IcuCodeFiles, ReadAndWrittenByTheListAndTheFileRoutines) {
  const TCharCode cyrillic = Code("windows-1251");
  TQWStrings list;
  list.SetTextStr(u"Привет, мир\r\nвторая строка\r\n");
  ASSERT_TRUE(list.SaveToFile(Name("ru.txt"), cyrillic, nlLF));
  EXPECT_EQ(Bytes("ru.txt"),
            "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\n\xE2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0\n");
  TQWStrings back;
  TCharCode code = cyrillic;
  back.LoadFromFile(Name("ru.txt"), code);
  EXPECT_EQ(back.GetTextStr2(nlLF), u"Привет, мир\nвторая строка\n");
  EXPECT_TRUE(LastTextRead().whole);
  // Detected too (a longer text, as detection needs some).
  std::string longer;
  for (int i = 0; i < 8; ++i) longer += Bytes("ru.txt");
  Put("long.txt", longer);
  code = cdAuto;
  int64_t count = -1;
  const String text = GetEncordingText(Name("long.txt"), code, count);
  EXPECT_EQ(int(code), int(cyrillic));
  EXPECT_EQ(text.substr(0, 6), u"Привет");
  // A byte the code has no character for is replaced and said.
  Put("bad.txt", "ok \x98 ok");
  code = Code("US-ASCII");
  count = -1;
  EXPECT_EQ(GetEncordingText(Name("bad.txt"), code, count), u"ok \uFFFD ok");
  EXPECT_FALSE(LastTextRead().whole);
  // Written through the file routines, "?" for what the code cannot hold.
  ASSERT_TRUE(FileWriteText(Name("w.txt"), u"Да 日", cyrillic));
  EXPECT_EQ(Bytes("w.txt"), "\xC4\xE0 ?");
}

// Streamed at any block size, an ICU code gives what one call gives, and
// says where the first replacement was.
TEST(IcuCodes, StreamsAtEveryBlockSize) {
  const std::u16string text = u"中文和한국어 mixed ASCII, and a last 字";
  for (const char* name : {"GB18030", "ISO-2022-KR", "Big5", "UTF-32"}) {
    SCOPED_TRACE(name);
    const TCharCode code = Code(name);
    AnsiString whole;
    bool replaced = true;
    ASSERT_TRUE(IcuEncode(code, text, whole, &replaced));
    const bool fits = !replaced;
    for (size_t block : {size_t(1), size_t(3), size_t(7), whole.size()}) {
      TIcuDecoder d(code);
      String all, part;
      for (size_t at = 0; at < whole.size(); at += block) {
        const bool last = at + block >= whole.size();
        ASSERT_TRUE(d.Decode(std::string_view(whole).substr(at, block), last, part));
        all += part;
      }
      String once;
      ASSERT_TRUE(IcuDecode(code, whole, once));
      EXPECT_EQ(all, once);
      if (fits) {
        EXPECT_EQ(all, text);
      }
    }
  }
  // What a code cannot hold is "?" and found; undecodable bytes are U+FFFD.
  TIcuEncoder e(Code("ISO-8859-1"));
  AnsiString out;
  ASSERT_TRUE(e.Encode(u"ab日c", true, out));
  EXPECT_EQ(out, "ab?c");
  EXPECT_EQ(e.FirstReplaced(), 2);
  TIcuDecoder d(Code("US-ASCII"));
  String back;
  ASSERT_TRUE(d.Decode("ab\xE9", true, back));
  EXPECT_EQ(back, u"ab\uFFFD");
  EXPECT_EQ(d.FirstReplaced(), 2);
}

}  // namespace
}  // namespace qw
