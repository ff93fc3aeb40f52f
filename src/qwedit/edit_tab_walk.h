// SPDX-License-Identifier: MIT
// The walk under tab expansion: each tab becomes the spaces up to the next
// tab stop, the stops every T display columns from the start of the row (a
// full-width character takes two columns and a combining mark none). The
// walk can start anywhere in a row whose column there is known, which is
// what lets a long row be expanded from a point near the view.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qw/platform/nls.h"
#include "qw/platform/utf16.h"

namespace qw::tabs {

// Spaces for a tab whose display position, the tab counted as 1, is `a`.
constexpr int32_t SpacesFor(int32_t a, int32_t T) { return T - ((a + T - 1) % T); }

// Where a walk stands: display columns of the expanded text before it, and
// whether a U+0000 came before (columns stop counting there, as
// DisplayCharLen stops at the first one).
struct Walk {
  int32_t col = 0;
  bool nul = false;
};

// Walks s[from, to) (`to` not inside a surrogate pair), calling
// `text(a, b)` for each run without tabs and `tab(at, n)` for each tab with
// its count of spaces, and moves `w` along.
template <class Text, class Tab>
void WalkTabs(const char16_t* s, size_t from, size_t to, int32_t T, Walk& w, Text&& text, Tab&& tab) {
  size_t run = from;
  for (size_t i = from; i < to; ++i) {
    char16_t c = s[i];
    if (c == u'\t') {
      text(run, i);
      int32_t n = SpacesFor(w.nul ? w.col : w.col + 1, T);
      tab(i, n);
      if (!w.nul) w.col += n;
      run = i + 1;
    } else if (c == 0) {
      w.nul = true;
    } else if (!w.nul) {
      size_t units;
      w.col += columns::Of(CodePointAt(s, to, i, units));
      i += units - 1;
    }
  }
  text(run, to);
}

}  // namespace qw::tabs
