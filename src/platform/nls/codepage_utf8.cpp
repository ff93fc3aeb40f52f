// SPDX-License-Identifier: MIT
// UTF-8 (code page 65001), hand-written: ASCII sixteen bytes (eight
// units) at a time with SSE2; runs of three-byte characters (Japanese
// text; when encoding, mixed with ASCII) eight at a time with AVX2 where
// the processor has it
// (codepage_utf8_vec.cpp), and straight-line scalar paths for each
// sequence length, which decide everything the vector paths leave. Invalid input follows ICU's (and the Unicode
// standard's) "maximal subpart" practice, as u_strFromUTF8WithSub does:
// each maximal prefix of a valid sequence, or each single invalid byte,
// becomes one U+FFFD; a lone surrogate encodes as U+FFFD.
#include <algorithm>
#include <bit>

#include "codepage_impl.h"
#include "codepage_utf8_vec.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qw::cpimpl {
namespace {

bool IsCont(uint8_t b) { return (b & 0xC0) == 0x80; }

// Whether `t` may follow the three-byte lead `lead` (E0: A0-BF, ED:
// 80-9F, others 80-BF), and the four-byte lead `lead` (F0: 90-BF, F4:
// 80-8F, F1-F3: 80-BF): bit (t >> 4) of the lead's mask.
bool ValidSecond3(uint8_t lead, uint8_t t) {
  constexpr uint16_t kMask[16] = {0x0C00, 0x0F00, 0x0F00, 0x0F00, 0x0F00, 0x0F00, 0x0F00, 0x0F00,
                                  0x0F00, 0x0F00, 0x0F00, 0x0F00, 0x0F00, 0x0300, 0x0F00, 0x0F00};
  return (kMask[lead & 0x0F] >> (t >> 4)) & 1;
}
bool ValidSecond4(uint8_t lead, uint8_t t) {
  constexpr uint16_t kMask[5] = {0x0E00, 0x0F00, 0x0F00, 0x0F00, 0x0100};
  return (lead & 0x0F) <= 4 && ((kMask[lead & 0x0F] >> (t >> 4)) & 1);
}

// Number of bytes of the maximal valid prefix at `s` (1 when the lead
// itself is invalid); `s` starts with a byte >= 0x80 that did not take a
// fast path.
size_t MaximalSubpart(const uint8_t* s, const uint8_t* end) {
  const uint8_t b = s[0];
  const ptrdiff_t avail = end - s;
  if (b >= 0xC2 && b <= 0xDF) return 1;  // a two-byte lead whose trail is missing or bad
  if (b >= 0xE0 && b <= 0xEF) {
    if (avail < 2 || !ValidSecond3(b, s[1])) return 1;
    return 2;  // the third byte is missing or bad
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (avail < 2 || !ValidSecond4(b, s[1])) return 1;
    if (avail < 3 || !IsCont(s[2])) return 2;
    return 3;
  }
  return 1;
}

// The units below 0x80 at `s`, eight at a time where SSE2 is there.
inline void NarrowAsciiRun(const char16_t*& s, const char16_t* end, char*& d, char* dlim) {
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(short(0xFF80)), zero = _mm_setzero_si128();
  while (end - s >= 8 && dlim - d >= 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(v, v));
    const unsigned ascii = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero)));
    if (ascii != 0xFFFF) {
      const unsigned k = unsigned(std::countr_one(ascii)) / 2;
      s += k;
      d += k;
      return;
    }
    s += 8;
    d += 8;
  }
#endif
  const char16_t* runEnd = s + std::min(end - s, dlim - d);
  size_t k = NarrowAscii4(s, runEnd, d);
  s += k;
  d += k;
  while (s < runEnd && *s < 0x80) *d++ = char(*s++);
}

}  // namespace

