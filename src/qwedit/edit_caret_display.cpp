// SPDX-License-Identifier: MIT
// The caret on screen: the system caret exists while the control has the
// focus and follows the caret fields; moves are notified only when the
// caret really moved.

#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::WMSETFOCUS(TMessage& msg) {
  // Timer1 being on is how the caret code knows it has the focus.
  Timer1->SetEnabled(true);
  TCustomControl::WMSetFocus(msg);
  CaretSet();
  msg.Result = 0;
}

void TQWEdit::WMKILLFOCUS(TMessage& msg) {
  TCustomControl::WMKillFocus(msg);
  Timer1->SetEnabled(false);
  if (HandleAllocated() && GetCaretState().owner == Handle()) {
    HideCaret(Handle());
    DestroyCaret();
  }
  msg.Result = 0;
}

TPoint TQWEdit::QWGetCaretPos(int32_t px, int32_t py) {
  // A caret scrolled out of view goes outside the client area, so it is
  // not seen.
  int32_t x = px < 0 ? -5 : px + iCLeftOfs;
  int32_t y = CaretRowVisible() ? py + iCTopOfs : -AFontsizeY - iCTopOfs;
  return TPoint{x, y};
}

void TQWEdit::CaretSet() {
  if (!HandleAllocated()) return;
  curpixy = (FCurposY - CLTopOfs) * AFontsizeY;
  CreateCaret(Handle(), 0, 2, FontSizeY);
  TPoint p = QWGetCaretPos(curpixx, curpixy);
  SetCaretPos(p.X, p.Y);
  ShowCaret(Handle());
  IMESet(curpixx + iCLeftOfs, curpixy + iCTopOfs);
}

void TQWEdit::SetCurPos() {
  try {
    curpixx = CaretTextWidth(FCurposX, FCurposY) - CLLeftOfs;
    curpixy = (FCurposY - CLTopOfs) * AFontsizeY;
    // The caret belongs to whichever window has the focus; only ours is
    // moved.
    if ((Timer1->Enabled() || Focused()) && HandleAllocated() && GetCaretState().owner == Handle()) {
      TPoint p = QWGetCaretPos(curpixx, curpixy);
      SetCaretPos(p.X, p.Y);
      IMESet(curpixx + iCLeftOfs, curpixy + iCTopOfs);
    }
    FindReset();
    if (FCurposX == Oldfx2 && FCurposY == Oldfy2 && curpixx == oldcurpixx) return;
    SelectionNotices();
  } catch (...) {
    ShowMessage(u"Error:OC_SetCurPos");
  }
}

}  // namespace qw
