// SPDX-License-Identifier: MIT
// Locale and code-page services: case mapping, locale comparison and the
// system's ANSI code page, which is always 932 (Windows Shift_JIS) here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

// ---- case mapping ----
// Lower and upper case with the user locale's rules (all of Unicode).
QW_API String AnsiLowerCase(const String& s);
QW_API String AnsiUpperCase(const String& s);
QW_API String WideLowerCase(const String& s);
QW_API String WideUpperCase(const String& s);
// ASCII letters only; everything else unchanged.
QW_API String LowerCase(const String& s);
QW_API String UpperCase(const String& s);

// ---- locale comparison (negative, zero, positive) ----
// Case-sensitive comparison in the user locale's collation order. Texts
// are equal only when they differ in nothing the collation sees, kana type
// and width included.
QW_API int32_t WideCompareStr(const String& a, const String& b);
// The same comparison ignoring case; always case-insensitive.
QW_API int32_t WideCompareText(const String& a, const String& b);
// A byte key for `s` such that comparing two keys byte by byte (as
// std::string does) gives the sign of WideCompareStr, or of WideCompareText
// when `bIgnoreCase`. Building keys once pays off when one string takes
// part in many comparisons, as in sorting.
// AppendWideCompareKey adds the key to the end of `out`, so that many keys
// can share one buffer.
QW_API void AppendWideCompareKey(const String& s, bool bIgnoreCase, AnsiString& out);
inline AnsiString WideCompareKey(const String& s, bool bIgnoreCase) {
  AnsiString key;
  AppendWideCompareKey(s, bIgnoreCase, key);
  return key;
}

// ---- Windows-style locale comparison ----
using LCID = uint32_t;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
// Comparison flags. Others are not supported and make CompareStringW fail.
constexpr uint32_t NORM_IGNORECASE = 0x00000001;
constexpr uint32_t NORM_IGNORENONSPACE = 0x00000002;
constexpr uint32_t SORT_STRINGSORT = 0x00001000;
// Results; 0 reports a failure (unknown locale or unsupported flags).
constexpr int32_t CSTR_LESS_THAN = 1;
constexpr int32_t CSTR_EQUAL = 2;
constexpr int32_t CSTR_GREATER_THAN = 3;
// Compares `a` with `b` in the collation order of `Locale` (the user and
// system defaults are the user locale; other LCIDs are looked up).
// NORM_IGNORECASE ignores case (full case folding); NORM_IGNORENONSPACE
// ignores nonspacing marks, accents and the combining voiced sound marks
// alike. Width and kana type still count. Punctuation always sorts as
// symbols, so SORT_STRINGSORT is accepted and the word order is not modelled.
QW_API int32_t CompareStringW(LCID Locale, uint32_t dwCmpFlags, const String& a, const String& b);

// ---- the ANSI code page ----
constexpr uint32_t kAnsiCodePage = 932;
constexpr char kAnsiDefaultChar = '?';

namespace cp932 {
// The bytes of code unit `c` in code page 932 without best-fit mapping,
// packed as (lead << 8) | trail for two bytes or the single byte value;
// 0 when the unit has no exact mapping (U+0000 maps to 0 as well).
QW_API uint16_t Encode(char16_t c);
// Bytes `c` takes in code page 932 output: 2 for a double-byte character,
// 1 for a single byte or for the default character an unmappable unit gets.
QW_API uint8_t Width(char16_t c);
// Encode's whole table, indexed by code unit (0x10000 entries), for loops
// that look up every unit of a text: Width(c) is EncodeTable()[c] > 0xFF
// ? 2 : 1. Valid for the life of the program.
QW_API const uint16_t* EncodeTable();
}  // namespace cp932

// Number of bytes of `s` converted to the ANSI code page without best fit,
// up to the first U+0000. A surrogate pair has no mapping and becomes one
// default character.
QW_API int32_t AnsiByteLength(const char16_t* s, size_t n);
inline int32_t AnsiByteLength(const String& s) { return AnsiByteLength(s.data(), s.size()); }

// Display columns (half-width cells) of a character: code page 932's
// bytes for every character it writes; for the others 2 when the East
// Asian Width is Wide or Fullwidth, 0 for combining marks, conjoining
// Hangul vowels and finals and format characters (drawn over or joined
// to what comes before), 1 for the rest. A lone surrogate is 1.
namespace columns {
QW_API int32_t Of(char32_t cp);
// Of() for every code unit (0x10000 entries); valid for the program's life.
QW_API const uint8_t* Table();
}  // namespace columns

// Display columns of `s` up to the first U+0000, a surrogate pair
// counting as the character it makes.
QW_API int32_t DisplayColumns(const char16_t* s, size_t n);
inline int32_t DisplayColumns(const String& s) { return DisplayColumns(s.data(), s.size()); }

// `s` converted to the ANSI code page without best fit, up to the first
// U+0000; units without a mapping become the default character.
QW_API AnsiString WideToAnsiNoBestFit(const char16_t* s, size_t n);

}  // namespace qw
