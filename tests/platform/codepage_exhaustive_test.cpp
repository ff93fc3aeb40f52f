// SPDX-License-Identifier: MIT
// The table-driven and hand-written codecs against ICU, whose converters
// they stand in for: every byte, pair and (EUC-JP) 0x8F triple decoded,
// every BMP unit encoded, and seeded random UTF-8 both ways.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "qw/platform/codepage.h"

#include "hex.h"

namespace qw {
namespace {

using test::Hex;
using test::HexU;

struct CloseConverter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// An ICU converter that, like MultiByteToWide, writes one U+30FB for every
// invalid or unassigned sequence and counts them.
class IcuCodec {
 public:
  explicit IcuCodec(const char* name) {
    UErrorCode err = U_ZERO_ERROR;
    cnv_.reset(ucnv_open(name, &err));
    EXPECT_TRUE(U_SUCCESS(err)) << name;
    ucnv_setToUCallBack(cnv_.get(), ToU, &errors_, nullptr, nullptr, &err);
    // Not ICU's STOP callback: that one passes over unmappable default
    // ignorables (U+00AD...) silently, where we write the default character.
    ucnv_setFromUCallBack(cnv_.get(), FromU, nullptr, nullptr, nullptr, &err);
    roundTrip_ = uset_openEmpty();
    ucnv_getUnicodeSet(cnv_.get(), roundTrip_, UCNV_ROUNDTRIP_SET, &err);
  }
  ~IcuCodec() { uset_close(roundTrip_); }

  // The decoded text; `*invalid` tells whether anything was substituted.
  String Decode(std::string_view bytes, bool* invalid) {
    errors_ = 0;
    ucnv_resetToUnicode(cnv_.get());
    char16_t out[16];
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(cnv_.get(), out, 16, bytes.data(), int32_t(bytes.size()), &err);
    *invalid = errors_ > 0;
    return U_SUCCESS(err) ? String(out, size_t(n)) : u"<error>";
  }

  // The bytes of one unit, or nullopt-like "" with `*mapped` false.
  // Without fallbacks only what reads back as the same unit is mapped:
  // ICU uses private-use fallbacks even then (U+F86F to 87 82, which
  // reads as U+2116); those are not taken with fallbacks either.
  std::string Encode(char16_t c, bool fallback, bool* mapped) {
    const bool privateUse = c >= 0xE000 && c <= 0xF8FF;  // no look-alike: no best fit either
    if ((!fallback || privateUse) && !uset_contains(roundTrip_, c)) {
      *mapped = false;
      return {};
    }
    ucnv_resetFromUnicode(cnv_.get());
    ucnv_setFallback(cnv_.get(), fallback);
    char out[8];
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(cnv_.get(), out, 8, &c, 1, &err);
    *mapped = U_SUCCESS(err);
    return *mapped ? std::string(out, size_t(n)) : std::string();
  }

 private:
  static void ToU(const void* ctx, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                  UErrorCode* err) {
    if (reason > UCNV_IRREGULAR) return;
    ++*static_cast<int*>(const_cast<void*>(ctx));
    *err = U_ZERO_ERROR;
    const UChar sub = 0x30FB;
    ucnv_cbToUWriteUChars(args, &sub, 1, 0, err);
  }

  static void FromU(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t, UChar32, UConverterCallbackReason,
                    UErrorCode*) {}  // the error stands

