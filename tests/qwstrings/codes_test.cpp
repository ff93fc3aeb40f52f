// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "qw/platform/strutil.h"
#include "qw/qwstrings/codes.h"

namespace qw {
namespace {

TEST(Codes, GetStrtoCharCodeParsesFreeFormNames) {
  struct Row {
    const char16_t* name;
    TCharCode want;
  };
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
    SCOPED_TRACE(Utf16ToUtf8(r.name));
    EXPECT_EQ(GetStrtoCharCode(r.name), r.want);
  }
}

TEST(Codes, EveryCharCodeDescriptionParsesBack) {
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
      {u"LF", nlLF}, {u"Unix", nlLF},  {u"", nlLF},   {u"CR+LF", nlCRLF},
      {u"CRLF", nlCRLF}, {u"cr", nlCR}, {u"Mac CR", nlCR}, {u"lfcr", nlCRLF},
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
      {932, cdSJis},   {10001, cdSJis}, {20127, cdSJis}, {1252, cdSJis}, {0, cdSJis},
      {-1, cdSJis},    {1200, cdUTF_16LE}, {1201, cdUTF_16BE}, {20932, cdEUC}, {51932, cdEUC},
      {51936, cdEUC},  {51949, cdEUC},  {50220, cdJIS},  {50221, cdJIS},  {50222, cdJIS},
      {50225, cdJIS},  {50227, cdJIS},  {65000, cdUTF_7}, {65001, cdUTF_8},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.page);
    EXPECT_EQ(CodePageToCharCode(r.page), r.want);
  }
}

}  // namespace
}  // namespace qw
