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

void TQWEdit::WrapLine(int32_t xpix, int32_t first, int32_t last, TQWStrings& rows, bool fullRedraw,
                       bool moveCaret) {
  int32_t count = rows.Count();
  if (count == 0) return;
  first = std::clamp(first, 0, count - 1);
  last = std::clamp(last, first, count - 1);
  int32_t newY = FCurposY;
  // The row before may take characters back; under the line-breaking
  // rules a cut may hang on text further back, so the whole line is cut.
  if (first > 0 && !ChkEndCode(rows.Get(first - 1))) first = FBreakRules ? GetWrapTopIndex(first) : first - 1;

  // Join the changed rows into their logical lines.
  std::vector<String> lines;
  int32_t j = first;
  while (j <= last) {
    String s;
    int32_t before = j;
    bool ok = connectline2(FCurposY, j, s, newY, FCurposX);
    if (j > before) lines.push_back(std::move(s));
    if (!ok || j == before) break;
  }
  int32_t lastOld = j - 1;

  // Cut them again, and put the rows in place of the joined ones at once:
  // one shift of the rows below, however many rows the lines make.
  Cutter cut(BoundCache(FWidths, Canvas()), Pixels(WrapWidth()), Ftabcount, FBreakRules.get());
  std::vector<String> cutRows;
  cutRows.reserve(lines.size());
  int32_t w = first;
  CutLines(lines, cut, [&](String&& row, bool continuation) {
    if (continuation) {
      if (w < newY) {
        ++newY;
      } else if (w == newY && int32_t(row.size()) <= FCurposX) {
        // A caret at the cut goes to the start of the next row.
        FCurposX -= int32_t(row.size());
        ++newY;
      }
    }
    cutRows.push_back(std::move(row));
    ++w;
  });
  try {
    PutRows(rows, first, lastOld - first + 1, cutRows);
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
  RedrawWrapped(xpix, first, lastOld, w - 1 != lastOld, fullRedraw, last);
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
