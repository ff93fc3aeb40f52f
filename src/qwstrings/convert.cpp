// SPDX-License-Identifier: MIT
// The conversion routines over the platform's code-page services.
#include "qw/qwstrings/convert.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "qw/platform/codepage.h"
#include "qw/platform/nls.h"

namespace qw {
namespace {

// find gives npos when there is no NUL, and min turns that into the full length; "ab\0cd" becomes
// "ab".
std::string_view UpToNul(std::string_view s) { return s.substr(0, std::min(s.find('\0'), s.size())); }
std::u16string_view UpToNul(std::u16string_view s) { return s.substr(0, std::min(s.find(u'\0'), s.size())); }

// Both helpers stop at the first NUL of the input, before converting.
String Decode(uint32_t cp, std::string_view s) { return MultiByteToWide(cp, 0, UpToNul(s)); }
AnsiString Encode(uint32_t cp, uint32_t flags, std::u16string_view s) { return WideToMultiByte(cp, flags, UpToNul(s)); }

// Cuts after decoding. UTF-16 bytes can't be cut beforehand, since a zero byte is an ordinary half
// of a unit such as 41 00.
String CutAtNul(String s) {
  s.resize(std::min(s.find(u'\0'), s.size()));
  return s;
}

// Units that WideToAnsiEx writes as an escape. 0x01 is the marker byte of
// the scheme and "$" starts every escape, so both are escaped as well.
bool NeedsEscape(char16_t c) { return c == u'$' || c == 1 || cp932::Encode(c) == 0; }

// Takes capitals too, though WideToAnsiEx writes small digits; -1 marks anything else.
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

AnsiString WideToUtf7(std::u16string_view s) { return Encode(CP_UTF7, 0, s); }
String Utf7ToWide(std::string_view s) { return Decode(CP_UTF7, s); }

// The UTF-8 pair bypasses Encode and Decode, so text after a NUL is converted as well; a caller
// who wants the cut makes it, as WStrBCopy does.
AnsiString WideToUtf8(std::u16string_view s) { return WideToMultiByte(CP_UTF8, 0, s); }
String Utf8ToWide(std::string_view s) { return MultiByteToWide(CP_UTF8, 0, s); }

AnsiString WideToJis(std::u16string_view s) { return Encode(CP_ISO2022_JP, 0, s); }
String JisToWide(std::string_view s) { return Decode(CP_ISO2022_JP, s); }

AnsiString WideToEuc(std::u16string_view s) { return Encode(CP_EUC_JP, WC_COMPOSITECHECK, s); }
String EucToWide(std::string_view s) { return Decode(CP_EUC_JP, s); }

// CP_ACP serves as Shift_JIS in this module: WStrBCopy decodes cdSJis through AnsiToWide, and the
// escape code pairs it with the cp932 table.
AnsiString WideToAnsi(std::u16string_view s) { return Encode(CP_ACP, WC_COMPOSITECHECK, s); }
String AnsiToWide(std::string_view s) { return Decode(CP_ACP, s); }

// True when a unit before the first NUL has no cp932 code. The cut also keeps U+0000 out of the
// test, so a result of 0 means a missing entry.
bool IsUnicode(std::u16string_view s) {
  for (char16_t c : UpToNul(s)) {
    if (cp932::Encode(c) == 0) return true;  // surrogates have no entry
  }
  return false;
}

// Writes what the code page lacks as "$" and four hex digits, which AnsiToWideEx reads back. Text
// needing no escape is returned straight from the converter.
AnsiString WideToAnsiEx(std::u16string_view s) {
  s = UpToNul(s);
  if (s.empty()) return {};
  bool replaced = false;
  // Without WC_NO_BEST_FIT_CHARS the converter could put a similar character in place of a missing
  // one and not report it in `replaced`.
  AnsiString plain = WideToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, s, "\x01", &replaced);
  if (!replaced && s.find(u'$') == s.npos) return plain;
  // Unit by unit, so that a supplementary character, which the converter
  // turns into one replacement for two units, is two escapes and the
  // units after it keep their place.
  AnsiString out;
  out.reserve(plain.size() + 8);
  static constexpr char kDigits[] = "0123456789abcdef";
  for (char16_t c : s) {
    if (NeedsEscape(c)) {
      // "$" itself becomes "$0024", and U+1F600, the units D83D DE00, becomes "$d83d$de00". The
      // array has no closing NUL, hence the explicit length in append.
      const char esc[5] = {'$', kDigits[c >> 12], kDigits[(c >> 8) & 15], kDigits[(c >> 4) & 15], kDigits[c & 15]};
      out.append(esc, 5);
      continue;
    }
    // Not 0 here, as NeedsEscape has taken those units. U+3042 gives 0x82A0, written as 82 then
    // A0; codes up to 0xFF are one byte.
    uint16_t b = cp932::Encode(c);
    if (b > 0xFF) out.push_back(char(b >> 8));
    out.push_back(char(b & 0xFF));
  }
  return out;
}

String AnsiToWideEx(std::string_view s) {
  String t = AnsiToWide(s);
  size_t i = t.find(u'$');
  if (i == t.npos) return t;
  // Unescapes in place: `o` writes and `i` reads. Five units shrink to one, so `o` never passes
  // `i`.
  size_t o = i;
  while (i < t.size()) {
    char16_t c = t[i];
    // A "$" without four hex digits after it is kept as plain text.
    if (c == u'$' && i + 4 < t.size()) {
      int v = 0;
      // A bad digit sets v to -1, which ends the loop before it could be shifted.
      for (size_t k = 1; k <= 4 && v >= 0; ++k) {
        int h = HexValue(t[i + k]);
        v = h < 0 ? -1 : (v << 4) | h;
      }
      if (v >= 0) {
        // The decoded unit is not looked at again, so "$002412ab" gives "$12ab" and no second
        // decoding.
        t[o++] = char16_t(v);
        i += 5;
        continue;
      }
    }
    t[o++] = c;
    ++i;
  }
  t.resize(o);
  return t;
}

String Utf16LEToWide(std::string_view bytes) {
  // An odd last byte is dropped: 5 bytes make 2 units.
  String out(bytes.size() / 2, u'\0');
  // Copying bytes avoids reading char16_t from an address that may not be aligned for it.
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  if constexpr (std::endian::native == std::endian::big) ByteSwap16(out.data(), out.size());
  return CutAtNul(std::move(out));
}

String Utf16BEToWide(std::string_view bytes) {
  String out(bytes.size() / 2, u'\0');
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  if constexpr (std::endian::native == std::endian::little) ByteSwap16(out.data(), out.size());
  return CutAtNul(std::move(out));
}

// Writes no byte-order mark and, unlike the decoders, keeps units after a NUL.
AnsiString WideToUtf16LE(std::u16string_view s) {
  AnsiString out(s.size() * 2, '\0');
  std::memcpy(out.data(), s.data(), out.size());
  if constexpr (std::endian::native == std::endian::big) {
    ByteSwap16(reinterpret_cast<char16_t*>(out.data()), s.size());
  }
  return out;
}

AnsiString WideToUtf16BE(std::u16string_view s) {
  // The swap works on a copy, as the view's text belongs to the caller.
  String units(s);
  if constexpr (std::endian::native == std::endian::little) ByteSwap16(units.data(), units.size());
  AnsiString out(s.size() * 2, '\0');
  std::memcpy(out.data(), units.data(), out.size());
  return out;
}

// Only a null pointer, a negative start and a length below 1 are caught; the caller must ensure
// that iStart + iLength stays within the buffer.
WideString WStrBCopy(const uint8_t* p, int64_t iStart, int64_t iLength, TCharCode cdCode) {
  if (!p || iStart < 0 || iLength <= 0) return {};
  const uint8_t* b = p + iStart;
  // A mark overrides cdCode and is skipped: EF BB BF 41 passed as cdSJis gives "A". Input that is
  // only a mark gives empty text.
  if (iLength >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    cdCode = cdUTF_8, b += 3, iLength -= 3;
  } else if (iLength >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
    cdCode = cdUTF_16LE_BOM, b += 2, iLength -= 2;
  } else if (iLength >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
    cdCode = cdUTF_16BE_BOM, b += 2, iLength -= 2;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(b), size_t(iLength));
  switch (cdCode) {
    case cdUTF_16LE_BOM:
    case cdUTF_16LE: return Utf16LEToWide(bytes);
    case cdUTF_16BE_BOM:
    case cdUTF_16BE: return Utf16BEToWide(bytes);
    case cdSJis: return AnsiToWide(bytes);
    case cdUTF_8_BOM:
    case cdUTF_8: return CutAtNul(Utf8ToWide(bytes));
    case cdUTF_7: return Utf7ToWide(bytes);
    // The remaining codes, among them cdJIS, cdEUC and cdBIN, give empty text here even though
    // JisToWide and EucToWide exist.
    default: return {};
  }
}

}  // namespace qw
