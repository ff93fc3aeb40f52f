// SPDX-License-Identifier: MIT
// Code-page services: conversion between UTF-16 and the byte codes the
// system reads and writes (932, 20932, 50220, 65000, 65001), with the
// semantics of the Windows converters, and UTF-16 byte reversal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qw/platform/export.h"
#include "qw/platform/nls.h"
#include "qw/platform/types.h"

namespace qw {

// ---- code pages ----
constexpr uint32_t CP_ACP = 0;          // the ANSI code page, always 932 here
constexpr uint32_t CP_SHIFT_JIS = 932;  // Windows Shift_JIS
constexpr uint32_t CP_EUC_JP = 20932;
constexpr uint32_t CP_ISO2022_JP = 50220;
constexpr uint32_t CP_UTF7 = 65000;
constexpr uint32_t CP_UTF8 = 65001;

// ---- flags ----
// Decoding: fail on an invalid or unmappable byte sequence instead of
// substituting a replacement character.
constexpr uint32_t MB_ERR_INVALID_CHARS = 0x08;
// Encoding: fail on a lone surrogate (UTF-8 only).
constexpr uint32_t WC_ERR_INVALID_CHARS = 0x80;
// Encoding: compose a base character and a following combining mark into
// the precomposed character, where one exists, before the lookup.
constexpr uint32_t WC_COMPOSITECHECK = 0x200;
// Encoding: no best-fit (approximate) mappings; such characters get the
// default character.
constexpr uint32_t WC_NO_BEST_FIT_CHARS = 0x400;

// Whether `cp` is one of the code pages above.
QW_API bool IsValidCodePage(uint32_t cp);

// Decodes all of `src` (an embedded zero byte decodes to U+0000; callers
// that want NUL-terminated input cut it first).
//
// Invalid input never fails unless MB_ERR_INVALID_CHARS is given; each
// invalid or unmappable sequence decodes to one replacement character:
// U+30FB (KATAKANA MIDDLE DOT, the Windows default for the Japanese code
// pages) for 932, 20932 and 50220, U+FFFD for 65000 and 65001. A lead
// byte followed by a byte that cannot trail it is one invalid sequence
// and the second byte is decoded on its own, so ASCII is never swallowed.
//
// Flags other than MB_ERR_INVALID_CHARS, or an unknown code page, fail.
// On failure the result is empty and `*ok` (when given) is false.
// `*replaced` (when given) tells whether any sequence was substituted: the
// same answer a second, strict decode would give, without that decode
// (a replacement character that was in the input itself does not count).
QW_API String MultiByteToWide(uint32_t cp, uint32_t flags, std::string_view src, bool* ok = nullptr,
                              bool* replaced = nullptr);

// Encodes all of `src`. A unit without a mapping (for 932, 20932 and
// 50220 a surrogate pair is one such character) becomes `defaultChar`
// (its bytes up to the first zero, at most two; "?" when null) and sets
// `*usedDefault`. Without WC_NO_BEST_FIT_CHARS, 932, 20932 and 50220 use
// their best-fit mappings first. A lone surrogate becomes U+FFFD in 65001;
// 65000 carries it like any other unit.
//
// As on Windows, 50220 and 65000 take no flags, 65001 only
// WC_ERR_INVALID_CHARS, and 65000/65001 no default character nor used
// flag; breaking those rules, or an unknown code page, fails: the result
// is empty and `*ok` (when given) is false.
QW_API AnsiString WideToMultiByte(uint32_t cp, uint32_t flags, std::u16string_view src,
                                  const char* defaultChar = nullptr, bool* usedDefault = nullptr, bool* ok = nullptr);

// Whether `b` starts a double-byte character in code page 932.
constexpr bool IsDBCSLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// ---- byte reversal ----
constexpr uint32_t LCMAP_BYTEREV = 0x0800;

// Swaps the two bytes of every unit in place.
QW_API void ByteSwap16(char16_t* p, size_t n);
QW_API String ByteSwapped(std::u16string_view s);

// The byte-reversal mapping of LCMapStringW: writes the `srcLen` units of
// `src` (-1: up to and including its terminating U+0000) byte-swapped to
// `dst` and returns the number of units written; with `dstLen` 0 only the
// needed size is returned. Any flag other than LCMAP_BYTEREV, a null
// source or a too-small destination gives 0 and writes nothing.
QW_API int32_t LCMapStringW(uint32_t locale, uint32_t flags, const char16_t* src, int32_t srcLen, char16_t* dst,
                            int32_t dstLen);

}  // namespace qw
