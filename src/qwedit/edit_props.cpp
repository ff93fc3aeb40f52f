// SPDX-License-Identifier: MIT
// Setters of the published properties. Most store their value (clamped
// where the range is fixed); the view setters below also update the
// geometry they feed. Margins, ruler and scroll bars take full effect with
// the next ReDesign. Line spacing is in edit_window.cpp, Column and
// WordWrap in edit_wrap.cpp.
#include <algorithm>

#include "edit_rounding.h"
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::SetTopOfs(int32_t value) { iCTopOfs = ScY(std::clamp(value, 0, 30), false); }

// The left margin is divided by the scale, not multiplied.
void TQWEdit::SetLeftOfs(int32_t value) { icleftofs2 = ScX(std::clamp(value, 0, 30), true); }

void TQWEdit::SetXlim(bool value) {
  xlimit = value ? 10 : SCxofs;
  FCurSetMode = value;
}

void TQWEdit::SetVertScrollLimit(int32_t value) {
  int32_t v = std::clamp(value, 0, 50);
  SCYofs = Rnd(double(v) * FCLLineCount / 100.0) + 1;
  FVertScrollLimit = v;
}

void TQWEdit::SetFShowRuler(bool value) {
  FshowRuler = value;
  // Switching off leaves the margin as it is.
  if (value) iCTopOfs = std::max(ScY(4, false) + FRulerHeight, iCTopOfs);
}

void TQWEdit::SetFShowRulerCur(bool value) {
  FshowRulerCur = value;
  if (value) iCTopOfs = std::max(ScY(4, false) + FRulerHeight, iCTopOfs);
}

void TQWEdit::SetRulerHeight(uint8_t value) { FRulerHeight = uint8_t(std::clamp(ScY(value, false), 0, 255)); }

void TQWEdit::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  RecreateWnd();
}

void TQWEdit::SetBGColor(TColor value) {
  FBGColor = value;
  // The window's own background (resizes, erase) follows.
  TCustomControl::SetColor(value);
  ClearText();
}

void TQWEdit::SetHorzScrollBar(bool value) {
  if (value != FHorzSCrollBar) {
    FHorzSCrollBar = value;
    SetHScrollBarState(false);
  }
  HScrollbarSize = value ? GetSystemMetrics(SM_CYHSCROLL) : 0;
}

void TQWEdit::SetVertScrollBar(bool value) {
  if (value != FVertScrollBar) {
    FVertScrollBar = value;
    SetVScrollBarState(false);
  }
  VScrollbarSize = value ? GetSystemMetrics(SM_CXVSCROLL) : 0;
}

void TQWEdit::Setselcolor(TColor value) { FSelColor = value; }
void TQWEdit::SetCREOFcolor(TColor value) { FCREOFcolor = value; }
void TQWEdit::SetFRulerCurWidth(uint8_t value) { FRulerCurwidth = std::min<uint8_t>(7, value); }
void TQWEdit::Settabcount(uint8_t value) { Ftabcount = std::clamp<uint8_t>(value, 1, 8); }
void TQWEdit::SetFShowEOF(bool value) { FShowEOF = value; }
void TQWEdit::SetFShowCR(bool value) { FShowCR = value; }
void TQWEdit::SetFShowDblSpace(bool value) { FShowDblSpace = value; }
void TQWEdit::SetFShowSglSpace(bool value) { FShowSglSpace = value; }
void TQWEdit::SetFShowTAB(bool value) { FshowTab = value; }
void TQWEdit::SetURLColor(TColor value) { FURLColor = value; }
void TQWEdit::SetQuotMarkColor(TColor value) { FQuotMarkcolor = value; }
void TQWEdit::SetUlineColor(TColor value) { FUlineColor = value; }
void TQWEdit::SetRulerColor(TColor value) { FRulerColor = value; }
void TQWEdit::SetRulerCurColor(TColor value) { FRulerCurColor = value; }
void TQWEdit::SetLineNumber(bool value) { FShowlineNumber = value; }
void TQWEdit::SetlineNoColumn(uint8_t value) { FlineNoColumn = std::clamp<uint8_t>(value, 1, 5); }
void TQWEdit::SetDragmode(TQWDragMode value) { Fdragmode = value; }

}  // namespace qw
