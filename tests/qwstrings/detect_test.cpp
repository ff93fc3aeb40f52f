#include "qw/qwstrings/detect.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <string>
#include <vector>

#include "qw/platform/codepage_detect.h"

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
      {"7F alone", S("a\x7F" "b"), cdBIN},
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
      {"odd byte count: the last byte is no unit", [] {
         Bytes b = Le(u"かa");
         b.push_back(0x42);
         return b;
       }(), cdUTF_16LE},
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

}  // namespace
}  // namespace qw
