// SPDX-License-Identifier: MIT
// Locale collation: the two comparisons, their keys, and CompareStringW.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "qw/platform/nls.h"

namespace qw {
namespace {

// Reduces a comparison result to -1, 0 or 1, since string compare() promises only the sign of its
// result and not its size.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Width and kana-type flags are left out, so full-width against half-width and hiragana against
// katakana still differ under this set.
constexpr uint32_t kNatural = NORM_IGNORECASE | NORM_IGNORENONSPACE | SORT_STRINGSORT;

TEST(Collate, CompareStringWFlags) {
  struct Row {
    const char* name;
    String a, b;
    uint32_t flags;
    int32_t expect;
  };
  const Row rows[] = {
      // Collation order, not code units: 'B' is below 'a' in code units.
      {"locale order", u"a", u"B", 0, CSTR_LESS_THAN},
      {"case counts without flag", u"abc", u"ABC", 0, CSTR_LESS_THAN},
      {"case ignored", u"abc", u"ABC", NORM_IGNORECASE, CSTR_EQUAL},
      {"full-width case ignored", u"ａｂｃ", u"ＡＢＣ", NORM_IGNORECASE, CSTR_EQUAL},
      {"accent counts with case ignored", u"café", u"cafe", NORM_IGNORECASE, CSTR_GREATER_THAN},
      {"accent ignored", u"café", u"cafe", kNatural, CSTR_EQUAL},
      {"decomposed accent ignored", u"cafe\u0301", u"CAFE", kNatural, CSTR_EQUAL},
      {"voiced mark ignored", u"が", u"か", kNatural, CSTR_EQUAL},
      {"accent ignored, case kept", u"Café", u"cafe", NORM_IGNORENONSPACE, CSTR_GREATER_THAN},
      {"width still counts", u"ａ", u"a", kNatural, CSTR_GREATER_THAN},
      {"kana type still counts", u"あ", u"ア", kNatural, CSTR_LESS_THAN},
      {"empty first", u"", u"a", kNatural, CSTR_LESS_THAN},
      {"both empty", u"", u"", kNatural, CSTR_EQUAL},
      {"prefix first", u"file", u"files", kNatural, CSTR_LESS_THAN},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // CSTR_LESS_THAN, CSTR_EQUAL and CSTR_GREATER_THAN are 1, 2 and 3, so 4 - expect mirrors the
    // answer: 1 becomes 3 and 2 stays 2. The failure value 0 matches no row in either direction.
    EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, r.flags, r.a, r.b), r.expect);
    // Swapping the operands swaps the answer.
    EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, r.flags, r.b, r.a), 4 - r.expect);
  }
}

TEST(Collate, CompareStringWLocalesAndFailures) {
  EXPECT_EQ(CompareStringW(LOCALE_SYSTEM_DEFAULT, 0, u"a", u"b"), CSTR_LESS_THAN);
  EXPECT_EQ(CompareStringW(0x0411, NORM_IGNORECASE, u"A", u"a"), CSTR_EQUAL);  // ja-JP
  EXPECT_EQ(CompareStringW(0x0409, NORM_IGNORECASE, u"A", u"a"), CSTR_EQUAL);  // en-US
  // Unsupported flags and unknown locales fail with 0 instead of guessing.
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0x4, u"a", u"b"), 0);
  EXPECT_EQ(CompareStringW(0xFFFF, 0, u"a", u"b"), 0);
}

TEST(Collate, WideComparisonsAndTheirKeysAgree) {
  // The explicit length 2 keeps the trailing zero as part of the text; built from the bare
  // literal, the string would stop there and merely repeat "a".
  const String texts[] = {
      u"",      u"a",   u"A",   u"b",          u"B",    u"ab",     u"a\r\n", u"A\r\n", String(u"a\0", 2),
      u"あ",    u"ア",  u"ｱ",   u"ａ",         u"漢字", u"かんじ", u"ß",     u"ss",    u"file10",
      u"file2", u"a-b", u"ab ", u"\U0001F600", u"Ａ"};
  // Runs over all ordered pairs, each text with itself included, so the sign check below also
  // requires 0 for identical operands.
  for (const String& a : texts) {
    for (const String& b : texts) {
      SCOPED_TRACE(testing::Message() << "a=" << testing::PrintToString(a) << " b=" << testing::PrintToString(b));
      const int cs = WideCompareStr(a, b), ci = WideCompareText(a, b);
      EXPECT_EQ(Sign(cs), -Sign(WideCompareStr(b, a)));
      // Only the key side goes through Sign, so the direct comparison itself must return exactly
      // -1, 0 or 1. The second key argument is false for the case-sensitive order and true for the
      // order that ignores case; keys from the two must not be mixed.
      EXPECT_EQ(Sign(WideCompareKey(a, false).compare(WideCompareKey(b, false))), cs);
      EXPECT_EQ(Sign(WideCompareKey(a, true).compare(WideCompareKey(b, true))), ci);
      // Holds in both directions: "a" and "a" with a trailing zero must not tie, nor may
      // full-width and half-width forms.
      EXPECT_EQ(cs == 0, a == b) << "only the same text is equal with case";
    }
  }
  // Ignoring case must treat ß as "ss", so texts of different lengths can be equal.
  EXPECT_EQ(WideCompareText(u"Straße", u"STRASSE"), 0);
  EXPECT_EQ(WideCompareText(u"ａｂ", u"ＡＢ"), 0);
  EXPECT_NE(WideCompareText(u"あ", u"ア"), 0);
  EXPECT_LT(WideCompareStr(u"a", u"A"), 0);
}

// Each thread opens its own collators; comparing on several threads at once
// must give every thread the same answers.
TEST(Collate, ThreadsCompareIndependently) {
  // Sized before any thread starts, so the elements never move and each thread writes only its own
  // without a lock.
  std::vector<int> results(8, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < results.size(); ++t) {
    // The index is captured by value because the loop goes on changing it; results is captured by
    // reference and outlives the threads, which are joined below.
    threads.emplace_back([&results, t] {
      int ok = 0;
      for (int i = 0; i < 200; ++i) {
        ok += WideCompareText(u"Abc", u"abd") < 0;
        ok += CompareStringW(LOCALE_USER_DEFAULT, kNatural, u"Café", u"cafe") == CSTR_EQUAL;
      }
      results[t] = ok;
    });
  }
  for (auto& th : threads) th.join();
  // 200 rounds with two checks each give 400; a single wrong answer on a thread leaves its count
  // lower.
  for (int r : results) EXPECT_EQ(r, 400);
}

}  // namespace
}  // namespace qw
