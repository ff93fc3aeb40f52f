// SPDX-License-Identifier: MIT
// The code-page services' entry points: argument rules as on Windows, then
// the family converter; UTF-16 byte reversal.
#include "qw/platform/codepage.h"

#include <cstring>

#include "codepage_impl.h"

namespace qw {
namespace {

// The two public conversions resolve the code page, refuse unsupported pages, flags and argument
// combinations, and only then pass the text to a converter chosen by page. Converters report
// through an Outcome, which reaches the caller's optional out-parameters after success; a failure
// gives an empty result with ok set to false. CP_ACP means 932 whatever the host's setting, so it
// must be resolved before a switch on the page. Byte reversal stands apart, around one in-place
// loop.
uint32_t Resolve(uint32_t cp) { return cp == CP_ACP ? CP_SHIFT_JIS : cp; }

template <class T>
T Fail(bool* ok) {
  if (ok) *ok = false;
  return T{};
}

}  // namespace

namespace cpimpl {

String Decode(uint32_t cp, std::string_view src, Invalid invalid, Outcome& res) {
  switch (cp) {
    case CP_SHIFT_JIS: return DecodeCp932(src, invalid, res);
    case CP_EUC_JP: return DecodeEucJp(src, invalid, res);
    case CP_UTF8: return DecodeUtf8(src, invalid, res);
    default: return DecodeIcu(cp, src, invalid, res);
  }
}

}  // namespace cpimpl

bool IsValidCodePage(uint32_t cp) {
  switch (Resolve(cp)) {
    case CP_SHIFT_JIS:
    case CP_EUC_JP:
    case CP_ISO2022_JP:
    case CP_UTF7:
    case CP_UTF8: return true;
    default: return false;
  }
}

String MultiByteToWide(uint32_t cp, uint32_t flags, std::string_view src, bool* ok, bool* replaced) {
  if (replaced) *replaced = false;
  cp = Resolve(cp);
  if (!IsValidCodePage(cp) || (flags & ~MB_ERR_INVALID_CHARS)) return Fail<String>(ok);
  cpimpl::Outcome res;
  const auto invalid = flags & MB_ERR_INVALID_CHARS ? cpimpl::Invalid::kReject : cpimpl::Invalid::kReplace;
  String out = cpimpl::Decode(cp, src, invalid, res);
  if (!res.ok) return Fail<String>(ok);
  if (ok) *ok = true;
  if (replaced) *replaced = res.replaced;
  return out;
}

AnsiString WideToMultiByte(uint32_t cp, uint32_t flags, std::u16string_view src, const char* defaultChar,
                           bool* usedDefault, bool* ok) {
  cp = Resolve(cp);
  if (usedDefault) *usedDefault = false;
  uint32_t allowed = 0;
  switch (cp) {
    case CP_SHIFT_JIS:
    case CP_EUC_JP: allowed = WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS; break;
    case CP_ISO2022_JP:
    case CP_UTF7: allowed = 0; break;
    case CP_UTF8: allowed = WC_ERR_INVALID_CHARS; break;
    default: return Fail<AnsiString>(ok);
  }
  if (flags & ~allowed) return Fail<AnsiString>(ok);
  // The test is on the pointers, so even an empty default string fails the call for these two
  // pages.
  if ((cp == CP_UTF7 || cp == CP_UTF8) && (defaultChar || usedDefault)) return Fail<AnsiString>(ok);

  std::string_view def = "?";
  // At most two bytes are taken, a limit the table encoder relies on when it sizes its room; null
  // or an empty string leaves the question mark.
  if (defaultChar && *defaultChar) def = std::string_view(defaultChar, defaultChar[1] ? 2 : 1);
  const bool bestFit = !(flags & WC_NO_BEST_FIT_CHARS);
  const bool compose = flags & WC_COMPOSITECHECK;
  cpimpl::Outcome res;
  AnsiString out;
  switch (cp) {
    case CP_SHIFT_JIS: out = cpimpl::EncodeCp932(src, bestFit, compose, def, res); break;
    case CP_EUC_JP: out = cpimpl::EncodeEucJp(src, bestFit, compose, def, res); break;
    case CP_UTF8: out = cpimpl::EncodeUtf8(src, flags & WC_ERR_INVALID_CHARS, res); break;
    // Only 50220 and UTF-7 get here, since the first switch has already returned for unknown
    // pages.
    default: out = cpimpl::EncodeIcu(cp, src, bestFit, compose, def, res); break;
  }
  if (!res.ok) return Fail<AnsiString>(ok);
  if (usedDefault) *usedDefault = res.usedDefault;
  if (ok) *ok = true;
  return out;
}

void ByteSwap16(char16_t* p, size_t n) {
  // The shifts work on int and the cast drops the excess: 0x1234 gives 0x12 | 0x123400, kept as
  // 0x3412.
  for (size_t i = 0; i < n; ++i) p[i] = char16_t((p[i] >> 8) | (p[i] << 8));
}

String ByteSwapped(std::u16string_view s) {
  String out(s);
  ByteSwap16(out.data(), out.size());
  return out;
}

int32_t LCMapStringW(uint32_t locale, uint32_t flags, const char16_t* src, int32_t srcLen, char16_t* dst,
                     int32_t dstLen) {
  if (flags != LCMAP_BYTEREV || !src || srcLen == 0 || srcLen < -1 || dstLen < 0) return 0;
  // With -1 the terminator is counted and copied too, so a two-unit string gives 3.
  size_t n = srcLen == -1 ? std::char_traits<char16_t>::length(src) + 1 : size_t(srcLen);
  if (dstLen == 0) return int32_t(n);
  if (!dst || size_t(dstLen) < n) return 0;
  // The ranges may overlap, even coincide, so copy first and swap in the destination.
  std::memmove(dst, src, n * sizeof(char16_t));
  ByteSwap16(dst, n);
  return int32_t(n);
}

}  // namespace qw
