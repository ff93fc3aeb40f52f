// Scroll bars and scrolling.
#include "qw/QWEdit.h"

namespace qw {

bool TQWEdit::SetVScrollBarState(bool redraw) {
  // The vertical range and the line-number column are computed once the
  // window has metrics; until then the text's left edge does not move.
  return false;
}

}  // namespace qw
