// SPDX-License-Identifier: MIT
#include "qw/qwstrings/detect.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qw/platform/codepage_detect.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/icucodes.h"
#include "qw/qwstrings/textfile.h"

namespace qw {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes B(std::initializer_list<int> v) {
  Bytes b;
  for (int x : v) b.push_back(uint8_t(x));
  return b;
}
Bytes S(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Le(std::u16string_view s) {
  Bytes out;
  for (char16_t c : s) {
    out.push_back(uint8_t(c & 0xFF));
    out.push_back(uint8_t(c >> 8));
  }
  return out;
}
Bytes Be(std::u16string_view s) {
  Bytes out;
  for (char16_t c : s) {
    out.push_back(uint8_t(c >> 8));
    out.push_back(uint8_t(c & 0xFF));
  }
  return out;
}

// Exact-size buffers without the two trailing zero bytes the file readers
// add: CharCodeGet must not need them (ASan checks).
TCharCode Get(const Bytes& b) { return CharCodeGet(b.data(), int32_t(b.size())); }

// Puts a stand-in system detector in place for one test.
class DetectorStub {
 public:
  explicit DetectorStub(CodePageDetector d) : before_(SetCodePageDetector(d)) {}
  ~DetectorStub() { SetCodePageDetector(before_); }

 private:
  CodePageDetector before_;
};

int32_t Unusable(const uint8_t*, int32_t) { return -1; }
int32_t Western(const uint8_t*, int32_t) { return 1252; }

struct Case {
  const char* name;
  Bytes bytes;
  TCharCode expected;
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Get(c.bytes), c.expected);
  }
}

TEST(CharCodeGet, ByteOrderMarksComeFirst) {
  Check({
      {"UTF-8 mark and text", B({0xEF, 0xBB, 0xBF, 'a'}), cdUTF_8},
      {"UTF-8 mark alone", B({0xEF, 0xBB, 0xBF}), cdUTF_8},
      {"UTF-8 mark before binary", B({0xEF, 0xBB, 0xBF, 0, 1, 2, 0xFF}), cdUTF_8},
      {"UTF-16LE mark", B({0xFF, 0xFE, 'a', 0}), cdUTF_16LE_BOM},
      {"UTF-16LE mark alone", B({0xFF, 0xFE}), cdUTF_16LE_BOM},
      {"UTF-16BE mark", B({0xFE, 0xFF, 0, 'a'}), cdUTF_16BE_BOM},
  });
}

// With the system detector unusable (as without the component), every
// decision is the own scan's.
TEST(CharCodeGet, OwnScanByteClasses) {
  DetectorStub stub(&Unusable);
  EXPECT_EQ(iCodePageGet(nullptr, 0), 1252);
  Check({
      {"empty", {}, cdSJis},
      {"two bytes of a UTF-8 mark are no mark", B({0xEF, 0xBB}), cdSJis},
      {"one byte of a UTF-16 mark", B({0xFF}), cdBIN},
      {"ASCII", S("Plain text.\r\n"), cdSJis},
      {"hiragana pair 82 A0", B({0x82, 0xA0}), cdSJis},
      {"lead then a byte below 40", B({0x82, 0x3F}), cdBIN},
      {"lone A0", B({0xA0}), cdBIN},
      {"lone F0", B({0xF0}), cdBIN},
      {"lone 80", B({'a', 0x80}), cdBIN},
      {"A0 as trail", B({0x81, 0xA0}), cdSJis},
      {"F0 as trail", B({0x81, 0xF0}), cdSJis},
      {"80 as trail", B({0x81, 0x80}), cdSJis},
      {"FA-FC are leads", B({0xFA, 0x40, 0xFC, 0xFC}), cdSJis},
      {"half-width katakana", B({0xB1, 0xB2, 0xDF}), cdSJis},
      {"7F alone",
       S("a\x7F"
         "b"),
       cdBIN},
      {"7F as trail", B({0x81, 0x7F}), cdBIN},
      {"FD as trail", B({0x81, 0xFD}), cdBIN},
      {"lead at the very end", B({'a', 0x82}), cdSJis},
      {"a pair's trail is not a lead", B({0x81, 0x81, 0x3F}), cdSJis},
  });
}

