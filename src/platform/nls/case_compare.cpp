// SPDX-License-Identifier: MIT
// Case mapping: the user locale's full Unicode rules through ICU, and the
// ASCII-only mapping. Collation is in collate.cpp.
#include <unicode/ustring.h>

#include "qw/platform/nls.h"

namespace qw {
namespace {

// The user locale. The control is made for Japanese systems.
constexpr const char* kUserLocale = "ja";

String MapCase(const String& s, bool upper) {
  if (s.empty()) return s;
  String out(s.size() + 8, u'\0');
  for (;;) {
    UErrorCode err = U_ZERO_ERROR;
    auto* dst = reinterpret_cast<UChar*>(out.data());
    auto* src = reinterpret_cast<const UChar*>(s.data());
    int32_t n = upper ? u_strToUpper(dst, int32_t(out.size()), src, int32_t(s.size()), kUserLocale, &err)
                      : u_strToLower(dst, int32_t(out.size()), src, int32_t(s.size()), kUserLocale, &err);
    if (err == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(size_t(n), u'\0');
      continue;
    }
    if (U_FAILURE(err)) return s;
    out.resize(size_t(n));
    return out;
  }
}

String MapAscii(const String& s, bool upper) {
  String out = s;
  for (auto& c : out) {
    if (upper && c >= u'a' && c <= u'z') c = char16_t(c - 32);
    if (!upper && c >= u'A' && c <= u'Z') c = char16_t(c + 32);
  }
  return out;
}

}  // namespace

String AnsiLowerCase(const String& s) { return MapCase(s, false); }
String AnsiUpperCase(const String& s) { return MapCase(s, true); }
String WideLowerCase(const String& s) { return MapCase(s, false); }
String WideUpperCase(const String& s) { return MapCase(s, true); }
String LowerCase(const String& s) { return MapAscii(s, false); }
String UpperCase(const String& s) { return MapAscii(s, true); }

}  // namespace qw
