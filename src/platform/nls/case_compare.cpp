// Case mapping and locale collation through ICU.
#include <unicode/coll.h>
#include <unicode/ucol.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>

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

icu::Collator& UserCollator() {
  thread_local std::unique_ptr<icu::Collator> coll = [] {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale(kUserLocale), err));
    if (U_FAILURE(err) || !c) {
      err = U_ZERO_ERROR;
      c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), err));
    }
    c->setStrength(icu::Collator::TERTIARY);
    return c;
  }();
  return *coll;
}

int32_t Collate(const String& a, const String& b) {
  UErrorCode err = U_ZERO_ERROR;
  auto r = UserCollator().compare(reinterpret_cast<const UChar*>(a.data()), int32_t(a.size()),
                                  reinterpret_cast<const UChar*>(b.data()), int32_t(b.size()), err);
  if (U_FAILURE(err)) return a < b ? -1 : (a == b ? 0 : 1);
  return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

String FoldCase(const String& s) {
  icu::UnicodeString u(reinterpret_cast<const UChar*>(s.data()), int32_t(s.size()));
  u.foldCase();
  return String(reinterpret_cast<const char16_t*>(u.getBuffer()), size_t(u.length()));
}

}  // namespace

String AnsiLowerCase(const String& s) { return MapCase(s, false); }
String AnsiUpperCase(const String& s) { return MapCase(s, true); }
String WideLowerCase(const String& s) { return MapCase(s, false); }
String WideUpperCase(const String& s) { return MapCase(s, true); }
String LowerCase(const String& s) { return MapAscii(s, false); }
String UpperCase(const String& s) { return MapAscii(s, true); }

int32_t WideCompareStr(const String& a, const String& b) { return Collate(a, b); }
int32_t WideCompareText(const String& a, const String& b) { return Collate(FoldCase(a), FoldCase(b)); }

}  // namespace qw
