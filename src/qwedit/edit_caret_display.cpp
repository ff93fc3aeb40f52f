// The caret on screen and its notifications. For now the fields and the
// notifications; the system caret, the IME window and the search-hit
// reset follow with focus handling.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::SetCurPos() {
  try {
    curpixx = CaretTextWidth(FCurposX, FCurposY) - CLLeftOfs;
    curpixy = (FCurposY - CLTopOfs) * AFontsizeY;
    if (FCurposX == Oldfx2 && FCurposY == Oldfy2 && curpixx == oldcurpixx) return;
    if (OnSelectionChange) OnSelectionChange(this);
    if (OnMoveCaret) OnMoveCaret(this);
    Oldfx2 = FCurposX;
    Oldfy2 = FCurposY;
    oldcurpixx = curpixx;
  } catch (...) {
    ShowMessage(u"Error:OC_SetCurPos");
  }
}

}  // namespace qw
