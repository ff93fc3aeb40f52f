// SPDX-License-Identifier: MIT
// Locale collation through ICU: the case-sensitive and case-blind
// comparisons, their sort keys, and the Windows-style CompareStringW.
#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qw/platform/nls.h"

namespace qw {
namespace {

// The user locale. The control is made for Japanese systems.
constexpr const char* kUserLocale = "ja";
constexpr uint32_t kSupportedFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | SORT_STRINGSORT;

const UChar* U(const char16_t* s) { return reinterpret_cast<const UChar*>(s); }
UChar* U(char16_t* s) { return reinterpret_cast<UChar*>(s); }

// Every level counts, down to the identical one. The Japanese tailoring
// leaves hiragana against katakana to the fourth level and full against
// half width to the last: at the tertiary strength "あ" and "ア", or "ａ"
// and "a", would be equal, and a sorted list would drop one as the other's
// duplicate. Differences that a flag asks to ignore are removed from the
// operands beforehand instead.
std::unique_ptr<icu::Collator> OpenCollator(const icu::Locale& loc) {
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(loc, err));
  if (U_FAILURE(err)) return nullptr;
  c->setStrength(icu::Collator::IDENTICAL);
  return c;
}

// Opening a collator loads and builds its tables, so each thread keeps the
// ones it opened; a collator itself is not shared between threads.
icu::Collator* CollatorFor(const std::string& locale) {
  thread_local std::vector<std::pair<std::string, std::unique_ptr<icu::Collator>>> cache;
  for (auto& [name, coll] : cache)
    if (name == locale) return coll.get();
  auto coll = OpenCollator(icu::Locale(locale.c_str()));
  if (!coll && locale == kUserLocale) coll = OpenCollator(icu::Locale::getRoot());
  cache.emplace_back(locale, std::move(coll));
  return cache.back().second.get();
}

icu::Collator* UserCollator() {
  thread_local icu::Collator* user = CollatorFor(kUserLocale);
  return user;
}

// Scratch buffers for the prepared operands, reused across calls so that a
// comparison in a sort loop does not allocate.
struct Scratch {
  String a, b, fa, fb, tmp;
};
Scratch& ThreadScratch() {
  thread_local Scratch s;
  return s;
}

bool IsAscii(const String& s) {
  for (char16_t c : s)
    if (c >= 0x80) return false;
  return true;
}

// Full case folding of `s` into `out`. ICU folding cannot fail on valid
// arguments; should it, the text is used unfolded.
void FoldInto(const String& s, String& out) {
  if (IsAscii(s)) {
    out.assign(s);
    for (auto& c : out)
      if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    return;
  }
  out.resize(s.size() + 8);
  for (;;) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t n =
        u_strFoldCase(U(out.data()), int32_t(out.size()), U(s.data()), int32_t(s.size()), U_FOLD_CASE_DEFAULT, &err);
    if (err == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(size_t(n));
      continue;
    }
    if (U_FAILURE(err)) {
      out.assign(s);
      return;
    }
    out.resize(size_t(n));
    return;
  }
}

// `s` decomposed (NFD) without its nonspacing marks, into `out`; `tmp` is
// a work buffer. Decomposed input is FCD, which the collator takes as is.
void StripNonspacingInto(const String& s, String& out, String& tmp) {
  if (IsAscii(s)) {
    out.assign(s);
    return;
  }
  UErrorCode err = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&err);
  if (U_FAILURE(err)) {
    out.assign(s);
    return;
  }
  tmp.resize(s.size() * 3 + 8);
  for (;;) {
    err = U_ZERO_ERROR;
    int32_t n = unorm2_normalize(nfd, U(s.data()), int32_t(s.size()), U(tmp.data()), int32_t(tmp.size()), &err);
    if (err == U_BUFFER_OVERFLOW_ERROR) {
      tmp.resize(size_t(n));
      continue;
    }
    if (U_FAILURE(err)) {
      out.assign(s);
      return;
    }
    tmp.resize(size_t(n));
    break;
  }
  out.clear();
  for (int32_t i = 0, n = int32_t(tmp.size()); i < n;) {
    int32_t start = i;
    UChar32 c;
    U16_NEXT(tmp.data(), i, n, c);
    if (u_charType(c) != U_NON_SPACING_MARK) out.append(tmp, size_t(start), size_t(i - start));
  }
}

