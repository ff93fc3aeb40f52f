// SPDX-License-Identifier: MIT
// Mouse input and auto-scroll: a press places the caret and drops,
// extends or starts a selection; a move with the button held extends it;
// outside the text area Timer1 keeps moving the caret, one step a tick.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::PlaceCaretAfterPress() {
  SetCurPos();
  // A window without its caret yet (the focus came without WM_SETFOCUS
  // reaching it) makes one the way focus does.
  if (HandleAllocated() && !ShowCaret(Handle())) Perform(WM_SETFOCUS, 0, 0);
}

void TQWEdit::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  IMECOMPLETE();
  EndTypingBurst();
  // The press that belongs to a double click does nothing, not even
  // OnMouseDown.
  if (dblclickF) {
    dblclickF = false;
    return;
  }
  // The keyboard state decides, not the message's shift bits.
  const bool shiftDown = GetKeyState(VK_SHIFT) < 0;
  const int32_t leftOfs = CLLeftOfs;
  if (TouchPressJob(Button, X, Y)) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    return;
  }
  // Another button during a platform drag cancels it.
  if (FPlatformDragF) {
    DoEndDrag(X, Y, true);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    HideOwnCaret();
    ShowPrintuline(FCurposY, false);
    MousetoCurpos2(X, Y);
    FMouseDownF = true;
    SFCaretFixMode = FCaretFixMode;
    bool placed = false;  // a press in the text, neither Shift nor margin
    if (shiftDown) {
      // From the anchor (the old caret when nothing was selected).
      Fselflug = true;
      TXTSel(FCurposX, FCurposY, false);
    } else if (X < iCLeftOfs - 4 && leftOfs == 0) {
      // The margin or the line numbers of an unscrolled view: the row's text.
      ResetSel();
      int32_t len = int32_t(DelEndCode(FLines->Get(FCurposY)).size());
      if (len > 0) {
        FGCurposX = OldFx = len;
        FGCurposy = Oldfy = FCurposY;
        Fselflug = true;
        TXTSel(FCurposX, FCurposY, false);
        if (OnSelectionChange) OnSelectionChange(this);
      }
    } else {
      int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      const bool inner = IsInnerSelect2(x1, y1, x2, y2);
      if (!inner) ResetSel();
      if (CLLeftOfs != leftOfs) ClearText();
      PlaceCaretAfterPress();
      placed = true;
      if (inner) StartSelectionDrag();
    }
    if (!placed) {
      if (CLLeftOfs != leftOfs) ClearText();
      PlaceCaretAfterPress();
    }
    // A tap in the text: the caret's marker under it.
    if (placed && IsTouchMessage() && !FTxtDragF) {
      FTouchMode = toPoint;
      TouchMarkers(true);
    }
  } else if (Button == mbRight) {
    // The caret stays; the menu opens at the mouse.
    if (PopupMenu() && HandleAllocated()) {
      TPoint p{X, Y};
      ClientToScreen(Handle(), p);
      PopupMenu()->Popup(p.X, p.Y);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TQWEdit::StartSelectionDrag() {
  if (Fdragmode == dmAutomatic) {
    DoStartDrag();
    return;
  }
  if (Fdragmode == dmOLEAuto) {
    ManualStartDrag(this, GetSelText());
    return;
  }
  bool canDrag = true;
  if (OnManualStartDrag)
    OnManualStartDrag(this, GetSelText(), canDrag);
  else
    canDrag = false;
  if (!canDrag) ResetSel();
}

void TQWEdit::DblClick() {
  TCustomControl::DblClick();
  dblclickF = true;
}

void TQWEdit::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // The application hears of a drag over the control before its caret
  // follows the mouse.
  if (FPlatformDragF) DragMoveJob(X, Y);
  MouseMoveJob(X, Y, FMouseDownF, FTxtDragF);
}

void TQWEdit::MouseMoveJob(int32_t x, int32_t y, bool down, bool drag) {
  Scrollf = 0;
  mousex = int16_t(x);
  mousey = int16_t(y);
  if (!down) return;
  const int32_t leftOfs = CLLeftOfs;
  FCaretFixMode = false;
  if (y > iCTopOfs + FCLLineCount * AFontsizeY) {
    Scrollf = 1;
    return;
  }
  if (y <= iCTopOfs) {
    Scrollf = -1;
    return;
  }
  if (x > iCLeftOfs + FdwclientX) {
    Scrollf = 2;
    return;
  }
  if (x <= iCLeftOfs && CLLeftOfs > 0) {
    Scrollf = -2;
    return;
  }
  MousetoCurpos2(x, y);
  const bool moved = FCurposX != Oldfx2 || FCurposY != Oldfy2;
  const bool lineSel = x < iCLeftOfs && FGCurposy == FCurposY - 1;
  if (moved) {
    HideOwnCaret();
    if (drag) {
      // The caret alone follows the mouse, marking the drop position.
      if (!Selmode()) {
        FEcurposx = FGCurposX = FCurposX;
        FEcurposy = FGCurposy = FCurposY;
        ShowPrintuline2(LastUlineIndex, FCurposY);
      }
    } else {
      if (lineSel) {
        // Down from a margin press: whole lines.
        FBoxSelmode = false;
        FGCurposX = 0;
      }
      Fselflug = true;
      TXTSel(FCurposX, FCurposY, false);
    }
    SetCurPos();
    ShowOwnCaret();
  } else if (Fselflug && FBoxSelmode && !drag && !lineSel) {
    // The box's moving edge follows the mouse pixel by pixel.
    HideOwnCaret();
    FEpixx = mousex - iCLeftOfs + CLLeftOfs;
    TXTSel(FCurposX, FCurposY, true);
    SetCurPos();
    ShowOwnCaret();
  }
  if (CLLeftOfs != leftOfs) {
    HideOwnCaret();
    ClearText();
    SetCurPos();
    ShowOwnCaret();
  }
}

void TQWEdit::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (FPlatformDragF && Button == mbLeft) {
    DoEndDrag(X, Y, false);
    ShowPrintuline(FCurposY, true);
    return;
  }
  Scrollf = 0;
  if (FMouseDownF) {
    FMouseDownF = false;
    FCaretFixMode = SFCaretFixMode;
  }
  ShowPrintuline(FCurposY, true);
}

