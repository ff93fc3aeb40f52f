// SPDX-License-Identifier: MIT
// Shared by the fuzz targets: a broken invariant stops the run with the
// reason, so that libFuzzer keeps the input that showed it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "qw/platform/types.h"

namespace qw::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "broken invariant at %s:%d: %s\n", file, line, what);
  std::abort();
}

#define QW_FUZZ_REQUIRE(cond)                                 \
  do {                                                        \
    if (!(cond)) ::qw::fuzz::Fail(#cond, __FILE__, __LINE__); \
  } while (0)

inline std::u16string_view UpToNul(std::u16string_view s) { return s.substr(0, std::min(s.find(u'\0'), s.size())); }

// The fuzz bytes as UTF-16 units, two bytes (little endian) each.
inline String UnitsOf(const uint8_t* p, size_t n) {
  String s(n / 2, u'\0');
  for (size_t i = 0; i < s.size(); ++i) s[i] = char16_t(p[2 * i] | (p[2 * i + 1] << 8));
  return s;
}

// Whether `s` is `pad` copies of `c` followed by `rest`; compared with
// memcmp, which the coverage instrumentation does not trace unit by unit.
template <class Ch>
bool IsPaddedCopy(std::basic_string_view<Ch> s, size_t pad, Ch c, std::basic_string_view<Ch> rest) {
  if (s.size() != pad + rest.size()) return false;
  for (size_t i = 0; i < pad; i += 1024) {
    Ch run[1024];
    const size_t k = std::min<size_t>(1024, pad - i);
    std::fill(run, run + k, c);
    if (std::memcmp(s.data() + i, run, k * sizeof(Ch)) != 0) return false;
  }
  return std::memcmp(s.data() + pad, rest.data(), rest.size() * sizeof(Ch)) == 0;
}

// Room for a run of ASCII that puts what follows it across the converters'
// 16384-unit output chunks.
inline size_t PadLength(uint8_t selector) { return 16384 - 12 + (selector & 15); }

}  // namespace qw::fuzz
