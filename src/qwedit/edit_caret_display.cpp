// The system caret and its notifications.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::SetCurPos() {
  // The system caret exists only while the window has the focus.
}

}  // namespace qw
