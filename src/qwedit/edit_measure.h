// SPDX-License-Identifier: MIT
// Character advances of the canvas font, cached per code unit so that
// wrapping a large text measures each distinct character once.
#pragma once

#include <memory>
#include <vector>

#include "qw/platform/canvas.h"
#include "qw/platform/utf16.h"

namespace qw {

class WidthCache {
 public:
  // Measures with `face` from now on; the table is kept while the face
  // stays the same.
  void Bind(std::shared_ptr<IFontFace> face) {
    if (face == face_) return;
    face_ = std::move(face);
    table_.assign(0x10000, -1);
  }
  // Advance of one code point (a lone surrogate counts as one), the same
  // as the canvas's TextWidth of it.
  int32_t Advance(char32_t cp) {
    if (cp < 0x10000) {
      int32_t& w = table_[cp];
      if (w < 0) {
        if (!face_) return Miss();
        w = face_->Advance(cp);
      }
      return w;
    }
    return face_ ? face_->Advance(cp) : Miss();
  }
  // A copy that measures nothing (the face is not made for several
  // threads): it answers from the table as it is now, and a character not
  // in it reads as 0 and marks the copy Missed.
  WidthCache Frozen() const {
    WidthCache c;
    c.table_ = table_;
    return c;
  }
  bool Missed() const { return missed_; }

 private:
  int32_t Miss() {
    missed_ = true;
    return 0;
  }
  std::shared_ptr<IFontFace> face_;
  std::vector<int32_t> table_;
  bool missed_ = false;
};

}  // namespace qw