int32_t Sign(UCollationResult r) { return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1); }

int32_t OrdinalSign(const String& a, const String& b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c == 0 ? 0 : 1);
}

// Sign of the collation of `a` with `b`; without a collator, or if ICU
// fails, the code-unit order stands in.
int32_t Collate(icu::Collator* coll, const String& a, const String& b) {
  if (!coll) return OrdinalSign(a, b);
  UErrorCode err = U_ZERO_ERROR;
  auto r = coll->compare(U(a.data()), int32_t(a.size()), U(b.data()), int32_t(b.size()), err);
  if (U_FAILURE(err)) return OrdinalSign(a, b);
  return Sign(r);
}

// The ICU name of a Windows locale id; empty when it has none.
std::string LocaleName(LCID Locale) {
  if (Locale == LOCALE_USER_DEFAULT || Locale == LOCALE_SYSTEM_DEFAULT || Locale == 0) return kUserLocale;
  char name[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = uloc_getLocaleForLCID(Locale, name, int32_t(sizeof name), &err);
  if (U_FAILURE(err) || n <= 0) return {};
  return std::string(name, size_t(n));
}

}  // namespace

int32_t WideCompareStr(const String& a, const String& b) { return Collate(UserCollator(), a, b); }

int32_t WideCompareText(const String& a, const String& b) {
  Scratch& s = ThreadScratch();
  FoldInto(a, s.a);
  FoldInto(b, s.b);
  return Collate(UserCollator(), s.a, s.b);
}

void AppendWideCompareKey(const String& s, bool bIgnoreCase, AnsiString& out) {
  Scratch& sc = ThreadScratch();
  const String* src = &s;
  if (bIgnoreCase) {
    FoldInto(s, sc.a);
    src = &sc.a;
  }
  icu::Collator* coll = UserCollator();
  const size_t base = out.size();
  if (!coll) {
    // Big-endian code units compare bytewise in code-unit order, matching
    // the ordinal fallback of the comparisons.
    out.reserve(base + src->size() * 2);
    for (char16_t c : *src) {
      out.push_back(char(c >> 8));
      out.push_back(char(c & 0xFF));
    }
    return;
  }
  // The key ends with one zero byte and holds no other; it stays, as it
  // sorts below every other byte as the end of a shorter key should.
  size_t cap = src->size() * 4 + 16;
  for (;;) {
    out.resize(base + cap);
    int32_t n = coll->getSortKey(U(src->data()), int32_t(src->size()), reinterpret_cast<uint8_t*>(out.data() + base),
                                 int32_t(cap));
    if (size_t(n) > cap) {
      cap = size_t(n);
      continue;
    }
    out.resize(base + size_t(n));
    return;
  }
}

int32_t CompareStringW(LCID Locale, uint32_t dwCmpFlags, const String& a, const String& b) {
  if (dwCmpFlags & ~kSupportedFlags) return 0;
  std::string name = LocaleName(Locale);
  if (name.empty()) return 0;
  icu::Collator* coll = CollatorFor(name);
  if (!coll) return 0;

  Scratch& s = ThreadScratch();
  const String* pa = &a;
  const String* pb = &b;
  if (dwCmpFlags & NORM_IGNORECASE) {
    FoldInto(*pa, s.fa);
    FoldInto(*pb, s.fb);
    pa = &s.fa;
    pb = &s.fb;
  }
  if (dwCmpFlags & NORM_IGNORENONSPACE) {
    StripNonspacingInto(*pa, s.a, s.tmp);
    StripNonspacingInto(*pb, s.b, s.tmp);
    pa = &s.a;
    pb = &s.b;
  }
  UErrorCode err = U_ZERO_ERROR;
  auto r = coll->compare(U(pa->data()), int32_t(pa->size()), U(pb->data()), int32_t(pb->size()), err);
  if (U_FAILURE(err)) return 0;
  return CSTR_EQUAL + Sign(r);
}

}  // namespace qw
