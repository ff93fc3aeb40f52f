// Setters of the published properties. Each stores its value, clamped
// where the property's range is fixed; measuring, re-wrapping and redrawing
// belong to the parts of the control that own those effects.
#include <algorithm>

#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::SetFreeCaretMode(bool value) { FFreeCaretMode = value; }
void TQWEdit::SetTopOfs(int32_t value) { iCTopOfs = value; }
void TQWEdit::SetLeftOfs(int32_t value) { icleftofs2 = value; }
void TQWEdit::SetXlim(bool value) { FCurSetMode = value; }
void TQWEdit::Setselcolor(TColor value) { FSelColor = value; }
void TQWEdit::SetCREOFcolor(TColor value) { FCREOFcolor = value; }
void TQWEdit::SetFShowRuler(bool value) { FshowRuler = value; }
void TQWEdit::SetFShowRulerCur(bool value) { FshowRulerCur = value; }
void TQWEdit::SetFRulerCurWidth(uint8_t value) { FRulerCurwidth = std::min<uint8_t>(7, value); }
void TQWEdit::Settabcount(uint8_t value) { Ftabcount = std::clamp<uint8_t>(value, 1, 8); }
void TQWEdit::SetFShowEOF(bool value) { FShowEOF = value; }
void TQWEdit::SetFShowCR(bool value) { FShowCR = value; }
void TQWEdit::SetFShowDblSpace(bool value) { FShowDblSpace = value; }
void TQWEdit::SetFShowSglSpace(bool value) { FShowSglSpace = value; }
void TQWEdit::SetFShowTAB(bool value) { FshowTab = value; }
void TQWEdit::SetLineSpace(int32_t value) { FLineSpace = value; }
void TQWEdit::SetLineSpaceUnit(TLineSizeUnit value) { FLineSpaceUnit = value; }
void TQWEdit::SetBorderStyle(TBorderStyle value) { FBorderStyle = value; }
void TQWEdit::SetBGColor(TColor value) { FBGColor = value; }
void TQWEdit::SetHorzScrollBar(bool value) { FHorzSCrollBar = value; }
void TQWEdit::SetVertScrollBar(bool value) { FVertScrollBar = value; }
void TQWEdit::SetVertScrollLimit(int32_t value) { FVertScrollLimit = std::clamp(value, 0, 50); }
void TQWEdit::SetextWordWrap(bool value) { FWordWrap = value; }
void TQWEdit::SetColumn(int32_t column) { FColumn = std::max(10, column); }
void TQWEdit::SetURLColor(TColor value) { FURLColor = value; }
void TQWEdit::SetQuotMarkColor(TColor value) { FQuotMarkcolor = value; }
void TQWEdit::SetUlineColor(TColor value) { FUlineColor = value; }
void TQWEdit::SetRulerColor(TColor value) { FRulerColor = value; }
void TQWEdit::SetRulerCurColor(TColor value) { FRulerCurColor = value; }
void TQWEdit::SetRulerHeight(uint8_t value) { FRulerHeight = value; }
void TQWEdit::SetLineNumber(bool value) { FShowlineNumber = value; }
void TQWEdit::SetlineNoColumn(uint8_t value) { FlineNoColumn = std::clamp<uint8_t>(value, 1, 5); }
void TQWEdit::SetDragmode(TQWDragMode value) { Fdragmode = value; }
void TQWEdit::SetBoxSelmode(bool value) { FBoxSelmode = value; }

}  // namespace qw
