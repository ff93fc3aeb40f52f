// SPDX-License-Identifier: MIT
// The wrap engine under TQWEdit's word wrap: cutting logical lines into
// rows no wider than a pixel width, and reading and refilling the row
// list without a copy per row where the list allows it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "edit_linebreak.h"
#include "edit_measure.h"
#include "edit_units.h"
#include "qw/QWEditsub.h"
#include "qw/platform/clusters.h"
#include "qw/platform/utf16.h"
#include "qw/qwstrings/list.h"

namespace qw {

// Row i of a list by reference when the list allows it (TQWStrings::
// DirectRows), else through Get. The count is taken once: the list must
// not change while it is read.
class RowReader {
 public:
  explicit RowReader(TQWStrings& l) : list_(l), direct_(l.DirectRows()), count_(l.Count()) {}
  int32_t Count() const { return count_; }
  const String& operator()(int32_t i) {
    if (direct_ && i >= 0 && i < count_) return direct_->Ref(i);
    tmp_ = list_.Get(i);
    return tmp_;
  }

 private:
  TQWStrings& list_;
  const TStringList* direct_;
  int32_t count_;
  String tmp_;
};

// Replaces every row of `l` by `rows` (moved straight into the inner list
// when that is the same as adding them), leaving `rows` empty.
void ReplaceRows(TQWStrings& l, std::vector<String>& rows);

// Rows index … index + count - 1 of `l` := `rows`, leaving `rows` empty. A
// plain list takes them in one shift of the rows after them, so changing
// many rows of a long list costs one move, not one per row; anything else
// (a list with change handlers) row by row.
void PutRows(TQWStrings& l, int32_t index, int32_t count, std::vector<String>& rows);

class Cutter;

// Cuts every row of `l` into the rows `cut` makes of it. Where the list
// allows it, the rows are written in place, each line's old text freed as
// soon as it is cut, so the text is never held twice.
void CutRows(TQWStrings& l, Cutter& cut);
// CutRows of a long plain list on the load threads (TextLoadThreads):
// the same rows. False, with nothing done, for a list too short to gain
// from it or where one thread is set.
bool CutRowsInPieces(TStringList& d, Cutter& cut);
// Cuts `lines` into rows, handing each to take(row, continuation) in
// order on this thread; many lines are cut on the load threads first (the
// same rows). The lines are left moved from.
void CutLines(std::vector<String>& lines, Cutter& cut,
              const std::function<void(String&& row, bool continuation)>& take);

// Joins the rows of each logical line (up to its end code or the last
// row) into one row, in place where the list allows it.
void JoinRows(TQWStrings& l);

// Cuts logical lines into rows no wider than a limit after tab expansion.
//
// Cutting measures every character once per row it lands in: widths add
// up over code points, so a row's prefix widths are a running sum, and the
// longest prefix that fits is found in one pass that stops at the first
// character past the width.
class Cutter {
 public:
  // `widths` must be bound to the face the rows are drawn in; tabs stop
  // every `tabcount` columns (at least 1), counted from each row's start.
  // `rules`, when given and active, moves cuts by the line-breaking rules.
  Cutter(WidthCache& widths, Pixels limit, int32_t tabcount, const LineBreakRules* rules = nullptr);
  // The same cuts measured through another cache (a frozen copy, for
  // another thread).
  Cutter(const Cutter& like, WidthCache& widths)
      : rules_(like.rules_),
        widths_(widths),
        columns_(like.columns_),
        limit_(like.limit_),
        T_(like.T_),
        space_(like.space_) {}
  WidthCache& Widths() const { return widths_; }

  // Calls emit(text, n, continuation) for each row of the line `t` (end
  // code included), in order: every row but the last is a continuation
  // row. A row never ends with CR or the EOF mark nor inside a surrogate
  // pair or a grapheme cluster; when not even one cluster fits, each row
  // takes one. A limit of 0 or less leaves the line whole. The cut of a
  // line depends on nothing but the line, so lines may be cut apart.
  template <class Emit>
  void Cut(const String& t, Emit&& emit) {
    CutFrom(t, 0, [&](const char16_t* p, size_t n, bool continuation) {
      emit(p, n, continuation);
      return true;
    });
  }

  // Cut from a row start `pos` of `t` on: the rows Cut makes from there.
  // emit returns false to stop after a continuation row.
  template <class Emit>
  void CutFrom(const String& t, size_t pos, Emit&& emit) {
    size_t n = t.size();
    if (limit_ <= 0) {
      emit(t.data() + pos, n - pos, false);
      return;
    }
    bool end = ChkEndCode(t);
    for (;;) {
      size_t rest = n - pos;
      // The line's last character (LF or the EOF mark) does not count.
      size_t len = rest - (end && rest > 0 ? 1 : 0);
      size_t a = Fit(t, pos);
      if (a >= len) break;
      if (a > 0 && (t[pos + a - 1] == u'\r' || t[pos + a - 1] == 0)) --a;
      if (a > 0 && IsHighSurrogate(t[pos + a - 1])) --a;
      if (a > 0) a = Settle(t, pos, a, len);
      if (a >= len) break;
      if (a == 0) {
        // Nothing fits (a font wider than the row): one cluster a row
        // keeps the cut moving; the end code stays with the line's end.
        if (t[pos] == u'\r' || t[pos] == 0) break;
        a = clusters::Next(t.data(), n, pos) - pos;
        if (a >= len) break;
      }
      if (!emit(t.data() + pos, a, true)) return;
      pos += a;
    }
    emit(t.data() + pos, n - pos, false);
  }

  // Whether the cut of every row that starts at or before t[x] reads only
  // text before t[e] (x <= e <= t.size()). False when that cannot be shown.
  // A row's cut reads its text from its start up to the first character
  // past the width, the cluster that character begins, a Latin word that
  // runs on past it for at most another row's width, and the text around
  // each cluster question (clusters::kContext); a tab is at least one space
  // wide wherever the row starts, and earlier rows start earlier.
  bool ReadsOnlyBefore(const String& t, size_t x, size_t e);

  // Units from `pos` whose tab-expanded width (tabs counted from `pos`)
  // is at most the limit; whole code points only.
  size_t Fit(const String& t, size_t pos);

 private:
  // The cut `a` units after `pos` (0 < a < len, the units left before the
  // line's last character) moved back to a cluster boundary and then by
  // the line-breaking rules; len when the rest of the line stays on this
  // row, 0 when no cut can be kept.
  size_t Settle(const String& t, size_t pos, size_t a, size_t len);
  size_t ByRules(const String& t, size_t pos, size_t a, size_t len);

  const LineBreakRules* rules_;
  WidthCache& widths_;
  const uint8_t* columns_;  // display columns per unit, for the tab stops
  int32_t limit_;
  int32_t T_;
  int32_t space_;
};

}  // namespace qw
