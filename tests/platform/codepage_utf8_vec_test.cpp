// SPDX-License-Identifier: MIT
// The vector paths of the UTF-8 converter give what the scalar path gives,
// byte for byte, with every kind of sequence at every place of a run they
// would take.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../../src/platform/nls/codepage_utf8_vec.h"
#include "qw/platform/codepage.h"

namespace qw {
namespace {

// Converts with the vector paths and without them.
template <class Convert>
void ExpectSameBothWays(const Convert& convert, const std::string& what) {
  cpimpl::SetUtf8VectorPaths(false);
  const auto scalar = convert();
  cpimpl::SetUtf8VectorPaths(true);
  const auto vector = convert();
  ASSERT_EQ(vector, scalar) << what;
}

class Utf8Vector : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cpimpl::SetUtf8VectorPaths(true)) GTEST_SKIP() << "no AVX2 on this processor";
  }
  void TearDown() override { cpimpl::SetUtf8VectorPaths(true); }
};

TEST_F(Utf8Vector, DecodingMatchesTheScalarPath) {
  // A run of 64 three-byte characters (U+6F22 and neighbours) with one odd
  // sequence put at each place, and cut at each length near the end.
  std::string run;
  for (int i = 0; i < 64; ++i) run += i % 2 ? "\xe6\xbc\xa2" : "\xe5\xad\x97";
  const std::vector<std::string> odd = {
      "\xe0\xa0\x80", "\xe0\x9f\xbf",       "\xed\x9f\xbf", "\xed\xa0\x80", "\xef\xbf\xbf",
      "\xe1\x80\x80", "\xe3\x81",           "\xe3",         "\x80",         "a",
      "\xc3\xa9",     "\xf0\x9f\x98\x80",   "\xf5",         "\xc0\xaf",     "\xe3\xc1\x82",
      "\xe3\x81\xc2", std::string(1, '\0'), "\xff"};
  for (const std::string& o : odd) {
    for (size_t at = 0; at <= 40; ++at) {
      std::string s = run;
      s.insert(at, o);  // also inside a character, which makes its bytes invalid
      for (size_t len : {s.size(), s.size() - 1, size_t(27), size_t(28), size_t(29), size_t(52)}) {
        const std::string part = s.substr(0, std::min(len, s.size()));
        ExpectSameBothWays([&] { return MultiByteToWide(CP_UTF8, 0, part); },
                           testing::PrintToString(o) + " at " + std::to_string(at) + " len " + std::to_string(len));
        ExpectSameBothWays(
            [&] {
              bool ok = false;
              String r = MultiByteToWide(CP_UTF8, MB_ERR_INVALID_CHARS, part, &ok);
              return ok ? r : u"refused";
            },
            "strict");
      }
    }
  }
}

TEST_F(Utf8Vector, EncodingMatchesTheScalarPath) {
  String run;
  for (int i = 0; i < 64; ++i) run += char16_t(0x6F22 + i * 37);
  const std::vector<String> odd = {u"\u07FF",
                                   u"\u0800",
                                   u"\uD7FF",
                                   String(1, char16_t(0xD800)),
                                   String(1, char16_t(0xDC00)),
                                   u"😀",
                                   u"\uE000",
                                   u"\uFFFF",
                                   u"a",
                                   u"\u0080",
                                   String(1, u'\0'),
                                   u"\u3042"};
  for (const String& o : odd) {
    for (size_t at = 0; at <= 20; ++at) {
      String s = run;
      s.insert(at, o);
      for (size_t len : {s.size(), size_t(7), size_t(8), size_t(9), size_t(17)}) {
        const String part = s.substr(0, std::min(len, s.size()));
        ExpectSameBothWays([&] { return WideToMultiByte(CP_UTF8, 0, part); }, "at " + std::to_string(at));
        ExpectSameBothWays(
            [&] {
              bool ok = false;
              AnsiString r = WideToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, part, nullptr, nullptr, &ok);
              return ok ? r : AnsiString("refused");
            },
            "strict");
      }
    }
  }
  // Every unit at each of the eight places of a group.
  for (uint32_t c = 0; c < 0x10000; c += 7) {
    String s = run.substr(0, 16);
    s[c % 8] = char16_t(c);
    ExpectSameBothWays([&] { return WideToMultiByte(CP_UTF8, 0, s); }, std::to_string(c));
  }
}

TEST_F(Utf8Vector, MixedTextMatchesTheScalarPath) {
  // ASCII, two-, three- and four-byte characters and lone surrogates in
  // random order, so that groups hold any mix of them.
  const std::vector<String> pieces = {
      u"a", u" ", u"\u00E9", u"漢", u"か", u"\uFF76", u"😀", String(1, char16_t(0xDC00)), u"\u0800", u"\uFFFF"};
  std::mt19937 rng(5);
  for (int round = 0; round < 2000; ++round) {
    String s;
    for (size_t n = rng() % 60; n > 0; --n) s += pieces[rng() % (round % 2 ? 6 : pieces.size())];
    ExpectSameBothWays([&] { return WideToMultiByte(CP_UTF8, 0, s); }, "encode round " + std::to_string(round));
    const AnsiString bytes = WideToMultiByte(CP_UTF8, 0, s);
    ExpectSameBothWays([&] { return MultiByteToWide(CP_UTF8, 0, bytes); }, "decode round " + std::to_string(round));
  }
}

TEST_F(Utf8Vector, EveryThreeByteCharacterDecodesAtEachPlaceOfAGroup) {
  for (uint32_t c = 0x800; c < 0x10000; c += 3) {
    if (c >= 0xD800 && c < 0xE000) continue;
    std::string s;
    for (int i = 0; i < 10; ++i) s += "\xe6\xbc\xa2";
    const char b[3] = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    s.replace((c % 8) * 3, 3, b, 3);
    ExpectSameBothWays([&] { return MultiByteToWide(CP_UTF8, 0, s); }, std::to_string(c));
  }
}

}  // namespace
}  // namespace qw
