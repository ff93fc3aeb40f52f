// SPDX-License-Identifier: MIT
// Block-by-block conversion gives exactly what one call over the whole
// text gives, wherever the block edges fall, and finds the first
// replacement.
#include "qw/platform/codepage_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qw/platform/codepage.h"

namespace qw {
namespace {

// Cuts texts into blocks of these sizes, passes them through the stream converters and compares
// the joined output with that of MultiByteToWide or WideToMultiByte on the whole text. Mix builds
// the random texts, and DecodeInBlocks and EncodeInBlocks run the block loop, each with a fresh
// converter whose final call is flagged as last. With kDrop the expected text is the replaced one
// less its substitutes. Tables of fixed texts check the reported place of the first replacement,
// and the final test covers combinations that the converters refuse.
constexpr size_t kBlocks[] = {1, 2, 3, 5, 8, 61};

// Block counts bytes here, so a block of 1 splits every multi-byte character and escape. Where
// first is given, it receives the number of units before the first replacement, or -1 if there was
// none.
String DecodeInBlocks(uint32_t cp, std::string_view s, size_t block, int64_t* first = nullptr,
                      TUnconvertible unconvertible = TUnconvertible::kReplace) {
  TStreamDecoder d(cp, unconvertible);
  EXPECT_TRUE(d.Valid());
  // The same part is passed on every round and then added to all, so Decode has to overwrite it.
  // If it appended, earlier output would be counted twice.
  String all, part;
  for (size_t i = 0;; i += block) {
    // The flag goes with the block that reaches the end, not with an extra empty call: six bytes
    // in blocks of 3 give two calls, the second one last. An empty s still gets one call, flagged
    // last.
    const bool last = i + block >= s.size();
    EXPECT_TRUE(d.Decode(s.substr(std::min(i, s.size()), block), last, part));
    all += part;
    if (last) break;
  }
  // Asked only after the last block, because a sequence left open may become a fault only at the
  // end, as the lone lead byte in "ab\x82" does.
  if (first) *first = d.FirstReplaced();
  return all;
}

// The same loop for the encoder. Block counts UTF-16 units here, so a block of 1 parts a surrogate
// pair, or a kana from its combining mark.
AnsiString EncodeInBlocks(uint32_t cp, uint32_t flags, std::u16string_view s, size_t block, int64_t* first = nullptr,
                          TUnconvertible unconvertible = TUnconvertible::kReplace) {
  TStreamEncoder e(cp, flags, unconvertible);
  EXPECT_TRUE(e.Valid());
  AnsiString all, part;
  for (size_t i = 0;; i += block) {
    const bool last = i + block >= s.size();
    EXPECT_TRUE(e.Encode(s.substr(std::min(i, s.size()), block), last, part));
    all += part;
    if (last) break;
  }
  if (first) *first = e.FirstReplaced();
  return all;
}

// Random strings over pieces chosen to meet at block edges: lead and
// trail bytes, partial sequences, escapes, invalid bytes.
template <class Str>
Str Mix(std::mt19937& rng, const std::vector<Str>& pieces, size_t count) {
  // Count is the number of pieces, not the length of the result. The list must not be empty, since
  // its size is the divisor.
  Str s;
  for (size_t i = 0; i < count; ++i) s += pieces[rng() % pieces.size()];
  return s;
}

struct DecodeCase {
  uint32_t cp;
  std::vector<std::string> pieces;
};

// Pieces of each code, none of which makes a U+30FB or U+FFFD of its own.
const std::vector<DecodeCase>& DecodeCases() {
  // The NUL piece is spelled std::string(1, '\0') because a plain "\0" literal would turn into an
  // empty string.
  static const std::vector<DecodeCase> cases = {
      {CP_SHIFT_JIS,
       {"a", "\n", "\x82\xa0", "\x88\x9f", "\x81", "\x9f", "\xe0", "\xfc", "\x40", "\x7f", "\x80", "\xa0", "\xfd",
        "\xb1", std::string(1, '\0'), "\x85\x40"}},
      {CP_EUC_JP,
       {"a", "\n", "\xa4\xa2", "\x8e\xb1", "\x8f\xb0\xa1", "\x8f", "\x8e", "\xa1", "\xfe", "\x80", "\xff", "\x8f\xa1",
        std::string(1, '\0')}},
      {CP_UTF8,
       {"a", "\n", "\xe3\x81\x82", "\xc3\xa9", "\xf0\x9f\x98\x80", "\xe3", "\xe3\x81", "\xf0\x9f", "\x80", "\xbf",
        "\xc0", "\xff", "\xed\xa0\x80", "\xf4\x90\x80\x80", std::string(1, '\0')}},
      {CP_ISO2022_JP,
       {"a", "\n", "\x1b$B", "\x1b(B", "\x1b(J", "\x1b(I", "$\"", "0!", "\x0e", "\x0f", "1", "\x1b", "\x1b$", "\x80",
        "\xa4"}},
      {CP_UTF7, {"a", "\n", "+", "-", "MEI", "ZeVnLIqe", "+MEIwgjCE-", "A", "/", "+-", "\x80", "~", "+2D3eAA"}},
  };
  return cases;
}

TEST(StreamDecoder, MatchesTheWholeDecodeAtEveryBlockEdge) {
  // The fixed seed gives the same texts on every run, so a failing round number can be reproduced.
  std::mt19937 rng(7);
  for (const DecodeCase& c : DecodeCases()) {
    for (int round = 0; round < 40; ++round) {
      const std::string s = Mix(rng, c.pieces, 1 + rng() % 60);
      const String whole = MultiByteToWide(c.cp, 0, s);
      for (size_t block : kBlocks) {
        ASSERT_EQ(DecodeInBlocks(c.cp, s, block), whole) << c.cp << " block " << block << " round " << round;
      }
    }
  }
}

// Dropping leaves out exactly the substitutes that replacing writes.
TEST(StreamDecoder, DropsWhatItWouldReplaceAtEveryBlockEdge) {
  std::mt19937 rng(5);
  for (const DecodeCase& c : DecodeCases()) {
    // The substitute depends on the code: U+FFFD for UTF-8 and UTF-7, U+30FB for the Japanese
    // codes.
    const char16_t sub = c.cp == CP_UTF8 || c.cp == CP_UTF7 ? u'\uFFFD' : u'\u30FB';
    for (int round = 0; round < 40; ++round) {
      const std::string s = Mix(rng, c.pieces, 1 + rng() % 60);
      String kept = MultiByteToWide(c.cp, 0, s);
      std::erase(kept, sub);
      const int64_t replacedAt = [&] {
        // Starting at -2, which is neither a position nor the -1 for no replacement, exposes a
        // value that was never written. The block of size() + 1 makes the decode a single call.
        int64_t f = -2;
        DecodeInBlocks(c.cp, s, s.size() + 1, &f);
        return f;
      }();
      for (size_t block : kBlocks) {
        // Up to the first fault both modes have written the same units, so dropping must report
        // the same place as replacing.
        int64_t first = -2;
        ASSERT_EQ(DecodeInBlocks(c.cp, s, block, &first, TUnconvertible::kDrop), kept)
            << c.cp << " block " << block << " round " << round;
        EXPECT_EQ(first, replacedAt);  // the place is still told
      }
    }
  }
  // A real U+30FB and U+FFFD stay.
  EXPECT_EQ(DecodeInBlocks(CP_SHIFT_JIS, "\x81\x45\x85\x40z", 1, nullptr, TUnconvertible::kDrop), u"\u30FBz");
  // EF BF BD is a valid sequence for U+FFFD and stays, while the FF after it is invalid and goes.
  // Filtering the output by character could not tell them apart.
  EXPECT_EQ(DecodeInBlocks(CP_UTF8, "\xef\xbf\xbd\xff", 1, nullptr, TUnconvertible::kDrop), u"\uFFFD");
}

struct FirstCase {
  uint32_t cp;
  std::string bytes;
  int64_t first;  // units before the first replacement
};

TEST(StreamDecoder, NamesTheFirstReplacement) {
  // Places count decoded units, and only the first fault is told. In "ab\ncd\xe3\x81x\xff" five
  // units come before the broken E3 81, and the later FF is not reported. Escapes count for
  // nothing: the ISO-2022-JP row has a, one kana and the line feed before 80, so 3.
  const FirstCase cases[] = {
      {CP_UTF8, "ab\xe3\x81\x82\ncd", -1},
      {CP_UTF8, "ab\ncd\xe3\x81x\xff", 5},
      {CP_UTF8, "\xef\xbf\xbd\x80", 1},                  // a U+FFFD in the text is no replacement
      {CP_SHIFT_JIS, "\x81\x45\x82\xa0\n\x85\x40z", 3},  // U+30FB itself, then an unmapped pair
      {CP_SHIFT_JIS, "ab\x82", 2},                       // a lead byte at the end
      {CP_EUC_JP, "\xa4\xa2\n\xa4x", 2},
      {CP_ISO2022_JP, "a\x1b$B$\"\x1b(B\n\x80", 3},
      {CP_UTF7, "+MEI-a\x80", 2},
  };
  for (const FirstCase& c : cases) {
    for (size_t block : kBlocks) {
      int64_t first = -2;
      DecodeInBlocks(c.cp, c.bytes, block, &first);
      EXPECT_EQ(first, c.first) << c.cp << " " << testing::PrintToString(c.bytes) << " block " << block;
    }
  }
}

struct EncodeCase {
  uint32_t cp;
  uint32_t flags;
};

TEST(StreamEncoder, MatchesTheWholeEncodeAtEveryBlockEdge) {
  // Some pieces only matter next to others. U+3099 can join a kana before it, U+FF9E can follow
  // U+FF76, and the separate units D83D and DE00 form a real pair when they happen to meet, but
  // are lone surrogates otherwise.
  const std::vector<String> pieces = {u"a",      u"\r\n",   u"か",     u"\u3099",        u"\u309A", u"e",
                                      u"\u0301", u"😀",      u"\xD83D", u"\xDE00",        u"漢",     u"\uFF76",
                                      u"\uFF9E", u"\u00A5", u"\uFFFD", String(1, u'\0'), u"\u2116"};
  // WC_COMPOSITECHECK appears only with the two double-byte codes, since an encoder for UTF-8 or
  // UTF-7 is not valid with it.
  const EncodeCase cases[] = {
      {CP_SHIFT_JIS, WC_COMPOSITECHECK},
      {CP_SHIFT_JIS, WC_NO_BEST_FIT_CHARS},
      {CP_EUC_JP, WC_COMPOSITECHECK},
      {CP_UTF8, 0},
      {CP_ISO2022_JP, 0},
      {CP_UTF7, 0},
  };
  std::mt19937 rng(11);
  for (const EncodeCase& c : cases) {
    for (int round = 0; round < 40; ++round) {
      const String s = Mix(rng, pieces, 1 + rng() % 40);
      const AnsiString whole = WideToMultiByte(c.cp, c.flags, s);
      for (size_t block : kBlocks) {
        ASSERT_EQ(EncodeInBlocks(c.cp, c.flags, s, block), whole)
            << c.cp << " flags " << c.flags << " block " << block << " round " << round;
      }
    }
  }
}

// Dropping writes nothing where replacing writes "?" (932, 20932) or
// U+FFFD (65001), and every block edge gives what the whole text gives.
TEST(StreamEncoder, DropsWhatItWouldReplaceAtEveryBlockEdge) {
  // No "?" nor U+FFFD of their own.
  const std::vector<String> pieces = {u"a",      u"\r\n",   u"か",     u"\u3099",        u"\u309A", u"e",
                                      u"\u0301", u"😀",      u"\xD83D", u"\xDE00",        u"漢",     u"\uFF76",
                                      u"\uFF9E", u"\u00A5", u"\u0E01", String(1, u'\0'), u"\u2116"};
  const EncodeCase cases[] = {
      {CP_SHIFT_JIS, WC_COMPOSITECHECK},
      {CP_SHIFT_JIS, WC_NO_BEST_FIT_CHARS},
      {CP_EUC_JP, WC_COMPOSITECHECK},
      {CP_UTF8, 0},
      {CP_ISO2022_JP, 0},
      {CP_UTF7, 0},
  };
  std::mt19937 rng(13);
  for (const EncodeCase& c : cases) {
    for (int round = 0; round < 40; ++round) {
      const String s = Mix(rng, pieces, 1 + rng() % 40);
      // One oversized block gives the reference for all the block sizes below. It is itself
      // checked against WideToMultiByte for Shift_JIS, EUC-JP and UTF-8. For ISO-2022-JP and UTF-7
      // neither branch applies, so there the loop compares the encoder only with itself.
      const AnsiString whole = EncodeInBlocks(c.cp, c.flags, s, s.size() + 1, nullptr, TUnconvertible::kDrop);
      if (c.cp == CP_SHIFT_JIS || c.cp == CP_EUC_JP) {
        // "?" is never part of a double-byte character in either.
        AnsiString kept = WideToMultiByte(c.cp, c.flags, s);
        std::erase(kept, '?');
        ASSERT_EQ(whole, kept) << c.cp << " round " << round;
      } else if (c.cp == CP_UTF8) {
        // The text less its lone surrogates.
        String kept;
        for (size_t i = 0; i < s.size(); ++i) {
          const bool high = s[i] >= 0xD800 && s[i] <= 0xDBFF, low = s[i] >= 0xDC00 && s[i] <= 0xDFFF;
          // The length test comes first, so a high surrogate in the last place is not paired with
          // anything and is left out as lone.
          if (high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Copies both halves, and i++ together with the loop's own step moves past them: a
            // pair at 0 and 1 continues at 2.
            kept.append(s, i++, 2);
          } else if (!high && !low) {
            kept.push_back(s[i]);
          }
        }
        ASSERT_EQ(whole, WideToMultiByte(CP_UTF8, 0, kept)) << "round " << round;
      }
      for (size_t block : kBlocks) {
        ASSERT_EQ(EncodeInBlocks(c.cp, c.flags, s, block, nullptr, TUnconvertible::kDrop), whole)
            << c.cp << " flags " << c.flags << " block " << block << " round " << round;
      }
    }
  }
  // ISO-2022-JP leaves no escape for what it dropped.
  EXPECT_EQ(EncodeInBlocks(CP_ISO2022_JP, 0, u"あ😀い\u0E01a", 1, nullptr, TUnconvertible::kDrop), "\x1b$B$\"$$\x1b(Ba");
}

TEST(StreamEncoder, NamesTheFirstUnitWithoutAForm) {
  struct Case {
    uint32_t cp;
    uint32_t flags;
    String text;
    // Counted in units of the input, not in bytes written. In the second row a, b, CR, LF and c
    // are units 0 to 4, so the emoji gives 5, and the unmappable U+0E01 after it changes nothing.
    // -1 means that every unit had a form.
    int64_t first;
  } cases[] = {
      {CP_SHIFT_JIS, WC_COMPOSITECHECK, u"か\u3099あ\r\n漢", -1},  // composes to が
      {CP_SHIFT_JIS, WC_COMPOSITECHECK, u"ab\r\nc😀d\u0E01", 5},    // the pair's first unit
      {CP_EUC_JP, WC_COMPOSITECHECK, u"あ\u0E01", 1},
      {CP_UTF8, 0, u"ab\xD800\r\n", 2},
      {CP_UTF8, 0, u"a😀b", -1},
      {CP_ISO2022_JP, 0, u"あa\u0E01", 2},
      {CP_UTF7, 0, u"あ\xD800", -1},  // carried like any other unit
  };
  for (const Case& c : cases) {
    for (size_t block : kBlocks) {
      int64_t first = -2;
      EncodeInBlocks(c.cp, c.flags, c.text, block, &first);
      EXPECT_EQ(first, c.first) << c.cp << " block " << block;
    }
  }
}

TEST(StreamConverters, RefuseWhatTheWholeConvertersRefuse) {
  // Refusal shows in Valid() right after construction, before any block is passed, which is why
  // both helpers check it first.
  EXPECT_FALSE(TStreamDecoder(1252).Valid());
  EXPECT_FALSE(TStreamEncoder(1252, 0).Valid());
  EXPECT_FALSE(TStreamEncoder(CP_UTF7, WC_COMPOSITECHECK).Valid());
  EXPECT_FALSE(TStreamEncoder(CP_UTF8, WC_COMPOSITECHECK).Valid());
}

}  // namespace
}  // namespace qw
