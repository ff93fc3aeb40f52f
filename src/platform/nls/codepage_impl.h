// SPDX-License-Identifier: MIT
// Private to the code-page services: the per-family converters behind
// MultiByteToWide/WideToMultiByte and the tables they share. Arguments
// are already validated; each function converts all of its input.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "qw/platform/hugepages.h"
#include "qw/platform/types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qw::cpimpl {

// Default characters of the decoders.
constexpr char16_t kJapaneseDefaultChar = u'\u30FB';
constexpr char16_t kReplacementChar = u'\uFFFD';

struct Cp932Tables {
  static constexpr char16_t kLead = 0xFFFF;     // in `single`: starts a pair
  static constexpr char16_t kInvalid = 0xFFFE;  // in `single`: no character
  std::array<uint16_t, 0x10000> encode{};       // exact mappings; 0 = none
  std::array<uint16_t, 0x10000> bestFit{};      // exact or best-fit; 0 = none
  std::array<char16_t, 0x100> single{};         // byte -> unit, kLead or kInvalid
  std::array<char16_t, 0x10000> pair{};         // (lead << 8) | trail -> unit; 0 = none
  // `encode` and `bestFit` as the table encoder stores them (see OutCode).
  std::array<uint16_t, 0x10000> encodeOut{};
  std::array<uint16_t, 0x10000> bestFitOut{};
};
// Built once from ICU, on first use, thread-safely.
const Cp932Tables& Cp932();

constexpr bool IsCp932Trail(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// EUC-JP (20932) as ICU's euc-jp-2007 maps it, invalid input included:
// the decoding tables record, for every byte, pair and 0x8F triple, either
// the character or how many bytes ICU's converter takes as one invalid
// sequence, so the table decoder gives exactly what the converter gives.
struct EucJpTables {
  // In `single`: the byte starts a sequence. In `pair` (row 0x8F): a
  // third byte follows, look it up in `triple`.
  static constexpr char16_t kMore = 0xFFFF;
  // Anywhere: one invalid sequence of the first byte alone; the next byte
  // starts afresh.
  static constexpr char16_t kBad1 = 0xFFFE;
  // In `triple`: one invalid sequence of the first two bytes.
  static constexpr char16_t kBad2 = 0xFFFC;
  // In `pair` and `triple`, 0: the whole pair or triple is one invalid or
  // unassigned sequence.
  std::array<char16_t, 0x100> single{};    // byte -> unit, kMore or kBad1
  std::array<char16_t, 0x10000> pair{};    // (lead << 8) | byte
  std::array<char16_t, 0x10000> triple{};  // after 0x8F: (second << 8) | third
  // Encoding, packed: a byte (<= 0xFF), a pair (lead << 8) | trail with
  // trail >= 0x80, or a 0x8F triple as (second << 8) | (third & 0x7F);
  // 0 = no mapping.
  std::array<uint16_t, 0x10000> encode{};   // exact mappings
  std::array<uint16_t, 0x10000> bestFit{};  // exact or best-fit
  // `encode` and `bestFit` as the table encoder stores them (see OutCode);
  // the triples take the general path.
  std::array<uint16_t, 0x10000> encodeOut{};
  std::array<uint16_t, 0x10000> bestFitOut{};
};
// Built once from ICU, on first use, thread-safely.
const EucJpTables& EucJp();

// ---- output ----
// A converter writes into a chunk on the stack and appends each full
// chunk to its result, whose capacity it reserved for the worst case up
// front: only what is written is ever touched, and nothing is zero-filled
// first. (A fresh large buffer costs a page fault per page touched, which
// for whole files weighs more than the conversion itself.)
constexpr size_t kChunk = 16384;

template <class Str>
void ReserveOutput(Str& s, size_t n) {
  s.reserve(n);
  AdviseHugePages(s.data(), s.capacity() * sizeof(typename Str::value_type));
}

// Widens the leading ASCII bytes of [s, end), eight at a time, to `d`;
// returns how many it took (a multiple of eight: the caller finishes the
// run byte by byte).
inline size_t WidenAscii8(const uint8_t* s, const uint8_t* end, char16_t* d) {
  const uint8_t* p = s;
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if (w & 0x8080808080808080ull) break;
    for (int k = 0; k < 8; ++k) d[k] = p[k];
    p += 8;
    d += 8;
  }
  return size_t(p - s);
}

// Copies the run of ASCII bytes at `s` to `d`, as far as `end` and the
// room up to `dlim` allow, advancing both; the decoders' fast path:
// sixteen bytes at a time with SSE2 (the units past the run are written
// too, and written over later), else eight.
inline void CopyAsciiRun(const uint8_t*& s, const uint8_t* end, char16_t*& d, char16_t* dlim) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (end - s >= 16 && dlim - d >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(v, zero));
    const unsigned high = unsigned(_mm_movemask_epi8(v));
    if (high) {
      const unsigned k = unsigned(std::countr_zero(high));
      s += k;
      d += k;
      return;
    }
    s += 16;
    d += 16;
  }
#endif
  const uint8_t* runEnd = s + std::min(end - s, dlim - d);
  size_t k = WidenAscii8(s, runEnd, d);
  s += k;
  d += k;
  while (s < runEnd && *s < 0x80) *d++ = *s++;
}

