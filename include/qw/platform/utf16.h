// SPDX-License-Identifier: MIT
// UTF-16 facts shared by every layer: surrogate tests, pairing two units
// into a code point and splitting one into two.
#pragma once

#include <cstddef>

namespace qw {

// The tests take any code unit or code point; values outside the
// surrogate range, negative ones included, are no surrogates.
constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The code point of a valid pair (high first).
constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}
// The two units of a supplementary code point (U+10000 … U+10FFFF).
constexpr char16_t HighSurrogateOf(char32_t cp) { return char16_t(0xD800 + ((cp - 0x10000) >> 10)); }
constexpr char16_t LowSurrogateOf(char32_t cp) { return char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)); }

// True when s[i] and s[i + 1] are a valid pair (i + 1 < n).
constexpr bool IsPairAt(const char16_t* s, size_t n, size_t i) {
  return i + 1 < n && IsHighSurrogate(s[i]) && IsLowSurrogate(s[i + 1]);
}

// The code point at s[i] (i < n) and the units it takes: 2 for a valid
// pair, else 1 (a lone surrogate is its own value).
constexpr char32_t CodePointAt(const char16_t* s, size_t n, size_t i, size_t& units) {
  if (IsPairAt(s, n, i)) {
    units = 2;
    return CombineSurrogates(s[i], s[i + 1]);
  }
  units = 1;
  return s[i];
}

}  // namespace qw
