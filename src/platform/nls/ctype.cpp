// SPDX-License-Identifier: MIT
// CT_CTYPE3 character types from ICU properties.
#include "qw/platform/ctype.h"
#include "qw/platform/utf16.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace qw {
namespace {

bool IsWide(char16_t c, int32_t eaw) {
  if (eaw == U_EA_FULLWIDTH || eaw == U_EA_WIDE) return true;
  // Greek, Cyrillic, box drawing and the like are ambiguous: full-width
  // on a Japanese system, where they take two bytes.
  return eaw == U_EA_AMBIGUOUS && cp932::Width(c) == 2;
}

}  // namespace

uint16_t CharType3(char16_t c) {
  if (IsHighSurrogate(c)) return C3_HIGHSURROGATE;
  if (IsLowSurrogate(c)) return C3_LOWSURROGATE;
  UChar32 u = c;
  int8_t gc = u_charType(u);
  if (gc == U_CONTROL_CHAR) return C3_SYMBOL;
  uint16_t f = 0;
  f |= IsWide(c, u_getIntPropertyValue(u, UCHAR_EAST_ASIAN_WIDTH)) ? C3_FULLWIDTH : C3_HALFWIDTH;
  if (u_hasBinaryProperty(u, UCHAR_ALPHABETIC)) f |= C3_ALPHA;
  switch (gc) {
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION: f |= C3_LEXICAL; break;
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
    case U_SPACE_SEPARATOR: f |= C3_SYMBOL; break;
    case U_NON_SPACING_MARK: f |= C3_NONSPACING; break;
    default: break;
  }
  if (u_hasBinaryProperty(u, UCHAR_DIACRITIC)) f |= C3_DIACRITIC;
  if (u == 0x0640) f |= C3_KASHIDA;
  // Script extensions: ー and the kana iteration marks belong to both
  // kana scripts; common punctuation is a symbol before anything else.
  if (!(f & C3_SYMBOL)) {
    if (uscript_hasScript(u, USCRIPT_KATAKANA)) f |= C3_KATAKANA;
    if (uscript_hasScript(u, USCRIPT_HIRAGANA)) f |= C3_HIRAGANA;
    UErrorCode err = U_ZERO_ERROR;
    if (u_hasBinaryProperty(u, UCHAR_IDEOGRAPHIC) || uscript_getScript(u, &err) == USCRIPT_HAN) f |= C3_IDEOGRAPH;
  }
  return f;
}

bool GetStringTypeExW(LCID, uint32_t dwInfoType, const char16_t* src, int32_t n, uint16_t* types) {
  if (dwInfoType != CT_CTYPE3 || !src || !types || n == 0 || n < -1) return false;
  if (n == -1) {
    n = 0;
    while (src[n] != 0) ++n;
    ++n;  // the terminator is typed too
  }
  for (int32_t i = 0; i < n; ++i) types[i] = CharType3(src[i]);
  return true;
}

}  // namespace qw
