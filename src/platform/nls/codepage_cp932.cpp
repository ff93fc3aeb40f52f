// Code page 932 (Windows Shift_JIS) through the tables of cp932_table.cpp.
#include "codepage_impl.h"

namespace qw::cpimpl {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

String DecodeCp932(std::string_view src, bool strict, Outcome& res) {
  const Cp932Tables& t = Cp932();
  const auto* s = reinterpret_cast<const uint8_t*>(src.data());
  const size_t n = src.size();
  String out(n, u'\0');  // never more units than bytes
  char16_t* d = out.data();
  size_t i = 0;
  while (i < n) {
    uint8_t b = s[i];
    if (b < 0x80) {
      size_t k = WidenAscii8(s + i, s + n, d);
      i += k;
      d += k;
      while (i < n && s[i] < 0x80) *d++ = s[i++];
      continue;
    }
    char16_t u = t.single[b];
    if (u == Cp932Tables::kLead) {
      if (i + 1 < n && IsCp932Trail(s[i + 1])) {
        u = t.pair[(b << 8) | s[i + 1]];
        i += 2;  // an unmapped pair is still one character
      } else {
        u = 0;  // the next byte is not a trail: decode it on its own
        ++i;
      }
    } else {
      if (u == Cp932Tables::kInvalid) u = 0;
      ++i;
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
  out.resize(size_t(d - out.data()));
  return out;
}

AnsiString EncodeCp932(std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar,
                       Outcome& res) {
  const Cp932Tables& t = Cp932();
  const uint16_t* table = bestFit ? t.bestFit.data() : t.encode.data();
  const auto& combining = CombiningUnits();
  const size_t n = src.size();
  // Every unit gives at most two bytes, the default character included
  // (the caller limits it to two), so the output never outgrows 2n.
  AnsiString out(n * 2, '\0');
  char* d = out.data();
  auto composes = [&](size_t k) { return compose && k < n && MayComposeWithPrevious(combining, src[k]); };
  for (size_t i = 0; i < n; ++i) {
    char16_t c = src[i];
    if (c < 0x80) {
      size_t k = NarrowAscii4(src.data() + i, src.data() + n, d);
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
    if (IsHigh(c) && i + 1 < n && IsLow(src[i + 1])) {
      ++i;  // a supplementary character: none of them is in 932
    } else {
      while (composes(i + 1)) {
        int32_t p = ComposePair(c, src[i + 1]);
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
      std::memcpy(d, defaultChar.data(), defaultChar.size());
      d += defaultChar.size();
    }
  }
  out.resize(size_t(d - out.data()));
  return out;
}

}  // namespace qw::cpimpl
