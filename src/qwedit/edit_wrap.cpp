// SPDX-License-Identifier: MIT
// Word wrap: a logical line wider than the wrap width is held as several
// rows, each as wide as fits after tab expansion; every row but the last
// of a line is a continuation row without end code.
//
// The cutting itself is the wrap engine (edit_wrap_engine.h); every join
// stops at the last row, so rows the application broke through axLines
// (no EOF row at the end) are safe.
#include <algorithm>
#include <vector>

#include "edit_line_index.h"
#include "edit_wrap_engine.h"
#include "qw/QWEdit.h"

namespace qw {
namespace {

bool EndsWithLF(const String& s) { return !s.empty() && s.back() == u'\n'; }

WidthCache& BoundCache(std::shared_ptr<WidthCache>& cache, TCanvas& canvas) {
  if (!cache) cache = std::make_shared<WidthCache>();
  cache->Bind(FontFaceOf(canvas.Font().Handle()));
  return *cache;
}

// The first row from which a change at the start of row `first` (a
// continuation of row first - 1) may cut the line otherwise: a row a few
// rows back whose cut, and every earlier row's, provably reads only text
// before the change; the line's first row where that cannot be shown
// within a few rows.
int32_t RecutTop(RowReader& row, Cutter& cut, int32_t first) {
  constexpr int32_t kMostRowsBack = 16;
  String back;  // rows top .. first - 1
  int32_t top = first;
  for (int32_t k = 0; k < kMostRowsBack; ++k) {
    if (top == 0 || ChkEndCode(row(top - 1))) return top;
    --top;
    back.insert(0, row(top));
    if (cut.ReadsOnlyBefore(back, 0, back.size())) return top;
  }
  while (top > 0 && !ChkEndCode(row(top - 1))) --top;
  return top;
}

}  // namespace

int32_t TQWEdit::WrapWidth() {
  if (FontSizeX <= 0) return 0;
  int64_t w = int64_t(FontSizeX) * FColumn;
  if (FAutoWrap) w = std::min<int64_t>(w, FdwclientX);
  int64_t m = int64_t(FontSizeX) * 10;
  return int32_t(std::min<int64_t>(std::max(w, m), INT32_MAX));
}

int32_t TQWEdit::GetDivColumn(const String& s) {
  int32_t limit = WrapWidth();
  if (limit <= 0) return int32_t(s.size());
  Cutter cut(BoundCache(FWidths, Canvas()), Pixels(limit), Ftabcount);
  return int32_t(cut.Fit(s, 0));
}

void TQWEdit::WrapLine2(TStrings& list) {
  RowReader row(*FLines);
  Cutter cut(BoundCache(FWidths, Canvas()), Pixels(WrapWidth()), Ftabcount, FBreakRules.get());
  for (int32_t i = 0; i < row.Count(); ++i)
    cut.Cut(row(i), [&](const char16_t* p, size_t n, bool) { list.Add(String(p, n)); });
}

void TQWEdit::connectline(int32_t index, int32_t& last, String& s) {
  RowReader row(*FLines);
  s.clear();
  int32_t j = index;
  if (j >= 0 && j < row.Count()) {
    for (;; ++j) {
      const String& r = row(j);
      s += r;
      if (ChkEndCode(r) || j >= row.Count() - 1) break;
    }
  }
  last = j;
}

bool TQWEdit::connectline2(int32_t caretRow, int32_t& index, String& s, int32_t& newY, int32_t& caretX) {
  s.clear();
  try {
    RowReader row(*FLines);
    const int32_t start = index;
    for (int32_t j = index; j < row.Count();) {
      const String& r = row(j);
      if (j > start) {
        // Row j joins the row before it: the caret's row index shrinks,
        // and a caret in it takes the joined length as its column.
        if (j <= caretRow) --newY;
        if (j == caretRow) caretX += int32_t(s.size());
      }
      s += r;
      index = ++j;
      if (ChkEndCode(r)) break;
    }
  } catch (...) {
    ShowMessage(u"CLineError");
    return false;
  }
  return true;
}

void TQWEdit::SetWordWrap2(bool wrap, bool update) {
  try {
    FSearchParam.csellength = 0;
    if (FFreeCaretMode) {
      int32_t len = int32_t(DelEndCode(FLines->Get(FCurposY)).size());
      FCurposX = std::min(FCurposX, len);
      if (!Fselflug) FGCurposX = FCurposX;
    }
    if (wrap) {
      Cutter cut(BoundCache(FWidths, Canvas()), Pixels(WrapWidth()), Ftabcount, FBreakRules.get());
      FWordWrap = true;
      CutRows(*FLines, cut);
      NtoWcurpos(FCurposX, FCurposY);
      NtoWcurpos(FGCurposX, FGCurposy);
    } else {
      WtoNcurpos(FCurposX, FCurposY);
      WtoNcurpos(FGCurposX, FGCurposy);
      FWordWrap = false;
      JoinRows(*FLines);
    }
    FEcurposx = OldFx = FCurposX;
    FEcurposy = Oldfy = FCurposY;
    // Select-all keeps its end before the EOF mark, wherever the caret is.
    if (AllFselflug) FEcurposx = int32_t(FLines->Get(FEcurposy = FLines->Count() - 1).size()) - 1;
    CLLeftOfs = 0;
    if (update && !curposset(FCurposX, FCurposY, false, true, crNormal)) {
      HideOwnCaret();
      SetVScrollBarState(true);
      ClearText();
      SetCurPos();
      ShowOwnCaret();
    }
  } catch (...) {
    ShowMessage(u"Error:OC004");
  }
}

void TQWEdit::SetextWordWrap(bool value) {
  if (value != FWordWrap) SetWordWrap2(value, true);
}

void TQWEdit::SetWordWrap(bool value, bool update) {
  if (value != FWordWrap) SetWordWrap2(value, update);
}

void TQWEdit::RefreshWrap() {
  if (!FWordWrap) return;
  SetWordWrap2(false, false);
  SetWordWrap2(true, true);
}

void TQWEdit::SetColumn(int32_t column) {
  if (column == FColumn) return;
  FColumn = std::max(10, column);
  RefreshWrap();
}

void TQWEdit::BreakRulesChanged() {
  if (!FKinsoku && !FWordBreakLatin) {
    FBreakRules.reset();
  } else {
    if (!FBreakRules) FBreakRules = std::make_shared<LineBreakRules>();
    FBreakRules->SetSets(FKinsokuLineStart, FKinsokuLineEnd, FHangingChars);
    FBreakRules->SetOptions(FKinsoku, FHangingPunctuation, FWordBreakLatin);
  }
  RefreshWrap();
}

void TQWEdit::SetKinsoku(bool value) {
  if (value == FKinsoku) return;
  FKinsoku = value;
  BreakRulesChanged();
}

void TQWEdit::SetHangingPunctuation(bool value) {
  if (value == FHangingPunctuation) return;
  FHangingPunctuation = value;
  BreakRulesChanged();
}

void TQWEdit::SetWordBreakLatin(bool value) {
  if (value == FWordBreakLatin) return;
  FWordBreakLatin = value;
  BreakRulesChanged();
}

void TQWEdit::SetKinsokuLineStart(const String& value) {
  if (value == FKinsokuLineStart) return;
  FKinsokuLineStart = value;
  BreakRulesChanged();
}

void TQWEdit::SetKinsokuLineEnd(const String& value) {
  if (value == FKinsokuLineEnd) return;
  FKinsokuLineEnd = value;
  BreakRulesChanged();
}

void TQWEdit::SetHangingChars(const String& value) {
  if (value == FHangingChars) return;
  FHangingChars = value;
  BreakRulesChanged();
}

void TQWEdit::WrapLine(int32_t xpix, int32_t first, int32_t last, TQWStrings& rows, bool fullRedraw, bool moveCaret) {
  int32_t count = rows.Count();
  if (count == 0) return;
  first = std::clamp(first, 0, count - 1);
  last = std::clamp(last, first, count - 1);
  const int32_t caretRow = FCurposY;
  int32_t newY = FCurposY;
  Cutter cut(BoundCache(FWidths, Canvas()), Pixels(WrapWidth()), Ftabcount, FBreakRules.get());
  // Rows before `first` hold the text they held. The re-cut starts at row
  // `top`, the first whose cut may read the changed text; the first line
  // is read from row `from` on, for the cluster questions around `top`.
  int32_t top = first, from = first;
  if (first > 0 && !ChkEndCode(rows.Get(first - 1))) {
    RowReader row(rows);
    top = RecutTop(row, cut, first);
    from = top;
    for (size_t before = 0; before <= clusters::kContext && from > 0 && !ChkEndCode(row(from - 1));)
      before += row(--from).size();
  }

  // Join the changed rows into their logical lines.
  std::vector<String> lines;
  int32_t j = from;
  while (j <= last) {
    String s;
    int32_t before = j;
    bool ok = connectline2(FCurposY, j, s, newY, FCurposX);
    if (j > before) lines.push_back(std::move(s));
    if (!ok || j == before) break;
  }
  int32_t lastOld = j - 1;
  if (lines.empty()) return;

  int32_t w = from;
  auto caret = [&](size_t size, bool continuation) {
    if (continuation) {
      if (w < newY) {
        ++newY;
      } else if (w == newY && int32_t(size) <= FCurposX) {
        // A caret at the cut goes to the start of the next row.
        FCurposX -= int32_t(size);
        ++newY;
      }
    }
    ++w;
  };
  std::vector<String> cutRows;
  auto take = [&](String&& row, bool continuation) {
    caret(row.size(), continuation);
    cutRows.push_back(std::move(row));
  };
  // The rows of the first line before `top` stay: the caret walks them.
  size_t skip = 0;
  {
    RowReader row(rows);
    for (int32_t r = from; r < top; ++r) {
      const size_t n = row(r).size();
      caret(n, true);
      skip += n;
    }
  }

  // The last line's rows after `last` hold the text they held: once a new
  // cut lands on the start of one of them, far enough past the change for
  // the cluster questions, the rows from there on are those rows.
  const String& tailLine = lines.back();
  std::vector<size_t> tailStarts;
  if (last < lastOld && caretRow <= lastOld) {
    RowReader row(rows);
    size_t tail = 0;
    for (int32_t r = last + 1; r <= lastOld; ++r) tail += row(r).size();
    size_t at = tailLine.size() - tail;
    for (int32_t r = last + 1; r <= lastOld; ++r) {
      tailStarts.push_back(at);
      at += row(r).size();
    }
  }
  const size_t syncFrom = tailStarts.empty() ? 0 : tailStarts.front() + clusters::kContext;
  size_t nextStart = 0;   // index into tailStarts
  int32_t keptFrom = -1;  // the first old row kept at the end
  auto cutLast = [&](const String& t, size_t pos) {
    cut.CutFrom(t, pos, [&](const char16_t* p, size_t n, bool continuation) {
      take(String(p, n), continuation);
      if (!continuation || tailStarts.empty()) return true;
      const size_t end = size_t(p - t.data()) + n;
      while (nextStart < tailStarts.size() && tailStarts[nextStart] < end) ++nextStart;
      if (nextStart == tailStarts.size() || tailStarts[nextStart] != end || end < syncFrom) return true;
      // Only once the caret has its row.
      if (newY >= w) return true;
      keptFrom = last + 1 + int32_t(nextStart);
      return false;
    });
  };

  if (lines.size() == 1) {
    cutLast(lines[0], skip);
  } else {
    cut.CutFrom(lines[0], skip, [&](const char16_t* p, size_t n, bool continuation) {
      take(String(p, n), continuation);
      return true;
    });
    std::vector<String> middle(std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end() - 1));
    CutLines(middle, cut, take);
    cutLast(lines.back(), 0);
  }
  int32_t replaced = lastOld - top + 1;
  if (keptFrom >= 0) replaced = keptFrom - top;
  const bool rowsChanged = int32_t(cutRows.size()) != replaced;
  // The rows before `first` that came back as they were need no repaint.
  int32_t redrawFrom = top;
  bool rowCut = false;  // row `first` lost text to the rows after it
  {
    RowReader row(rows);
    const size_t at = size_t(first - top);
    rowCut = at >= cutRows.size() || cutRows[at].size() < row(first).size();
    const int32_t common = std::min(replaced, int32_t(cutRows.size()));
    while (redrawFrom < first && redrawFrom - top < common && row(redrawFrom) == cutRows[size_t(redrawFrom - top)])
      ++redrawFrom;
  }
  try {
    PutRows(rows, top, replaced, cutRows);
  } catch (...) {
    ShowMessage(u"WrapLineError2");
  }

