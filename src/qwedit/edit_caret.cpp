// The caret position model.
#include <algorithm>

#include "qw/QWEdit.h"

namespace qw {

bool TQWEdit::curposset(int32_t x, int32_t y, bool resetAnchor, bool rememberColumn, TMoveMode) {
  // Minimal placement without scrolling; the caret model replaces it.
  if (x >= 0) {
    y = std::max(0, std::min(y, FLines->Count() - 1));
    String s = DelEndCode(FLines->Get(y));
    if (FFreeCaretMode && int32_t(s.size()) < x) s.append(size_t(x) - s.size(), u' ');
    s.resize(std::min(size_t(x), s.size()));
    curpixx = Canvas().TextWidth(TabtoSpace(s)) - CLLeftOfs;
    FCurposX = int32_t(s.size());
    FCurposY = y;
    SetCurPos();
  }
  if (resetAnchor) {
    FGCurposX = OldFx = FEcurposx = FCurposX;
    FGCurposy = Oldfy = FEcurposy = FCurposY;
  }
  if (rememberColumn) SFCurposX = FCurposX;
  return false;
}

}  // namespace qw
