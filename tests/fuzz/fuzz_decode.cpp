// SPDX-License-Identifier: MIT
// Every decoder of the code-page services on arbitrary bytes: lenient
// decoding never fails, strict decoding fails exactly where the lenient
// one had to substitute, the decoded text encodes back to itself, and a
// long ASCII run before the bytes (across the output chunks) changes
// nothing after it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "qw/platform/codepage.h"

namespace qw {
namespace {

constexpr uint32_t kCodePages[] = {CP_SHIFT_JIS, CP_EUC_JP, CP_ISO2022_JP, CP_UTF7, CP_UTF8};

char16_t ReplacementOf(uint32_t cp) { return cp == CP_UTF7 || cp == CP_UTF8 ? u'\uFFFD' : u'\u30FB'; }

bool HasHalfwidthKana(std::u16string_view s) {
  for (char16_t c : s)
    if (c >= 0xFF61 && c <= 0xFF9F) return true;
  return false;
}

void CheckRoundTrip(uint32_t cp, std::string_view src, const String& text, bool strictOk) {
  bool ok = false, used = false;
  switch (cp) {
    case CP_SHIFT_JIS:
    case CP_EUC_JP: {
      // Every character the 932 decoder gives has an exact form. EUC-JP
      // has a few one-way readings (8E E0..E2 and 8F A2 C3 give U+00A2,
      // U+00A3, U+00AC, U+00A6), written back by best fit as their
      // full-width forms; everything else comes back exactly.
      AnsiString back = WideToMultiByte(cp, WC_NO_BEST_FIT_CHARS, text, nullptr, &used, &ok);
      QW_FUZZ_REQUIRE(ok);
      if (cp == CP_SHIFT_JIS) QW_FUZZ_REQUIRE(!used);
      if (!used) QW_FUZZ_REQUIRE(MultiByteToWide(cp, MB_ERR_INVALID_CHARS, back) == text);
      WideToMultiByte(cp, 0, text, nullptr, &used, &ok);
      QW_FUZZ_REQUIRE(ok && !used);
      break;
    }
    case CP_ISO2022_JP: {
      // The encoder writes JIS X 0208 only: half-width katakana come back
      // full-width, JIS X 0212 characters as the default.
      AnsiString back = WideToMultiByte(cp, 0, text, nullptr, &used, &ok);
      QW_FUZZ_REQUIRE(ok);
      if (!used && !HasHalfwidthKana(text)) QW_FUZZ_REQUIRE(MultiByteToWide(cp, 0, back) == text);
      break;
    }
    case CP_UTF7: {
      AnsiString back = WideToMultiByte(cp, 0, text, nullptr, nullptr, &ok);
      QW_FUZZ_REQUIRE(ok);
      QW_FUZZ_REQUIRE(MultiByteToWide(cp, MB_ERR_INVALID_CHARS, back) == text);
      break;
    }
    case CP_UTF8: {
      AnsiString back = WideToMultiByte(cp, WC_ERR_INVALID_CHARS, text, nullptr, nullptr, &ok);
      QW_FUZZ_REQUIRE(ok);  // a decoder never gives a lone surrogate
      if (strictOk) QW_FUZZ_REQUIRE(back == src);
      break;
    }
  }
}

}  // namespace
}  // namespace qw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qw;
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::string src(reinterpret_cast<const char*>(data + 1), size - 1);
  for (uint32_t cp : kCodePages) {
    bool ok = false;
    const String lenient = MultiByteToWide(cp, 0, src, &ok);
    QW_FUZZ_REQUIRE(ok);
    QW_FUZZ_REQUIRE(lenient.size() <= src.size());  // never more units than bytes

    bool strictOk = false;
    const String strict = MultiByteToWide(cp, MB_ERR_INVALID_CHARS, src, &strictOk);
    if (strictOk) {
      QW_FUZZ_REQUIRE(strict == lenient);
    } else {
      QW_FUZZ_REQUIRE(strict.empty());
      // Rejected input is input the lenient decoder substituted for.
      QW_FUZZ_REQUIRE(lenient.find(ReplacementOf(cp)) != String::npos);
    }
    if (lenient.find(ReplacementOf(cp)) == String::npos) QW_FUZZ_REQUIRE(strictOk);

    CheckRoundTrip(cp, src, lenient, strictOk);

    if ((mode & 3) == 3) {
      // ASCII ends any character and leaves every decoder in its initial
      // state, so the bytes after it decode as they do alone.
      const size_t pad = fuzz::PadLength(mode >> 2);
      const String padded = MultiByteToWide(cp, 0, std::string(pad, 'a') + src, &ok);
      QW_FUZZ_REQUIRE(ok);
      QW_FUZZ_REQUIRE(fuzz::IsPaddedCopy<char16_t>(padded, pad, u'a', lenient));
    }
  }
  return 0;
}
