// SPDX-License-Identifier: MIT
// The selection model: what is selected (a stream, a box or the whole
// text), reading it as text, and setting or extending it. The painting of
// the selection lives in edit_select_paint.cpp.
#include <algorithm>

#include "qw/QWEdit.h"
#include "qw/platform/clusters.h"

namespace qw {

void TQWEdit::GetSelPosx(int32_t ex, int32_t row, int32_t& left, int32_t& right) {
  String s = DelEndCode(FLines->Get(row));
  int32_t len = int32_t(s.size());
  if (FBoxColumFix) {
    left = FGCurposX;
    right = ex;
    if (left > right) std::swap(left, right);
    right = std::min(right, len);
    left = std::min(left, right);
    // A box edge never splits a user-perceived character (a surrogate
    // pair, a base with its marks): the box keeps what it wholly covers.
    if (left > 0 && left < len && !clusters::IsBoundary(s, size_t(left)))
      left = int32_t(clusters::Next(s, clusters::StartAt(s.data(), s.size(), size_t(left))));
    if (right > 0 && right < len) right = int32_t(clusters::StartAt(s.data(), s.size(), size_t(right)));
    left = std::clamp(left, 0, std::max(right, 0));
    return;
  }
  // Pixel edges: the anchor's x on its own row, and the moving edge's x.
  String anchor = DelEndCode(FLines->Get(FGCurposy));
  anchor.resize(std::min(anchor.size(), size_t(std::max(FGCurposX, 0))));
  int32_t w = Canvas().TextWidth(TabtoSpace(anchor));
  int32_t unused;
  left = pixtocurindex(row, w, unused, false);
  right = pixtocurindex(row, FEpixx, unused, false);
  if (left > right) std::swap(left, right);
  right = std::min(right, len);
  left = std::min(left, right);
}

String TQWEdit::GetStr(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The EOF mark ends the rows; it is never part of a text read from them.
  const int32_t lastRow = FLines->Count() - 1;
  auto rowAt = [&](int32_t r) { return r == lastRow ? DelEOFCode(FLines->Get(r)) : FLines->Get(r); };
  if (y1 == y2) {
    String s = rowAt(y1);
    size_t a = size_t(std::clamp(std::min(x1, x2), 0, int32_t(s.size())));
    size_t b = size_t(std::clamp(std::max(x1, x2), 0, int32_t(s.size())));
    return s.substr(a, b - a);
  }
  String out;
  if (FBoxSelmode) {
    for (int32_t r = std::min(FGCurposy, FEcurposy), e = std::max(FGCurposy, FEcurposy); r <= e; ++r) {
      int32_t l, rt;
      GetSelPosx(FEcurposx, r, l, rt);
      String row = rowAt(r);
      out += row.substr(std::min(row.size(), size_t(l)), size_t(rt - l));
      out += u"\r\n";
    }
    return out;
  }
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  String first = rowAt(y1);
  out = first.substr(std::min(first.size(), size_t(std::max(x1, 0))));
  for (int32_t r = y1 + 1; r < y2; ++r) out += FLines->Get(r);
  String last = rowAt(y2);
  out += last.substr(0, std::min(last.size(), size_t(std::max(x2, 0))));
  return out;
}

String TQWEdit::GetSelText() { return GetStr(FGCurposX, FGCurposy, FEcurposx, FEcurposy); }

String TQWEdit::GetSelText2() { return Selmode() ? GetSelText() : String(); }

bool TQWEdit::EmptySelection() const {
  return Fselflug && !FBoxSelmode && FGCurposX == FEcurposx && FGCurposy == FEcurposy;
}

void TQWEdit::DropEmptySelection() {
  if (EmptySelection()) Fselflug = false;
}

bool TQWEdit::GetSelLine(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  DropEmptySelection();
  if (Fselflug) {
    x1 = FGCurposX;
    y1 = FGCurposy;
    x2 = FEcurposx;
    y2 = FEcurposy;
    if (y1 > y2 || (y1 == y2 && x1 > x2)) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    if (y2 > 0 && x2 == 0) {
      --y2;
      x2 = int32_t(FLines->Get(y2).size());
    }
  } else if (AllFselflug) {
    x1 = y1 = 0;
    y2 = FLines->Count() - 1;
    x2 = int32_t(DelEOFCode(FLines->Get(y2)).size());
  } else {
    x1 = x2 = FCurposX;
    y1 = y2 = FCurposY;
  }
  return Selmode();
}

void TQWEdit::SetSelLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // An application's position outside the text is pulled in, as EM_SETSEL
  // does; a box and free caret mode may reach past a row's end, as far
  // as a caret may stand.
  auto pull = [&](int32_t& x, int32_t& y) {
    if (!FBoxSelmode && !FFreeCaretMode) return ClampPos(x, y);
    y = std::clamp(y, 0, std::max(0, FLines->Count() - 1));
    x = std::clamp(x, 0, std::max(Fmaxcurposx, int32_t(FLines->Get(y).size())));
  };
  pull(x1, y1);
  pull(x2, y2);
  if (Selmode()) ResetSel();
  ShowPrintuline(FCurposY, false);
  FGCurposX = OldFx = x1;
  FGCurposy = Oldfy = y1;
  FCurposX = x2;
  FCurposY = y2;
  String row = FLines->Get(y2);
  // A position behind a row's line break is the start of the next row.
  if (ChkEOLCode(row) && x2 == int32_t(row.size())) {
    FCurposX = 0;
    FCurposY = y2 + 1;
  }
  Fselflug = true;
  // A box's moving edge is taken from the caret's pixel x in the view:
  // the new one, less the horizontal scroll that TXTSel adds back.
  int32_t cx = FCurposX, cy = FCurposY;
  ClampPos(cx, cy);
  curpixx = CaretTextWidth(cx, cy) - CLLeftOfs;
  TXTSel(FCurposX, FCurposY, false);
  DropEmptySelection();
  curposset(FCurposX, FCurposY, false, true, crNormal);
}