  std::unique_ptr<UConverter, CloseConverter> cnv_;
  USet* roundTrip_ = nullptr;
  int errors_ = 0;
};

// Compares our decoding of `bytes` with ICU's, in both modes: lenient must
// equal ICU's substituted text, strict must fail exactly when ICU
// substituted something. Returns false (after a failure) to stop a loop.
bool SameDecode(uint32_t cp, IcuCodec& icu, std::string_view bytes) {
  bool invalid = false;
  const String want = icu.Decode(bytes, &invalid);
  const String got = MultiByteToWide(cp, 0, bytes);
  bool ok = false;
  MultiByteToWide(cp, MB_ERR_INVALID_CHARS, bytes, &ok);
  if (got == want && ok == !invalid) return true;
  ADD_FAILURE() << "bytes " << Hex(bytes) << ": ours " << HexU(got) << (ok ? "" : "(strict fails) ") << "ICU "
                << HexU(want) << (invalid ? "(invalid)" : "");
  return false;
}

// Compares our encoding of every BMP unit but the surrogates with ICU's,
// exact and with best fit; `except` names the units our code page maps
// where ICU does not.
void SameEncodeForEveryUnit(uint32_t cp, IcuCodec& icu, bool (*except)(char16_t)) {
  for (bool fallback : {false, true}) {
    SCOPED_TRACE(fallback ? "best fit" : "exact");
    const uint32_t flags = fallback ? 0 : WC_NO_BEST_FIT_CHARS;
    for (uint32_t c = 0; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      if (except && except(char16_t(c))) continue;
      const char16_t unit = char16_t(c);
      bool mapped = false;
      const std::string want = icu.Encode(unit, fallback, &mapped);
      bool used = false;
      const std::string got = WideToMultiByte(cp, flags, std::u16string_view(&unit, 1), "\x01", &used);
      if (mapped ? (got != want || used) : (got != "\x01" || !used)) {
        ADD_FAILURE() << "U+" << HexU(std::u16string_view(&unit, 1)) << ": ours " << Hex(got)
                      << (used ? "(default) " : "") << "ICU " << (mapped ? Hex(want) : "unmapped");
        return;
      }
    }
  }
}

// ---- 932 ----

// Bytes that ICU's windows-31j leaves undecoded but Windows decodes to
// U+0080 and private-use characters; we keep them (so they survive a load
// and save), which also makes them end a lead byte's sequence.
bool IsWindowsSingle(uint8_t b) { return b == 0x80 || b == 0xA0 || b >= 0xFD; }
// ICU's windows-31j rotates the controls 0x1A, 0x1C and 0x7F the IBM way;
// Windows (and we) keep all of ASCII as it is.
bool IsRotatedControl(uint32_t b) { return b == 0x1A || b == 0x1C || b == 0x7F; }
bool IsCp932TrailForTest(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
bool IsWindowsSingleUnit(char16_t c) { return c == 0x80 || (c >= 0xF8F0 && c <= 0xF8F3); }

TEST(CodePageExhaustive, Cp932DecodesEveryByteAndPairAsIcu) {
  IcuCodec icu("windows-31j");
  for (uint32_t b = 0; b < 0x100; ++b) {
    const char one = char(b);
    if (IsWindowsSingle(uint8_t(b))) {
      EXPECT_EQ(MultiByteToWide(932, MB_ERR_INVALID_CHARS, std::string_view(&one, 1)).size(), 1u) << b;
      continue;
    }
    if (IsRotatedControl(b)) {
      EXPECT_EQ(MultiByteToWide(932, 0, std::string_view(&one, 1)), String(1, char16_t(b)));
      continue;
    }
    if (!SameDecode(932, icu, std::string_view(&one, 1))) return;
  }
  for (uint32_t lead = 0; lead < 0x100; ++lead) {
    for (uint32_t b = 0; b < 0x100; ++b) {
      const char pair[2] = {char(lead), char(b)};
      const std::string_view bytes(pair, 2);
      const bool isPair = IsDBCSLeadByte(uint8_t(lead)) && IsCp932TrailForTest(uint8_t(b));
      const bool special = IsWindowsSingle(uint8_t(lead)) || IsRotatedControl(lead) || IsWindowsSingle(uint8_t(b)) ||
                           IsRotatedControl(b);
      if (!isPair && special) {
        // Each byte on its own, as the single-byte cases above checked.
        ASSERT_EQ(MultiByteToWide(932, 0, bytes),
                  MultiByteToWide(932, 0, bytes.substr(0, 1)) + MultiByteToWide(932, 0, bytes.substr(1)))
            << Hex(bytes);
      } else if (!SameDecode(932, icu, bytes)) {
        return;
      }
    }
  }
}

TEST(CodePageExhaustive, Cp932EncodesEveryUnitAsIcu) {
  IcuCodec icu("windows-31j");
  SameEncodeForEveryUnit(932, icu, [](char16_t c) { return IsWindowsSingleUnit(c) || IsRotatedControl(c); });
  for (char16_t c : {u'\u0080', u'\uF8F0', u'\uF8F1', u'\uF8F2', u'\uF8F3', u'\x1A', u'\x1C', u'\x7F'}) {
    const std::u16string_view unit(&c, 1);
    EXPECT_EQ(MultiByteToWide(932, 0, WideToMultiByte(932, WC_NO_BEST_FIT_CHARS, unit)), unit);
  }
}

// Every BMP unit that a code page encodes exactly (no default character
// used) reads back as itself, alone and between letters.
TEST(CodePageExhaustive, ExactEncodingsReadBack) {
  for (uint32_t cp : {932u, 20932u}) {
    SCOPED_TRACE("code page " + std::to_string(cp));
    for (uint32_t c = 1; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const char16_t text[3] = {u'a', char16_t(c), u'b'};
      for (std::u16string_view units : {std::u16string_view(text + 1, 1), std::u16string_view(text, 3)}) {
        bool used = false;
        const std::string bytes = WideToMultiByte(cp, WC_NO_BEST_FIT_CHARS, units, "\x01", &used);
        if (used) continue;
        const String back = MultiByteToWide(cp, 0, bytes);
        if (back != units) {
          ADD_FAILURE() << "U+" << HexU(units) << " -> " << Hex(bytes) << " -> " << HexU(back);
          return;
        }
      }
    }
  }
}

// ---- 20932 ----

TEST(CodePageExhaustive, EucJpDecodesEveryByteAndPairAndTripleAsIcu) {
  IcuCodec icu("euc-jp-2007");
  for (uint32_t b = 0; b < 0x100; ++b) {
    const char one = char(b);
    if (!SameDecode(20932, icu, std::string_view(&one, 1))) return;
  }
  for (uint32_t lead = 0; lead < 0x100; ++lead) {
    for (uint32_t b = 0; b < 0x100; ++b) {
      const char pair[2] = {char(lead), char(b)};
      if (!SameDecode(20932, icu, std::string_view(pair, 2))) return;
    }
  }
  for (uint32_t b2 = 0; b2 < 0x100; ++b2) {
    for (uint32_t b3 = 0; b3 < 0x100; ++b3) {
      const char triple[3] = {'\x8F', char(b2), char(b3)};
      if (!SameDecode(20932, icu, std::string_view(triple, 3))) return;
    }
  }
}

// Invalid sequences end where ICU restarts; random strings of the bytes
// that matter to the structure check that the restarts chain up.
TEST(CodePageExhaustive, EucJpDecodesRandomBytesAsIcu) {
  IcuCodec icu("euc-jp-2007");
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const uint8_t kBytes[] = {0x00, 0x41, 0x7F, 0x80, 0x8D, 0x8E, 0x8F, 0x90, 0xA0, 0xA1,
                            0xA4, 0xA9, 0xB0, 0xDF, 0xE0, 0xF4, 0xF5, 0xFE, 0xFF};
  for (int round = 0; round < 20000; ++round) {
    std::string s(1 + rng() % 10, '\0');
    for (char& c : s) c = char(rng() % 4 ? kBytes[rng() % std::size(kBytes)] : uint8_t(rng()));
    if (!SameDecode(20932, icu, s)) return;
  }
}

TEST(CodePageExhaustive, EucJpEncodesEveryUnitAsIcu) {
  IcuCodec icu("euc-jp-2007");
  SameEncodeForEveryUnit(20932, icu, nullptr);
}

// ---- UTF-8 ----

String IcuFromUtf8(std::string_view s, bool* invalid) {
  String out(s.size() + 1, u'\0');
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = 0, subs = 0;
  u_strFromUTF8WithSub(out.data(), int32_t(out.size()), &n, s.data(), int32_t(s.size()), 0xFFFD, &subs, &err);
  *invalid = subs > 0;
  out.resize(U_SUCCESS(err) ? size_t(n) : 0);
  return out;
}

std::string IcuToUtf8(std::u16string_view s, bool* invalid) {
  std::string out(s.size() * 3 + 1, '\0');
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = 0, subs = 0;
  u_strToUTF8WithSub(out.data(), int32_t(out.size()), &n, s.data(), int32_t(s.size()), 0xFFFD, &subs, &err);
  *invalid = subs > 0;
  out.resize(U_SUCCESS(err) ? size_t(n) : 0);
  return out;
}

bool SameUtf8Decode(std::string_view s) {
  bool invalid = false;
  const String want = IcuFromUtf8(s, &invalid);
  const String got = MultiByteToWide(65001, 0, s);
  bool ok = false;
  const String strict = MultiByteToWide(65001, MB_ERR_INVALID_CHARS, s, &ok);
  if (got == want && ok == !invalid && (!ok || strict == want)) return true;
  ADD_FAILURE() << "bytes " << Hex(s) << ": ours " << HexU(got) << (ok ? "" : "(strict fails) ") << "ICU " << HexU(want)
                << (invalid ? "(invalid)" : "");
  return false;
}

bool SameUtf8Encode(std::u16string_view s) {
  bool invalid = false;
  const std::string want = IcuToUtf8(s, &invalid);
  const std::string got = WideToMultiByte(65001, 0, s);
  bool ok = false;
  const std::string strict = WideToMultiByte(65001, WC_ERR_INVALID_CHARS, s, nullptr, nullptr, &ok);
  if (got == want && ok == !invalid && (!ok || strict == want)) return true;
  ADD_FAILURE() << "units " << HexU(s) << ": ours " << Hex(got) << (ok ? "" : "(strict fails) ") << "ICU " << Hex(want)
                << (invalid ? "(invalid)" : "");
  return false;
}

TEST(CodePageExhaustive, Utf8SequencesAsIcu) {
  // Each boundary of the well-formed ranges, one step inside and outside,
  // alone, truncated and between ASCII letters.
  const char* const kSequences[] = {"\x7F",
                                    "\x80",
                                    "\xBF",
                                    "\xC0\x80",
                                    "\xC1\xBF",
                                    "\xC2\x80",
                                    "\xDF\xBF",
                                    "\xC2\x7F",
                                    "\xC2\xC0",
                                    "\xE0\x9F\x80",
                                    "\xE0\xA0\x80",
                                    "\xE0\xBF\xBF",
                                    "\xE1\x80\x80",
                                    "\xEC\xBF\xBF",
                                    "\xED\x80\x80",
                                    "\xED\x9F\xBF",
                                    "\xED\xA0\x80",
                                    "\xED\xBF\xBF",
                                    "\xEE\x80\x80",
                                    "\xEF\xBF\xBF",
                                    "\xEF\xBF\xBE",
                                    "\xE3\x81\x7F",
                                    "\xE3\x81\xC0",
                                    "\xF0\x8F\xBF\xBF",
                                    "\xF0\x90\x80\x80",
                                    "\xF1\x80\x80\x80",
                                    "\xF3\xBF\xBF\xBF",
                                    "\xF4\x8F\xBF\xBF",
                                    "\xF4\x90\x80\x80",
                                    "\xF5\x80\x80\x80",
                                    "\xF8\x88\x80\x80\x80",
                                    "\xFC\x84\x80\x80\x80\x80",
                                    "\xFE",
                                    "\xFF",
                                    "\xF0\x9F\x98",
                                    "\xF0\x9F",
                                    "\xF0",
                                    "\xE3\x81",
                                    "\xE3"};
  for (const char* seq : kSequences) {
    const std::string s(seq);
    for (const std::string& t : {s, "a" + s + "b", s + s, "0123456789abcdef" + s + "0123456789abcdef"}) {
      if (!SameUtf8Decode(t)) return;
    }
  }
  for (uint32_t a = 0; a < 0x100; ++a) {
    for (uint32_t b = 0; b < 0x100; ++b) {
      const char pair[2] = {char(a), char(b)};
      if (!SameUtf8Decode(std::string_view(pair, 2))) return;
    }
  }
  // Every BMP unit alone (lone surrogates included) and with ASCII around.
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const char16_t u[3] = {u'a', char16_t(c), u'b'};
    if (!SameUtf8Encode(std::u16string_view(u + 1, 1)) || !SameUtf8Encode(std::u16string_view(u, 3))) return;
  }
}

// Random strings mixing well-formed characters of every length, ASCII
// runs long enough for the word-at-a-time paths, and damage.
TEST(CodePageExhaustive, Utf8RandomAsIcu) {
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  auto randomChar = [&]() -> char32_t {
    switch (rng() % 6) {
      case 0: return char32_t(0x20 + rng() % 0x5F);
      case 1: return char32_t(0x80 + rng() % 0x780);
      case 2: return char32_t(0x3040 + rng() % 0x6000);
      case 3: return char32_t(0x800 + rng() % 0xF800);  // surrogates too (lone units)
      case 4: return char32_t(0x10000 + rng() % 0x100000);
      default: return char32_t(rng() % 0x80);
    }
  };
  for (int round = 0; round < 5000; ++round) {
    std::u16string text;
    for (int k = int(rng() % 40); k > 0; --k) {
      char32_t c = randomChar();
      if (rng() % 8 == 0) {
        text.append(size_t(8 + rng() % 24), char16_t('a' + rng() % 26));
      } else if (c >= 0x10000) {
        text += char16_t(0xD7C0 + (c >> 10));
        text += char16_t(0xDC00 | (c & 0x3FF));
      } else {
        text += char16_t(c);
      }
    }
    if (!SameUtf8Encode(text)) return;
    bool invalid = false;
    std::string bytes = IcuToUtf8(text, &invalid);
    // Damage a few bytes: flip, drop, or insert a random byte.
    for (int k = int(rng() % 4); k > 0 && !bytes.empty(); --k) {
      size_t at = rng() % bytes.size();
      switch (rng() % 3) {
        case 0: bytes[at] = char(rng()); break;
        case 1: bytes.erase(at, 1); break;
        default: bytes.insert(at, 1, char(rng())); break;
      }
    }
    if (!SameUtf8Decode(bytes)) return;
  }
}

// Texts far longer than the converters' output chunks, with ASCII runs of
// every length, so that runs and sequences fall across chunk ends.
TEST(CodePageExhaustive, LongTextsAsIcu) {
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  auto makeText = [&](std::u16string_view japanese) {
    String text;
    while (text.size() < 200000) {
      text.append(size_t(rng() % 40), char16_t('a' + rng() % 26));
      for (int k = int(rng() % 20); k > 0; --k) text += japanese[rng() % japanese.size()];
      text += u"\r\n";
    }
    return text;
  };
  const String common = makeText(u"あいうアイウ漢字表示、。ｱｲｳ①ⅰ");
  struct Code {
    uint32_t cp;
    const char* icu;
    const String text;
  } codes[] = {{932, "windows-31j", common}, {20932, "euc-jp-2007", makeText(u"あ漢ｱ丂①")}};  // 丂: JIS X 0212
  for (const Code& c : codes) {
    SCOPED_TRACE(c.icu);
    const String& text = c.text;
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<UConverter, CloseConverter> cnv(ucnv_open(c.icu, &err));
    std::string want(text.size() * 3, '\0');
    want.resize(
        size_t(ucnv_fromUChars(cnv.get(), want.data(), int32_t(want.size()), text.data(), int32_t(text.size()), &err)));
    ASSERT_TRUE(U_SUCCESS(err));
    const std::string got = WideToMultiByte(c.cp, WC_NO_BEST_FIT_CHARS, text);
    ASSERT_EQ(got.size(), want.size());
    ASSERT_TRUE(got == want);
    EXPECT_TRUE(WideToMultiByte(c.cp, WC_COMPOSITECHECK, text) == want);
    EXPECT_TRUE(MultiByteToWide(c.cp, 0, want) == text);
  }
  bool invalid = false;
  const std::string utf8 = IcuToUtf8(common, &invalid);
  EXPECT_TRUE(WideToMultiByte(65001, 0, common) == utf8);
  EXPECT_TRUE(MultiByteToWide(65001, 0, utf8) == common);
  // The converter-backed codes across their chunks too.
  const String jis = makeText(u"あ漢表、①");
  for (uint32_t cp : {50220u, 65000u}) {
    SCOPED_TRACE(cp);
    EXPECT_TRUE(MultiByteToWide(cp, 0, WideToMultiByte(cp, 0, jis)) == jis);
  }
}

}  // namespace
}  // namespace qw
