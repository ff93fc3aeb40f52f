// Colour highlighting of links, tags and quoted pieces over a drawn row.
#include "qw/QWEdit.h"

namespace qw {

// Rows are drawn in their plain colours until highlighting is built; the
// hook is already called where it belongs in row rendering.
void TQWEdit::ColorPrintTextRC(int32_t, int32_t, const TRect&) {}

}  // namespace qw
