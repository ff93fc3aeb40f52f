// Mouse input and auto-scroll.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::Timer1Timer(TObject* Sender) {
  // No auto-scroll step: the control does not capture the mouse, so a
  // tick has no held button to follow.
}

}  // namespace qw
