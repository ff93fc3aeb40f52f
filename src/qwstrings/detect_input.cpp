// SPDX-License-Identifier: MIT
// The decision the file readers and the stream converter share: marks,
// CharCodeGet on the first kilobyte, the look past an all-ASCII start,
// the detector of other codes, and the control-byte test.
#include <algorithm>
#include <cstring>

#include "detect_other.h"
#include "qw/platform/codepage.h"
#include "qw/qwstrings/detect.h"
#include "qw/qwstrings/icucodes.h"

namespace qw {
namespace {

bool IsControlByte(uint8_t b) { return b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D; }

// The first place in [from, to) holding a byte from 0x80 on or the
// escape ESC $ that starts JIS X 0208 text; `to` when there is none.
size_t FirstNonAscii(const uint8_t* p, size_t from, size_t to) {
  auto hit = [&](size_t k) { return p[k] >= 0x80 || (p[k] == 0x1B && k + 1 < to && p[k + 1] == '$'); };
  constexpr uint64_t kHigh = 0x8080808080808080ull, kOnes = 0x0101010101010101ull;
  size_t i = from;
  for (; i + 8 <= to; i += 8) {
    // Eight bytes at once: none from 0x80 on and none an ESC is the rule.
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    const uint64_t esc = w ^ (kOnes * 0x1B);
    if (((w | ((esc - kOnes) & ~esc)) & kHigh) == 0) continue;
    for (size_t k = i; k < i + 8; ++k)
      if (hit(k)) return k;
  }
  for (; i < to; ++i)
    if (hit(i)) return i;
  return to;
}

bool AllAscii(const uint8_t* p, size_t n) { return FirstNonAscii(p, 0, n) == n; }

// Codes whose reading of a window after an ASCII start holds for the
// whole input: the 8-bit text codes.
bool EightBitText(TCharCode c) {
  switch (c) {
    case cdSJis:
    case cdEUC:
    case cdJIS:
    case cdUTF_8:
    case cdUTF_7: return true;
    default: return IsIcuCharCode(c);
  }
}

// CharCodeGet, then the detector of other codes where its answer is
// binary or an implausible Japanese reading.
TCharCode Judge(const uint8_t* p, size_t n) {
  const TCharCode c = CharCodeGet(p, int32_t(n));
  TCharCode other;
  if (c == cdBIN || ((c == cdSJis || c == cdEUC) && ImplausibleJapanese(p, n, c == cdEUC))) {
    if (DetectOtherCode(p, n, other)) return other;
  }
  return c;
}

// The control-byte test at positions 1 to 256 of Shift_JIS data; the last
// byte of a complete input is not looked at when it is a lead byte the
// reader does not take.
bool ControlBytesAtStart(const uint8_t* p, size_t n, bool complete) {
  size_t len = n;
  if (complete && len > 1 && IsDBCSLeadByte(p[len - 1])) {
    size_t run = 0;
    while (run + 1 < len && IsDBCSLeadByte(p[len - 2 - run])) ++run;
    if (run % 2 == 0) --len;
  }
  const size_t end = len > 0 ? std::min(kControlScanEnd, len - 1) : 0;
  for (size_t i = 1; i <= end; ++i)
    if (IsControlByte(p[i])) return true;
  return false;
}

}  // namespace

TInputCode DetectInputCode(const uint8_t* p, size_t n, bool complete) {
  TInputCode r;
  if (!p) n = 0;
  if (!complete && n < kDetectBytes) return r;
  if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
    r.code = cdUTF_8_BOM, r.mark = 3;
    return r;
  }
  if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
    r.code = cdUTF_16LE_BOM, r.mark = 2;
    return r;
  }
  if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
    r.code = cdUTF_16BE_BOM, r.mark = 2;
    return r;
  }
  const size_t first = std::min(n, kDetectBytes);
  TCharCode code = Judge(p, first);
  if (code == cdSJis && !ControlBytesAtStart(p, n, complete) && AllAscii(p, first)) {
    const size_t bound = std::min(n, kDetectLookAhead);
    const size_t at = FirstNonAscii(p, first, bound);
    if (at == bound) {
      if (!complete && n < kDetectLookAhead) return r;  // the next bytes may tell
    } else {
      const size_t end = at + kDetectBytes;
      if (!complete && n < end) return r;
      const TCharCode later = Judge(p + at, std::min(n, end) - at);
      if (EightBitText(later)) code = later;
    }
  }
  r.code = code;
  r.controlBytes = code == cdSJis && ControlBytesAtStart(p, n, complete);
  return r;
}

}  // namespace qw
