// SPDX-License-Identifier: MIT
#include "qw/platform/codepage_detect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qw {
namespace {

using Bytes = std::vector<uint8_t>;

// Takes int so that byte values and character literals such as 'E' can share one list. Each value
// is cut to its low eight bits.
Bytes B(std::initializer_list<int> v) {
  Bytes b;
  for (int x : v) b.push_back(uint8_t(x));
  return b;
}
// A literal passed here becomes a std::string up to its first NUL, so zero bytes have to come in
// through B.
Bytes S(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// UTF-16 without mark from code units.
Bytes U16(std::u16string_view s, bool bigEndian) {
  // U+3042, for example, goes out as 30 42 when bigEndian is set and as 42 30 when it is not.
  Bytes out;
  for (char16_t c : s) {
    const uint8_t hi = uint8_t(c >> 8), lo = uint8_t(c & 0xFF);
    out.push_back(bigEndian ? hi : lo);
    out.push_back(bigEndian ? lo : hi);
  }
  return out;
}

// Exact-size buffers: the detector must not read past n (ASan checks).
int32_t Detect(const Bytes& b) { return DetectInputCodepage(b.data(), int32_t(b.size())); }

// Shift_JIS and EUC-JP of 日本語のテストです。 (kanji, hiragana, katakana, punctuation)
const Bytes kSjis = B({0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA, 0x82, 0xCC, 0x83, 0x65,
                       0x83, 0x58, 0x83, 0x67, 0x82, 0xC5, 0x82, 0xB7, 0x81, 0x42});
const Bytes kEuc = B({0xC6, 0xFC, 0xCB, 0xDC, 0xB8, 0xEC, 0xA4, 0xCE, 0xA5, 0xC6,
                      0xA5, 0xB9, 0xA5, 0xC8, 0xA4, 0xC7, 0xA4, 0xB9, 0xA1, 0xA3});
// The same ten characters as kSjis and kEuc, at three bytes each: 30 bytes where those take 20.
const Bytes kUtf8 =
    S("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xB9\xE3\x83"
      "\x88\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82");
// The closing CR LF adds two units with a zero high byte to a text whose other units have none.
const std::u16string kText = u"日本語のテストです。\r\n";

TEST(CodePageDetect, NamesEachCodeByItsEvidence) {
  struct Case {
    const char* name;
    Bytes bytes;
    int32_t expected;
  };
  // Near misses sit side by side to show where one code ends. C0 80 is no EUC-JP pair and falls to
  // kWestern, while in C0 AF both bytes lie in A1..FE and make a kanji. An incomplete sequence at
  // the very end does not count against a code, so kSjis plus a lone 82 stays kShiftJis. In the
  // UTF-7 rows, MEIwpDBG unpacks to 30 42 30 A4 30 46, three kana, whereas +AAAA- has the same
  // shape but must stay ASCII. Empty input gives kWestern, not kAscii.
  const Case cases[] = {
      {"no data", {}, cp::kWestern},
      {"plain ASCII", S("Hello, world.\r\n\tTabbed line\f\x1A"), cp::kAscii},
      {"ASCII with a stray plus", S("g++ -O2 a+b +1 C++"), cp::kAscii},
      {"ASCII with an ANSI colour escape", S("\x1B[1mbold\x1B[0m"), cp::kAscii},
      {"Shift_JIS", kSjis, cp::kShiftJis},
      {"Shift_JIS cut after a lead byte", Cat({kSjis, B({0x82})}), cp::kShiftJis},
      {"EUC-JP", kEuc, cp::kEucJp},
      {"EUC-JP cut after a lead byte", Cat({S("ab"), kEuc, B({0xA4})}), cp::kEucJp},
      {"EUC-JP with JIS X 0212 and half-width kana", Cat({kEuc, B({0x8F, 0xB0, 0xA1, 0x8E, 0xB1})}), cp::kEucJp},
      {"UTF-8", kUtf8, cp::kUtf8},
      {"UTF-8 cut inside the last character", Cat({kUtf8, B({0xE3, 0x81})}), cp::kUtf8},
      {"UTF-8 four-byte character", S("a\xF0\x9F\x98\x80"), cp::kUtf8},
      {"overlong UTF-8 is not UTF-8", S("a\xC0\x80"), cp::kWestern},
      {"overlong UTF-8 that is an EUC-JP kanji", S("a\xC0\xAF"), cp::kEucJp},
      {"UTF-8 surrogate is not UTF-8", S("\xED\xA0\x80\xED\xB0\x80"), cp::kWestern},
      {"ISO-2022-JP", Cat({S("\x1B$B"), S("F|K\\8l"), S("\x1B(B ok")}), cp::kIso2022Jp},
      {"ISO-2022-JP 1978 designation", Cat({S("\x1B$@"), S("$\""), S("\x1B(J")}), cp::kIso2022Jp},
      {"ISO-2022-JP with ESC ( I", S("\x1B(I12\x1B(B"), cp::kIso2022JpKana},
      {"ISO-2022-JP with SO/SI",
       S("\x1B$B$\"\x1B(B\x0E"
         "12\x0F"),
       cp::kIso2022JpSoSi},
      {"ISO-2022-JP cut inside an escape", Cat({S("\x1B$B$\"$$"), S("\x1B(")}), cp::kIso2022Jp},
      {"UTF-7 kana", S("+MEIwpDBG- abc"), cp::kUtf7},
      {"UTF-7 cut inside a run", S("x +MEIwpDBGMEgw"), cp::kUtf7},
      {"UTF-7 with a literal plus", S("1+-1 +ZeVnLIqe-"), cp::kUtf7},
      {"base64-looking ASCII words", S("+AAAA- +ZZZZZZ- +Inf"), cp::kAscii},
      {"UTF-16LE", U16(kText, false), cp::kUtf16LE},
      {"UTF-16BE", U16(kText, true), cp::kUtf16BE},
      {"UTF-16LE cut in half a unit", Cat({U16(kText, false), B({0x42})}), cp::kUtf16LE},
      {"UTF-16LE of ASCII only", U16(u"Plain English text.\r\n", false), cp::kUtf16LE},
      {"UTF-16BE kanji-heavy, no ASCII", U16(u"構築依存関係で不可欠", true), cp::kUtf16BE},
      {"UTF-16LE surrogate pair", U16(u"あい\U0002000Bう\n", false), cp::kUtf16LE},
      {"ELF header", B({0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0x3E, 0}), cp::kWestern},
      {"control bytes",
       S("ab\x01\x02\x03\x04"
         "cd"),
       cp::kWestern},
      {"a lone NUL in Shift_JIS", Cat({kSjis, B({0}), kSjis}), cp::kWestern},
      {"high bytes valid in no code", B({0x80, 0xFF, 0xA0, 0xFD, 0x80, 0xFF, 0xA0, 0xFD}), cp::kWestern},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace names
  // the row that failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Detect(c.bytes), c.expected);
  }
}

// Both readings are valid here: EUC-JP kana read as Shift_JIS are pairs of
// half-width katakana, which the row model finds far less likely.
TEST(CodePageDetect, EucKanaValidAsShiftJisStillReadsAsEuc) {
  // All ten bytes lie in A1..DF, so Shift_JIS can read them as ten single-byte characters and
  // EUC-JP as five pairs. Validity alone cannot decide.
  const Bytes hiragana = B({0xA4, 0xA2, 0xA4, 0xA4, 0xA4, 0xA6, 0xA4, 0xA8, 0xA4, 0xAA});  // あいうえお
  EXPECT_EQ(Detect(hiragana), cp::kEucJp);
  // The shortest form of the same tie: a single pair has to be enough evidence.
  const Bytes one = B({0xA4, 0xA2});  // あ alone
  EXPECT_EQ(Detect(one), cp::kEucJp);
  // Shift_JIS half-width katakana in an odd-length run is not EUC-JP at all.
  EXPECT_EQ(Detect(B({0xB1, 0xB2, 0xB3, ' ', 0xB4})), cp::kShiftJis);
}

TEST(CodePageDetect, DamagedTextGoesToTheReadingWithFewerFaults) {
  // One bad byte in a long EUC-JP text: still EUC-JP.
  Bytes euc;
  // Eight copies make 160 sound bytes before the bad one, and another 20 follow it. Each copy is
  // whole pairs, so the 80 falls between characters and the pairs after it stay in step.
  for (int i = 0; i < 8; ++i) euc.insert(euc.end(), kEuc.begin(), kEuc.end());
  euc.push_back(0x80);
  euc.insert(euc.end(), kEuc.begin(), kEuc.end());
  EXPECT_EQ(Detect(euc), cp::kEucJp);
}

TEST(CodePageDetect, ReplaceableDetector) {
  const CodePageDetector builtIn = GetCodePageDetector();
  EXPECT_EQ(builtIn, &DetectInputCodepage);
  // The setter returns the detector it replaces, here still the built-in one. The lambda captures
  // nothing, so it converts to the plain function pointer that is stored.
  const CodePageDetector before = SetCodePageDetector([](const uint8_t*, int32_t) { return -1; });
  EXPECT_EQ(before, &DetectInputCodepage);
  // The stub ignores its arguments, so a null pointer with length 0 is fine here, and -1 can only
  // have come from the stub.
  EXPECT_EQ(GetCodePageDetector()(nullptr, 0), -1);
  // Null puts the built-in detector back. The setting outlives the test body, so without this line
  // the stub would stay installed for whatever runs next in the process.
  SetCodePageDetector(nullptr);
  EXPECT_EQ(GetCodePageDetector(), &DetectInputCodepage);
}

}  // namespace
}  // namespace qw
