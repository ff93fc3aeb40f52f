// Code page 932 as lookup tables, built once from ICU's Windows-31J mapping.
// Measuring display widths runs for every row drawn and every caret move,
// so it must be a table lookup rather than a converter call per character.
#include <unicode/ucnv.h>

#include <array>
#include <memory>
#include <mutex>

#include "qw/platform/nls.h"

namespace qw {
namespace {

struct Cp932Tables {
  std::array<uint16_t, 0x10000> encode{};  // 0 = no exact mapping
};

std::unique_ptr<Cp932Tables> BuildTables() {
  auto t = std::make_unique<Cp932Tables>();
  UErrorCode err = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("windows-31j", &err);
  if (U_FAILURE(err)) {
    err = U_ZERO_ERROR;
    cnv = ucnv_open("ibm-943_P15A-2003", &err);
  }
  if (U_FAILURE(err) || !cnv) {
    // Without ICU data only ASCII is known.
    for (uint32_t c = 1; c < 0x80; ++c) t->encode[c] = uint16_t(c);
    return t;
  }
  // Stop at every unmappable unit instead of writing a substitute, and
  // leave fallback (best-fit) mappings off.
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  ucnv_setFallback(cnv, false);
  for (uint32_t c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    UChar src = UChar(c);
    char out[8];
    err = U_ZERO_ERROR;
    ucnv_resetFromUnicode(cnv);
    int32_t n = ucnv_fromUChars(cnv, out, sizeof out, &src, 1, &err);
    if (U_FAILURE(err) || n <= 0 || n > 2) continue;
    t->encode[c] = n == 1 ? uint8_t(out[0]) : uint16_t((uint8_t(out[0]) << 8) | uint8_t(out[1]));
  }
  ucnv_close(cnv);
  return t;
}

const Cp932Tables& Tables() {
  static std::once_flag once;
  static std::unique_ptr<Cp932Tables> tables;
  std::call_once(once, [] { tables = BuildTables(); });
  return *tables;
}

}  // namespace

namespace cp932 {
uint16_t Encode(char16_t c) { return Tables().encode[c]; }
uint8_t Width(char16_t c) { return Tables().encode[c] > 0xFF ? 2 : 1; }
}  // namespace cp932

int32_t AnsiByteLength(const char16_t* s, size_t n) {
  const auto& enc = Tables().encode;
  int32_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    char16_t c = s[i];
    if (c == 0) break;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ++i;
    w += enc[c] > 0xFF ? 2 : 1;
  }
  return w;
}

AnsiString WideToAnsiNoBestFit(const char16_t* s, size_t n) {
  const auto& enc = Tables().encode;
  AnsiString out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    char16_t c = s[i];
    if (c == 0) break;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ++i;
    uint16_t b = enc[c];
    if (b == 0) {
      out.push_back(kAnsiDefaultChar);
    } else if (b > 0xFF) {
      out.push_back(char(b >> 8));
      out.push_back(char(b & 0xFF));
    } else {
      out.push_back(char(b));
    }
  }
  return out;
}

}  // namespace qw
