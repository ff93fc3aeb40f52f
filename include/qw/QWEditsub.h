// SPDX-License-Identifier: MIT
// Small routines every part of the editor uses: end-code tests and removal,
// display width, DPI scale, shift-state bits and minimum/maximum.
// The end-code and width routines run for every row drawn and every caret
// placement, so they are inline and never convert more than they measure.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "qw/platform/export.h"
#include "qw/platform/nls.h"
#include "qw/platform/types.h"
#include "qw/platform/utf16.h"

namespace qw {

enum TfileEndType : uint8_t { CRLFType = 0, CRType = 1, LFType = 2, OtherEndType = 3 };
enum TStrByteType : uint8_t { SingleByte = 0, LeadByte = 1, TrailByte = 2 };

// Kind of the code unit at 0-based `index` of `s`: LeadByte for a high
// surrogate, TrailByte for a low one, SingleByte otherwise (also for an
// index outside `s`).
inline TStrByteType ByteType(const String& s, size_t index) {
  if (index >= s.size()) return SingleByte;
  char16_t c = s[index];
  if (IsHighSurrogate(c)) return LeadByte;
  if (IsLowSurrogate(c)) return TrailByte;
  return SingleByte;
}

// `s` ends with the EOF mark U+0000.
inline bool ChkEOFCode(const String& s) { return !s.empty() && s.back() == u'\0'; }

// `s` ends with CR LF.
inline bool ChkEOLCode(const String& s) {
  size_t n = s.size();
  return n >= 2 && s[n - 2] == u'\r' && s[n - 1] == u'\n';
}

inline bool ChkEndCode(const String& s) { return ChkEOFCode(s) || ChkEOLCode(s); }

// `s` without a trailing CR LF.
inline String DelEOLCode(const String& s) { return ChkEOLCode(s) ? s.substr(0, s.size() - 2) : s; }

// `s` without its last character when it ends with an end code; applied
// to the last row it removes the EOF mark.
inline String DelEOFCode(const String& s) { return ChkEndCode(s) ? s.substr(0, s.size() - 1) : s; }

// The text of a row without its end code: a trailing CR LF goes, then one
// more character if what is left still ends with an end code.
inline String DelEndCode(const String& s) {
  size_t n = s.size();
  if (ChkEOLCode(s)) n -= 2;
  String r = s.substr(0, n);
  if (ChkEndCode(r)) r.pop_back();
  return r;
}

// `s` in the ANSI code page without best fit, up to the first U+0000.
inline AnsiString SimpleWideToAnsi(const String& s) { return WideToAnsiNoBestFit(s.data(), s.size()); }

// Display width of `s` in half-width columns, up to the first U+0000: the
// bytes each character takes in the ANSI code page where it has them, the
// East Asian Width for the rest (columns::Of; table lookup, no conversion).
inline int32_t DisplayCharLen(const String& s) { return DisplayColumns(s.data(), s.size()); }

// DisplayCharLen of the first `n` code units of `s`; `n` is clamped to
// 0 .. length so a caller's overshoot cannot read past the string.
inline int32_t DisplayCharLen2(const String& s, int32_t n) {
  size_t k = n <= 0 ? 0 : std::min(size_t(n), s.size());
  return DisplayColumns(s.data(), k);
}

// User-perceived characters (grapheme clusters: a base with its marks, a
// surrogate pair, an emoji sequence, a flag) in the first `n` code units
// of `s`; each unit of `n` beyond the end counts one.
QW_API int32_t UserCharCount(const String& s, int32_t n);

// Screen DPI scale: logical pixels per inch / 96, both axes.
QW_API void GetDPIScale(double& x, double& y);

// The shift-state members (bits 0..10) as the same bits of a word, and back.
inline uint16_t ShiftStatetoBit(TShiftState s) { return uint16_t(s.Bits() & 0x07FF); }
inline TShiftState BittoShiftState(uint16_t w) { return TShiftState::FromBits(uint16_t(w & 0x07FF)); }

// Orders the two so that afterwards a <= b.
inline void MintoMax(int32_t& a, int32_t& b) {
  if (b < a) std::swap(a, b);
}
inline int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

// The clipboard's text for window `hwnd` (CF_UNICODETEXT, else CF_TEXT as
// code page 932), with every line break as CR LF; empty when the clipboard
// holds no text, is held by another window, or its data is malformed.
QW_API String GetClipboardText(HWND hwnd);

}  // namespace qw
