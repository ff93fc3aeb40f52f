// Stand-ins for the redraw entries that row rendering and the paint
// pipeline (edit_paint.cpp) provide: scrolling and caret moves call them
// already. They keep the state that callers read and draw nothing; this
// file goes when the real entries land.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::ShowPrintuline(int32_t row, bool show) {
  if (show) LastUlineIndex = row;
}

void TQWEdit::ShowPrintuline2(int32_t, int32_t newRow) { LastUlineIndex = newRow; }

void TQWEdit::AroundDraw() {}

void TQWEdit::UserCaretDraw(bool Mode) {
  if (OnUserCaretDraw) OnUserCaretDraw(this, Mode);
  FOldCaretPosX = ReadCaretPosX();
  FOldCaretPosY = ReadCaretPosY();
  SetDefCanvasSt();
}

}  // namespace qw
