// IME integration.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::IMESet(int32_t x, int32_t y) {
  // The composition window is placed through the window's input context,
  // which comes with the window.
}

}  // namespace qw
