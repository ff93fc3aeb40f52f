// Shared by the fuzz targets: a broken invariant stops the run with the
// reason, so that libFuzzer keeps the input that showed it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "qw/platform/types.h"

namespace qw::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "broken invariant at %s:%d: %s\n", file, line, what);
  std::abort();
}

#define QW_FUZZ_REQUIRE(cond) \
  do {                        \
    if (!(cond)) ::qw::fuzz::Fail(#cond, __FILE__, __LINE__); \
  } while (0)

inline std::u16string_view UpToNul(std::u16string_view s) { return s.substr(0, std::min(s.find(u'\0'), s.size())); }

// The fuzz bytes as UTF-16 units, two bytes (little endian) each.
inline String UnitsOf(const uint8_t* p, size_t n) {
  String s(n / 2, u'\0');
  for (size_t i = 0; i < s.size(); ++i) s[i] = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
  return s;
}

// Room for a run of ASCII that puts what follows it across the converters'
// 16384-unit output chunks.
inline size_t PadLength(uint8_t selector) { return 16384 - 12 + (selector & 15); }

}  // namespace qw::fuzz
