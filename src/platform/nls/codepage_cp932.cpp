// Code page 932 (Windows Shift_JIS) through the tables of cp932_table.cpp.
#include <algorithm>

#include "codepage_impl.h"

namespace qw::cpimpl {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

String DecodeCp932(std::string_view src, bool strict, Outcome& res) {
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
        const uint8_t* runEnd = s + std::min(end - s, dlim - d);
        size_t k = WidenAscii8(s, runEnd, d);
        s += k;
        d += k;
        while (s < runEnd && *s < 0x80) *d++ = *s++;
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

AnsiString EncodeCp932(std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar,
                       Outcome& res) {
  const Cp932Tables& t = Cp932();
  const uint16_t* table = bestFit ? t.bestFit.data() : t.encode.data();
  const auto& combining = CombiningUnits();
  const char16_t* const s = src.data();
  const size_t n = src.size();
  // Every unit gives at most two bytes, the default character included
  // (the caller limits it to two), so the output never outgrows 2n.
  AnsiString out;
  ReserveOutput(out, n * 2);
  char buf[kChunk];
  auto composes = [&](size_t k) { return compose && k < n && MayComposeWithPrevious(combining, s[k]); };
  size_t i = 0;
  while (i < n) {
    char* d = buf;
    char* const dlim = buf + kChunk - 2;  // room for one character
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
        ++i;  // a supplementary character: none of them is in 932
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
        d[0] = char(code >> 8);
        d[1] = char(code & 0xFF);
        d += 2;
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
