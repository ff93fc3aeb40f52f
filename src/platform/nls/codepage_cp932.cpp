// Code page 932 (Windows Shift_JIS) through the tables of cp932_table.cpp.
#include <cstring>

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
      *d++ = b;
      ++i;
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
  const auto& table = bestFit ? t.bestFit : t.encode;
  const size_t n = src.size();
  const size_t defLen = defaultChar.size();
  AnsiString out(n * 2, '\0');  // two bytes per unit at most; longer default chars grow below
  size_t o = 0;
  auto room = [&](size_t k) {
    if (o + k > out.size()) out.resize(out.size() * 2 + k);
  };
  for (size_t i = 0; i < n; ++i) {
    char16_t c = src[i];
    if (c < 0x80 && !(compose && i + 1 < n && MayComposeWithPrevious(src[i + 1]))) {
      out[o++] = char(c);  // room: at most 2 bytes per unit so far
      continue;
    }
    uint16_t code = 0;
    if (IsHigh(c) && i + 1 < n && IsLow(src[i + 1])) {
      ++i;  // a supplementary character: none of them is in 932
    } else {
      if (compose) {
        while (i + 1 < n && MayComposeWithPrevious(src[i + 1])) {
          int32_t p = ComposePair(c, src[i + 1]);
          if (p < 0 || p > 0xFFFF) break;
          c = char16_t(p);
          ++i;
        }
      }
      code = table[c];
    }
    if (code == 0 && c != 0) {
      res.usedDefault = true;
      room(defLen);
      std::memcpy(out.data() + o, defaultChar.data(), defLen);
      o += defLen;
    } else if (code > 0xFF) {
      room(2);
      out[o++] = char(code >> 8);
      out[o++] = char(code & 0xFF);
    } else {
      room(1);
      out[o++] = char(code);
    }
  }
  out.resize(o);
  return out;
}

}  // namespace qw::cpimpl