String DecodeUtf8(std::string_view src, Invalid invalid, Outcome& res) {
  const auto* s = reinterpret_cast<const uint8_t*>(src.data());
  const uint8_t* const end = s + src.size();
  String out;
  ReserveOutput(out, src.size());  // never more units than bytes
  const Decode3Fn vector3 = Utf8Decode3();
  char16_t buf[kChunk];
  while (s < end) {
    char16_t* d = buf;
    char16_t* const dlim = buf + kChunk - 1;  // room for a surrogate pair
    while (s < end && d < dlim) {
      const uint8_t b = *s;
      if (b < 0x80) {
        CopyAsciiRun(s, end, d, dlim);
        continue;
      }
      const ptrdiff_t avail = end - s;
      if (b >= 0xE0 && b <= 0xEF) {
        // A run of them, by the look of its next leads: the vector path.
        if (vector3 && avail >= 28 && (s[3] & 0xF0) == 0xE0) {
          const uint8_t* before = s;
          vector3(s, end, d, dlim);
          if (s != before) continue;
        }
        if (avail >= 3 && ValidSecond3(b, s[1]) && IsCont(s[2])) {
          *d++ = char16_t(((b & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
          s += 3;
          continue;
        }
      } else if (b >= 0xC2 && b <= 0xDF) {
        if (avail >= 2 && IsCont(s[1])) {
          *d++ = char16_t(((b & 0x1F) << 6) | (s[1] & 0x3F));
          s += 2;
          continue;
        }
      } else if (b >= 0xF0 && b <= 0xF4) {
        if (avail >= 4 && ValidSecond4(b, s[1]) && IsCont(s[2]) && IsCont(s[3])) {
          const uint32_t c = ((b & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
          d[0] = char16_t(0xD7C0 + (c >> 10));
          d[1] = char16_t(0xDC00 | (c & 0x3FF));
          d += 2;
          s += 4;
          continue;
        }
      }
      if (invalid == Invalid::kReject) {
        res.ok = false;
        return {};
      }
      s += MaximalSubpart(s, end);
      if (invalid == Invalid::kReplace) *d++ = kReplacementChar;
      res.replaced = true;
    }
    out.append(buf, size_t(d - buf));
  }
  return out;
}

AnsiString EncodeUtf8(std::u16string_view src, bool strict, Outcome& res) {
  const char16_t* s = src.data();
  const char16_t* const end = s + src.size();
  AnsiString out;
  ReserveOutput(out, src.size() * 3);  // three bytes per unit at most
  const Encode3Fn vector3 = Utf8Encode3();
  char buf[kChunk];
  while (s < end) {
    char* d = buf;
    char* const dlim = buf + kChunk - 4;  // room for one character
    while (s < end && d < dlim) {
      const char16_t c = *s;
      if (c < 0x80) {
        NarrowAsciiRun(s, end, d, dlim);
        continue;
      }
      if (vector3 && c >= 0x800 && end - s >= 8) {
        const char16_t* before = s;
        vector3(s, end, d, dlim);
        if (s != before) continue;
      }
      if (c < 0x800) {
        d[0] = char(0xC0 | (c >> 6));
        d[1] = char(0x80 | (c & 0x3F));
        d += 2;
        ++s;
        continue;
      }
      if ((c & 0xF800) != 0xD800) {
        d[0] = char(0xE0 | (c >> 12));
        d[1] = char(0x80 | ((c >> 6) & 0x3F));
        d[2] = char(0x80 | (c & 0x3F));
        d += 3;
        ++s;
        continue;
      }
      if (c <= 0xDBFF && end - s >= 2 && (s[1] & 0xFC00) == 0xDC00) {
        const uint32_t cp = 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (s[1] - 0xDC00u);
        d[0] = char(0xF0 | (cp >> 18));
        d[1] = char(0x80 | ((cp >> 12) & 0x3F));
        d[2] = char(0x80 | ((cp >> 6) & 0x3F));
        d[3] = char(0x80 | (cp & 0x3F));
        d += 4;
        s += 2;
        continue;
      }
      if (strict) {
        res.ok = false;
        return {};
      }
      d[0] = char(0xEF);  // U+FFFD for the lone surrogate
      d[1] = char(0xBF);
      d[2] = char(0xBD);
      d += 3;
      ++s;
    }
    out.append(buf, size_t(d - buf));
  }
  return out;
}

}  // namespace qw::cpimpl
