// SPDX-License-Identifier: MIT
// Tab expansion: each tab becomes the spaces up to the next tab stop, the
// stops every TabCount display columns from the start of the row (a
// full-width character takes two columns and a combining mark none, as
// DisplayCharLen counts).
//
// One pass over the row: the column before each tab is carried along
// instead of being measured again from the start, which gives the same
// counts as expanding the tabs one by one from the left.
#include <algorithm>

#include "qw/QWEdit.h"
#include "qw/platform/utf16.h"

namespace qw {
namespace {

// Spaces for a tab whose display position, the tab counted as 1, is `a`.
int32_t SpacesFor(int32_t a, int32_t T) { return T - ((a + T - 1) % T); }

// Walks `s`, calling `text(from, to)` for each run without tabs and
// `tab(at, n)` for each tab with its count of spaces. DisplayCharLen stops
// at the first U+0000, so a tab after one counts the columns before it.
template <class Text, class Tab>
void ForEachTab(const String& s, int32_t T, Text&& text, Tab&& tab) {
  int32_t col = 0;  // display columns of the expanded text so far
  bool nul = false;
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c == u'\t') {
      text(run, i);
      int32_t n = SpacesFor(nul ? col : col + 1, T);
      tab(i, n);
      if (!nul) col += n;
      run = i + 1;
    } else if (c == 0) {
      nul = true;
    } else if (!nul) {
      size_t units;
      col += columns::Of(CodePointAt(s.data(), s.size(), i, units));
      i += units - 1;
    }
  }
  text(run, s.size());
}

}  // namespace

int32_t TQWEdit::GetTabCount(int32_t x, const String& Str) {
  int32_t T = std::max<int32_t>(1, Ftabcount);
  return SpacesFor(DisplayCharLen2(Str, x), T);
}

String TQWEdit::TabtoSpace(const String& str1) {
  if (str1.find(u'\t') == String::npos) return str1;
  String out;
  out.reserve(str1.size() + 16);
  ForEachTab(
      str1, std::max<int32_t>(1, Ftabcount), [&](size_t a, size_t b) { out.append(str1, a, b - a); },
      [&](size_t, int32_t n) { out.append(spcpointer, size_t(n)); });
  return out;
}

String TQWEdit::TabtoSpace2(const String& str1, TTabPointBuff& TabPointBuff) {
  String out;
  out.reserve(str1.size() + 16);
  int32_t i = 0;
  int32_t width = 0;    // TextWidth of `out` up to `measured`
  size_t measured = 0;  // widths add up, so each piece is measured once
  TCanvas& canvas = Canvas();
  ForEachTab(
      str1, std::max<int32_t>(1, Ftabcount), [&](size_t a, size_t b) { out.append(str1, a, b - a); },
      [&](size_t, int32_t n) {
        width += canvas.TextWidth(out.data() + measured, out.size() - measured);
        int32_t spaces = canvas.TextWidth(spcpointer, size_t(n));
        if (i < 200) {
          TabPointBuff[size_t(i)] = width;
          TabPointBuff[size_t(i) + 1] = spaces;
          i += 2;
        }
        out.append(spcpointer, size_t(n));
        width += spaces;
        measured = out.size();
      });
  TabPointBuff[size_t(i)] = -1;
  return out;
}

String TQWEdit::TabtoSpc(int32_t index) {
  index = std::max(0, std::min(index, FLines->Count() - 1));
  return TabtoSpace(FLines->Get(index));
}

}  // namespace qw
