// SPDX-License-Identifier: MIT
// The control's message entry: the table from message number to handler,
// and the window procedure in front of it, which answers the two
// registered caret messages (other windows read and set the caret through
// them) and the extra mouse buttons before the platform dispatches.
#include <algorithm>
#include <iterator>

#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::RegisterMessageHandlers() {
  using Handler = void (TQWEdit::*)(TMessage&);
  struct Entry {
    uint32_t msg;
    Handler handler;
  };
  static const Entry kTable[] = {
      {WM_CREATE, &TQWEdit::WMCREATE},
      {WM_DESTROY, &TQWEdit::WMDestroy},
      {WM_SIZE, &TQWEdit::WMSIZE},
      {WM_VSCROLL, &TQWEdit::WMVSCROLL},
      {WM_HSCROLL, &TQWEdit::WMHSCROLL},
      {WM_MOUSEWHEEL, &TQWEdit::WMMOUSEWHEEL},
      {WM_SETFOCUS, &TQWEdit::WMSETFOCUS},
      {WM_KILLFOCUS, &TQWEdit::WMKILLFOCUS},
      {WM_ERASEBKGND, &TQWEdit::WMEraseBkgnd},
      {WM_GETDLGCODE, &TQWEdit::WMGetDlgCode},
      {CM_FONTCHANGED, &TQWEdit::CMFontChanged},
      {CM_COLORCHANGED, &TQWEdit::CMColorChanged},
      {WM_KEYDOWN, &TQWEdit::WMKEYDOWN},
      {WM_SYSKEYDOWN, &TQWEdit::WMSYSKEYDOWN},
      {WM_CHAR, &TQWEdit::WMCHAR},
      {WM_SYSCHAR, &TQWEdit::WMSYSCHAR},
      {WM_COPY, &TQWEdit::WMCOPY},
      {WM_CUT, &TQWEdit::WMCUT},
      {WM_PASTE, &TQWEdit::WMPASTE},
      {WM_CLEAR, &TQWEdit::WMCLEAR},
      {WM_UNDO, &TQWEdit::WMUNDO},
      {EM_UNDO, &TQWEdit::WMUNDO},
      {EM_CANUNDO, &TQWEdit::EMCANUNDO},
      {WM_GETTEXT, &TQWEdit::WMGetText},
      {WM_GETTEXTLENGTH, &TQWEdit::WMGetTextlength},
      {WM_SETTEXT, &TQWEdit::WMSetText},
      {EM_GETSEL, &TQWEdit::EMGETSEL},
      {EM_SETSEL, &TQWEdit::EMSETSEL},
      {EM_REPLACESEL, &TQWEdit::EMREPLACESEL},
      {EM_GETLINE, &TQWEdit::EMGETLINE},
      {EM_LINELENGTH, &TQWEdit::EMLINELENGTH},
      {EM_GETLINECOUNT, &TQWEdit::EMGETLINECOUNT},
      {EM_GETFIRSTVISIBLELINE, &TQWEdit::EMGETFIRSTVISIBLELINE},
      {WM_CONTEXTMENU, &TQWEdit::WMContextMenu},
      {WM_IME_COMPOSITION, &TQWEdit::WMImeComposition},
      {WM_IME_CHAR, &TQWEdit::WMIMECHAR},
      {WM_IME_REQUEST, &TQWEdit::WMIMEREQUEST},
      {WM_GESTURE, &TQWEdit::WMGesture},
  };
  for (const Entry& e : kTable) {
    Handler h = e.handler;
    SetMessageHandler(e.msg, [this, h](TMessage& m) { (this->*h)(m); });
  }
}

void TQWEdit::WndProc(TMessage& msg) {
  if (DragKeyJob(msg)) return;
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
