// UTF-8 (code page 65001) through ICU's UTF-8 string functions, which
// measured faster than both ICU's converter and a hand-written loop (see
// bench/README.md). Invalid input follows ICU's (and the Unicode
// standard's) "maximal subpart" practice: each maximal prefix of a valid
// sequence, or each single invalid byte, becomes one U+FFFD; a lone
// surrogate encodes as U+FFFD.
#include <unicode/ustring.h>

#include <algorithm>
#include <climits>

#include "codepage_impl.h"

namespace qw::cpimpl {
namespace {

// ICU counts in int32_t; longer input goes in pieces that end on a unit
// (UTF-16) or sequence (UTF-8) boundary.
constexpr size_t kPiece = size_t(1) << 30;

bool IsCont(char b) { return (uint8_t(b) & 0xC0) == 0x80; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

String DecodeUtf8(std::string_view src, bool strict, Outcome& res) {
  String out(src.size(), u'\0');  // never more units than bytes
  size_t o = 0;
  while (!src.empty()) {
    size_t n = std::min(src.size(), kPiece);
    for (int k = 0; k < 3 && n < src.size() && IsCont(src[n]); ++k) --n;
    UErrorCode err = U_ZERO_ERROR;
    int32_t written = 0;
    auto* dst = reinterpret_cast<UChar*>(out.data() + o);
    const auto cap = int32_t(std::min<size_t>(out.size() - o, INT32_MAX));
    if (strict) {
      u_strFromUTF8(dst, cap, &written, src.data(), int32_t(n), &err);
    } else {
      u_strFromUTF8WithSub(dst, cap, &written, src.data(), int32_t(n), kReplacementChar, nullptr, &err);
    }
    if (U_FAILURE(err)) {
      res.ok = false;
      return {};
    }
    o += size_t(written);
    src.remove_prefix(n);
  }
  out.resize(o);
  return out;
}

AnsiString EncodeUtf8(std::u16string_view src, bool strict, Outcome& res) {
  AnsiString out(src.size() * 3, '\0');  // three bytes per unit at most
  size_t o = 0;
  while (!src.empty()) {
    size_t n = std::min(src.size(), kPiece);
    if (n < src.size() && IsLowSurrogate(src[n])) --n;  // keep a pair together
    UErrorCode err = U_ZERO_ERROR;
    int32_t written = 0;
    const auto cap = int32_t(std::min<size_t>(out.size() - o, INT32_MAX));
    const auto* s = reinterpret_cast<const UChar*>(src.data());
    if (strict) {
      u_strToUTF8(out.data() + o, cap, &written, s, int32_t(n), &err);
    } else {
      u_strToUTF8WithSub(out.data() + o, cap, &written, s, int32_t(n), kReplacementChar, nullptr, &err);
    }
    if (U_FAILURE(err)) {
      res.ok = false;
      return {};
    }
    o += size_t(written);
    src.remove_prefix(n);
  }
  out.resize(o);
  return out;
}

}  // namespace qw::cpimpl
