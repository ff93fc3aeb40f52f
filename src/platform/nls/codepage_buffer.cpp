// SPDX-License-Identifier: MIT
// The table encoder that 932 and 20932 share.
#include <algorithm>
#include <cstdint>

#include "codepage_impl.h"
#include "qw/platform/utf16.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qw::cpimpl {

void BuildOutTable(const std::array<uint16_t, 0x10000>& packed, std::array<uint16_t, 0x10000>& out,
                   bool (*general)(uint16_t packed)) {
  const auto& combining = CombiningUnits();
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const uint16_t code = packed[c];
    uint16_t o = kGeneralUnit;
    if ((code == 0 && c != 0) || IsSurrogate(c) || MayComposeWithPrevious(combining, char16_t(c)) || general(code)) {
      o = kGeneralUnit;
    } else if (code > 0xFF) {
      o = OutCode(uint8_t(code >> 8), uint8_t(code & 0xFF));
    } else {
      o = OutCode(uint8_t(code));
    }
    out[c] = o;
  }
}

namespace {

// The fast path stores up to this many bytes past what it has counted
// (eight ASCII bytes at once, or a two-byte store for one byte).
constexpr size_t kSlack = 16;

// Encodes [p, pe) through the stored codes into `d` until a unit wants
// the general path (left at `p`) or the end. The caller has room for two
// bytes per unit plus kSlack.
inline char* FastRun(const char16_t*& p, const char16_t* const pe, const uint16_t* const out, char* d) {
  while (p < pe) {
    char16_t c = *p;
    if (c < 0x80) {
#if defined(__SSE2__)
      const __m128i high = _mm_set1_epi16(short(0xFF80));
      const __m128i zero = _mm_setzero_si128();
      while (pe - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(v, v));
        const unsigned ascii = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero)));
        if (ascii != 0xFFFF) {
          const unsigned k = unsigned(std::countr_one(ascii)) / 2;  // at least 1: *p is ASCII
          p += k;
          d += k;
          goto table;
        }
        p += 8;
        d += 8;
      }
#else
      {
        size_t k = NarrowAscii4(p, pe, d);
        p += k;
        d += k;
      }
#endif
      while (p < pe && *p < 0x80) *d++ = char(*p++);
      continue;
    }
  table:
    if (p == pe) break;
    c = *p;
    do {
      const uint16_t o = out[c];
      if (o == kGeneralUnit) return d;
      std::memcpy(d, &o, 2);
      d += OutLength(o);
      if (++p == pe) break;
      c = *p;
    } while (c >= 0x80);
  }
  return d;
}

}  // namespace

AnsiString EncodeWithTable(std::u16string_view src, const TableEncoding& enc, bool compose,
                           std::string_view defaultChar, Outcome& res) {
  const uint16_t* const table = enc.out;
  const auto& combining = CombiningUnits();
  const char16_t* const s = src.data();
  const size_t n = src.size();
  // The default character has at most two bytes, so no unit gives more
  // than maxBytes.
  AnsiString out;
  ReserveOutput(out, n * enc.maxBytes);
  char buf[kChunk];
  char* const bufEnd = buf + kChunk;
  char* d = buf;
  size_t i = 0;
  // Where the general path last stopped: the unit before it went out by
  // the fast path only when it lies at or after this.
  size_t generalEnd = 0;
  while (i < n) {
    if (size_t(bufEnd - d) < kSlack + 1024) {
      out.append(buf, size_t(d - buf));
      d = buf;
    }
    // A block the fast path cannot overrun: two bytes a unit.
    const size_t m = std::min(n - i, (size_t(bufEnd - d) - kSlack) / 2);
    const char16_t* p = s + i;
    const char16_t* const pe = p + m;
    d = FastRun(p, pe, table, d);
    i = size_t(p - s);
    if (p == pe) continue;

    // The general path, for one character; the block guarantees room for
    // maxBytes (at least 2 + kSlack bytes are left).
    char16_t c = s[i];
    size_t written = 0;
    if (IsPairAt(s, n, i)) {
      i += 2;  // a supplementary character: none is in these code pages
    } else {
      if (compose && i > generalEnd && MayComposeWithPrevious(combining, c)) {
        // A mark after a character the fast path wrote: take that back
        // and compose from it.
        --i;
        const size_t len = OutLength(table[s[i]]);
        if (d == buf) {
          // Flushed with the last chunk (chunks end between characters).
          for (size_t k = 0; k < len; ++k) out.pop_back();
        } else {
          d -= len;
        }
        c = s[i];
      }
      while (compose && i + 1 < n && MayComposeWithPrevious(combining, s[i + 1])) {
        const int32_t p2 = ComposePair(c, s[i + 1]);
        if (p2 < 0 || p2 > 0xFFFF) break;
        c = char16_t(p2);
        ++i;
      }
      ++i;
      written = enc.write(enc.table, c, d);
    }
    if (written == 0) {
      res.usedDefault = true;
      std::memcpy(d, defaultChar.data(), defaultChar.size());
      written = defaultChar.size();
    }
    d += written;
    generalEnd = i;
  }
  out.append(buf, size_t(d - buf));
  return out;
}

}  // namespace qw::cpimpl
