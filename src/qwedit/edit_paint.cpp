// SPDX-License-Identifier: MIT
// The paint pipeline: which rows are redrawn, the area below them, the
// margins, the caret-row underline, the top band and the user-draw events.
// Everything draws at once on the control's canvas; the paint cycle only
// asks for the same full redraw.
#include <algorithm>

#include "edit_long_rows.h"
#include "edit_rounding.h"
#include "qw/QWEdit.h"

namespace qw {

// Painting redraws the whole view with ClearText and then raises OnPaint. ClearText takes a
// selection, select-all or plain path, while DrawLine narrows the work to some rows through
// ClearText2 and ClearTextRC to a rectangle through a clip region. Rows are indexes into FLines,
// turned into pixels by subtracting CLTopOfs and multiplying by AFontsizeY. Text goes down first,
// then the area below it, then the underline, because later output covers earlier output.
// FPaintPaused suspends the drawing, and GlobalRGN tells ClearText that a clip is active.
void TQWEdit::Paint() {
  ClearText();
  if (OnPaint) OnPaint(this);
}

void TQWEdit::ClearText() {
  if (FPaintPaused) return;
  if (!HandleAllocated()) return;
  int32_t first = CLTopOfs;
  // With top row 10, 20 visible rows and 15 rows in all, this gives min(14, 29) = 14. An empty
  // list gives -1, so the row loops do not run.
  int32_t last = std::min(FLines->Count() - 1, CLTopOfs + FCLLineCount - 1);
  try {
    // Fselflug is tested first, so it wins when both selection flags are set.
    if (Fselflug) {
      FullTXTSel();
      EriaClr(first, last);
    } else if (AllFselflug) {
      // The drawing part of select-all: the visible rows in selection colours.
      for (int32_t r = GetIndexTop(0); r <= GetIndexEnd(FLines->Count() - 1); ++r)
        PrintTextC(r, 0, int32_t(FLines->Get(r).size()), true, FLines->Get(r));
      EriaClr(first, last);
    } else {
      Textdraw(first, last);
      EriaClr(first, last);
      ShowPrintuline(FCurposY, true);
    }
    // Under a clip region the top band and the touch markers are left as they are on screen.
    if (GlobalRGN == 0) AroundDraw();
    if (GlobalRGN == 0) TouchMarkers(true);
    if (FHorzSCrollBar) SetScrollPos(Handle(), SB_HORZ, CeilDiv(CLLeftOfs, hscrollk), true);
    SetHScrollBarState(true);
  } catch (...) {
    ShowMessage(u"Error:OC_ClearText");
  }
}

// Unlike ClearText, this draws rows in their normal colours whatever the selection flags say, and
// leaves the top band alone.
void TQWEdit::ClearText2(TClrType type, int32_t index1, int32_t index2) {
  if (FPaintPaused) return;
  if (!HandleAllocated()) return;
  int32_t bottom = CLTopOfs + FCLLineCount - 1;
  int32_t first = CLTopOfs, last = bottom;
  switch (type) {
    case Allclr: break;
    case Returnclr: first = FCurposY - 1; break;
    case CurposYtoDownclr: first = FCurposY; break;
    case Index1toDownclr: first = std::max(index1, CLTopOfs); break;
    case Onelineclr: first = last = FCurposY; break;
    // Both ends are cut to the view: rows 3 to 50 with rows 10 to 29 visible become 10 to 29.
    case indexclr:
      first = std::max(index1, CLTopOfs);
      last = std::min(index2, bottom);
      break;
  }
  last = std::min(FLines->Count() - 1, last);
  Textdraw(first, last);
  EriaClr(first, last);
  ShowPrintuline(FCurposY, true);
  if (FHorzSCrollBar) SetScrollPos(Handle(), SB_HORZ, CeilDiv(CLLeftOfs, hscrollk), true);
  SetHScrollBarState(true);
}

void TQWEdit::DrawLine(int32_t y1, int32_t y2) {
  if (FPaintPaused) return;
  if (y1 == -1) y1 = CLTopOfs;
  // The count starts at y1, so it can pass the bottom of the view: y1 = 15 with 20 visible rows
  // gives 34. ClearText2 cuts it back.
  if (y2 == -1) y2 = y1 + FCLLineCount - 1;
  HideOwnCaret();
  ClearText2(indexclr, y1, y2);
  ShowOwnCaret();
}

void TQWEdit::ClearTextRC(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (FPaintPaused) return;
  if (x1 == -1) {
    ClearText();
    return;
  }
  // GlobalRGN must stay set while ClearText runs and return to 0 afterwards, or later full redraws
  // would skip the top band. The clip is removed from the canvas before the region is deleted.
  GlobalRGN = CreateRectRgn(x1, y1, x2, y2);
  Canvas().SelectClipRgn(GlobalRGN);
  ClearText();
  Canvas().SelectClipRgn(0);
  DeleteObject(GlobalRGN);
  GlobalRGN = 0;
}

void TQWEdit::Textdraw(int32_t first, int32_t last) {
  if (FPaintPaused) return;
  // A long row is drawn from the list's own copy where it allows that;
  // everything PrintTextCL reads of the row after its hooks it reads anew.
  for (int32_t r = first; r <= last; ++r) {
    const TStringList* direct = FLines->DirectRows();
    if (direct && r >= 0 && r < direct->Count() && direct->Ref(r).size() >= FLongRowUnits)
      PrintTextCL(0, (r - CLTopOfs) * AFontsizeY, r, direct->Ref(r));
    else
      PrintTextCL(0, (r - CLTopOfs) * AFontsizeY, r, FLines->Get(r));
  }
}

void TQWEdit::EriaClr(int32_t first, int32_t last) {
  if (FPaintPaused) return;
  TCanvas& c = Canvas();
  c.Brush().SetColor(FBGColor);
  // Below the last row that can be drawn: the strip a partial row would
  // take stays background too.
  int32_t rows = std::max(0, std::min(FCLLineCount, FLines->Count() - CLTopOfs));
  // With 15 rows, top row 10 and room for 20, rows is 5 and the fill starts five row heights below
  // iCTopOfs. It starts at x = 0, so the left margin is cleared too.
  c.FillRect(TRect{0, iCTopOfs + rows * AFontsizeY, Width(), Height()});
  PrintLineNumber(first, last);
}

void TQWEdit::AroundDraw() {
  if (FPaintPaused) return;
  TCanvas& c = Canvas();
  c.Brush().SetColor(FBGColor);
  c.FillRect(TRect{0, 0, Width(), iCTopOfs});
  // Leaving here also skips UserCaretDraw, so the saved caret position is not refreshed.
  if (!FshowRuler && !FshowRulerCur && !OnUserAroundDraw) return;
  int32_t limit = FWordWrap ? FColumn : Fmaxcurposx;
  if (FshowRuler) DrawRuler(limit);
  UserAroundDraw(limit);
  UserCaretDraw(true);
}

void TQWEdit::ShowPrintuline(int32_t row, bool show) {
  if (FPaintPaused) return;
  // The visibility test is on the caret row, whatever row is passed.
  bool selection = Fselflug || AllFselflug;
  if (Fcuruline && !selection && !FMouseDownF && FCurposY >= CLTopOfs && FCurposY <= CLTopOfs + FCLLineCount - 1) {
    TCanvas& c = Canvas();
    int32_t y = iCTopOfs + (row - CLTopOfs) * AFontsizeY + FontSizeY;
    c.Pen().SetMode(pmCopy);
    c.Pen().SetWidth(1);
    c.Pen().SetStyle(psSolid);
    if (show) {
      c.Pen().SetColor(FUlineColor);
      c.MoveTo(icleftofs2, y);
      c.LineTo(Width(), y);
      LastUlineIndex = row;
    } else if (y > iCTopOfs) {
      c.Pen().SetColor(FBGColor);
      c.MoveTo(icleftofs2, y);
      c.LineTo(Width(), y);
      if (FShowlineNumber) {
        // The one pixel of the number separator the erasing line crossed.
        c.Pen().SetColor(FCREOFcolor);
        c.MoveTo(iCLeftOfs - 4, y);
        c.LineTo(iCLeftOfs - 3, y);
      }
    }
  }
  UserClientDraw();
}

// The old line is erased before the new one is drawn, so passing the same row twice leaves it
// underlined.
void TQWEdit::ShowPrintuline2(int32_t oldRow, int32_t newRow) {
  if (FPaintPaused) return;
  if (Fcuruline && !Fselflug && !FMouseDownF) {
    TCanvas& c = Canvas();
    c.Pen().SetMode(pmCopy);
    c.Pen().SetWidth(1);
    c.Pen().SetStyle(psSolid);
    int32_t right = iCLeftOfs + FdwclientX;
    int32_t y = iCTopOfs + (oldRow - CLTopOfs) * AFontsizeY + FontSizeY;
    // A row scrolled above the view has no underline to erase; the line
    // would cross the top band.
    if (y > iCTopOfs) {
      c.Pen().SetColor(FBGColor);
      c.MoveTo(icleftofs2, y);
      c.LineTo(right, y);
      if (FShowlineNumber) {
        c.Pen().SetColor(FCREOFcolor);
        c.MoveTo(iCLeftOfs - 4, y);
        c.LineTo(iCLeftOfs - 3, y);
      }
    }
    if (newRow >= CLTopOfs) {
      y = iCTopOfs + (newRow - CLTopOfs) * AFontsizeY + FontSizeY;
      c.Pen().SetColor(FUlineColor);
      c.MoveTo(icleftofs2, y);
      c.LineTo(right, y);
      LastUlineIndex = newRow;
    }
  }
  UserClientDraw();
}

void TQWEdit::UserCaretDraw(bool Mode) {
  if (FshowRulerCur) DrawRulerCaret(Mode);
  if (OnUserCaretDraw) OnUserCaretDraw(this, Mode);
  // Saved after the drawing, so the handler can still compare with the previous caret position.
  FOldCaretPosX = ReadCaretPosX();
  FOldCaretPosY = ReadCaretPosY();
  SetDefCanvasSt();
}

void TQWEdit::UserClientTextDraw(int32_t L1, int32_t L2, const TRect& rc) {
  if (!OnUserClientTextDraw) return;
  OnUserClientTextDraw(this, L1, L2, rc.Left, rc.Top, rc.Right, rc.Bottom);
  SetDefCanvasSt();
}

void TQWEdit::UserClientDraw() {
  if (!OnUserClientDraw) return;
  OnUserClientDraw(this, iCLeftOfs, iCTopOfs, Width() - VScrollbarSize, iCTopOfs + FdwclientY);
  SetDefCanvasSt();
}

void TQWEdit::UserAroundDraw(int32_t limit) {
  if (!OnUserAroundDraw) return;
  // Pixels become columns: with FontSizeX 8, CLLeftOfs 80 and Width 400, the handler gets 10 to
  // 60, or less if limit is lower. An unscrolled view starts at 1. FontSizeX is the divisor, so
  // the font metrics must be set first.
  int32_t c1 = std::max(1, RoundDiv(CLLeftOfs, FontSizeX));
  int32_t c2 = std::min(RoundDiv(Width() + CLLeftOfs, FontSizeX), limit);
  OnUserAroundDraw(this, c1, c2, iCLeftOfs, Width() - VScrollbarSize);
  SetDefCanvasSt();
}

int32_t TQWEdit::GetIndexTop(int32_t i) { return std::max(i, std::max(0, CLTopOfs)); }

// Returns -1 for an empty list, which is below what GetIndexTop can return, so a loop between the
// two does nothing.
int32_t TQWEdit::GetIndexEnd(int32_t i) {
  return std::min(i, std::min(FLines->Count() - 1, CLTopOfs + FCLLineCount - 1));
}

bool TQWEdit::ISDrawLine(int32_t i) {
  return i >= CLTopOfs && i >= 0 && i <= CLTopOfs + FCLLineCount - 1 && i <= FLines->Count() - 1;
}

}  // namespace qw
