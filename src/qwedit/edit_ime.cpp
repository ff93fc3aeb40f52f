// IME integration.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::IMESet(int32_t x, int32_t y) {
  // No composition window is placed: the control keeps no input context.
}

}  // namespace qw