// Narrows the leading units of [s, end) below 0x80, four at a time, to
// `d`; returns how many it took (a multiple of four).
inline size_t NarrowAscii4(const char16_t* s, const char16_t* end, char* d) {
  const char16_t* p = s;
  while (end - p >= 4) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if (w & 0xFF80FF80FF80FF80ull) break;
    for (int k = 0; k < 4; ++k) d[k] = char(p[k]);
    p += 4;
    d += 4;
  }
  return size_t(p - s);
}

// What a decoder does with a sequence that is no character of its code.
enum class Invalid : uint8_t {
  kReplace,  // writes the code's replacement character (U+30FB or U+FFFD)
  kReject,   // fails the whole call, as MB_ERR_INVALID_CHARS asks
  kDrop,     // writes nothing for it
};

// Result of one conversion: `ok` false means the input was rejected.
struct Outcome {
  bool ok = true;
  bool usedDefault = false;  // encoding: a default character was written
  bool replaced = false;     // decoding: a sequence was replaced (or dropped)
};

// ---- the table encoder of 932 and 20932 ----
// Most units map to one or two bytes through one table entry, kept as it
// is stored: one 16-bit store writes both bytes (or the byte and one byte
// of slack), and the length follows from the value. The entry is
// kGeneralUnit where the general path must decide: no mapping, a
// surrogate, a combining mark (which composes with what precedes it under
// WC_COMPOSITECHECK), or a longer code. 0xFFFF is no code's bytes in
// either code page (0xFF is never a lead byte nor a trail).
constexpr uint16_t kGeneralUnit = 0xFFFF;

// The stored form of a one-byte code, or of two bytes `first`, `second`.
constexpr uint16_t OutCode(uint8_t byte) {
  return std::endian::native == std::endian::little ? byte : uint16_t(byte << 8);
}
constexpr uint16_t OutCode(uint8_t first, uint8_t second) {
  return std::endian::native == std::endian::little ? uint16_t(first | (second << 8)) : uint16_t((first << 8) | second);
}
// Bytes that a stored code stands for (a second byte is never 0).
constexpr size_t OutLength(uint16_t out) {
  return std::endian::native == std::endian::little ? 1 + (out > 0xFF) : 1 + ((out & 0xFF) != 0);
}

// Fills `out` from `packed` (a byte, or (first << 8) | second; 0 = none
// but for U+0000); `general` names the further packed codes, and the
// units, that take the general path.
void BuildOutTable(const std::array<uint16_t, 0x10000>& packed, std::array<uint16_t, 0x10000>& out,
                   bool (*general)(uint16_t packed));

struct TableEncoding {
  const uint16_t* out;  // unit -> stored code or kGeneralUnit
  // The general path's lookup: writes the bytes of `c` (a unit or a
  // composed character; never a surrogate pair) to `d` and returns how
  // many, at most maxBytes; 0 when `c` has no mapping.
  size_t (*write)(const void* table, char16_t c, char* d);
  const void* table;
  size_t maxBytes;
};
// Encodes all of `src`; `defaultChar` (at most two bytes) replaces what
// has no mapping, a surrogate pair counting as one character.
AnsiString EncodeWithTable(std::u16string_view src, const TableEncoding& enc, bool compose,
                           std::string_view defaultChar, Outcome& res);

// Decodes all of `src` in one of the valid code pages (CP_ACP resolved).
String Decode(uint32_t cp, std::string_view src, Invalid invalid, Outcome& res);

String DecodeCp932(std::string_view src, Invalid invalid, Outcome& res);
AnsiString EncodeCp932(std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar, Outcome& res);

String DecodeEucJp(std::string_view src, Invalid invalid, Outcome& res);
AnsiString EncodeEucJp(std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar, Outcome& res);

String DecodeUtf8(std::string_view src, Invalid invalid, Outcome& res);
AnsiString EncodeUtf8(std::u16string_view src, bool strict, Outcome& res);

// 50220 and 65000, through ICU converters.
// The name of the ICU converter that decodes or encodes `cp`; null for
// the other code pages.
const char* IcuConverterName(uint32_t cp, bool decode);
String DecodeIcu(uint32_t cp, std::string_view src, Invalid invalid, Outcome& res);
AnsiString EncodeIcu(uint32_t cp, std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar,
                     Outcome& res);

// ---- composition for WC_COMPOSITECHECK ----
// The units that may combine with the character before them (combining
// marks, voiced-sound marks, Hangul jamo...): the cheap test before a
// lookup. Built once; hold the reference across a loop.
const std::bitset<0x10000>& CombiningUnits();
inline bool MayComposeWithPrevious(const std::bitset<0x10000>& set, char16_t c) { return c >= 0x300 && set[c]; }
// The precomposed character of `a` followed by `b`, or -1.
int32_t ComposePair(char32_t a, char32_t b);
// Composes in `s` every base + mark pair that has a precomposed BMP form;
// false (and `out` untouched) when there is nothing to compose.
bool ComposeAll(std::u16string_view s, String& out);

}  // namespace qw::cpimpl
