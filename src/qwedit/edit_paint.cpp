// Painting of the text area.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::ClearText() {
  // Nothing to draw on until the control has a window and a canvas.
}

}  // namespace qw