  if (!moveCaret) {
    FCurposY = FGCurposy = newY;
    FEcurposy = FCurposY;
    String row = rows.Get(FCurposY);
    size_t x = std::min<size_t>(size_t(std::max(FCurposX, 0)), row.size());
    curpixx = Canvas().TextWidth(TabtoSpace(row.substr(0, x))) - CLLeftOfs;
    return;
  }
  if (curposset(FCurposX, newY, true, true, crNormal)) {
    FCurposY = FGCurposy = Oldfy = newY;
    SetCurPos();
    return;
  }
  // A change that may move cuts of rows before it, or that moved the cut
  // of its own row (perhaps to before the change), repaints whole rows.
  RedrawWrapped(xpix, redrawFrom, top + replaced - 1, rowsChanged, fullRedraw || top < first || rowCut, last);
  FGCurposX = FEcurposx = OldFx = SFCurposX = FCurposX;
  FCurposY = FGCurposy = FEcurposy = Oldfy = newY;
  SetCurPos();
}

void TQWEdit::RedrawWrapped(int32_t xpix, int32_t first, int32_t lastOld, bool rowsChanged, bool fullRedraw,
                            int32_t last) {
  // A wider or narrower line-number column moves every row.
  if (SetVScrollBarState(true)) {
    ClearText();
    return;
  }
  int32_t y = (first - CLTopOfs) * AFontsizeY;
  if (rowsChanged || fullRedraw || first != last) {
    if (first >= CLTopOfs) {
      PrintTextCL(0, y, first, FLines->Get(first));
      EriaClr(first, first);
    }
    ClearText2(Index1toDownclr, first + 1, 0);
  } else {
    // One row, as many rows as before: the row from the edit on, then the
    // rest of the line's rows.
    if (ISDrawLine(first)) {
      PrintTextCL(xpix, y, first, FLines->Get(first));
      EriaClr(first, first);
    }
    ClearText2(indexclr, first + 1, lastOld);
  }
}

