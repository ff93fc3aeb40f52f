// Painting of the text area.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::ClearText() {
  if (!HandleAllocated()) return;
  try {
    // Rows, margins, line numbers and the top band are drawn by row
    // rendering once it is in; for now the pass paints the background.
    TCanvas& c = Canvas();
    c.Brush().SetColor(FBGColor);
    c.FillRect(ClientRect());
    if (FHorzSCrollBar) SetScrollPos(Handle(), SB_HORZ, CLLeftOfs <= 0 ? 0 : (CLLeftOfs + hscrollk - 1) / hscrollk, true);
    SetHScrollBarState(true);
  } catch (...) {
    ShowMessage(u"Error:OC_ClearText");
  }
}

}  // namespace qw
