// Detecting the character code of text from its first bytes.
#pragma once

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

}  // namespace qw
