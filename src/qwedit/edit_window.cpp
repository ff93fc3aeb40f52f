// The control as a window: refresh and the window notices that need no
// window services.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::RefreshLine() {
  // With word wrap on, the rows are unwrapped and re-wrapped first, which
  // redraws; until the wrap engine is in, the rows stay as they are and the
  // plain refresh runs in both cases. The caret is hidden around it once
  // the system caret exists.
  SetVScrollBarState(true);
  ClearText();
  SetCurPos();
}

// Painting covers the whole client area, so the background is never
// erased separately.
void TQWEdit::WMEraseBkgnd(TMessage& msg) { msg.Result = 0; }

// A changed font or colour is measured and drawn by ReDesign, not here.
void TQWEdit::CMFontChanged(TMessage&) {}
void TQWEdit::CMColorChanged(TMessage&) {}

}  // namespace qw