int32_t TQWEdit::Getsellength() { return int32_t(GetSelText().size()); }

void TQWEdit::Setsellength(int32_t n) {
  if (Selmode()) ResetSel();
  if (n == 0) return;
  const bool forward = n > 0;
  const int32_t lastRow = FLines->Count() - 1;
  String s;
  if (n > 0) {
    if (FCurposY == lastRow && FCurposX >= int32_t(DelEOFCode(FLines->Get(lastRow)).size())) return;
    ShowPrintuline(FCurposY, false);
    FGCurposX = OldFx = FCurposX;
    FGCurposy = Oldfy = FCurposY;
    FCurposX += n;
    String row = FLines->Get(FCurposY);
    s = row.substr(std::min(row.size(), size_t(std::max(FGCurposX, 0))), size_t(n));
    n -= int32_t(s.size());
    while (n > 0 && FCurposY < lastRow) {
      FCurposX = n;
      ++FCurposY;
      s = FLines->Get(FCurposY).substr(0, size_t(n));
      n -= int32_t(s.size());
    }
    row = FLines->Get(FCurposY);
    if (ChkEOLCode(row) && FCurposX == int32_t(row.size())) {
      FCurposX = 0;
      ++FCurposY;
    }
    if (FCurposY == lastRow && s.find(kEOFMark) != String::npos) FCurposX = int32_t(FLines->Get(lastRow).size()) - 1;
  } else {
    if (FCurposX == 0 && FCurposY == 0) return;
    ShowPrintuline(FCurposY, false);
    FGCurposX = OldFx = FCurposX;
    FGCurposy = Oldfy = FCurposY;
    FCurposX += n;
    String row = FLines->Get(FCurposY);
    size_t from = size_t(std::max(0, FGCurposX + n));
    s = from < row.size() ? row.substr(from, size_t(std::min(FGCurposX, -n))) : String();
    n += int32_t(s.size());
    while (n < 0 && FCurposY > 0) {
      --FCurposY;
      row = FLines->Get(FCurposY);
      int32_t len = int32_t(row.size());
      FCurposX = std::max(0, len + n);
      s = row.substr(size_t(FCurposX), size_t(std::min(len, -n)));
      n += int32_t(s.size());
    }
    if (FCurposY == 0 && FCurposX < 0) FCurposX = 0;
  }
  // The end never splits a line break: it takes the CR LF whole.
  String row = FLines->Get(FCurposY);
  if (ChkEOLCode(row) && FCurposX == int32_t(row.size()) - 1) {
    if (forward) {
      FCurposX = 0;
      ++FCurposY;
    } else {
      --FCurposX;
    }
  }
  Fselflug = true;
  TXTSel(FCurposX, FCurposY, false);
  curposset(FCurposX, FCurposY, false, true, crNormal);
}

void TQWEdit::SetBoxSelmode(bool value) {
  // A change of mode drops the selection made in the other one.
  if (value != FBoxSelmode && Selmode()) ResetSel();
  FBoxSelmode = value;
}

void TQWEdit::SelectAll() { AllSel(); }

void TQWEdit::AllSel() {
  if (FLines->Count() < 1 || FLines->Get(0) == String(1, kEOFMark)) return;
  ShowPrintuline(FCurposY, false);
  AllFselflug = true;
  Fselflug = false;
  // With box mode left on, GetStr would read the two ends as the corners of a box.
  FBoxSelmode = false;
  const int32_t lastRow = FLines->Count() - 1;
  HideOwnCaret();
  int32_t top = GetIndexTop(0), end = GetIndexEnd(lastRow);
  for (int32_t i = top; i <= end; ++i) {
    String row = FLines->Get(i);
    PrintTextC(i, 0, int32_t(row.size()), true, row);
  }
  EriaClr(top, end);
  ShowOwnCaret();
  FGCurposX = 0;
  FGCurposy = 0;
  // The end stands before the last row's final unit, so GetSelText leaves that unit out.
  FEcurposx = int32_t(FLines->Get(lastRow).size()) - 1;
  FEcurposy = lastRow;
  FindReset();
  // The caret has not moved, so OnSelectionChange is raised without OnMoveCaret.
  SelectionNotices(false);
}

}  // namespace qw
