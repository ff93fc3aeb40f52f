// SPDX-License-Identifier: MIT
// Scrolling: the scroll-bar messages (which the control also sends itself
// for paging and for caret moves at the margins), the wheel, resizing and
// the scroll-bar state. The ranges are in bar units: a position times
// vscrollk (hscrollk) is rows (pixels), the factor keeping ranges within
// 16 bits. The view moves vertically by rows and carries the caret along,
// horizontally by pixels.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "edit_rounding.h"
#include "qw/QWEdit.h"

namespace qw {
namespace {
String Decimal(int64_t v) { return Utf8ToUtf16(std::to_string(v)); }
int32_t LoWord(uint64_t v) { return int32_t(v & 0xFFFF); }
int32_t HiWord(uint64_t v) { return int32_t((v >> 16) & 0xFFFF); }
}  // namespace

void TQWEdit::WMVSCROLL(TMessage& msg) {
  int32_t code = LoWord(msg.WParam);
  bool single = msg.LParam == 1;
  int32_t page = AFontsizeY > 0 ? FdwclientY / AFontsizeY : 1;
  int32_t d = 0;
  switch (code) {
    // A held key scrolls ScrollStep rows at a time from its fifth repeat.
    case SB_LINEUP: d = KeyRpc <= -5 && !single ? -int32_t(FSCrollStep) : -1; break;
    case SB_LINEDOWN: d = KeyRpc >= 5 && !single ? int32_t(FSCrollStep) : 1; break;
    case SB_PAGEUP: d = std::min(-1, -page); break;
    case SB_PAGEDOWN: d = std::max(1, page); break;
    case SB_THUMBTRACK: d = HiWord(msg.WParam) * vscrollk - CLTopOfs; break;
    case SB_TOP: d = -CLTopOfs; break;
    case SB_BOTTOM: d = iVscrollMax - CLTopOfs; break;
    default: break;
  }
  VscrollInc = d;
  OVscrollinc = d;
  if (d < 0) {
    VscrollInc = std::max(-CLTopOfs, d);
  } else {
    VscrollInc = std::max(0, std::min(d, iVscrollMax - CLTopOfs));
    // A caret already below the bottom margin stays; the view comes to it.
    if (FCurposY + SCYofs - CLTopOfs > FCLLineCount) OVscrollinc = 0;
  }
  Vscrollf = true;
  if (VscrollInc != 0) {
    ShowPrintuline(FCurposY, false);
    CLTopOfs += VscrollInc;
    // The horizontal range is that of the rows now in view: a caret move
    // before the next paint may need to scroll to a wider row. Measuring
    // every visible row costs far more than the scroll itself, so it is
    // done when the range is next asked for (HScrollMax) or painted.
    FHRangeStale = true;
    HideOwnCaret();
    if (HandleAllocated()) InvalidateRect(Handle(), &ScrRect2, true);
    // With CaretScrollFix the caret keeps its text position, perhaps out of
    // view; else it comes along, unless it cannot go further (row 0, the
    // last row). Either way its place on screen moved with the view.
    if (!FCaretFixMode || keydownf) MoveUPDOWNCOM(OVscrollinc);
    SetCurPos();
    ShowOwnCaret();
    if (FVertScrollBar && HandleAllocated()) SetScrollPos(Handle(), SB_VERT, CeilDiv(CLTopOfs, vscrollk), true);
  }
  Vscrollf = false;
  msg.Result = VscrollInc;
}

void TQWEdit::WMHSCROLL(TMessage& msg) {
  int32_t code = LoWord(msg.WParam);
  bool single = msg.LParam == 1;
  int32_t d = 0;
  switch (code) {
    case SB_LINELEFT: d = single ? -FontSizeX : -SCxofs; break;
    case SB_LINERIGHT: d = single ? FontSizeX : SCxofs; break;
    case SB_PAGELEFT: d = std::min(-1, -FdwclientX / 3); break;
    case SB_PAGERIGHT: d = std::max(1, FdwclientX / 3); break;
    case SB_THUMBTRACK: d = HiWord(msg.WParam) * hscrollk - CLLeftOfs; break;
    default: break;
  }
  HScrollBy(d);
  msg.Result = 0;
}

void TQWEdit::HScrollBy(int32_t d) {
  if (d < 0) {
    HscrollInc = std::max(-CLLeftOfs, d);
  } else if (FdwclientX >= HScrollMax() + SCxofs) {
    HscrollInc = 0;  // the widest visible row fits
  } else {
    // Never leftwards: a view scrolled further than the rows now in view
    // need stays until moved back by a leftward scroll.
    HscrollInc = std::max(0, std::min(d, iHscrollMax - CLLeftOfs - SCxofs));
  }
  if (HscrollInc == 0) return;
  CLLeftOfs += HscrollInc;
  if (HandleAllocated()) {
    if (FHorzSCrollBar) SetScrollPos(Handle(), SB_HORZ, CeilDiv(CLLeftOfs, hscrollk), true);
    // The uncovered strip is painted by the paint cycle; a scroll wider
    // than the text area leaves all of it to paint.
    ScrollWindow(Handle(), -HscrollInc, 0, &ScrRect, &ScrRect);
  }
  curpixx -= HscrollInc;
  AroundDraw();
  ShowOwnCaret();
  SetCurPos();
}

void TQWEdit::WMMOUSEWHEEL(TMessage& msg) {
  int32_t delta = int16_t(HiWord(msg.WParam));
  int32_t n = std::abs(delta / 120) * FWHEELStep;
  // Each notch is WheelStep line scrolls; lParam n keeps them single rows.
  if (delta >= 120) {
    for (int32_t i = 0; i < n; ++i) Perform(WM_VSCROLL, SB_LINEUP, LPARAM(n));
  } else if (delta <= -120) {
    for (int32_t i = 0; i < n; ++i) Perform(WM_VSCROLL, SB_LINEDOWN, LPARAM(n));
  }
  msg.Result = 0;
}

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

int32_t TQWEdit::HScrollMax() {
  if (FHRangeStale) SetHScrollBarState(true);
  return iHscrollMax;
}

void TQWEdit::SetHScrollBarState(bool redraw) {
  // While painting is paused the view is redrawn whole at the end; the
  // range is measured then, or when it is asked for.
  if (FPaintPaused) {
    FHRangeStale = true;
    return;
  }
  const char16_t* label = u"";
  try {
    label = u"001";
    FHRangeStale = false;
    iHscrollMax = 0;
    int32_t last = std::min(FLines->Count() - 1, CLTopOfs + FCLLineCount - 1);
    label = u"002";
    // Only the visible rows count, so the range follows the view.
    String tmp;
    for (int32_t i = std::max(CLTopOfs, 0); i <= last; ++i)
      iHscrollMax = std::max(iHscrollMax, RowWidth(i, RowRef(i, tmp)));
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
