// SPDX-License-Identifier: MIT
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
String DecodeEucJp(std::string_view src, Invalid invalid, Outcome& res) {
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
        CopyAsciiRun(s, end, d, dlim);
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
        if (invalid == Invalid::kReject) {
          res.ok = false;
          return {};
        }
        res.replaced = true;
        if (invalid == Invalid::kDrop) continue;
        u = kJapaneseDefaultChar;
      }
      *d++ = u;
    }
    out.append(buf, size_t(d - buf));
  }
  return out;
}

namespace {

size_t WriteEucJp(const void* table, char16_t c, char* d) {
  const uint16_t code = static_cast<const uint16_t*>(table)[c];
  if (code > 0xFF) {
    if ((code & 0x80) == 0) {  // a JIS X 0212 triple
      d[0] = char(0x8F);
      d[1] = char(code >> 8);
      d[2] = char((code & 0xFF) | 0x80);
      return 3;
    }
    d[0] = char(code >> 8);
    d[1] = char(code & 0xFF);
    return 2;
  }
  if (code == 0 && c != 0) return 0;
  d[0] = char(code);
  return 1;
}

}  // namespace

AnsiString EncodeEucJp(std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar,
                       Outcome& res) {
  const EucJpTables& t = EucJp();
  // Three bytes per unit at most, the default character (two bytes at
  // most) included.
  const TableEncoding enc{bestFit ? t.bestFitOut.data() : t.encodeOut.data(), WriteEucJp,
                          bestFit ? t.bestFit.data() : t.encode.data(), 3};
  return EncodeWithTable(src, enc, compose, defaultChar, res);
}

}  // namespace qw::cpimpl