TEST(CharCodeGet, OwnScanTriesUtf16WhenZeroBytesOccur) {
  DetectorStub stub(&Unusable);
  Check({
      {"UTF-16LE kana and ASCII", Le(u"かなa\r\n"), cdUTF_16LE},
      {"UTF-16BE kana and ASCII", Be(u"かなa\r\n"), cdUTF_16BE},
      {"UTF-16 of ASCII letters only: no kana either way", Le(u"letters only"), cdBIN},
      {"two zero bytes first: no text in either order, binary", B({0, 0, 0x89, 'P', 'N', 'G'}), cdBIN},
      {"only the text before U+0000 is judged", Le(std::u16string(u"ab\0かなかな", 7)), cdBIN},
      {"odd byte count: the last byte is no unit",
       [] {
         Bytes b = Le(u"かa");
         b.push_back(0x42);
         return b;
       }(),
       cdUTF_16LE},
  });
}

TEST(CharCodeGet, KanaTestNeedsMoreThanOnePercent) {
  DetectorStub stub(&Unusable);
  const std::u16string one = std::u16string(99, u'a') + u"あ";
  const std::u16string two = std::u16string(98, u'a') + u"あい";
  EXPECT_EQ(Get(Le(one)), cdBIN);  // 1 in 100 is exactly 1 percent
  EXPECT_EQ(Get(Le(two)), cdUTF_16LE);
  EXPECT_EQ(Get(Be(two)), cdUTF_16BE);
}

TEST(CharCodeGet, DetectorAnswersMapToCodes) {
  struct Row {
    CodePageDetector detector;
    TCharCode expected;
  };
  // The same bytes for all: "a" then 7F, which the own scan calls binary,
  // so cdBIN shows that the answer was left to the scan.
  const Bytes data = S("a\x7F");
  const Row rows[] = {
      {[](const uint8_t*, int32_t) { return 65001; }, cdUTF_8},
      {[](const uint8_t*, int32_t) { return 65000; }, cdUTF_7},
      {[](const uint8_t*, int32_t) { return 50221; }, cdJIS},
      {[](const uint8_t*, int32_t) { return 51932; }, cdEUC},
      {[](const uint8_t*, int32_t) { return 20932; }, cdEUC},
      {[](const uint8_t*, int32_t) { return 1200; }, cdUTF_16LE},
      {[](const uint8_t*, int32_t) { return 1201; }, cdUTF_16BE},
      {[](const uint8_t*, int32_t) { return 932; }, cdBIN},
      {[](const uint8_t*, int32_t) { return 20127; }, cdBIN},
      {&Western, cdBIN},
      {&Unusable, cdBIN},
  };
  for (const Row& r : rows) {
    DetectorStub stub(r.detector);
    SCOPED_TRACE(r.detector(nullptr, 0));
    EXPECT_EQ(Get(data), r.expected);
  }
}

// ---- fixtures: short texts encoded at test time into every code ----

Bytes Encode(const char* converter, const std::u16string& text) {
  UErrorCode err = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(converter, &err);
  EXPECT_TRUE(U_SUCCESS(err)) << converter;
  if (U_FAILURE(err)) return {};
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  std::vector<char> out(text.size() * 8 + 16);
  const int32_t n = ucnv_fromUChars(cnv, out.data(), int32_t(out.size()), text.data(), int32_t(text.size()), &err);
  ucnv_close(cnv);
  EXPECT_TRUE(U_SUCCESS(err)) << converter;
  return Bytes(out.begin(), out.begin() + (U_SUCCESS(err) ? n : 0));
}

struct Code {
  const char* name;
  const char* converter;
  Bytes mark;
  TCharCode expected;
};