LineFeedIndex& TQWEdit::WrapLineIndex() {
  if (!FLineIndex) FLineIndex = std::make_shared<LineFeedIndex>();
  return *FLineIndex;
}

void TQWEdit::NtoWcurpos(int32_t& x, int32_t& y) {
  RowReader row(*FLines);
  int32_t lastRow = row.Count() - 1;
  if (lastRow < 0) return;
  y = WrapLineIndex().LineStart(*FLines, y);
  // Walk the line's rows; a column at a continuation row's end stays there.
  int32_t r = x;
  for (int32_t i = y; r > 0; ++i) {
    x = r;
    y = i;
    const String& s = row(i);
    // A column past the line's end stays on its last row.
    if (i >= lastRow || ChkEndCode(s)) break;
    r -= int32_t(s.size());
  }
}

void TQWEdit::WtoNcurpos(int32_t& x, int32_t& y) {
  RowReader row(*FLines);
  int32_t i = std::min(y, row.Count());
  int32_t line = WrapLineIndex().LinesBefore(*FLines, i);
  for (int32_t k = i - 1; k >= 0; --k) {
    const String& s = row(k);
    if (EndsWithLF(s)) break;
    x += int32_t(s.size());
  }
  y = line;
}

int32_t TQWEdit::GetWrapTopIndex(int32_t index) {
  if (index < 1) return 0;
  RowReader row(*FLines);
  index = std::min(index, row.Count() - 1);
  while (index > 0 && !ChkEndCode(row(index - 1))) --index;
  return std::max(index, 0);
}

