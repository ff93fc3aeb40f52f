// The wrap engine: the width walk that finds where a row ends, and the
// bulk refill of the row list.
#include "edit_wrap_engine.h"

#include <algorithm>
#include <utility>

#include "qw/platform/nls.h"

namespace qw {
namespace {

// Spaces a tab at display column `a` (1-based) expands to.
int32_t SpacesFor(int32_t a, int32_t T) { return T - ((a + T - 1) % T); }

}  // namespace

void ReplaceRows(TQWStrings& l, std::vector<String>& rows) {
  l.Clear();
  if (TStringList* d = l.DirectAppendRows()) {
    d->SetCapacity(int32_t(rows.size()));
    for (String& r : rows) d->InsertMoved(d->GetCount(), std::move(r), nullptr);
  } else {
    for (const String& r : rows) l.Add(r);
  }
  rows.clear();
}

Cutter::Cutter(WidthCache& widths, Pixels limit, int32_t tabcount)
    : widths_(widths), limit_(limit.get()), T_(std::max(1, tabcount)), space_(widths.Advance(u' ')) {}

size_t Cutter::Fit(const String& t, size_t pos) {
  const char16_t* s = t.data();
  size_t n = t.size(), i = pos;
  int64_t w = 0;
  int32_t col = 0;
  bool nul = false;  // display columns stop at U+0000, as DisplayCharLen does
  while (i < n) {
    char16_t c = s[i];
    size_t units = 1;
    int32_t adv;
    if (c == u'\t') {
      int32_t k = SpacesFor(nul ? col : col + 1, T_);
      adv = k * space_;
      if (!nul) col += k;
    } else {
      adv = widths_.Advance(CodePointAt(s, n, i, units));
      if (c == 0)
        nul = true;
      else if (!nul)
        col += cp932::Width(c);
    }
    if (w + adv > limit_) break;
    w += adv;
    i += units;
  }
  return i - pos;
}

}  // namespace qw
