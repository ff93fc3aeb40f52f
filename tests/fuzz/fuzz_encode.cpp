// SPDX-License-Identifier: MIT
// The encoders of the code-page services on arbitrary UTF-16 (the fuzz
// bytes, two a unit) under every flag and default-character combination:
// the argument rules decide success alone, the output decodes strictly,
// what had an exact form comes back, the used-default flag tells the
// truth; and WideToAnsiEx/AnsiToWideEx give every text back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "codepage_impl.h"
#include "fuzz_check.h"
#include "qw/platform/codepage.h"
#include "qw/platform/nls.h"
#include "qw/qwstrings/convert.h"

namespace qw {
namespace {

constexpr uint32_t kCodePages[] = {CP_SHIFT_JIS, CP_EUC_JP, CP_ISO2022_JP, CP_UTF7, CP_UTF8};
constexpr uint32_t kFlagBits[] = {WC_COMPOSITECHECK, WC_NO_BEST_FIT_CHARS, WC_ERR_INVALID_CHARS};
const char* const kDefaults[] = {nullptr, "", "?", "\x01", "\x81\x45", "\xA1\xA6"};

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool HasLoneSurrogate(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) {
      ++i;
      continue;
    }
    if (IsSurrogate(s[i])) return true;
  }
  return false;
}

String LoneSurrogatesReplaced(std::u16string_view s) {
  String out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsHigh(out[i]) && i + 1 < out.size() && IsLow(out[i + 1])) {
      ++i;
      continue;
    }
    if (IsSurrogate(out[i])) out[i] = u'\uFFFD';
  }
  return out;
}

// Whether a unit of `s` has no exact form in 932 (a surrogate never has).
bool Cp932Misses(std::u16string_view s) {
  for (char16_t c : s)
    if (c != 0 && cp932::Encode(c) == 0) return true;
  return false;
}

bool AllowedFlags(uint32_t cp, uint32_t flags) {
  switch (cp) {
    case CP_SHIFT_JIS:
    case CP_EUC_JP: return (flags & ~(WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS)) == 0;
    case CP_UTF8: return (flags & ~WC_ERR_INVALID_CHARS) == 0;
    default: return flags == 0;
  }
}

void CheckEncoder(uint32_t cp, uint32_t flags, const char* def, bool askUsed, const String& s) {
  bool ok = false, used = false;
  const AnsiString out = WideToMultiByte(cp, flags, s, def, askUsed ? &used : nullptr, &ok);
  const bool unicodeForm = cp == CP_UTF7 || cp == CP_UTF8;
  bool expectOk = AllowedFlags(cp, flags) && !(unicodeForm && (def || askUsed));
  if (expectOk && cp == CP_UTF8 && (flags & WC_ERR_INVALID_CHARS) && HasLoneSurrogate(s)) expectOk = false;
  QW_FUZZ_REQUIRE(ok == expectOk);
  if (!ok) {
    QW_FUZZ_REQUIRE(out.empty());
    QW_FUZZ_REQUIRE(!used);
    return;
  }
  bool decodedOk = false;
  const String back = MultiByteToWide(cp, MB_ERR_INVALID_CHARS, out, &decodedOk);
  const bool compose = flags & WC_COMPOSITECHECK;
  const bool exact = flags & WC_NO_BEST_FIT_CHARS;
  switch (cp) {
    case CP_SHIFT_JIS:
    case CP_EUC_JP: {
      QW_FUZZ_REQUIRE(out.size() <= s.size() * (cp == CP_SHIFT_JIS ? 2 : 3));
      // Every default given decodes in 932; "\x81\x45" is no EUC-JP
      // character, which strict decoding then rejects.
      const bool defaultDecodes = !(cp == CP_EUC_JP && def && def[0] == '\x81');
      if (defaultDecodes) QW_FUZZ_REQUIRE(decodedOk);
      if (exact && !used && askUsed) {
        String expected;
        if (!(compose && cpimpl::ComposeAll(s, expected))) expected = s;
        QW_FUZZ_REQUIRE(back == expected);
      }
      if (cp == CP_SHIFT_JIS && exact && !compose && askUsed) QW_FUZZ_REQUIRE(used == Cp932Misses(s));
      break;
    }
    case CP_ISO2022_JP: QW_FUZZ_REQUIRE(decodedOk); break;
    case CP_UTF7:
      QW_FUZZ_REQUIRE(decodedOk);
      QW_FUZZ_REQUIRE(back == s);
      break;
    case CP_UTF8:
      QW_FUZZ_REQUIRE(decodedOk);
      QW_FUZZ_REQUIRE(back == LoneSurrogatesReplaced(s));
      break;
  }
}

}  // namespace
}  // namespace qw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qw;
  if (size < 2) return 0;
  // First byte: flags (3 bits), default character (3 bits), whether the
  // used flag is asked, whether a long ASCII run goes first.
  const uint8_t mode = data[0];
  const uint8_t padSel = data[1];
  uint32_t flags = 0;
  for (int b = 0; b < 3; ++b)
    if (mode & (1 << b)) flags |= kFlagBits[b];
  const char* def = kDefaults[((mode >> 3) & 7) % 6];
  const bool askUsed = mode & 0x40;
  const String s = fuzz::UnitsOf(data + 2, size - 2);

  for (uint32_t cp : kCodePages) {
    CheckEncoder(cp, flags, def, askUsed, s);
    if (mode & 0x80) {
      // A run of ASCII first puts the units across the output chunks; it
      // changes nothing after it unless the text begins with a mark that
      // composes with the run's last letter.
      const size_t pad = fuzz::PadLength(padSel);
      const String padded = String(pad, u'a') + s;
      CheckEncoder(cp, flags, def, askUsed, padded);
      bool ok1 = false, ok2 = false;
      const AnsiString alone = WideToMultiByte(cp, flags & ~WC_COMPOSITECHECK, s, nullptr, nullptr, &ok1);
      const AnsiString after = WideToMultiByte(cp, flags & ~WC_COMPOSITECHECK, padded, nullptr, nullptr, &ok2);
      QW_FUZZ_REQUIRE(ok1 == ok2);
      if (ok1) QW_FUZZ_REQUIRE(fuzz::IsPaddedCopy<char>(after, pad, 'a', alone));
    }
  }

  // The escape scheme of the string list's ANSI form.
  const AnsiString ex = WideToAnsiEx(s);
  bool ok = false;
  MultiByteToWide(CP_SHIFT_JIS, MB_ERR_INVALID_CHARS, ex, &ok);
  QW_FUZZ_REQUIRE(ok || ex.empty());
  QW_FUZZ_REQUIRE(AnsiToWideEx(ex) == fuzz::UpToNul(s));
  if (!IsUnicode(s) && s.find(u'$') == String::npos)
    QW_FUZZ_REQUIRE(ex == WideToMultiByte(CP_SHIFT_JIS, WC_NO_BEST_FIT_CHARS, fuzz::UpToNul(s)));
  return 0;
}
