// SPDX-License-Identifier: MIT
// Code page 932 (Windows Shift_JIS) through the tables of cp932_table.cpp.
#include <algorithm>

#include "codepage_impl.h"

namespace qw::cpimpl {
// Converts between code page 932 and UTF-16 by table lookup. Decoding copies ASCII runs in bulk,
// looks up other bytes alone or as a lead and trail pair, and gathers units in a stack chunk that
// is appended to the result. Encoding only picks the exact or best-fit tables; EncodeWithTable
// runs the loop and calls WriteCp932 for units that its stored codes leave open.
String DecodeCp932(std::string_view src, Invalid invalid, Outcome& res) {
  const Cp932Tables& t = Cp932();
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
      if (u == Cp932Tables::kLead) {
        if (end - s >= 2 && IsCp932Trail(s[1])) {
          u = t.pair[(b << 8) | s[1]];
          s += 2;  // an unmapped pair is still one character
        } else {
          u = 0;  // the next byte is not a trail: decode it on its own
          ++s;
        }
      } else {
        if (u == Cp932Tables::kInvalid) u = 0;
        ++s;
      }
      if (u == 0) {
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

size_t WriteCp932(const void* table, char16_t c, char* d) {
  const uint16_t code = static_cast<const uint16_t*>(table)[c];
  // The lead byte is the high half: 0x8160 goes out as 0x81, 0x60.
  if (code > 0xFF) {
    d[0] = char(code >> 8);
    d[1] = char(code & 0xFF);
    return 2;
  }
  // Zero means no mapping except for U+0000 itself; returning 0 makes the caller write the default
  // character.
  if (code == 0 && c != 0) return 0;
  d[0] = char(code);
  return 1;
}

}  // namespace

AnsiString EncodeCp932(std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar,
                       Outcome& res) {
  const Cp932Tables& t = Cp932();
  // Both tables must come from the same mapping, or a unit's bytes would depend on which path
  // encoded it.
  const TableEncoding enc{bestFit ? t.bestFitOut.data() : t.encodeOut.data(), WriteCp932,
                          bestFit ? t.bestFit.data() : t.encode.data(), 2};
  return EncodeWithTable(src, enc, compose, defaultChar, res);
}

}  // namespace qw::cpimpl
