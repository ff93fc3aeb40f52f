// Private to the code-page services: the per-family converters behind
// MultiByteToWide/WideToMultiByte and the tables they share. Arguments
// are already validated; each function converts all of its input.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "qw/platform/types.h"

namespace qw::cpimpl {

// Default characters of the decoders.
constexpr char16_t kJapaneseDefaultChar = u'\u30FB';
constexpr char16_t kReplacementChar = u'\uFFFD';

struct Cp932Tables {
  static constexpr char16_t kLead = 0xFFFF;     // in `single`: starts a pair
  static constexpr char16_t kInvalid = 0xFFFE;  // in `single`: no character
  std::array<uint16_t, 0x10000> encode{};   // exact mappings; 0 = none
  std::array<uint16_t, 0x10000> bestFit{};  // exact or best-fit; 0 = none
  std::array<char16_t, 0x100> single{};     // byte -> unit, kLead or kInvalid
  std::array<char16_t, 0x10000> pair{};     // (lead << 8) | trail -> unit; 0 = none
};
// Built once from ICU, on first use, thread-safely.
const Cp932Tables& Cp932();

constexpr bool IsCp932Trail(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Result of one conversion: `ok` false means the input was rejected.
struct Outcome {
  bool ok = true;
  bool usedDefault = false;
};

String DecodeCp932(std::string_view src, bool strict, Outcome& res);
AnsiString EncodeCp932(std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar,
                       Outcome& res);

String DecodeUtf8(std::string_view src, bool strict, Outcome& res);
AnsiString EncodeUtf8(std::u16string_view src, bool strict, Outcome& res);

// 20932, 50220 and 65000, through ICU converters.
String DecodeIcu(uint32_t cp, std::string_view src, bool strict, Outcome& res);
AnsiString EncodeIcu(uint32_t cp, std::u16string_view src, bool bestFit, bool compose,
                     std::string_view defaultChar, Outcome& res);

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
