// SPDX-License-Identifier: MIT
// Helpers of the detection of codes beyond the Japanese set.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qw {

// Whether the `n` bytes, valid as Shift_JIS (or EUC-JP with `euc`), make
// an unlikely Japanese text: fewer than a third of their characters kana,
// Japanese punctuation, full-width letters or common (JIS level 1) kanji,
// or 16 characters and more without one kana.
// Half-width katakana count for neither side; false without double-byte
// characters.
bool ImplausibleJapanese(const uint8_t* p, size_t n, bool euc);

}  // namespace qw
