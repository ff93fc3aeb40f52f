// Scroll-bar state and resizing. The ranges are in bar units: a position
// times vscrollk (hscrollk) is rows (pixels), the factor keeping ranges
// within 16 bits.
#include <algorithm>
#include <string>

#include "qw/QWEdit.h"

namespace qw {
namespace {
// Ceiling of a / b for a >= 0, b > 0.
int32_t CeilDiv(int32_t a, int32_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }
String Decimal(int64_t v) { return Utf8ToUtf16(std::to_string(v)); }
}  // namespace

void TQWEdit::WMSIZE(TMessage& msg) {
  msg.Result = 0;
  ClientSet();
  if (FWordWrap && FAutoWrap) {
    // The wrap width follows the window.
    SetWordWrap2(false, false);
    SetWordWrap2(true, true);
  } else {
    curposset(-1, 0, false, true, crNormal);
  }
  SetVScrollBarState(true);
  SetHScrollBarState(true);
}

bool TQWEdit::SetVScrollBarState(bool redraw) {
  int32_t rows = FLines->Count();
  iVscrollMax = std::max(0, rows + SCYofs - FCLLineCount - 1);
  bool moved = false;
  if (FShowlineNumber) {
    // The column grows in steps of 10 pixels as the row count gains
    // digits, and shrinks again only with some slack.
    int32_t old = iCLeftOfs;
    int32_t need = Canvas().TextWidth(Decimal(rows)) + icleftofs2 + 7;
    while (iCLeftOfs < need) iCLeftOfs += 10;
    while (need < iCLeftOfs - 1.5 * lineNumWidth && need > Sicleftofs) iCLeftOfs -= 10;
    ClientSet();
    FLineNoColumnWidth = iCLeftOfs - icleftofs2;
    moved = iCLeftOfs != old;
  }
  if (FVertScrollBar && HandleAllocated()) {
    HWND h = Handle();
    EnableScrollBar(h, SB_VERT, rows + SCYofs - 1 > FCLLineCount ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    vscrollk = std::max(1, CeilDiv(iVscrollMax, 32767));
    SetScrollRange(h, SB_VERT, 0, std::max(1, CeilDiv(iVscrollMax, vscrollk)), false);
    SetScrollPos(h, SB_VERT, CeilDiv(CLTopOfs, vscrollk), redraw);
  }
  return moved;
}

void TQWEdit::SetHScrollBarState(bool redraw) {
  const char16_t* label = u"";
  try {
    label = u"001";
    iHscrollMax = 0;
    int32_t last = std::min(FLines->Count() - 1, CLTopOfs + FCLLineCount - 1);
    label = u"002";
    // Only the visible rows count, so the range follows the view.
    for (int32_t i = std::max(CLTopOfs, 0); i <= last; ++i)
      iHscrollMax = std::max(iHscrollMax, Canvas().TextWidth(TabtoSpace(FLines->Get(i))));
    label = u"003";
    if (FHorzSCrollBar && HandleAllocated()) {
      HWND h = Handle();
      label = u"004";
      EnableScrollBar(h, SB_HORZ, FdwclientX < iHscrollMax + SCxofs ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
      label = u"005";
      hscrollk = std::max(1, CeilDiv(iHscrollMax, 32767));
      int32_t maximum = std::max(1, CeilDiv(iHscrollMax, hscrollk)) - SCxofs;
      label = u"006";
      SetScrollRange(h, SB_HORZ, 0, maximum, redraw);
    }
  } catch (...) {
    ShowMessage(u"Error:OCSHState\r" + String(label) + u" " + Decimal(hscrollk));
  }
}

}  // namespace qw
