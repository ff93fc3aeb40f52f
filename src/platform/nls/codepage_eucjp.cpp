// EUC-JP (20932) through the tables of eucjp_table.cpp.
//
// ICU's euc-jp-2007 is the mapping: its JIS X 0208 part maps like code
// page 932 (WAVE DASH 0xA1C1 is U+FF5E, as 0x8160 is in 932; the NEC row
// 13 is there), so Shift_JIS text re-saved as EUC-JP keeps every
// character; it adds JIS X 0212 (0x8F prefix). ICU's "EUC-JP"
// (ibm-33722) maps those symbols the JIS way (U+301C) and would lose them.
#include <algorithm>

#include "codepage_impl.h"

namespace qw::cpimpl {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

String DecodeEucJp(std::string_view src, bool strict, Outcome& res) {
  using T = EucJpTables;
  const T& t = EucJp();
  const auto* s = reinterpret_cast<const uint8_t*>(src.data());
  const uint8_t* const end = s + src.size();
  String out;
  ReserveOutput(out, src.size());  // never more units than bytes
  char16_t buf[kChunk];
  while (s < end) {
    char16_t* d = buf;
    char16_t* const dlim = buf + kChunk;
    while (s < end && d < dlim) {
      uint8_t b = *s;
      if (b < 0x80) {
        const uint8_t* runEnd = s + std::min(end - s, dlim - d);
        size_t k = WidenAscii8(s, runEnd, d);
        s += k;
        d += k;
        while (s < runEnd && *s < 0x80) *d++ = *s++;
        continue;
      }
      char16_t u = t.single[b];
      size_t len = 1;
      if (u == T::kMore) {
        if (end - s < 2) {
          u = T::kBad1;  // truncated: the rest is one invalid sequence
        } else {
          u = t.pair[(b << 8) | s[1]];
          len = 2;
          if (u == T::kMore) {
            if (end - s < 3) {
              u = 0;
            } else {
              u = t.triple[(s[1] << 8) | s[2]];
              len = 3;
              if (u == T::kBad2) u = 0, len = 2;
            }
          }
          if (u == T::kBad1) len = 1;
        }
      }
      s += len;
      if (u == 0 || u == T::kBad1) {
        if (strict) {
          res.ok = false;
          return {};
        }
        u = kJapaneseDefaultChar;
      }
      *d++ = u;
    }
    out.append(buf, size_t(d - buf));
  }
  return out;
}

AnsiString EncodeEucJp(std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar,
                       Outcome& res) {
  const EucJpTables& t = EucJp();
  const uint16_t* table = bestFit ? t.bestFit.data() : t.encode.data();
  const auto& combining = CombiningUnits();
  const char16_t* const s = src.data();
  const size_t n = src.size();
  // Three bytes per unit at most, the default character (two bytes at
  // most) included.
  AnsiString out;
  ReserveOutput(out, n * 3);
  char buf[kChunk];
  auto composes = [&](size_t k) { return compose && k < n && MayComposeWithPrevious(combining, s[k]); };
  size_t i = 0;
  while (i < n) {
    char* d = buf;
    char* const dlim = buf + kChunk - 3;  // room for one character
    for (; i < n && d < dlim; ++i) {
      char16_t c = s[i];
      if (c < 0x80) {
        size_t k = NarrowAscii4(s + i, s + std::min(n, i + size_t(dlim - d)), d);
        if (k > 0 && composes(i + k)) k -= 4;  // leave the block's last unit to compose
        if (k > 0) {
          i += k - 1;
          d += k;
          continue;
        }
        if (!composes(i + 1)) {
          *d++ = char(c);
          continue;
        }
      }
      uint16_t code = 0;
      if (IsHigh(c) && i + 1 < n && IsLow(s[i + 1])) {
        ++i;  // a supplementary character: none of them is in EUC-JP
      } else {
        while (composes(i + 1)) {
          int32_t p = ComposePair(c, s[i + 1]);
          if (p < 0 || p > 0xFFFF) break;
          c = char16_t(p);
          ++i;
        }
        code = table[c];
      }
      if (code > 0xFF) {
        if ((code & 0x80) == 0) {
          d[0] = char(0x8F);
          d[1] = char(code >> 8);
          d[2] = char((code & 0xFF) | 0x80);
          d += 3;
        } else {
          d[0] = char(code >> 8);
          d[1] = char(code & 0xFF);
          d += 2;
        }
      } else if (code != 0 || c == 0) {
        *d++ = char(code);
      } else {
        res.usedDefault = true;
        for (char x : defaultChar) *d++ = x;
      }
    }
    out.append(buf, size_t(d - buf));
  }
  return out;
}

}  // namespace qw::cpimpl
