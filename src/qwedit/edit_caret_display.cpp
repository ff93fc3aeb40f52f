// The caret on screen: the system caret exists while the control has the
// focus and follows the caret fields; moves are notified only when the
// caret really moved. Also the window procedure with the two registered
// caret messages, through which other windows read and set the caret.
#include <algorithm>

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
    UserCaretDraw(false);
    if (OnSelectionChange) OnSelectionChange(this);
    if (OnMoveCaret) OnMoveCaret(this);
    Oldfx2 = FCurposX;
    Oldfy2 = FCurposY;
    oldcurpixx = curpixx;
  } catch (...) {
    ShowMessage(u"Error:OC_SetCurPos");
  }
}

void TQWEdit::WndProc(TMessage& msg) {
  // While text is dragged, Ctrl switches between the copy and the move
  // cursor.
  if (FTxtDragF && Fdragmode != dmManual) {
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (msg.Msg == WM_KEYDOWN && ctrl && FDragCursor != 2) {
      FDragCursor = 2;
      SetCursor(2);
    } else if (msg.Msg == WM_KEYUP && !ctrl && FDragCursor != SFdragCursor) {
      FDragCursor = SFdragCursor;
      SetCursor(SFdragCursor);
    }
  }
  // A failed registration leaves 0, which must not capture WM_NULL.
  if (WM_QWEdit_GETCARETPOS != 0 && msg.Msg == WM_QWEdit_GETCARETPOS) {
    // Low word: the column's low 16 bits; high word: the row, at most 32767.
    uint32_t col = uint32_t(FCurposX) & 0xFFFF;
    uint32_t row = uint32_t(std::clamp(FCurposY, 0, 32767));
    msg.Result = LRESULT((row << 16) | col);
    return;
  }
  if (WM_QWEdit_SETCARETPOS != 0 && msg.Msg == WM_QWEdit_SETCARETPOS) {
    uint32_t l = uint32_t(msg.LParam);
    msg.Result = CurSet(int32_t(l & 0xFFFF), int32_t((l >> 16) & 0xFFFF), crNormal) ? 1 : 0;
    return;
  }
  if (msg.Msg == WM_XBUTTONDOWN && OnMouseXDown) {
    // Only the one button alone: with another button or a modifier also
    // down the low byte differs and neither fires.
    uint32_t keys = uint32_t(msg.WParam) & 0xFF;
    if (keys == MK_XBUTTON2)
      OnMouseXDown(this, 2);
    else if (keys == MK_XBUTTON1)
      OnMouseXDown(this, 1);
  }
  TCustomControl::WndProc(msg);
}

}  // namespace qw
