// SPDX-License-Identifier: MIT
// The wrap engine: the width walk that finds where a row ends, and the
// bulk refill of the row list.
#include "edit_wrap_engine.h"

#include <algorithm>
#include <typeinfo>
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

void PutRows(TQWStrings& l, int32_t index, int32_t count, std::vector<String>& rows) {
  TStrings* in = l.RawStrings();
  const bool plain =
      in && typeid(l) == typeid(TQWStrings) && typeid(*in) == typeid(TStringList) && !in->OnChange && !l.OnChange();
  if (count == 1 && rows.size() == 1) {
    // One row for one, its object kept: a long row is moved, not copied.
    if (plain && index >= 0 && index < l.Count()) {
      l.MarkRowsChanged(index);
      static_cast<TStringList*>(in)->PutMoved(index, std::move(rows[0]));
    } else {
      l.Put(index, rows[0]);
    }
    rows.clear();
    return;
  }
  if (plain) {
    // The inner list changes behind the list's back. Leading rows that a
    // rewrap gives back as they were keep their place and text: the mark
    // starts after them, so what readers keep of them stays good.
    auto* list = static_cast<TStringList*>(in);
    int32_t same = 0;
    const int32_t common = std::min(count, int32_t(rows.size()));
    while (same < common && index + same < list->GetCount() && list->Ref(index + same) == rows[size_t(same)]) ++same;
    l.MarkRowsChanged(index + same);
    static_cast<TStringList*>(in)->ReplaceMoved(index, count, std::move(rows));
    return;
  }
  int32_t common = std::min(count, int32_t(rows.size()));
  for (int32_t i = 0; i < common; ++i) l.Put(index + i, rows[size_t(i)]);
  for (int32_t i = count - 1; i >= common; --i) l.Delete(index + i);
  for (size_t i = size_t(common); i < rows.size(); ++i) l.Insert(index + int32_t(i), rows[i]);
  rows.clear();
}

void CutRows(TQWStrings& l, Cutter& cut) {
  if (TStringList* d = l.DirectAppendRows()) {
    if (CutRowsInPieces(*d, cut)) return;
    d->Rewrite([&cut](String& line, bool, TStringList::Appender& out) {
      // A line that stays one row is that row: moved, not copied.
      cut.Cut(line, [&](const char16_t* p, size_t n, bool) {
        if (p == line.data() && n == line.size())
          out(std::move(line));
        else
          out(p, n);
      });
    });
    return;
  }
  RowReader row(l);
  std::vector<String> rows;
  rows.reserve(size_t(row.Count()));
  for (int32_t i = 0; i < row.Count(); ++i)
    cut.Cut(row(i), [&](const char16_t* p, size_t n, bool) { rows.emplace_back(p, n); });
  ReplaceRows(l, rows);
}

void JoinRows(TQWStrings& l) {
  if (TStringList* d = l.DirectAppendRows()) {
    String s;           // the line being joined
    int32_t lines = 0;  // lines made
    try {
      d->Rewrite([&](String& row, bool last, TStringList::Appender& out) {
        const bool closes = ChkEndCode(row) || last;
        if (s.empty()) {
          // A line's first row lends its block to the line.
          if (!closes) {
            s.swap(row);
            return;
          }
          out(std::move(row));
        } else {
          s += row;
          if (!closes) return;
          try {
            out(std::move(s));  // leaves `s` as it was when it fails
          } catch (...) {
            s.resize(s.size() - row.size());  // the list keeps `row` itself
            throw;
          }
          s.clear();  // a moved-from string is valid but unspecified
        }
        ++lines;
      });
    } catch (...) {
      // The rows already joined into the unfinished line go back before
      // the rows the list kept.
      if (!s.empty()) d->InsertMoved(lines, std::move(s), nullptr);
      throw;
    }
    return;
  }
  RowReader row(l);
  std::vector<String> rows;
  rows.reserve(size_t(row.Count()));
  String s;
  for (int32_t i = 0; i < row.Count(); ++i) {
    s = row(i);
    while (!ChkEndCode(row(i)) && i < row.Count() - 1) s += row(++i);
    rows.push_back(std::move(s));
  }
  ReplaceRows(l, rows);
}

Cutter::Cutter(WidthCache& widths, Pixels limit, int32_t tabcount, const LineBreakRules* rules)
    : rules_(rules && rules->Active() ? rules : nullptr),
      widths_(widths),
      columns_(columns::Table()),
      limit_(limit.get()),
      T_(std::max(1, tabcount)),
      space_(widths.Advance(u' ')) {}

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
      char32_t cp = CodePointAt(s, n, i, units);
      adv = widths_.Advance(cp);
      if (c == 0)
        nul = true;
      else if (!nul)
        col += units == 1 ? columns_[c] : columns::Of(cp);
    }
    if (w + adv > limit_) break;
    w += adv;
    i += units;
  }
  return i - pos;
}

size_t Cutter::Settle(const String& t, size_t pos, size_t a, size_t len) {
  const char16_t* s = t.data();
  size_t n = t.size();
  if (clusters::MayJoin(s, n, pos + a)) a = clusters::StartAt(s, n, pos + a, pos) - pos;
  if (a == 0 || !rules_) return a;
  return ByRules(t, pos, a, len);
}

size_t Cutter::ByRules(const String& t, size_t pos, size_t a, size_t len) {
  const char16_t* s = t.data() + pos;
  const size_t n = t.size();
  const LineBreakRules& r = *rules_;
  size_t k = a;
  if (r.Hanging() && r.Is(s[k], LineBreakRules::kHang)) {
    // The mark hangs past the width; the line's end code goes with it.
    ++k;
    while (k < len && clusters::MayJoin(t.data(), n, pos + k) && !clusters::IsBoundary(t.data(), n, pos + k)) ++k;
    if (k >= len || s[k] == u'\r') return len;
  }
  auto back = [&](size_t at) { return clusters::StartAt(t.data(), n, pos + at - 1, pos) - pos; };
  for (;;) {
    if (r.Kinsoku()) {
      while (k > 0 && (r.Is(s[k], LineBreakRules::kNoStart) || r.Is(s[k - 1], LineBreakRules::kNoEnd))) k = back(k);
    }
    if (r.LatinWords() && k > 0 && r.Is(s[k - 1], LineBreakRules::kLatin) && r.Is(s[k], LineBreakRules::kLatin)) {
      size_t from = k;
      while (from > 0 && r.Is(s[from - 1], LineBreakRules::kLatin)) --from;
      // A word longer than a row is cut where the width says. A word has
      // no tabs, so its width is the sum of its advances, summed only as
      // far as the row is wide.
      if (from > 0) {
        int64_t w = 0;
        for (size_t i = from; pos + i < n && r.Is(s[i], LineBreakRules::kLatin) && w <= limit_; ++i)
          w += widths_.Advance(s[i]);
        if (w <= limit_) {
          k = from;
          continue;
        }
      }
    }
    break;
  }
  // A row made only of characters no row may start with is cut at the
  // width, as without the rules.
  return k > 0 ? k : a;
}

}  // namespace qw
