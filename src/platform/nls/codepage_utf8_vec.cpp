// SPDX-License-Identifier: MIT
// AVX2 paths of the UTF-8 converter. Each step checks a whole group with
// a few compares and masks and converts it with byte shuffles; anything
// the check does not take is left to the scalar code, which stays the
// reference for every byte.
#include "codepage_utf8_vec.h"

#include <array>
#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QW_HAVE_X86 1
#endif

namespace qw::cpimpl {
namespace {

#if QW_HAVE_X86

// Decoding: each 128-bit lane holds twelve bytes, four characters; lane
// 1 starts twelve bytes after lane 0 (its characters count only when all
// four of lane 0 are good).
__attribute__((target("avx2"))) void Decode3Avx2(const uint8_t*& s, const uint8_t* end, char16_t*& d, char16_t* dlim) {
  constexpr uint32_t kContinuation = 0x0DB6u | (0x0DB6u << 16);  // bytes 1, 2, 4, 5, 7, 8, 10, 11
  constexpr uint32_t kLeads = 0x0249u | (0x0249u << 16);         // bytes 0, 3, 6, 9
  const __m256i c0 = _mm256_set1_epi8(char(0xC0)), c80 = _mm256_set1_epi8(char(0x80));
  const __m256i f0 = _mm256_set1_epi8(char(0xF0)), e0 = _mm256_set1_epi8(char(0xE0));
  const __m256i ed = _mm256_set1_epi8(char(0xED));
  // Per character k: (lead << 8) | second, and third alone, in 16-bit lanes.
  const __m256i leadSecond = _mm256_setr_epi8(1, 0, 4, 3, 7, 6, 10, 9, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                              1, 0, 4, 3, 7, 6, 10, 9, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m256i third = _mm256_setr_epi8(2, -1, 5, -1, 8, -1, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                         2, -1, 5, -1, 8, -1, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i zero = _mm_setzero_si128();
  for (;;) {
    // ASCII between the characters, sixteen bytes at a time.
    while (end - s >= 16 && dlim - d >= 16 && *s < 0x80) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(a, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(a, zero));
      const unsigned high = unsigned(_mm_movemask_epi8(a));
      const unsigned k = high ? unsigned(__builtin_ctz(high)) : 16;
      s += k;
      d += k;
    }
    if (end - s < 28 || dlim - d < 8) return;
    const __m256i v =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s))),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 12)), 1);
    const uint32_t cont = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(v, c0), c80)));
    const uint32_t lead = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(v, f0), e0)));
    // E0 and ED restrict their second byte: left to the scalar code.
    const uint32_t odd =
        uint32_t(_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(v, e0), _mm256_cmpeq_epi8(v, ed))));
    // As many characters as are good from the first on (those after the
    // first bad one are written too, and written over later).
    const uint32_t bad = (kContinuation & ~cont) | (kLeads & ~lead) | (kLeads & odd);
    const unsigned at = bad ? unsigned(__builtin_ctz(bad)) : 28;  // bytes 12-15 of each lane never count
    const size_t units = at < 16 ? at / 3 : 4 + (at - 16) / 3;
    if (units == 0) return;
    const __m256i t = _mm256_and_si256(_mm256_shuffle_epi8(v, leadSecond), _mm256_set1_epi16(0x0F3F));
    __m256i u = _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(t, _mm256_set1_epi16(0x0F00)), 4),
                                _mm256_slli_epi16(_mm256_and_si256(t, _mm256_set1_epi16(0x003F)), 6));
    u = _mm256_or_si256(u, _mm256_and_si256(_mm256_shuffle_epi8(v, third), _mm256_set1_epi16(0x003F)));
    u = _mm256_permute4x64_epi64(u, 0x08);  // the four units of each lane side by side
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(u));
    s += units * 3;
    d += units;
  }
}

// Encoding: eight units, each ASCII or three bytes, give their first
// bytes (the ASCII byte itself), second bytes and third bytes; a shuffle
// chosen by which units are ASCII puts them in order, 8 to 24 bytes.
struct MixedShuffle {
  int8_t pairs0[16], thirds0[16], pairs1[16], thirds1[16];  // bytes 0-15 and 16-31 of the output
  uint8_t length;
};

