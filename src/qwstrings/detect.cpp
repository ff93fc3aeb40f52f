// SPDX-License-Identifier: MIT
// Character-code detection: byte-order marks, the system detector, and the
// own scan for Shift_JIS, UTF-16 without mark and binary data.
#include "qw/qwstrings/detect.h"

#include "qw/platform/codepage_detect.h"
#include "qw/qwstrings/convert.h"

namespace qw {
namespace {

// Passes when more than 1 percent of the text is hiragana or katakana; the
// empty text passes.
bool KanaTest(const String& s) {
  if (s.empty()) return true;
  int32_t kana = 0;
  for (char16_t c : s)
    if ((c >= 0x3041 && c <= 0x3093) || (c >= 0x30A1 && c <= 0x30F6)) ++kana;
  return double(kana) * 100.0 / double(s.size()) > 1.0;
}

// One pass over the bytes with the Shift_JIS byte classes; a lead byte at
// the very end is not an error.
TCharCode OwnScan(const uint8_t* p, int32_t n) {
  bool zeroSeen = false, validSJis = true, leadPending = false;
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t b = p[i];
    const bool trail = leadPending;
    leadPending = false;
    if (b == 0x00) {
      zeroSeen = true;
      validSJis = false;
    } else if (b <= 0x3F) {
      if (trail) validSJis = false;
    } else if (b <= 0x7E) {
      // fine alone and as a trail
    } else if (b == 0x7F || b >= 0xFD) {
      validSJis = false;
    } else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF) || (b >= 0xFA && b <= 0xFC)) {
      if (!trail) leadPending = true;
    } else if (b == 0x80 || b == 0xA0 || (b >= 0xF0 && b <= 0xF9)) {
      if (!trail) validSJis = false;
    }
    // A1..DF: half-width katakana alone, fine as a trail.
  }
  if (zeroSeen) {
    // Data whose first unit is zero decodes to no text at all in either
    // byte order; the empty text would pass the kana test and name binary
    // files (icons, many executables' sections) UTF-16, so it is binary.
    const String le = WStrBCopy(p, 0, n, cdUTF_16LE);
    if (!le.empty() && KanaTest(le)) return cdUTF_16LE;
    const String be = WStrBCopy(p, 0, n, cdUTF_16BE);
    if (!be.empty() && KanaTest(be)) return cdUTF_16BE;
    return cdBIN;
  }
  return validSJis ? cdSJis : cdBIN;
}

}  // namespace

int32_t iCodePageGet(const uint8_t* p, int32_t n) {
  const int32_t cp = GetCodePageDetector()(p, n);
  return cp < 0 ? 1252 : cp;
}

TCharCode CharCodeGet(const uint8_t* p, int32_t n) {
  if (!p || n < 0) n = 0;
  if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return cdUTF_8;
  if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) return cdUTF_16LE_BOM;
  if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) return cdUTF_16BE_BOM;
  const TCharCode c = CodePageToCharCode(iCodePageGet(p, n));
  if (c != cdSJis) return c;
  return OwnScan(p, n);
}

}  // namespace qw
