// SPDX-License-Identifier: MIT
// The width and kana transforms. The width mappings come from ICU's
// compatibility decompositions (<narrow> and <wide>), read once into a
// table of the BMP; a half-width kana and a following half-width voiced
// sound mark become one full-width kana through ICU's composition.
#include "transform.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <array>
#include <mutex>

namespace qwconv {
namespace {

// For each unit of U+FF00..U+FFEF, the unit its <narrow> or <wide>
// decomposition gives when that is one BMP unit; 0 otherwise.
const std::array<char16_t, 0xF0>& WidthTable() {
  static std::array<char16_t, 0xF0> table{};
  static std::once_flag once;
  std::call_once(once, [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    if (U_FAILURE(status)) return;
    for (UChar32 c = 0xFF00; c < 0xFFF0; ++c) {
      const int32_t dt = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
      icu::UnicodeString d;
      if ((dt == U_DT_NARROW || dt == U_DT_WIDE) && nfkd->getDecomposition(c, d) && d.length() == 1)
        table[size_t(c - 0xFF00)] = d.charAt(0);
    }
  });
  return table;
}

bool IsHalfwidthKana(char16_t u) { return u >= 0xFF61 && u <= 0xFF9F; }
bool IsHalfwidthSoundMark(char16_t u) { return u == 0xFF9E || u == 0xFF9F; }

// ｶ + ﾞ → ガ where Unicode has the composed kana; 0 where it has none.
char16_t ComposeSoundMark(char16_t kana, char16_t mark) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return 0;
  const UChar32 c = nfc->composePair(kana, mark == 0xFF9E ? 0x3099 : 0x309A);
  return c > 0 && c < 0x10000 ? char16_t(c) : 0;
}

// ヵ and ヶ stay: they are mostly counters (6ヶ月), written so in hiragana
// text too, as nkf keeps them.
char16_t ToHiragana(char16_t u) {
  if (u >= 0x30A1 && u <= 0x30F4) return char16_t(u - 0x60);
  if (u == 0x30FD || u == 0x30FE) return char16_t(u - 0x60);  // ヽ ヾ
  return u;
}

char16_t ToKatakana(char16_t u) {
  if (u >= 0x3041 && u <= 0x3096) return char16_t(u + 0x60);
  if (u == 0x309D || u == 0x309E) return char16_t(u + 0x60);  // ゝ ゞ
  return u;
}

}  // namespace

TextTransform::TextTransform(const TransformOptions& o) : o_(o) {
  if (o_.wideKana || o_.narrowAscii) WidthTable();
}

void TextTransform::Apply(qw::String& text, bool last) {
  const auto& width = WidthTable();
  out_.clear();
  out_.reserve(text.size() + pending_.size());
  auto put = [&](char16_t u) {
    if (o_.toHiragana) u = ToHiragana(u);
    if (o_.toKatakana) u = ToKatakana(u);
    out_.push_back(u);
  };
  const qw::String* in = &text;
  qw::String joined;
  if (!pending_.empty()) {
    joined = pending_ + text;
    pending_.clear();
    in = &joined;
  }
  const qw::String& s = *in;
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t u = s[i];
    if (o_.wideKana && IsHalfwidthKana(u)) {
      if (i + 1 == s.size() && !last && !IsHalfwidthSoundMark(u)) {
        pending_.assign(1, u);  // its mark may start the next block
        break;
      }
      const char16_t wide = width[size_t(u - 0xFF00)];
      if (i + 1 < s.size() && IsHalfwidthSoundMark(s[i + 1]) && wide) {
        if (const char16_t composed = ComposeSoundMark(wide, s[i + 1])) {
          put(composed);
          ++i;
          continue;
        }
      }
      // A mark on its own becomes the spacing full-width mark (゛ ゜).
      put(u == 0xFF9E ? u'\u309B' : u == 0xFF9F ? u'\u309C' : wide ? wide : u);
      continue;
    }
    if (o_.narrowAscii) {
      if (u == 0x3000)
        u = u' ';
      else if (u >= 0xFF01 && u <= 0xFF5E)
        u = char16_t(u - 0xFEE0);
    }
    put(u);
  }
  text.swap(out_);
}

}  // namespace qwconv
