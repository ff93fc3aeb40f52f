// SPDX-License-Identifier: MIT
// Character types in the manner of GetStringTypeExW: the third type table
// (CT_CTYPE3) of the user locale, answered from ICU's character
// properties. The word moves of the editor classify characters with it.
#pragma once

#include <cstdint>

#include "qw/platform/export.h"
#include "qw/platform/nls.h"

namespace qw {

// Type tables. Only CT_CTYPE3 is answered; the others fail.
constexpr uint32_t CT_CTYPE1 = 0x0001, CT_CTYPE2 = 0x0002, CT_CTYPE3 = 0x0004;

// CT_CTYPE3 flags.
constexpr uint16_t C3_NONSPACING = 0x0001;     // combining mark (Mn)
constexpr uint16_t C3_DIACRITIC = 0x0002;      // diacritic
constexpr uint16_t C3_VOWELMARK = 0x0004;      // not set here
constexpr uint16_t C3_SYMBOL = 0x0008;         // punctuation, symbol, space, control
constexpr uint16_t C3_KATAKANA = 0x0010;       // used in katakana text (ー too)
constexpr uint16_t C3_HIRAGANA = 0x0020;       // used in hiragana text
constexpr uint16_t C3_HALFWIDTH = 0x0040;      // one display column
constexpr uint16_t C3_FULLWIDTH = 0x0080;      // two display columns
constexpr uint16_t C3_IDEOGRAPH = 0x0100;      // Han script or ideographic
constexpr uint16_t C3_KASHIDA = 0x0200;        // Arabic tatweel
constexpr uint16_t C3_LEXICAL = 0x0400;        // connectors and dashes (_ -)
constexpr uint16_t C3_HIGHSURROGATE = 0x0800;  // first unit of a pair
constexpr uint16_t C3_LOWSURROGATE = 0x1000;   // second unit of a pair
constexpr uint16_t C3_ALPHA = 0x8000;          // alphabetic (letters, kana, kanji)

// The flags of one UTF-16 unit. A unit of a surrogate pair gets only its
// surrogate flag, as each unit is typed on its own. Controls are
// {C3_SYMBOL} alone; the width flags follow the East Asian width, with the
// ambiguous characters full-width where the ANSI code page (932) writes
// them in two bytes.
QW_API uint16_t CharType3(char16_t c);

// Fills `types[0 … n)` with the CT_CTYPE3 flags of `src[0 … n)`. `n` = -1
// takes `src` up to and including its terminating U+0000. False (nothing
// written) for another table, a null pointer or a count of 0 or below -1.
// Every locale gets the same answer.
QW_API bool GetStringTypeExW(LCID Locale, uint32_t dwInfoType, const char16_t* src, int32_t n, uint16_t* types);

}  // namespace qw
