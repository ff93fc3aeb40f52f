// Painting of the selection over the visible rows.
#include <algorithm>

#include "qw/QWEdit.h"

namespace qw {

// Until selection painting is built the rows of a full redraw with a
// selection are drawn in normal colours, so that nothing is left unpainted.
void TQWEdit::FullTXTSel() {
  Textdraw(CLTopOfs, std::min(FLines->Count() - 1, CLTopOfs + FCLLineCount - 1));
}

}  // namespace qw