const Code kCodes[] = {
    {"Shift_JIS", "windows-31j", {}, cdSJis},
    {"EUC-JP", "EUC-JP", {}, cdEUC},
    {"JIS", "ISO_2022,locale=ja,version=0", {}, cdJIS},
    {"UTF-8", "UTF-8", {}, cdUTF_8},
    {"UTF-8 with mark", "UTF-8", {0xEF, 0xBB, 0xBF}, cdUTF_8},
    {"UTF-16LE", "UTF-16LE", {}, cdUTF_16LE},
    {"UTF-16LE with mark", "UTF-16LE", {0xFF, 0xFE}, cdUTF_16LE_BOM},
    {"UTF-16BE", "UTF-16BE", {}, cdUTF_16BE},
    {"UTF-16BE with mark", "UTF-16BE", {0xFE, 0xFF}, cdUTF_16BE_BOM},
    {"UTF-7", "UTF-7", {}, cdUTF_7},
};

TEST(CharCodeGet, FixturesInEveryCode) {
  const std::u16string kanaHeavy = u"きょうは いい てんきですね。あしたも はれるでしょう。\r\n";
  const std::u16string kanjiHeavy = u"東京都千代田区霞が関一丁目、国会議事堂前駅徒歩五分。\r\n";
  const std::u16string mixed = u"ファイルを開く(O)... Ctrl+O で「設定」を読み込みます。\n";
  for (const auto& text : {kanaHeavy, kanjiHeavy, mixed}) {
    for (const Code& c : kCodes) {
      SCOPED_TRACE(std::string(c.name) + " of text " + std::to_string(text.size()));
      Bytes b = c.mark;
      const Bytes body = Encode(c.converter, text);
      b.insert(b.end(), body.begin(), body.end());
      EXPECT_EQ(Get(b), c.expected);
    }
  }
}

// The cases where the bytes alone cannot tell; each row states the outcome.
TEST(CharCodeGet, AmbiguousFixtures) {
  struct Row {
    const char* name;
    const char* converter;
    std::u16string text;
    TCharCode expected;
  };
  const Row rows[] = {
      // ASCII is the same in every 8-bit code; the scan names it Shift_JIS.
      {"ASCII in EUC-JP", "EUC-JP", u"Hello, world.\r\n", cdSJis},
      {"ASCII in UTF-8", "UTF-8", u"Hello, world.\r\n", cdSJis},
      {"ASCII in JIS: no escape without a kanji", "ISO_2022,locale=ja,version=0", u"Hello.\r\n", cdSJis},
      // UTF-16 without mark of ASCII is told by its zero high bytes.
      {"ASCII in UTF-16LE", "UTF-16LE", u"Hello, world.\r\n", cdUTF_16LE},
      // Half-width katakana in Shift_JIS are single bytes A1-DF.
      {"half-width katakana in Shift_JIS", "windows-31j", u"ｺﾝﾋﾟｭｰﾀ ﾃｽﾄ\r\n", cdSJis},
      // EUC-JP writes them as 8E xx, which Shift_JIS also accepts (as kanji);
      // they are rare enough that the kanji reading wins.
      {"half-width katakana in EUC-JP", "EUC-JP", u"ｺﾝﾋﾟｭｰﾀ ﾃｽﾄ\r\n", cdSJis},
      // One character: あ in EUC-JP is two half-width katakana in Shift_JIS;
      // hiragana is the likelier reading.
      {"one hiragana in EUC-JP", "EUC-JP", u"あ", cdEUC},
      {"one hiragana in Shift_JIS", "windows-31j", u"あ", cdSJis},
      {"one hiragana in UTF-8", "UTF-8", u"あ", cdUTF_8},
      // あ in UTF-16LE is 42 30, the ASCII text "B0".
      {"one hiragana in UTF-16LE", "UTF-16LE", u"あ", cdSJis},
      {"one hiragana in UTF-7", "UTF-7", u"あ", cdUTF_7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Get(Encode(r.converter, r.text)), r.expected);
  }
}

