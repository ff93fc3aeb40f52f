// SPDX-License-Identifier: MIT
// Code-page services: conversion rows per code page, invalid input,
// default characters, best fit, composition and the argument rules.
#include "qw/platform/codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "qw/platform/nls.h"

#include "hex.h"

namespace qw {
namespace {

using test::Hex;
using test::HexU;

enum Dir { kBoth, kDecodeOnly, kEncodeOnly };

struct Row {
  const char* name;
  uint32_t cp;
  std::string bytes;
  std::u16string text;
  Dir dir = kBoth;
};

// Encoding flags that ask for exact mappings where the code page allows.
uint32_t ExactFlags(uint32_t cp) { return cp == CP_SHIFT_JIS || cp == CP_EUC_JP ? WC_NO_BEST_FIT_CHARS : 0; }

const Row kRows[] = {
    // 932
    {"932 ascii", 932, "az~\\", u"az~\\"},
    {"932 hiragana", 932, "\x82\xA0\x82\xF1", u"あん"},
    {"932 halfwidth katakana", 932, "\xB1\xDF", u"ｱﾟ"},
    {"932 wave dash", 932, "\x81\x60", u"\uFF5E"},
    {"932 NEC row 13", 932, "\x87\x40", u"①"},
    {"932 IBM extension", 932, "\xFA\x40", u"ⅰ"},
    {"932 NEC-selected IBM extension", 932, "\xEE\xEF", u"ⅰ", kDecodeOnly},
    {"932 user-defined area", 932, "\xF0\x40", u"\uE000"},
    {"932 Windows single bytes", 932, "\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
    {"932 embedded zero", 932, std::string("A\0\x82\xA0", 4), std::u16string(u"A\0あ", 3)},
    {"932 lead then trail 0x5C", 932, "\x95\x5C", u"表"},
    // 20932
    {"EUC ascii", 20932, "a\\~", u"a\\~"},
    {"EUC JIS X 0208", 20932, "\xA4\xA2\xB4\xC1", u"あ漢"},
    {"EUC halfwidth katakana", 20932, "\x8E\xB1", u"ｱ"},
    {"EUC JIS X 0212", 20932, "\x8F\xB0\xA1", u"丂"},
    {"EUC wave dash like 932", 20932, "\xA1\xC1", u"\uFF5E"},
    {"EUC NEC row 13", 20932, "\xAD\xA1", u"①"},
    // 50220
    {"JIS ascii only", 50220, "abc", u"abc"},
    {"JIS mixed", 50220, "A\x1B$B$\"4A\x1B(BB", u"Aあ漢B"},
    {"JIS wave dash like 932", 50220, "\x1B$B!A\x1B(B", u"\uFF5E"},
    {"JIS old designation", 50220, "\x1B$@$\"\x1B(B", u"あ", kDecodeOnly},
    {"JIS katakana designation", 50220, "\x1B(I1\x1B(B", u"ｱ", kDecodeOnly},
    {"JIS shift out", 50220, "\x0E\x31\x0F", u"ｱ", kDecodeOnly},
    {"JIS halfwidth kana become fullwidth", 50220, "\x1B$B%\"!+\x1B(B", u"ｱﾞ", kEncodeOnly},
    // 65000
    {"UTF-7 direct", 65000, "Hi Mom", u"Hi Mom"},
    {"UTF-7 plus", 65000, "1+-1", u"1+1"},
    {"UTF-7 base64", 65000, "+MEIwRA-", u"あい"},
    {"UTF-7 base64 then letter", 65000, "+AKM-1", u"£1"},
    {"UTF-7 surrogate pair", 65000, "+2D3eAA-", u"😀"},
    {"UTF-7 implicit end", 65000, "+MEI.", u"あ.", kDecodeOnly},
    // 65001
    {"UTF-8 ascii", 65001, "abc", u"abc"},
    {"UTF-8 two three four bytes", 65001, "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", u"éあ😀"},
    {"UTF-8 long ascii run", 65001, "0123456789abcdefg\xE3\x81\x82xyz", u"0123456789abcdefgあxyz"},
    {"UTF-8 embedded zero", 65001, std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"UTF-8 BOM is a character", 65001,
     "\xEF\xBB\xBF"
     "a",
     u"\uFEFFa"},
    {"UTF-8 highest", 65001, "\xF4\x8F\xBF\xBF\xEF\xBF\xBF", u"\U0010FFFF\uFFFF"},
};

TEST(CodePage, ConversionRows) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    bool ok = false;
    if (r.dir != kEncodeOnly) {
      bool replaced = true;
      EXPECT_EQ(HexU(MultiByteToWide(r.cp, 0, r.bytes, &ok, &replaced)), HexU(r.text));
      EXPECT_TRUE(ok);
      EXPECT_FALSE(replaced);
      EXPECT_EQ(HexU(MultiByteToWide(r.cp, MB_ERR_INVALID_CHARS, r.bytes)), HexU(r.text));
    }
    if (r.dir != kDecodeOnly) {
      EXPECT_EQ(Hex(WideToMultiByte(r.cp, ExactFlags(r.cp), r.text, nullptr, nullptr, &ok)), Hex(r.bytes));
      EXPECT_TRUE(ok);
    }
    // Decoding what was encoded gives the text back.
    std::string enc = WideToMultiByte(r.cp, ExactFlags(r.cp), r.text);
    if (r.dir == kBoth) {
      EXPECT_EQ(HexU(MultiByteToWide(r.cp, 0, enc)), HexU(r.text));
    }
  }
}

// Every character the 932 table decodes encodes to bytes that decode to it
// again, and the ANSI code page is 932.
TEST(CodePage, Cp932TableIsConsistent) {
  int pairs = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsDBCSLeadByte(uint8_t(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const char b[2] = {char(lead), char(trail)};
      String u = MultiByteToWide(932, MB_ERR_INVALID_CHARS, std::string_view(b, 2));
      if (u.empty()) continue;
      ++pairs;
      ASSERT_EQ(u.size(), 1u) << Hex(std::string_view(b, 2));
      AnsiString back = WideToMultiByte(932, WC_NO_BEST_FIT_CHARS, u);
      ASSERT_EQ(MultiByteToWide(932, 0, back), u) << Hex(std::string_view(b, 2));
      ASSERT_EQ(cp932::Width(u[0]), 2);
    }
  }
  EXPECT_GT(pairs, 7000);  // JIS X 0208 alone has 6879 characters
  EXPECT_EQ(MultiByteToWide(CP_ACP, 0, "\x82\xA0"), u"あ");
  EXPECT_EQ(WideToMultiByte(CP_ACP, 0, u"あ"), "\x82\xA0");
}

struct BadRow {
  const char* name;
  uint32_t cp;
  std::string bytes;
  std::u16string text;  // without MB_ERR_INVALID_CHARS
};

const BadRow kBadRows[] = {
    {"932 lone lead at end", 932, "A\x82", u"A・"},
    {"932 lead before ascii", 932,
     "\x82"
     "9",
     u"・9"},
    {"932 lead before zero", 932, std::string("\x82\0", 2), std::u16string(u"・\0", 2)},
    {"932 unmapped pair", 932, "\x85\x40", u"・"},
    {"EUC lone lead at end", 20932, "a\xA4", u"a・"},
    {"EUC lead before ascii", 20932,
     "\xA4"
     "a",
     u"・a"},
    {"EUC lone kana prefix", 20932, "\x8E", u"・"},
    {"JIS unterminated double-byte mode", 50220, "\x1B$B$", u"・"},
    {"UTF-8 truncated at end", 65001, "a\xE3\x81", u"a\uFFFD"},
    {"UTF-8 truncated before ascii", 65001,
     "\xE3\x81"
     "b",
     u"\uFFFDb"},
    {"UTF-8 stray continuation", 65001, "\x80\xBF", u"\uFFFD\uFFFD"},
    {"UTF-8 overlong", 65001, "\xC0\xAF\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"UTF-8 encoded surrogate", 65001, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"UTF-8 above U+10FFFF", 65001, "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"UTF-8 invalid bytes", 65001,
     "\xFE\xFF"
     "c",
     u"\uFFFD\uFFFDc"},
};

TEST(CodePage, InvalidInputDecodesToReplacements) {
  for (const BadRow& r : kBadRows) {
    SCOPED_TRACE(r.name);
    bool ok = false, replaced = false;
    EXPECT_EQ(HexU(MultiByteToWide(r.cp, 0, r.bytes, &ok, &replaced)), HexU(r.text));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(MultiByteToWide(r.cp, MB_ERR_INVALID_CHARS, r.bytes, &ok), u"");
    EXPECT_FALSE(ok);
  }
}

// The decoder's own note of a substitution answers what a strict decode
// would: on texts full of the substitutes' characters written as text
// ("・" in the Japanese codes, U+FFFD in UTF-8 and UTF-7), with and
// without real replacements among them, long enough to cross the output
// chunks.
TEST(CodePage, ReplacedFlagMatchesAStrictDecode) {
  struct Code {
    uint32_t cp;
    std::u16string_view substitute;  // the decoder's replacement, as text
    std::vector<std::string> bad;    // sequences it replaces
  };
  const Code codes[] = {
      {932, u"・", {"@", "", " "}}, {20932, u"・", {"©¡", "¡¡", ""}}, {50220, u"・", {"$B!(B", "ÿ"}},
      {65000, u"�", {"", "+2D0-"}},      {65001, u"�", {"ÿ", "ã", "í "}},
  };
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (const Code& c : codes) {
    SCOPED_TRACE(c.cp);
    std::u16string unit(c.substitute);
    unit += u"あ漢a\r\n";
    const std::string good = WideToMultiByte(c.cp, 0, unit);
    for (int round = 0; round < 40; ++round) {
      std::string bytes;
      const int pieces = 1 + int(rng() % 20000);
      const bool withBad = round % 2 == 1;
      for (int k = 0; k < pieces; ++k) bytes += good;
      if (withBad) bytes.insert(rng() % (bytes.size() + 1), c.bad[rng() % c.bad.size()]);
      bool ok = false, replaced = !withBad;
      const String text = MultiByteToWide(c.cp, 0, bytes, &ok, &replaced);
      ASSERT_TRUE(ok);
      bool strictOk = false;
      MultiByteToWide(c.cp, MB_ERR_INVALID_CHARS, bytes, &strictOk);
      EXPECT_EQ(replaced, !strictOk) << "round " << round;
      EXPECT_NE(text.find(c.substitute), text.npos);
    }
  }
}

// Malformed escape sequences and base64 have no single right answer; they
// must decode to something defined that keeps the surrounding text.
TEST(CodePage, MalformedStatefulInputKeepsTheRest) {
  struct Case {
    const char* name;
    uint32_t cp;
    std::string bytes;
    std::u16string mustEndWith;
  } cases[] = {
      {"JIS stray ESC", 50220,
       "\x1B"
       "A xyz",
       u"xyz"},
      {"JIS unknown designation", 50220, "\x1B$Z xyz", u"xyz"},
      {"JIS eight-bit byte", 50220, "\xFF xyz", u"xyz"},
      {"UTF-7 unterminated base64", 65000, "x+AG", u""},
      {"UTF-7 bad base64 char", 65000, "+AGE!xyz", u"xyz"},
      {"UTF-7 eight-bit byte", 65000, "\xE3 xyz", u"xyz"},
      {"UTF-7 lone surrogate in base64", 65000, "+2D0- xyz", u"xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    String s = MultiByteToWide(c.cp, 0, c.bytes, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(s.ends_with(c.mustEndWith)) << HexU(s);
    EXPECT_EQ(MultiByteToWide(c.cp, 0, c.bytes), s);  // the cached converter was reset
  }
}

TEST(CodePage, DefaultCharacterAndUsedFlag) {
  struct Case {
    const char* name;
    uint32_t cp;
    std::u16string text;
    const char* def;
    std::string bytes;
    bool used;
  } cases[] = {
      {"932 fits", 932, u"aあ", nullptr, "a\x82\xA0", false},
      {"932 no form", 932, u"a\u00E9b", nullptr, "a?b", true},
      {"932 own default", 932, u"\u00E9", "\x01", "\x01", true},
      {"932 two-byte default", 932, u"\u00E9", "\x81\x45", "\x81\x45", true},
      {"932 surrogate pair is one character", 932, u"a😀b", nullptr, "a?b", true},
      {"932 lone surrogates", 932,
       u"\xD800"
       "a\xDC00",
       nullptr, "?a?", true},
      {"EUC no form", 20932, u"a\u0E01", nullptr, "a?", true},
      {"EUC surrogate pair", 20932, u"😀", nullptr, "?", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool used = !c.used;
    EXPECT_EQ(Hex(WideToMultiByte(c.cp, WC_NO_BEST_FIT_CHARS, c.text, c.def, &used)), Hex(c.bytes));
    EXPECT_EQ(used, c.used);
  }
  // ISO-2022-JP writes the default character in ASCII mode; one given as
  // 932 bytes goes out as that character in ISO-2022-JP's form (raw bytes
  // of 0x80 and above, or an escape, would be no ISO-2022-JP), and one
  // without a form there becomes "?".
  struct JisCase {
    const char* def;
    std::string bytes;
  } jis[] = {
      {nullptr, "\x1B$B$\"\x1B(B?"},     {"*", "\x1B$B$\"\x1B(B*"},
      {"\x81\x45", "\x1B$B$\"!&\x1B(B"},                                    // katakana middle dot
      {"\x1B", "\x1B$B$\"\x1B(B?"},      {"\xF0\x40", "\x1B$B$\"\x1B(B?"},  // a user-defined character
  };
  for (const JisCase& c : jis) {
    SCOPED_TRACE(Hex(c.def ? c.def : ""));
    bool used = false, ok = false;
    const AnsiString out = WideToMultiByte(50220, 0, u"あ\u0E01", c.def, &used, &ok);
    EXPECT_EQ(Hex(out), Hex(c.bytes));
    EXPECT_TRUE(used);
    EXPECT_EQ(MultiByteToWide(50220, MB_ERR_INVALID_CHARS, out, &ok).substr(0, 1), u"あ");
    EXPECT_TRUE(ok);
  }
}

TEST(CodePage, LoneSurrogatesInUnicodeForms) {
  EXPECT_EQ(WideToMultiByte(65001, 0, u"a\xD800"), "a\xEF\xBF\xBD");
  EXPECT_EQ(WideToMultiByte(65001, 0, u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  bool ok = true;
  EXPECT_EQ(WideToMultiByte(65001, WC_ERR_INVALID_CHARS, u"a\xD800", nullptr, nullptr, &ok), "");
  EXPECT_FALSE(ok);
  // UTF-7 carries any unit, a lone surrogate too.
  EXPECT_EQ(MultiByteToWide(65000, 0, WideToMultiByte(65000, 0, u"a\xD800z")), u"a\xD800z");
}

TEST(CodePage, BestFitOnlyWithoutNoBestFitFlag) {
  // U+00A5 YEN SIGN has no exact form in 932 but a best fit.
  String yen = u"\u00A5";
  bool used = true;
  AnsiString fit = WideToMultiByte(932, 0, yen, nullptr, &used);
  EXPECT_NE(fit, "?");
  EXPECT_FALSE(used);
  EXPECT_EQ(WideToMultiByte(932, WC_NO_BEST_FIT_CHARS, yen, nullptr, &used), "?");
  EXPECT_TRUE(used);
}

TEST(CodePage, CompositeCheckComposesBeforeLookup) {
  const String ka = u"\u304B\u3099";                                             // か + combining voiced sound mark
  EXPECT_EQ(Hex(WideToMultiByte(932, WC_COMPOSITECHECK, ka)), Hex("\x82\xAA"));  // が
  EXPECT_EQ(Hex(WideToMultiByte(20932, WC_COMPOSITECHECK, ka)), Hex("\xA4\xAC"));
  EXPECT_NE(WideToMultiByte(932, 0, ka), "\x82\xAA");
  // Composition of a Latin pair, then the default character: one, not two.
  EXPECT_EQ(WideToMultiByte(932, WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS, u"e\u0301x"), "?x");
  // A mark with nothing to compose with stays separate.
  EXPECT_EQ(WideToMultiByte(932, WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS, u"\u3099a"), "?a");
  EXPECT_EQ(WideToMultiByte(932, WC_COMPOSITECHECK, u"abc"), "abc");
}

// The encoder writes through a buffer in blocks; a mark that arrives just
// after a block went out must still compose with the character before it.
TEST(CodePage, CompositeCheckAcrossBlockBoundaries) {
  struct Page {
    uint32_t cp;
    const char* ga;
  };
  const Page pages[] = {{932, "\x82\xAA"}, {20932, "\xA4\xAC"}};
  for (const Page& p : pages) {
    for (size_t run : {8000u, 16382u, 16383u, 16384u, 16385u, 20000u, 32767u, 32768u}) {
      SCOPED_TRACE(std::to_string(p.cp) + " after " + std::to_string(run) + " ASCII");
      const String text = String(run, u'a') + u"\u304B\u3099z";
      const AnsiString want = std::string(run, 'a') + p.ga + "z";
      EXPECT_EQ(WideToMultiByte(p.cp, WC_COMPOSITECHECK, text), want);
    }
  }
}

TEST(CodePage, ArgumentRules) {
  struct Case {
    const char* name;
    uint32_t cp, flags;
    const char* def;
    bool wantUsed;
  } bad[] = {
      {"unknown code page", 1252, 0, nullptr, false},
      {"JIS takes no flags", 50220, WC_NO_BEST_FIT_CHARS, nullptr, false},
      {"UTF-7 takes no flags", 65000, WC_COMPOSITECHECK, nullptr, false},
      {"UTF-8 takes no composite check", 65001, WC_COMPOSITECHECK, nullptr, false},
      {"UTF-8 takes no default char", 65001, 0, "?", false},
      {"UTF-7 takes no used flag", 65000, 0, nullptr, true},
      {"unknown flag", 932, 0x1, nullptr, false},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    bool ok = true, used = false;
    EXPECT_EQ(WideToMultiByte(c.cp, c.flags, u"a", c.def, c.wantUsed ? &used : nullptr, &ok), "");
    EXPECT_FALSE(ok);
  }
  bool ok = true;
  EXPECT_EQ(MultiByteToWide(1252, 0, "a", &ok), u"");
  EXPECT_FALSE(ok);
  EXPECT_EQ(MultiByteToWide(932, 0x1, "a", &ok), u"");
  EXPECT_FALSE(ok);
  EXPECT_EQ(MultiByteToWide(932, 0, "", &ok), u"");
  EXPECT_TRUE(ok);
}

TEST(CodePage, ByteReversal) {
  EXPECT_EQ(ByteSwapped(u"\u4100\u0042"), u"\u0041\u4200");
  const char16_t src[] = u"\u0102\u0304";
  char16_t dst[3] = {1, 1, 1};
  EXPECT_EQ(LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_BYTEREV, src, -1, nullptr, 0), 3);
  EXPECT_EQ(LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_BYTEREV, src, -1, dst, 3), 3);
  EXPECT_EQ(std::u16string(dst, 3), std::u16string(u"\u0201\u0403\0", 3));
  // Too small a buffer, or another mapping: nothing written.
  char16_t small[1] = {7};
  EXPECT_EQ(LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_BYTEREV, src, 2, small, 1), 0);
  EXPECT_EQ(small[0], 7);
  EXPECT_EQ(LCMapStringW(LOCALE_USER_DEFAULT, 0x100, src, 2, dst, 3), 0);
}

}  // namespace
}  // namespace qw
