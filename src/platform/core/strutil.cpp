// SPDX-License-Identifier: MIT
// Conversions between UTF-8 and UTF-16 strings, and integers as text.
#include "qw/platform/strutil.h"
#include "qw/platform/utf16.h"

namespace qw {

// Malformed input never stops the conversion. A bad lead or broken sequence gives one U+FFFD and
// moves on a single byte, so the bytes after it are looked at afresh: E3 81 41 gives U+FFFD,
// U+FFFD, then 'A'.
String Utf8ToUtf16(std::string_view s) {
  String out;
  // Enough for any input, since no byte yields more than one UTF-16 unit.
  out.reserve(s.size());
  size_t i = 0, n = s.size();
  auto byte = [&](size_t k) { return uint8_t(s[k]); };
  while (i < n) {
    uint8_t b = byte(i);
    uint32_t cp;
    size_t len;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      cp = b & 0x1F;
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      cp = b & 0x0F;
      len = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      cp = b & 0x07;
      len = 4;
    } else {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    // Checked before the continuation bytes are read, so byte() stays inside the view.
    if (i + len > n) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      uint8_t c = byte(i + k);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong two-byte forms are already shut out by the C2 lower bound; this rejects the longer
    // ones (E0 80 80 decodes to 0), encoded surrogates and values past U+10FFFF.
    if (ok && ((len == 3 && (cp < 0x800 || IsSurrogate(cp))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      ok = false;
    if (!ok) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      out.push_back(HighSurrogateOf(cp));
      out.push_back(LowSurrogateOf(cp));
    } else {
      out.push_back(char16_t(cp));
    }
    i += len;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    // A proper pair uses up two units; a lone surrogate has no UTF-8 form and becomes U+FFFD.
    if (IsPairAt(s.data(), s.size(), i)) {
      cp = CombineSurrogates(cp, s[i + 1]);
      ++i;
    } else if (IsSurrogate(cp)) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

String IntToStr(int64_t v) {
  std::string s = std::to_string(v);
  // The digits and minus sign are ASCII, so widening each char gives the right UTF-16 unit.
  return String(s.begin(), s.end());
}

}  // namespace qw