void TQWEdit::Timer1Timer(TObject*) {
  switch (Scrollf) {
    case 1: MoveUPDOWN(1); break;
    case -1: MoveUPDOWN(-1); break;
    case 2:
      if (FCurposX < int32_t(DelEndCode(FLines->Get(FCurposY)).size())) MoveRightCur(singlestep, false);
      break;
    case -2:
      if (FCurposX > 0) MoveLeftCur(singlestep, false);
      break;
    default: break;
  }
}

void TQWEdit::MoveSynchroMouse() {
  TPoint p;
  if (!HandleAllocated() || !GetCursorPos(p) || !ScreenToClient(Handle(), p)) {
    Timer1->SetEnabled(false);
    return;
  }
  // The band of 5 pixels lets auto-scroll start just outside the window.
  TRect r = ClientRect();
  if (p.X >= r.Left - 5 && p.X < r.Right + 5 && p.Y >= r.Top - 5 && p.Y < r.Bottom + 5) {
    MouseMoveJob(p.X, p.Y, true, true);
    Timer1->SetEnabled(true);
  } else {
    Timer1->SetEnabled(false);
  }
}

bool TQWEdit::InnerSelectAt(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (FBoxSelmode) {
    if (y < y1 || y > y2) return false;
    int32_t left = 0, right = 0;
    GetSelPosx(FEcurposx, y, left, right);
    return left <= x && x <= right && left != right;
  }
  if (y1 == y2) return y == y1 && x1 <= x && x <= x2;
  return (y1 < y && y < y2) || (y == y1 && x >= x1) || (y == y2 && x <= x2);
}

bool TQWEdit::IsInnerSelect(int32_t x, int32_t y) {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!GetSelLine(x1, y1, x2, y2)) return false;
  return InnerSelectAt(x, y, x1, y1, x2, y2);
}

bool TQWEdit::IsInnerSelect2(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  if (!GetSelLine(x1, y1, x2, y2)) return false;
  return InnerSelectAt(FCurposX, FCurposY, x1, y1, x2, y2);
}

void TQWEdit::WMContextMenu(TMessage& msg) {
  // The right press popped the menu up already; the application's
  // OnContextPopup still hears of it.
  msg.Result = 0;
  if (!OnContextPopup) return;
  TPoint p{int16_t(uint32_t(msg.LParam) & 0xFFFF), int16_t(uint32_t(msg.LParam) >> 16)};
  if (HandleAllocated()) ScreenToClient(Handle(), p);
  bool handled = false;
  OnContextPopup(this, p, handled);
  if (handled) msg.Result = 1;
}

}  // namespace qw
