// SPDX-License-Identifier: MIT
// Canonical composition of base + mark pairs for WC_COMPOSITECHECK, from
// ICU's NFC data.
#include <unicode/normalizer2.h>

#include <bitset>
#include <memory>
#include <mutex>

#include "codepage_impl.h"
#include "qw/platform/utf16.h"

namespace qw::cpimpl {
namespace {

const icu::Normalizer2* Nfc() {
  static const icu::Normalizer2* nfc = [] {
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(err);
    return U_SUCCESS(err) ? n : nullptr;
  }();
  return nfc;
}

}  // namespace

// Units that may combine with what precedes them; everything else is a
// composition boundary and needs no lookup.
const std::bitset<0x10000>& CombiningUnits() {
  static std::once_flag once;
  static std::unique_ptr<std::bitset<0x10000>> bits;
  std::call_once(once, [] {
    bits = std::make_unique<std::bitset<0x10000>>();
    if (const icu::Normalizer2* nfc = Nfc()) {
      for (uint32_t c = 0x300; c < 0x10000; ++c) {
        if (IsSurrogate(c)) continue;
        if (!nfc->hasBoundaryBefore(UChar32(c))) bits->set(c);
      }
    }
  });
  return *bits;
}

int32_t ComposePair(char32_t a, char32_t b) {
  const icu::Normalizer2* nfc = Nfc();
  return nfc ? nfc->composePair(UChar32(a), UChar32(b)) : -1;
}

bool ComposeAll(std::u16string_view s, String& out) {
  const auto& combining = CombiningUnits();
  size_t first = 1;
  while (first < s.size() && !MayComposeWithPrevious(combining, s[first])) ++first;
  if (first >= s.size()) return false;
  out.assign(s.substr(0, first - 1));
  for (size_t i = first - 1; i < s.size(); ++i) {
    char16_t c = s[i];
    while (i + 1 < s.size() && MayComposeWithPrevious(combining, s[i + 1])) {
      int32_t p = ComposePair(c, s[i + 1]);
      if (p < 0 || p > 0xFFFF) break;
      c = char16_t(p);
      ++i;
    }
    out.push_back(c);
  }
  return true;
}

}  // namespace qw::cpimpl
