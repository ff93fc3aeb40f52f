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
      if (w < 0) w = face_->Advance(cp);
      return w;
    }
    return face_->Advance(cp);
  }

 private:
  std::shared_ptr<IFontFace> face_;
  std::vector<int32_t> table_;
};

}  // namespace qw
