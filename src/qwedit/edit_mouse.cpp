// Mouse input and auto-scroll.
#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::Timer1Timer(TObject* Sender) {
  // Auto-scroll steps come with mouse capture; the timer stays disabled
  // until then.
}

}  // namespace qw
