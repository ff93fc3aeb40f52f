// IME integration.
#include "qw/QWEdit.h"
#include "qw/platform/ime.h"

namespace qw {

void TQWEdit::IMESet(int32_t x, int32_t y) {
  // The backend places the input method's composition window there.
  if (HandleAllocated()) SetCompositionPoint(Handle(), TPoint{x, y});
}

}  // namespace qw