// Words of two to five characters in UTF-16 without mark: a kana among
// units that all read as Japanese tells them from ASCII, whose words read
// as kanji only ("test" is U+7465 U+7473).
TEST(CharCodeGet, ShortUtf16Words) {
  for (const std::u16string w :
       {u"あなた", u"あと", u"かの時", u"が何", u"が再接続", u"この変", u"テスト", u"ファイル名", u"が与え"}) {
    SCOPED_TRACE(Utf16ToUtf8(w));
    EXPECT_EQ(Get(Le(w)), cdUTF_16LE);
    EXPECT_EQ(Get(Be(w)), cdUTF_16BE);
  }
  for (const char* ascii : {"test", "word", "B0D", "A0 B0", "1020", "hello\n", "GPL-3", "(c) 2007"}) {
    SCOPED_TRACE(ascii);
    EXPECT_EQ(Get(S(ascii)), cdSJis);
  }
  // Letters each followed by "0" are kana in UTF-16LE ("A0B0" is ぁぃ):
  // four such bytes and nothing else read as Japanese.
  EXPECT_EQ(Get(S("A0B0")), cdUTF_16LE);
}

// ---- the readers' decision: past an ASCII start, other codes ----

TCharCode Input(const Bytes& b) { return DetectInputCode(b.data(), b.size(), true).code; }

// A header of ASCII lines of `n` bytes, as licence blocks and program code
// start files.
Bytes AsciiHeader(size_t n) {
  Bytes b;
  const std::string line = "# Copyright and licence text, all of it ASCII.\n";
  while (b.size() < n) b.insert(b.end(), line.begin(), line.end());
  b.resize(n);
  b.back() = '\n';
  return b;
}

TEST(DetectInputCode, LooksPastAnAsciiStart) {
  const std::u16string ja = u"日本語のテキストです。かなも漢字も含みます。\n";
  struct Row {
    const char* name;
    const char* converter;
    TCharCode expected;
  };
  const Row rows[] = {
      {"UTF-8", "UTF-8", cdUTF_8},
      {"EUC-JP", "EUC-JP", cdEUC},
      {"Shift_JIS", "windows-31j", cdSJis},
      {"JIS", "ISO_2022,locale=ja,version=0", cdJIS},
  };
  for (size_t prefix : {size_t(1024), size_t(64) << 10, size_t(1) << 20}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + " after " + std::to_string(prefix) + " ASCII bytes");
      Bytes b = AsciiHeader(prefix);
      const Bytes body = Encode(r.converter, ja);
      b.insert(b.end(), body.begin(), body.end());
      EXPECT_EQ(Input(b), r.expected);
      // Read through the file readers' decoding, the whole text comes back.
      int64_t n = int64_t(b.size());
      TCharCode code = cdAuto;
      const String text = ReadTextBuffer(b.data(), n, code);
      EXPECT_EQ(code, r.expected);
      EXPECT_EQ(text.substr(prefix), ja);
    }
    // UTF-16 without mark has zero bytes: told in the first kilobyte
    // already, whatever follows.
    SCOPED_TRACE("UTF-16LE after " + std::to_string(prefix));
    Bytes b = Le(ja);
    const Bytes header = AsciiHeader(prefix);
    b.insert(b.end(), header.begin(), header.end());
    EXPECT_EQ(Input(b), cdUTF_16LE);
  }
}

TEST(DetectInputCode, AsciiStartEdges) {
  // Pure ASCII stays Shift_JIS, as before.
  EXPECT_EQ(Input(AsciiHeader(5000)), cdSJis);
  // Past the look-ahead bound the start decides.
  Bytes far = AsciiHeader(kDetectLookAhead + 10);
  const Bytes u8 = Encode("UTF-8", u"日本語のテキスト");
  far.insert(far.end(), u8.begin(), u8.end());
  EXPECT_EQ(Input(far), cdSJis);
  // Binary after an ASCII start keeps the start's answer.
  Bytes payload = AsciiHeader(2048);
  for (int i = 0; i < 512; ++i) payload.push_back(uint8_t(i * 37));
  EXPECT_EQ(Input(payload), cdSJis);
  // Control bytes at the start are binary before anything is looked at.
  Bytes control = AsciiHeader(2048);
  control[5] = 0x01;
  const TInputCode c = DetectInputCode(control.data(), control.size(), true);
  EXPECT_EQ(c.code, cdSJis);
  EXPECT_TRUE(c.controlBytes);
  // A stream: undecided until the first non-ASCII bytes are all there.
  Bytes stream = AsciiHeader(4096);
  EXPECT_EQ(DetectInputCode(stream.data(), stream.size(), false).code, cdNull);
  stream.insert(stream.end(), u8.begin(), u8.end());
  EXPECT_EQ(DetectInputCode(stream.data(), stream.size(), false).code, cdNull);
  stream.resize(4096 + kDetectBytes, 'x');
  EXPECT_EQ(DetectInputCode(stream.data(), stream.size(), false).code, cdUTF_8);
}

