// SPDX-License-Identifier: MIT
// Conversions between UTF-16 text and the 8-bit forms of the character
// codes, the reversible ANSI escapes, and slice decoding of byte buffers.
//
// None of these raises: input a converter rejects gives an empty result.
// The code-page routines take their input as NUL-terminated: a zero byte,
// or U+0000 in a UTF-16 source, ends the conversion. The UTF-8 pair
// converts the whole string, embedded zeros included.
//
// TQWStrings has members named WideToAnsi and AnsiToWide; inside its
// member functions call these as qw::WideToAnsi and qw::AnsiToWide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qw/platform/export.h"
#include "qw/qwstrings/codes.h"

namespace qw {

// ---- UTF-7 (code page 65000) ----
QW_API AnsiString WideToUtf7(std::u16string_view s);
QW_API String Utf7ToWide(std::string_view s);

// ---- UTF-8: a lone surrogate becomes U+FFFD, as does each invalid
// sequence when decoding ----
QW_API AnsiString WideToUtf8(std::u16string_view s);
QW_API String Utf8ToWide(std::string_view s);

// ---- ISO-2022-JP (code page 50220); half-width katakana are written as
// full-width ----
QW_API AnsiString WideToJis(std::u16string_view s);
QW_API String JisToWide(std::string_view s);

// ---- EUC-JP (code page 20932); base + combining mark pairs are composed
// before encoding ----
QW_API AnsiString WideToEuc(std::u16string_view s);
QW_API String EucToWide(std::string_view s);

// ---- the ANSI code page (932) ----
// With best fit and composition; "?" for what has no form.
QW_API AnsiString WideToAnsi(std::u16string_view s);
// Invalid or unmapped bytes become U+30FB.
QW_API String AnsiToWide(std::string_view s);
// True when `s` (up to a U+0000) has a unit the ANSI code page cannot
// hold exactly; a best-fit approximation does not count as fitting.
QW_API bool IsUnicode(std::u16string_view s);

// ANSI with escapes: every unit without an exact form, and every "$" (and
// U+0001, the marker byte of the scheme), is written as "$" and four
// lower-case hexadecimal digits of its value; a supplementary character is
// two escapes. Without such units the result is the plain conversion.
QW_API AnsiString WideToAnsiEx(std::u16string_view s);
// ANSI decoding that turns each "$" + four hexadecimal digits (either
// case) back into that unit; any other "$" stays as it is.
QW_API String AnsiToWideEx(std::string_view s);

// ---- UTF-16 bytes ----
// The first floor(n / 2) units of `bytes`, ending early at a U+0000 unit.
QW_API String Utf16LEToWide(std::string_view bytes);
QW_API String Utf16BEToWide(std::string_view bytes);
// The units of `s` as bytes, all of them, in the given order.
QW_API AnsiString WideToUtf16LE(std::u16string_view s);
QW_API AnsiString WideToUtf16BE(std::u16string_view s);

// Decodes the `iLength` bytes at `p` + `iStart` in `cdCode`; a byte-order
// mark at the start of the slice (EF BB BF, FF FE, FE FF) overrides
// `cdCode` and is skipped. Decoded are the UTF-16 codes, cdSJis, the
// UTF-8 codes and cdUTF_7; every other code gives an empty result. The
// result ends at its first U+0000. Only bytes inside the slice are read;
// a null `p`, a negative start or a length below 1 give an empty result.
QW_API WideString WStrBCopy(const uint8_t* p, int64_t iStart, int64_t iLength, TCharCode cdCode);

}  // namespace qw
