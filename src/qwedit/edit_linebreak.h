// SPDX-License-Identifier: MIT
// Japanese line-breaking rules for word wrap: characters a row may not
// start with (closing brackets, 、。, small kana, …) or end with (opening
// brackets), punctuation that may hang one cell past the wrap width, and
// Latin words that stay on one row. The wrap engine asks them only where
// it cuts, so they cost next to nothing per character.
#pragma once

#include <cstdint>
#include <vector>

#include "qw/platform/types.h"

namespace qw {

// The sets every new control starts with.
extern const char16_t kDefaultLineStartSet[];
extern const char16_t kDefaultLineEndSet[];
extern const char16_t kDefaultHangingSet[];

class LineBreakRules {
 public:
  enum : uint8_t { kNoStart = 1, kNoEnd = 2, kHang = 4, kLatin = 8 };

  LineBreakRules();

  // The characters of each set (code units beyond the BMP are ignored).
  void SetSets(const String& noStart, const String& noEnd, const String& hang);
  void SetOptions(bool kinsoku, bool hanging, bool latinWords) {
    kinsoku_ = kinsoku;
    hanging_ = hanging && kinsoku;
    latin_ = latinWords;
  }
  // Whether any rule changes where rows are cut.
  bool Active() const { return kinsoku_ || latin_; }
  bool Kinsoku() const { return kinsoku_; }
  bool Hanging() const { return hanging_; }
  bool LatinWords() const { return latin_; }

  bool Is(char16_t c, uint8_t what) const { return (class_[c] & what) != 0; }

 private:
  std::vector<uint8_t> class_;  // per code unit: the kinds above
  bool kinsoku_ = false, hanging_ = false, latin_ = false;
};

}  // namespace qw
