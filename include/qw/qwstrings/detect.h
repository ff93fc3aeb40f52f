// SPDX-License-Identifier: MIT
// Detecting the character code of text from its first bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qw/platform/export.h"
#include "qw/qwstrings/codes.h"

namespace qw {

// The system detector's code page number for the `n` bytes at `p`; 1252
// when the detector cannot be used or fails.
QW_API int32_t iCodePageGet(const uint8_t* p, int32_t n);

// The character code of the `n` bytes at `p`, decided in three layers:
// byte-order marks (EF BB BF gives cdUTF_8, FF FE cdUTF_16LE_BOM, FE FF
// cdUTF_16BE_BOM), then the system detector when it names anything but
// Shift_JIS, then an own scan that tells Shift_JIS, UTF-16 without mark
// (by its kana) and binary data apart. Never cdAuto, cdUTF_8_BOM or
// cdNull. Reads only p[0..n-1]; n <= 0 is empty data.
QW_API TCharCode CharCodeGet(const uint8_t* p, int32_t n);

// ---- the decision of the file readers and the stream converter ----

// The bytes detection judges at the start of an input, and past an
// all-ASCII start the most it reads on to find the first non-ASCII bytes.
constexpr size_t kDetectBytes = 1024;
constexpr size_t kDetectLookAhead = size_t(4) << 20;
// The last position the control-byte test of Shift_JIS data looks at.
constexpr size_t kControlScanEnd = 256;

struct TInputCode {
  // cdNull while more bytes are needed; never cdAuto or cdUTF_8 with a mark
  // (cdUTF_8_BOM then).
  TCharCode code = cdNull;
  size_t mark = 0;  // bytes of a byte-order mark to skip
  // cdSJis with a control byte other than TAB, LF and CR at positions 1 to
  // 256: the readers decode it all the same and then call it binary.
  bool controlBytes = false;
};

// How an input whose first `n` bytes are `p` is read with detection
// (`complete`: those bytes are all of it):
// 1. a byte-order mark (EF BB BF, FF FE, FE FF) decides;
// 2. else CharCodeGet on the first kDetectBytes;
// 3. when those hold no byte from 0x80 on and read as plain text, the
//    bytes after them are searched for the first non-ASCII ones (a byte
//    from 0x80 on, or the ISO-2022-JP escape ESC $), up to
//    kDetectLookAhead bytes into the input, and the kDetectBytes from
//    there decide by the same rules when they name a code of 8-bit text;
// 4. where the answer is binary but the bytes are no binary data (no zero
//    byte, few control bytes), or a Shift_JIS or EUC-JP reading is
//    implausible as Japanese (few kana and common kanji), the detector of
//    other codes (DetectOtherCode) names an ICU code when it can;
// 5. Shift_JIS gets the control-byte test of its first 256 bytes.
// Undecided (code cdNull) only while !complete and more bytes could change
// the answer; from kDetectLookAhead + kDetectBytes bytes on it is decided.
QW_API TInputCode DetectInputCode(const uint8_t* p, size_t n, bool complete);

// The code of text in none of the Japanese codes, among the ICU codes,
// from a statistical detector (uchardet); false when it names none, when
// the bytes look like binary data (zero bytes, control bytes, C1 controls
// or undecodable bytes in the named code), or when it names a Japanese or
// Unicode code (those are the rules above's to decide).
QW_API bool DetectOtherCode(const uint8_t* p, size_t n, TCharCode& code);

}  // namespace qw
