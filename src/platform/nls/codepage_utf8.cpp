// UTF-8 (code page 65001), hand-written: whole files go through here, and
// a loop with an ASCII fast path beats a general converter (see
// bench/convert_bench.cpp).
#include <cstring>

#include "codepage_impl.h"

namespace qw::cpimpl {
namespace {

constexpr uint64_t kHighBits8 = 0x8080808080808080ull;
constexpr uint64_t kNonAscii4 = 0xFF80FF80FF80FF80ull;

bool IsCont(uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

// Invalid input follows the Unicode "maximal subpart" practice: each
// maximal prefix of a valid sequence, or each single invalid byte, becomes
// one U+FFFD.
String DecodeUtf8(std::string_view src, bool strict, Outcome& res) {
  const auto* s = reinterpret_cast<const uint8_t*>(src.data());
  const size_t n = src.size();
  String out(n, u'\0');  // never more units than bytes
  char16_t* d = out.data();
  size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      uint64_t w;
      std::memcpy(&w, s + i, 8);
      if (!(w & kHighBits8)) {
        for (int k = 0; k < 8; ++k) d[k] = s[i + k];
        d += 8;
        i += 8;
        continue;
      }
    }
    uint8_t b = s[i];
    if (b < 0x80) {
      *d++ = b;
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte, which rules out
    // overlong forms, surrogates and values above U+10FFFF.
    size_t len = 0;
    uint8_t lo = 0x80, hi = 0xBF;
    uint32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3, cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4, cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    size_t k = 1;
    if (len) {
      if (i + 1 < n && s[i + 1] >= lo && s[i + 1] <= hi) {
        cp = (cp << 6) | (s[i + 1] & 0x3F);
        for (k = 2; k < len && i + k < n && IsCont(s[i + k]); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
      }
    }
    if (!len || k < len) {
      if (strict) {
        res.ok = false;
        return {};
      }
      *d++ = kReplacementChar;
      i += k;
      continue;
    }
    i += len;
    if (cp >= 0x10000) {
      // Four bytes give two units: still no more units than bytes.
      cp -= 0x10000;
      *d++ = char16_t(0xD800 | (cp >> 10));
      *d++ = char16_t(0xDC00 | (cp & 0x3FF));
    } else {
      *d++ = char16_t(cp);
    }
  }
  out.resize(size_t(d - out.data()));
  return out;
}

// A lone surrogate becomes U+FFFD, or fails the conversion when strict.
AnsiString EncodeUtf8(std::u16string_view src, bool strict, Outcome& res) {
  const char16_t* s = src.data();
  const size_t n = src.size();
  AnsiString out(n * 3, '\0');  // three bytes per unit at most
  auto* d = reinterpret_cast<uint8_t*>(out.data());
  size_t i = 0;
  while (i < n) {
    if (i + 4 <= n) {
      uint64_t w;
      std::memcpy(&w, s + i, 8);
      if (!(w & kNonAscii4)) {
        for (int k = 0; k < 4; ++k) d[k] = uint8_t(s[i + k]);
        d += 4;
        i += 4;
        continue;
      }
    }
    uint32_t c = s[i++];
    if (c < 0x80) {
      *d++ = uint8_t(c);
    } else if (c < 0x800) {
      *d++ = uint8_t(0xC0 | (c >> 6));
      *d++ = uint8_t(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      if (c <= 0xDBFF && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
        *d++ = uint8_t(0xF0 | (c >> 18));
        *d++ = uint8_t(0x80 | ((c >> 12) & 0x3F));
        *d++ = uint8_t(0x80 | ((c >> 6) & 0x3F));
        *d++ = uint8_t(0x80 | (c & 0x3F));
      } else {
        if (strict) {
          res.ok = false;
          return {};
        }
        *d++ = 0xEF, *d++ = 0xBF, *d++ = 0xBD;
      }
    } else {
      *d++ = uint8_t(0xE0 | (c >> 12));
      *d++ = uint8_t(0x80 | ((c >> 6) & 0x3F));
      *d++ = uint8_t(0x80 | (c & 0x3F));
    }
  }
  out.resize(size_t(d - reinterpret_cast<uint8_t*>(out.data())));
  return out;
}

}  // namespace qw::cpimpl
