// Colour highlighting of links, tags and quoted pieces over a drawn row.
#include "qw/QWEdit.h"

namespace qw {

// No highlighting is applied: rows keep their plain colours. Row rendering
// calls this hook where the highlighting of a drawn row belongs.
void TQWEdit::ColorPrintTextRC(int32_t, int32_t, const TRect&) {}

}  // namespace qw