// Texts of other languages (tests/data/legacy) in the legacy codes of
// each, encoded through ICU at test time: detected, and decoded back to
// the very text. The rows that miss say so, with the reason.
TEST(DetectInputCode, LegacyCodesCorpus) {
  const char* data = std::getenv("QW_TEST_DATA");
  if (!data) GTEST_SKIP() << "QW_TEST_DATA is not set (run through ctest)";
  struct Row {
    const char* lang;
    const char* code;
    bool detected;  // false: a known miss, stated here
  };
  const Row rows[] = {
      {"fr", "windows-1252", true}, {"fr", "ISO-8859-1", true},     {"fr", "ISO-8859-15", true},
      {"de", "windows-1252", true}, {"de", "ISO-8859-1", true},     {"es", "windows-1252", true},
      {"pt", "ISO-8859-1", true},   {"pl", "windows-1250", true},   {"pl", "ISO-8859-2", true},
      {"cs", "windows-1250", true}, {"cs", "ISO-8859-2", true},     {"hu", "ISO-8859-2", true},
      {"ru", "windows-1251", true}, {"ru", "KOI8-R", true},         {"ru", "ISO-8859-5", true},
      {"ru", "IBM866", true},       {"ru", "x-mac-cyrillic", true}, {"uk", "windows-1251", true},
      {"uk", "KOI8-U", true},       {"bg", "windows-1251", true},   {"el", "ISO-8859-7", true},
      {"el", "windows-1253", true}, {"tr", "ISO-8859-9", true},     {"tr", "windows-1254", true},
      {"he", "windows-1255", true}, {"he", "ISO-8859-8", true},     {"ar", "windows-1256", true},
      {"ar", "ISO-8859-6", true},   {"lt", "windows-1257", true},   {"lt", "ISO-8859-13", true},
      {"lv", "ISO-8859-13", true},  {"th", "TIS-620", true},        {"th", "windows-874", true},
      {"zh_CN", "GB18030", true},   {"zh_CN", "GB2312", true},      {"zh_TW", "Big5", true},
      {"ko", "EUC-KR", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.lang) + " in " + r.code);
    std::ifstream f(std::string(data) + "/legacy/" + r.lang + ".txt", std::ios::binary);
    ASSERT_TRUE(f) << r.lang;
    std::stringstream ss;
    ss << f.rdbuf();
    const std::u16string text = Utf8ToUtf16(ss.str());
    const Bytes b = Encode(r.code, text);
    ASSERT_FALSE(b.empty());
    int64_t n = int64_t(b.size());
    TCharCode code = cdAuto;
    const String read = ReadTextBuffer(b.data(), n, code);
    EXPECT_EQ(read == text, r.detected) << "read as " << CharCodeToken(code);
  }
}

TEST(DetectInputCode, JapaneseAndBinaryStayAsTheyWere) {
  // Binary data is never read as a legacy code.
  // Random bytes without zeros (so no UTF-16 reading) are binary.
  Bytes noise;
  uint32_t x = 1;
  for (int i = 0; i < 1024; ++i) noise.push_back(uint8_t(1 + ((x = x * 1103515245 + 12345) >> 24) % 255));
  EXPECT_EQ(int(Input(noise)), int(cdBIN)) << CharCodeToken(Input(noise));
  // Half-width katakana alone are Shift_JIS, as CharCodeGet says.
  const Bytes kana = Encode("windows-31j", u"ｺﾝﾋﾟｭｰﾀ ﾃｽﾄ\r\n");
  EXPECT_EQ(int(Input(kana)), int(CharCodeGet(kana.data(), int32_t(kana.size())))) << CharCodeToken(Input(kana));
}

}  // namespace
}  // namespace qw