int32_t TQWEdit::GetWrapendIndex(int32_t index) {
  RowReader row(*FLines);
  int32_t lastRow = row.Count() - 1;
  index = std::max(index, 0);
  while (index < lastRow && !ChkEndCode(row(index))) ++index;
  return index;
}

bool TQWEdit::ISInnerWrap(int32_t index) {
  RowReader row(*FLines);
  if (!ChkEndCode(row(index))) return true;
  return index != 0 && !ChkEndCode(row(index - 1));
}

void TQWEdit::GetWrapColumn(int32_t& index1, int32_t& index2) {
  index1 = std::max(0, std::min(index1, FLines->Count() - 1));
  if (!FWordWrap) return;
  index1 = GetWrapTopIndex(index1);
  index2 = GetWrapendIndex(index1);
}

String TQWEdit::GetNonWrapStr(int32_t index) {
  index = std::max(0, std::min(index, FLines->Count() - 1));
  String s;
  int32_t last;
  connectline(GetWrapTopIndex(index), last, s);
  return DelEndCode(s);
}

void TQWEdit::GetNonWrapLine(TStrings& StrList, int32_t index1, int32_t index2) {
  StrList.Clear();
  if (index2 < index1) return;
  index1 = std::max(index1, 0);
  index2 = std::min(index2, FLines->Count() - 1);
  String s;
  for (int32_t i = index1; i <= index2; ++i) {
    if (FWordWrap)
      connectline(i, i, s);
    else
      s = FLines->Get(i);
    StrList.Add(DelEndCode(s));
  }
}

}  // namespace qw
