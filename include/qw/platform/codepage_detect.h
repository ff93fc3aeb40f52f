// SPDX-License-Identifier: MIT
// The system's guess at the code page of a byte sequence: our stand-in for
// the multi-language detector a Windows program asks for a code page.
#pragma once

#include <cstdint>

#include "qw/platform/export.h"

namespace qw {

// The Windows code page numbers the detector answers.
namespace cp {
constexpr int32_t kUtf16LE = 1200;
constexpr int32_t kUtf16BE = 1201;
constexpr int32_t kWestern = 1252;  // "cannot tell": not text, or no evidence
constexpr int32_t kShiftJis = 932;
constexpr int32_t kAscii = 20127;
constexpr int32_t kEucJp = 51932;
constexpr int32_t kIso2022Jp = 50220;      // JIS X 0208 designations only
constexpr int32_t kIso2022JpKana = 50221;  // with ESC ( I half-width katakana
constexpr int32_t kIso2022JpSoSi = 50222;  // with SO/SI half-width katakana
constexpr int32_t kUtf7 = 65000;
constexpr int32_t kUtf8 = 65001;
}  // namespace cp

// Guesses the code page of the `n` bytes at `p` (n <= 0 means no data).
// Judged on evidence only: UTF-16 without mark by the make-up of its code
// units, ISO-2022-JP by its escapes, UTF-7 by base64 runs that decode to
// plausible text, UTF-8 by strict validity, EUC-JP against Shift_JIS by
// validity and by how Japanese the decoded characters look. A sequence cut
// off at the end of the data is not held against it. Data with NUL or
// other control bytes that is not UTF-16 gets kWestern, as does anything
// without a clear answer; pure ASCII gets kAscii. Reads only p[0..n-1].
QW_API int32_t DetectInputCodepage(const uint8_t* p, int32_t n);

// The detector the rest of the system asks. A negative answer means the
// detector could not be used. Tests install their own to stand in for a
// missing or failing system component.
using CodePageDetector = int32_t (*)(const uint8_t* p, int32_t n);
// Installs `d` (nullptr: the built-in DetectInputCodepage) and returns the
// detector that was installed before.
QW_API CodePageDetector SetCodePageDetector(CodePageDetector d);
QW_API CodePageDetector GetCodePageDetector();

}  // namespace qw
