// SPDX-License-Identifier: MIT
// What qwconv can do to the text between reading and writing, as nkf's
// users know it: half-width katakana to full-width (-X), full-width ASCII
// and the ideographic space to ASCII (-Z), katakana to hiragana
// (--hiragana) and back (--katakana).
#pragma once

#include "qw/platform/types.h"

namespace qwconv {

struct TransformOptions {
  bool wideKana = false;     // -X: ｶﾞ → ガ, ｱ → ア, ｡ → 。
  bool narrowAscii = false;  // -Z: Ａ → A, （ → (, U+3000 → space
  bool toHiragana = false;   // --hiragana: カ → か
  bool toKatakana = false;   // --katakana: か → カ
  bool Any() const { return wideKana || narrowAscii || toHiragana || toKatakana; }
};

// Transforms a text that arrives in blocks. A half-width kana at the end
// of a block waits for the next one, where its voiced sound mark may be.
class TextTransform {
 public:
  explicit TextTransform(const TransformOptions& o);
  // Replaces `text` with its transformed form; `last` ends the text.
  void Apply(qw::String& text, bool last);

 private:
  TransformOptions o_;
  qw::String pending_;  // a half-width kana held back from the last block
  qw::String out_;
};

}  // namespace qwconv
