// SPDX-License-Identifier: MIT
// Drag and drop of text: the dragging state, drops of the control's own
// selection (moved, or copied with Ctrl) and of text from elsewhere, the
// platform drag within the control (dmAutomatic), the OLE drag from it
// (dmOLEAuto) and the OLE drop target that takes text and files.
#include <algorithm>

#include "qw/OLE_DDctrls.h"
#include "qw/QWEdit.h"
#include "qw/platform/codepage.h"

namespace qw {
namespace {

// One drag runs at a time in the process.
TQWEdit* FSourceEditor = nullptr;
HWND FSourcehandle = 0;

bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace

TQWEdit* TQWEdit::SourceEditor() { return FSourceEditor; }

void TQWEdit::DragInit() {
  FTxtDragF = true;
  SFdragCursor = FDragCursor;
  FMouseDownF = true;
  SFCaretFixMode = FCaretFixMode;
  FCaretFixMode = false;
  Dcurposx = OldFx;
  Dcurposy = Oldfy;
}

// Moved out: the selection leaves as an undoable deletion; going through
// Cut would replace what the user keeps on the clipboard.
void TQWEdit::DeleteMovedSelection() {
  HideOwnCaret();
  DelSelText(true, FBoxSelmode);
  ShowOwnCaret();
  SelectionNotices(false);
}

void TQWEdit::KeepCaretFixForHover() {
  if (FTxtDragF || FHoverCaretFixKept) return;  // its own drag keeps its own
  FHoverCaretFix = FCaretFixMode;
  FHoverCaretFixKept = true;
}

void TQWEdit::RestoreCaretFixAfterHover() {
  if (!FHoverCaretFixKept) return;
  FCaretFixMode = FHoverCaretFix;
  FHoverCaretFixKept = false;
}

void TQWEdit::DropFinish(bool SelfDropF) {
  const bool ctrl = CtrlDown();
  FMouseDownF = false;
  Scrollf = 0;
  KeyRpc = 0;
  // Only the drag's source turned CaretScrollFix off (DragInit).
  if (FTxtDragF) FCaretFixMode = SFCaretFixMode;
  RestoreCaretFixAfterHover();
  if (!SelfDropF && Selmode()) {
    if (ctrl) {
      ResetSel();
    } else {
      DeleteMovedSelection();
      if (OnChange) OnChange(this);
    }
  }
  FTxtDragF = false;
  FPlatformDragF = false;
  if (FDragCursor != SFdragCursor) {
    SetCursor(SFdragCursor);
    FDragCursor = SFdragCursor;
  }
}

void TQWEdit::DropText(const String& Str, bool SelfDropF) {
  FMouseDownF = false;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const bool inner = IsInnerSelect2(x1, y1, x2, y2);
  if (SelfDropF && (inner || FReadonly2)) {
    ResetSel();
    return;
  }
  HideOwnCaret();
  if (!SelfDropF) {
    ShowPrintuline(LastUlineIndex, false);
    if (!inner && Selmode()) ResetSel();
    TextPaste(Str);
    ShowOwnCaret();
    // TextPaste told of the change, and the drop tells of it again.
    if (OnChange) OnChange(this);
    return;
  }
  const bool ctrl = CtrlDown();
  const bool box = FBoxSelmode;
  int32_t extra = 0;
  if (FFreeCaretMode) {
    extra = int32_t(GetSpacestr(FCurposY, FCurposX).size());
    FCurposX -= extra;
  }
  int32_t dx = FCurposX, dy = FCurposY;
  FCurposX = Dcurposx;
  FCurposY = Dcurposy;
  const bool moving = !ctrl || box;
  // A selection that takes its last row's line break ends at the start of
  // the next row: that row closes up to y1 as well.
  const String endRow = FLines->Get(y2);
  const bool endsWithBreak = ChkEOLCode(endRow) && x2 == int32_t(endRow.size());
  // Logical positions survive the re-wrap after the deletion.
  const bool logical = FWordWrap && moving;
  if (logical) {
    WtoNcurpos(dx, dy);
    WtoNcurpos(x1, y1);
    WtoNcurpos(x2, y2);
  }
  if (endsWithBreak) {
    x2 = 0;
    ++y2;
  }
  if (ctrl) {
    ResetSel();
  } else {
    DelSelText(true, box);
  }
  ShowPrintuline(FCurposY, false);
  if (moving) {
    if (!box && !ctrl) {
      // Where the drop position went when (x1, y1)-(x2, y2) left: after
      // the range, the rows close up and the end row's rest joins y1.
      if (dy > y2) {
        dy -= y2 - y1;
      } else if (dy == y2 && dx >= x2) {
        dx = dx - x2 + x1;
        dy = y1;
      }
    }
    if (logical) NtoWcurpos(dx, dy);
  }
  FCurposX = dx + extra;
  FCurposY = dy;
  curpixx = CaretTextWidth(FCurposX, FCurposY);
  SetSelText(Str, true, box);
  FGCurposX = FEcurposx = OldFx = FCurposX;
  FGCurposy = FEcurposy = Oldfy = FCurposY;
  SFCurposX = FCurposX;
  ShowOwnCaret();
  if (OnChange) OnChange(this);
}

// ---- the platform drag (dmAutomatic) ----

void TQWEdit::DoStartDrag() {
  TObject* dragObject = nullptr;
  if (OnStartDrag) OnStartDrag(this, dragObject);
  DragInit();
  FPlatformDragF = true;
  SetCursor(FDragCursor);
}

void TQWEdit::DragMoveJob(int32_t X, int32_t Y) {
  bool accept = true;
  if (OnDragOver) OnDragOver(this, this, X, Y, dsDragMove, accept);
}

void TQWEdit::DoEndDrag(int32_t X, int32_t Y, bool cancelled) {
  // Only the control's own text is accepted, and only inside it.
  const bool dropped = !cancelled && ClientRect().Contains(TPoint{X, Y});
  if (dropped && OnDragDrop) OnDragDrop(this, this, X, Y);
  if (OnEndDrag) OnEndDrag(this, dropped ? this : nullptr, X, Y);
  if (dropped) {
    DropText(GetSelText(), true);
  } else {
    CaretBackFromDrag();
  }
  DropFinish(true);
}

void TQWEdit::CaretBackFromDrag() {
  // Nothing moved: the caret goes back to the selection's end.
  HideOwnCaret();
  FCurposX = Dcurposx;
  FCurposY = Dcurposy;
  curpixx = CaretTextWidth(FCurposX, FCurposY);
  SetCurPos();
  ShowOwnCaret();
}

bool TQWEdit::DragKeyJob(TMessage& msg) {
  if (!FPlatformDragF || msg.Msg != WM_KEYDOWN || msg.WParam != WPARAM(VK_ESCAPE)) return false;
  DoEndDrag(mousex, mousey, true);
  msg.Result = 0;
  return true;
}

// ---- the OLE drag from the control ----

void TQWEdit::ManualStartDrag(TQWEdit* Sender, const String& Str) {
  ComPtr<IDataObject> data = ComPtr<IDataObject>::Attach([&] {
    auto* d = new TTextDataObject(Str);
    d->AddRef();
    return static_cast<IDataObject*>(d);
  }());
  ComPtr<IDropSource> source = ComPtr<IDropSource>::Attach([] {
    auto* s = new TDropSource;
    s->AddRef();
    return static_cast<IDropSource*>(s);
  }());
  FSourceEditor = Sender;
  Sender->DragInit();
  uint32_t effect = DROPEFFECT_NONE;
  HRESULT hr = DRAGDROP_S_CANCEL;
  try {
    hr = qw::DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
  } catch (...) {
    hr = DRAGDROP_S_CANCEL;
  }
  data.reset();
  source.reset();
  FSourceEditor = nullptr;
  // Only a target that moved the text takes it out of the source; a
  // copy, a cancel or a drop nobody took leaves it in place.
  const bool moved = hr == DRAGDROP_S_DROP && (effect & DROPEFFECT_MOVE) != 0;
  const bool copied = hr == DRAGDROP_S_DROP && !moved && effect != DROPEFFECT_NONE;
  // Still dragging: the text did not land in the source itself.
  const bool elsewhere = Sender->FTxtDragF;
  if (!moved && elsewhere) Sender->CaretBackFromDrag();
  // A copy that landed elsewhere leaves the source's text, not its
  // selection.
  if (copied && elsewhere && Sender->Selmode()) Sender->ResetSel();
  Sender->DropFinish(!moved);
  Sender->EndHoverCaret();
}

// ---- the OLE drop target ----

void TQWEdit::InitOlEDropTarget() {
  if (FDropTarget || !HandleAllocated() || Fdragmode != dmOLEAuto) return;
  auto* t = new TDropTarget;
  t->AddRef();
  t->FormatList().Add(FilesFormatEtc);
  t->FormatList().Add(TextFormatEtc);
  t->FormatList().Add(UnicodeTextFormatEtc);
  t->OnDragEnter = [this](IDataObject* d, int32_t k, TPoint& p, int32_t& e) { OleDragEnter(d, k, p, e); };
  t->OnDragOver = [this](IDataObject* d, int32_t k, TPoint& p, int32_t& e) { OleDragOver(d, k, p, e); };
  t->OnDragDrop = [this](IDataObject* d, int32_t k, TPoint& p, int32_t& e) { OleDragDrop(d, k, p, e); };
  t->OnDragLeave = [this](IDataObject* d) { OleDragLeave(d); };
  if (RegisterDragDrop(Handle(), t) != S_OK) {
    // The control works on without OLE drops.
    t->Release();
    return;
  }
  FDropTarget = t;
}

void TQWEdit::ClearOLEDropTarget() {
  if (!FDropTarget) return;
  if (HandleAllocated()) RevokeDragDrop(Handle());
  // A reference held elsewhere must not call into a control that is gone.
  FDropTarget->OnDragEnter = nullptr;
  FDropTarget->OnDragOver = nullptr;
  FDropTarget->OnDragDrop = nullptr;
  FDropTarget->OnDragLeave = nullptr;
  FDropTarget->Release();
  FDropTarget = nullptr;
}

namespace {

bool Offers(IDataObject* d, const FORMATETC& f) { return d && d->QueryGetData(f) == S_OK; }

}  // namespace

void TQWEdit::OleDragEnter(IDataObject* DataObj, int32_t, TPoint&, int32_t& Effect) {
  if (!Enabled()) {
    Effect = DROPEFFECT_NONE;
    return;
  }
  if (Offers(DataObj, TextFormatEtc)) {
    KeepCaretFixForHover();
    // The caret shows and Timer1 runs while text hovers over the control.
    Perform(WM_SETFOCUS, 0, 0);
    DragStartCurPosX = FCurposX;
    DragStartCurPosY = FCurposY;
  }
}

void TQWEdit::OleDragOver(IDataObject* DataObj, int32_t KeyState, TPoint&, int32_t& Effect) {
  if (!Enabled()) {
    Effect = DROPEFFECT_NONE;
    return;
  }
  if (!Offers(DataObj, TextFormatEtc)) return;
  KeepCaretFixForHover();
  MoveSynchroMouse();
  Effect = FSourceEditor && !(uint32_t(KeyState) & MK_CONTROL) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

void TQWEdit::OleDragLeave(IDataObject*) {
  RestoreCaretFixAfterHover();
  if (Focused()) {
    // The control keeps the focus, and so its caret, back where it was
    // before the text came over it.
    Scrollf = 0;
    HideOwnCaret();
    FCurposX = DragStartCurPosX;
    FCurposY = DragStartCurPosY;
    ClampPos(FCurposX, FCurposY);
    SetCurPos();
    ShowOwnCaret();
  }
  EndHoverCaret();
}

void TQWEdit::EndHoverCaret() {
  if (!HandleAllocated()) return;
  if (Focused()) {
    Timer1->SetEnabled(true);
    if (GetCaretState().owner != Handle()) CaretSet();
    return;
  }
  if (GetCaretState().owner == Handle()) Perform(WM_KILLFOCUS, 0, 0);
  Timer1->SetEnabled(false);
  // There is one caret: the hover took it from the control with the focus.
  auto* focused = dynamic_cast<TQWEdit*>(FindControl(GetFocus()));
  if (focused && focused != this) focused->EndHoverCaret();
}

void TQWEdit::OleDragDrop(IDataObject* DataObj, int32_t KeyState, TPoint& Point, int32_t& Effect) {
  if (!Enabled() || !DataObj) {
    Effect = DROPEFFECT_NONE;
    return;
  }
  Timer1->SetEnabled(false);
  // Whatever lands (or not), the hover is over.
  struct HoverEnd {
    TQWEdit* e;
    ~HoverEnd() { e->RestoreCaretFixAfterHover(); }
  } hoverEnd{this};
  for (const FORMATETC* f : {&FilesFormatEtc, &TextFormatEtc, &UnicodeTextFormatEtc}) {
    STGMEDIUM m;
    if (DataObj->GetData(*f, m) != S_OK) continue;
    if (m.tymed != TYMED_HGLOBAL || !m.hGlobal) {
      ReleaseStgMedium(m);
      continue;
    }
    if (f->cfFormat == CF_HDROP) {
      OLEDropFiles(m.hGlobal);
    } else {
      // The source hears of a move only when the text may leave it, and
      // of none when it did not land (outside the client area).
      if (!OLEDropText(m.hGlobal, f->cfFormat, Point))
        Effect = DROPEFFECT_NONE;
      else
        Effect = FSourceEditor && !(uint32_t(KeyState) & MK_CONTROL) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    }
    ReleaseStgMedium(m);
    EndHoverCaret();
    return;
  }
  Effect = DROPEFFECT_NONE;
  EndHoverCaret();
}

bool TQWEdit::OLEDropText(HGLOBAL memory, uint32_t format, TPoint pt) {
  if (!HandleAllocated()) return false;
  TPoint p = pt;
  ScreenToClient(Handle(), p);
  if (!ClientRect().Contains(p)) return false;
  // Read no further than the block, terminator or not.
  String text;
  if (!GlobalText(memory, format, false, text)) return false;
  const bool self = FSourceEditor == this;
  DropText(text, self);
  DropFinish(self);
  if (OnOLEDropText) OnOLEDropText(this);
  return true;
}

void TQWEdit::OLEDropFiles(HDROP drop) {
  TStringList names;
  HandleToFileNames(drop, names);
  String joined;
  for (int32_t i = 0; i < names.Count(); ++i) {
    if (i > 0) joined += u'|';
    joined += names.Get(i);
  }
  if (OnOLEDropFiles) OnOLEDropFiles(this, joined);
}

// ---- applications' own OLE drags ----

void TQWEdit::OLEDragInitEx() {
  FSourcehandle = HandleAllocated() ? Handle() : 0;
  DragInit();
}

void TQWEdit::OLEDragOverEx() {
  KeepCaretFixForHover();
  MoveSynchroMouse();
}

void TQWEdit::OLEDropTextEx(const String& Str, int32_t ClientPosX, int32_t ClientPosY, TShiftState Shift) {
  if (!ClientRect().Contains(TPoint{ClientPosX, ClientPosY})) return;
  const bool self = HandleAllocated() && Handle() == FSourcehandle;
  DropText(Str, self);
  if (self || !Selmode()) return;
  if (Shift == TShiftState{ssCtrl}) {
    ResetSel();
  } else {
    DeleteMovedSelection();
  }
}

void TQWEdit::OLEDropfinishEx() {
  FMouseDownF = false;
  Scrollf = 0;
  KeyRpc = 0;
  if (FTxtDragF) FCaretFixMode = SFCaretFixMode;
  RestoreCaretFixAfterHover();
  FTxtDragF = false;
}

}  // namespace qw
