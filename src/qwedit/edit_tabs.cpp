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

#include "edit_tab_walk.h"
#include "qw/QWEdit.h"
#include "qw/platform/utf16.h"

namespace qw {
namespace {

// Walks the whole of `s` from its start.
template <class Text, class Tab>
void ForEachTab(const String& s, int32_t T, Text&& text, Tab&& tab) {
  tabs::Walk w;
  tabs::WalkTabs(s.data(), 0, s.size(), T, w, text, tab);
}

}  // namespace

int32_t TQWEdit::GetTabCount(int32_t x, const String& Str) {
  int32_t T = std::max<int32_t>(1, Ftabcount);
  return tabs::SpacesFor(DisplayCharLen2(Str, x), T);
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