std::array<MixedShuffle, 256> BuildMixedShuffles() {
  std::array<MixedShuffle, 256> table{};
  for (unsigned m = 0; m < 256; ++m) {
    MixedShuffle& t = table[m];
    for (int i = 0; i < 16; ++i) t.pairs0[i] = t.thirds0[i] = t.pairs1[i] = t.thirds1[i] = -1;
    unsigned at = 0;
    auto put = [&](bool third, int index) {
      int8_t* row = at < 16 ? (third ? t.thirds0 : t.pairs0) : (third ? t.thirds1 : t.pairs1);
      row[at % 16] = int8_t(index);
      ++at;
    };
    for (int k = 0; k < 8; ++k) {
      put(false, 2 * k);
      if (m >> k & 1) continue;  // ASCII: its byte alone
      put(false, 2 * k + 1);
      put(true, k);
    }
    t.length = uint8_t(at);
  }
  return table;
}

__attribute__((target("avx2"))) void Encode3Avx2(const char16_t*& s, const char16_t* end, char*& d, char* dlim) {
  static const std::array<MixedShuffle, 256> shuffles = BuildMixedShuffles();
  const __m128i top = _mm_set1_epi16(short(0xF800)), surrogate = _mm_set1_epi16(short(0xD800));
  const __m128i notAscii = _mm_set1_epi16(short(0xFF80));
  const __m128i zero = _mm_setzero_si128(), low6 = _mm_set1_epi16(0x3F);
  while (end - s >= 8 && dlim - d >= 32) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(c, notAscii), zero);
    const __m128i x = _mm_and_si128(c, top);
    // Two-byte characters and surrogates are left to the scalar code.
    const __m128i other =
        _mm_or_si128(_mm_andnot_si128(ascii, _mm_cmpeq_epi16(x, zero)), _mm_cmpeq_epi16(x, surrogate));
    if (_mm_movemask_epi8(other)) break;
    const __m128i lead = _mm_or_si128(_mm_srli_epi16(c, 12), _mm_set1_epi16(0xE0));
    const __m128i first = _mm_or_si128(_mm_and_si128(ascii, c), _mm_andnot_si128(ascii, lead));
    const __m128i second = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(c, 6), low6), _mm_set1_epi16(0x80));
    const __m128i thirdBytes = _mm_or_si128(_mm_and_si128(c, low6), _mm_set1_epi16(0x80));
    const __m128i pairs = _mm_or_si128(first, _mm_slli_epi16(second, 8));
    const __m128i thirds = _mm_packus_epi16(thirdBytes, thirdBytes);
    const unsigned m = unsigned(_mm_movemask_epi8(_mm_packs_epi16(ascii, ascii))) & 0xFF;
    const MixedShuffle& t = shuffles[m];
    const auto row = [](const int8_t* r) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(r)); };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                     _mm_or_si128(_mm_shuffle_epi8(pairs, row(t.pairs0)), _mm_shuffle_epi8(thirds, row(t.thirds0))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16),
                     _mm_or_si128(_mm_shuffle_epi8(pairs, row(t.pairs1)), _mm_shuffle_epi8(thirds, row(t.thirds1))));
    s += 8;
    d += t.length;
  }
}

bool HasAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}

#endif

std::atomic<bool> vectorsOn{true};

}  // namespace

bool SetUtf8VectorPaths(bool on) {
  vectorsOn.store(on, std::memory_order_relaxed);
#if QW_HAVE_X86
  return HasAvx2();
#else
  return false;
#endif
}

Decode3Fn Utf8Decode3() {
#if QW_HAVE_X86
  if (vectorsOn.load(std::memory_order_relaxed) && HasAvx2()) return Decode3Avx2;
#endif
  return nullptr;
}

Encode3Fn Utf8Encode3() {
#if QW_HAVE_X86
  if (vectorsOn.load(std::memory_order_relaxed) && HasAvx2()) return Encode3Avx2;
#endif
  return nullptr;
}

}  // namespace qw::cpimpl
