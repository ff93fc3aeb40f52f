// Selection state as the caret moves extend or drop it, and the painting
// of the selection over the visible rows. Until selection painting is
// built, the anchor, the end and the flags are kept and a full redraw with
// a selection draws the rows in normal colours.
#include <algorithm>

#include "qw/QWEdit.h"

namespace qw {

// Until selection painting is built the rows of a full redraw with a
// selection are drawn in normal colours, so that nothing is left unpainted.
void TQWEdit::FullTXTSel() {
  Textdraw(CLTopOfs, std::min(FLines->Count() - 1, CLTopOfs + FCLLineCount - 1));
}

void TQWEdit::TXTSelect(bool keep) {
  bool selecting = GetKeyState(VK_SHIFT) < 0 || FMouseDownF || FTouchMode == toSelect ||
                   (Vscrollf && AllFselflug && !keydownf);
  if (!selecting && !keep) {
    ResetSel();
  } else if (FTxtDragF || AllFselflug) {
    // The selection stays where it is.
    OldFx = FEcurposx;
    Oldfy = FEcurposy;
    TXTSel(FEcurposx, FEcurposy, false);
  } else {
    ShowPrintuline(FCurposY, false);
    Fselflug = true;
    TXTSel(FCurposX, FCurposY, false);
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
  OldFx = x;
  Oldfy = y;
}

void TQWEdit::ResetSel() {
  bool had = Fselflug || AllFselflug;
  Fselflug = AllFselflug = false;
  if (had) {
    UserCaretDraw(false);
    if (OnSelectionChange) OnSelectionChange(this);
    if (OnMoveCaret) OnMoveCaret(this);
    Oldfx2 = FCurposX;
    Oldfy2 = FCurposY;
    oldcurpixx = curpixx;
  }
  FGCurposX = FEcurposx = OldFx = FCurposX;
  FGCurposy = FEcurposy = Oldfy = FCurposY;
  ShowPrintuline(FCurposY, true);
}

}  // namespace qw
