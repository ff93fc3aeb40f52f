// SPDX-License-Identifier: MIT
// Selection painting: keeps the screen in step with the selection as its
// moving end goes from the last painted position (OldFx, Oldfy) to a new
// one. Only what changed colour is drawn: for a stream selection the
// characters between the two ends, for a box the rows of the box (and the
// rows that left it). Everything between the anchor and the last painted
// end is on screen in selection colours, everything else in normal ones.
#include <algorithm>

#include "qw/QWEdit.h"

namespace qw {

int32_t TQWEdit::SelRowLen(int32_t r) { return int32_t(FLines->Get(r).size()); }

void TQWEdit::SelSegment(int32_t r, int32_t a, int32_t b, bool selected) {
  if (a >= b) return;
  PrintTextC(r, a, b, selected, FLines->Get(r));
}

void TQWEdit::SelSegmentIfVisible(int32_t r, int32_t a, int32_t b, bool selected) {
  if (ISDrawLine(r)) SelSegment(r, a, b, selected);
}

void TQWEdit::BoxRow(int32_t r, int32_t ex) {
  int32_t left = 0, right = 0;
  GetSelPosx(ex, r, left, right);
  // A left edge beyond a short row's text leaves nothing selected there.
  left = std::min(left, std::max(right, 0));
  SelSegment(r, 0, left, false);
  SelSegment(r, left, right, true);
  SelSegment(r, right, SelRowLen(r), false);
}

void TQWEdit::FullTXTSel() {
  if (!HandleAllocated()) return;
  const int32_t top = CLTopOfs;
  const int32_t last = std::min(FLines->Count() - 1, CLTopOfs + FCLLineCount - 1);
  const int32_t ax = FGCurposX, ay = FGCurposy, ex = FEcurposx, ey = FEcurposy;
  auto normalRows = [&](int32_t from, int32_t to) {
    for (int32_t r = std::max(from, top); r <= std::min(to, last); ++r) SelSegment(r, 0, SelRowLen(r), false);
  };
  auto selectedRows = [&](int32_t from, int32_t to) {
    for (int32_t r = std::max(from, top); r <= std::min(to, last); ++r) SelSegment(r, 0, SelRowLen(r), true);
  };
  if (FBoxSelmode) {
    const int32_t t = std::min(ay, ey), b = std::max(ay, ey);
    normalRows(top, t - 1);
    for (int32_t r = std::max(t, top); r <= std::min(b, last); ++r) BoxRow(r, ex);
    normalRows(b + 1, last);
    return;
  }
  if (ay == ey) {
    const int32_t r = ay, lo = std::min(ax, ex), hi = std::max(ax, ex);
    normalRows(top, r - 1);
    if (ISDrawLine(r)) {
      SelSegment(r, 0, lo, false);
      SelSegment(r, lo, hi, true);
      SelSegment(r, hi, SelRowLen(r), false);
    }
    normalRows(r + 1, last);
    return;
  }
  // Ordered ends: (sx, sy) above (fx, fy).
  const bool up = ey < ay;
  const int32_t sx = up ? ex : ax, sy = up ? ey : ay, fx = up ? ax : ex, fy = up ? ay : ey;
  normalRows(top, sy - 1);
  if (ISDrawLine(sy)) {
    SelSegment(sy, 0, sx, false);
    SelSegment(sy, sx, SelRowLen(sy), true);
  }
  selectedRows(sy + 1, fy - 1);
  if (ISDrawLine(fy)) {
    SelSegment(fy, 0, fx, true);
    SelSegment(fy, fx, SelRowLen(fy), false);
  }
  normalRows(fy + 1, last);
}

void TQWEdit::TXTSelect(bool keep) {
  // A marker a finger moves follows the caret.
  if (FTouchMode == toSelect || FTouchMode == toDragMove) {
    DrawTouchMarker(OldFx, Oldfy, false);
    DrawTouchMarker(FCurposX, FCurposY, true);
  }
  bool selecting =
      GetKeyState(VK_SHIFT) < 0 || FMouseDownF || FTouchMode == toSelect || (Vscrollf && AllFselflug && !keydownf);
  if (!selecting && !keep) {
    ResetSel();
  } else if (FTxtDragF || AllFselflug) {
    // The selection stays where it is; the repaint of an unchanged end
    // draws nothing.
    OldFx = FEcurposx;
    Oldfy = FEcurposy;
    TXTSel(FEcurposx, FEcurposy, false);
  } else {
    ShowPrintuline(FCurposY, false);
    Fselflug = true;
    TXTSel(FCurposX, FCurposY, false);
    // Back at the anchor: nothing is selected.
    DropEmptySelection();
  }
}

void TQWEdit::TXTSel(int32_t x, int32_t y, bool mouseDriven) {
  if (FFreeCaretMode) {
    // A selection never starts or ends in the virtual space past a row.
    int32_t alen = int32_t(DelEndCode(FLines->Get(FGCurposy)).size());
    if (FGCurposX == OldFx && FGCurposy == Oldfy && FGCurposX > alen) FGCurposX = OldFx = alen;
    if (!FBoxSelmode) x = std::min(x, int32_t(DelEndCode(FLines->Get(y)).size()));
  }
  FEcurposx = x;
  FEcurposy = y;
  if (FBoxSelmode) FEpixx = (mouseDriven ? mousex - iCLeftOfs : curpixx) + CLLeftOfs;
  if (HandleAllocated()) {
    if (FBoxSelmode) {
      if (y > Oldfy)
        BOXSelCaretDO(x, y);
      else if (y == Oldfy)
        BOXSelCaretRL(x, y);
      else
        BOXSelCaretUP(x, y);
    } else {
      if (y > Oldfy)
        SelCaretDO(x, y);
      else if (y == Oldfy)
        SelCaretRL(x, y);
      else
        SelCaretUP(x, y);
    }
  }
  // The end's marker goes with the end; the repaint may have covered the
  // anchor's.
  if ((FTouchMode == toSelect || FTouchMode == toDragMove) && (x != OldFx || y != Oldfy)) {
    DrawTouchMarker(OldFx, Oldfy, false);
    DrawTouchMarker(x, y, true);
    if (FTouchMode == toSelect) DrawTouchMarker(FGCurposX, FGCurposy, true);
  }
  OldFx = x;
  Oldfy = y;
}

void TQWEdit::SelCaretDO(int32_t nx, int32_t ny) {
  const int32_t ax = FGCurposX, ay = FGCurposy, ox = OldFx, oy = Oldfy;
  if (ISDrawLine(oy)) {
    const int32_t len = SelRowLen(oy);
    if (ay == oy) {
      SelSegment(oy, ox, len, true);
      if (ox < ax) SelSegment(oy, ox, ax, false);
    } else {
      SelSegment(oy, ox, len, ay < oy);
    }
  }
  for (int32_t r = GetIndexTop(oy + 1); r <= GetIndexEnd(ny - 1); ++r) {
    const int32_t len = SelRowLen(r);
    if (r == ay) {
      SelSegment(r, ax, len, true);
      SelSegment(r, 0, ax, false);
    } else {
      SelSegment(r, 0, len, r > ay);
    }
  }
  if (ISDrawLine(ny)) {
    if (ay == ny) {
      SelSegment(ny, 0, nx, false);
      if (ax < nx) SelSegment(ny, ax, nx, true);
    } else {
      SelSegment(ny, 0, nx, ny > ay);
    }
  }
}

void TQWEdit::SelCaretUP(int32_t nx, int32_t ny) {
  const int32_t ax = FGCurposX, ay = FGCurposy, ox = OldFx, oy = Oldfy;
  if (ISDrawLine(oy)) {
    if (ay == oy) {
      SelSegment(oy, 0, ox, true);
      if (ax < ox) SelSegment(oy, ax, ox, false);
    } else {
      SelSegment(oy, 0, ox, oy < ay);
    }
  }
  for (int32_t r = GetIndexEnd(oy - 1); r >= GetIndexTop(ny + 1); --r) {
    const int32_t len = SelRowLen(r);
    if (r == ay) {
      SelSegment(r, 0, ax, true);
      SelSegment(r, ax, len, false);
    } else {
      SelSegment(r, 0, len, r < ay);
    }
  }
  if (ISDrawLine(ny)) {
    const int32_t len = SelRowLen(ny);
    if (ay == ny) {
      SelSegment(ny, nx, len, false);
      if (nx < ax) SelSegment(ny, nx, ax, true);
    } else {
      SelSegment(ny, nx, len, ny < ay);
    }
  }
}

void TQWEdit::SelCaretRL(int32_t nx, int32_t ny) {
  const int32_t ax = FGCurposX, ay = FGCurposy, ox = OldFx, r = ny;
  if (!ISDrawLine(r)) return;
  if (r == ay) {
    if (nx < ox) {
      SelSegment(r, std::max(ax, nx), ox, false);
      SelSegment(r, nx, std::min(ax, ox), true);
    } else {
      SelSegment(r, ox, std::min(ax, nx), false);
      SelSegment(r, std::max(ax, ox), nx, true);
    }
  } else if (nx < ox) {
    // Above the anchor the selected part lies right of the end, below it
    // left of the end.
    SelSegment(r, nx, ox, r < ay);
  } else {
    SelSegment(r, ox, nx, r > ay);
  }
}

void TQWEdit::BOXSelCaretRL(int32_t nx, int32_t ny) {
  const int32_t ay = FGCurposy;
  for (int32_t r = GetIndexTop(std::min(ay, ny)); r <= GetIndexEnd(std::max(ay, ny)); ++r) BoxRow(r, nx);
}

void TQWEdit::BoxRowsLeft(int32_t ny) {
  // The rows the old box covered and the new one does not: on the far side
  // of the new end from the anchor, or, when the end crossed the anchor's
  // row, everything on the old side.
  const int32_t ay = FGCurposy, oy = Oldfy;
  const int32_t oTop = std::min(ay, oy), oBottom = std::max(ay, oy);
  const int32_t nTop = std::min(ay, ny), nBottom = std::max(ay, ny);
  for (int32_t r = GetIndexTop(oTop); r <= GetIndexEnd(oBottom); ++r)
    if (r < nTop || r > nBottom) SelSegment(r, 0, SelRowLen(r), false);
}

void TQWEdit::BOXSelCaretDO(int32_t nx, int32_t ny) {
  BoxRowsLeft(ny);
  BOXSelCaretRL(nx, ny);
}

void TQWEdit::BOXSelCaretUP(int32_t nx, int32_t ny) {
  BoxRowsLeft(ny);
  BOXSelCaretRL(nx, ny);
}

void TQWEdit::SelectionNotices(bool caretMoved) {
  UserCaretDraw(false);
  if (OnSelectionChange) OnSelectionChange(this);
  if (caretMoved && OnMoveCaret) OnMoveCaret(this);
  Oldfx2 = FCurposX;
  Oldfy2 = FCurposY;
  oldcurpixx = curpixx;
}

void TQWEdit::ResetSel() {
  HideOwnCaret();
  if (FTouchMode == toSelect) {
    TouchMarkers(false);
    FTouchMode = toNone;
  }
  const bool draw = HandleAllocated();
  const int32_t ax = FGCurposX, ay = FGCurposy, ex = FEcurposx, ey = FEcurposy;
  if (Fselflug && FBoxSelmode) {
    Fselflug = false;
    const int32_t t = GetIndexTop(std::min(ay, ey)), b = GetIndexEnd(std::max(ay, ey));
    if (draw) {
      for (int32_t r = t; r <= b; ++r) {
        int32_t left = 0, right = 0;
        GetSelPosx(ex, r, left, right);
        SelSegment(r, left, right, false);
      }
      EriaClr(t, b);
    }
    SelectionNotices();
  } else if (AllFselflug) {
    AllFselflug = false;
    const int32_t t = GetIndexTop(0), b = GetIndexEnd(FLines->Count() - 1);
    if (draw) {
      for (int32_t r = t; r <= b; ++r) SelSegment(r, 0, SelRowLen(r), false);
      EriaClr(t, b);
    }
    SelectionNotices();
  } else if (Fselflug) {
    Fselflug = false;
    if (draw) {
      if (ay == ey) {
        SelSegmentIfVisible(ay, std::min(ax, ex), std::max(ax, ex), false);
      } else {
        const bool up = ey < ay;
        const int32_t sx = up ? ex : ax, sy = up ? ey : ay, fx = up ? ax : ex, fy = up ? ay : ey;
        SelSegmentIfVisible(sy, sx, SelRowLen(sy), false);
        Textdraw(GetIndexTop(sy + 1), GetIndexEnd(fy - 1));
        SelSegmentIfVisible(fy, 0, fx, false);
        EriaClr(GetIndexTop(sy), GetIndexEnd(fy));
      }
    }
    SelectionNotices();
  }
  ShowOwnCaret();
  FGCurposX = FEcurposx = OldFx = FCurposX;
  FGCurposy = FEcurposy = Oldfy = FCurposY;
  ShowPrintuline(FCurposY, true);
  FindReset();  // a search hit shown is forgotten
}

}  // namespace qw
