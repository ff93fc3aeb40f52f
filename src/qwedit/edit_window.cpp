// SPDX-License-Identifier: MIT
// The control as a window: its creation parameters and life-cycle
// messages, the canvas font and the metrics taken from it, the text-area
// geometry, DPI scaling, and the full re-measure and refresh.
#include <algorithm>
#include <cmath>

#include "edit_rounding.h"
#include "qw/QWEdit.h"
#include "qw/platform/ime.h"

namespace qw {
namespace {

bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfCharSet == b.lfCharSet && a.lfPitchAndFamily == b.lfPitchAndFamily && FaceName(a) == FaceName(b);
}

}  // namespace

// ---- creation and messages ----

void TQWEdit::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // A single border is drawn as a sunken client edge; no other border.
  if (Ctl3D() && FBorderStyle == bsSingle) {
    params.Style &= ~WS_BORDER;
    params.ExStyle |= WS_EX_CLIENTEDGE;
  }
  if (FVertScrollBar) params.Style |= WS_VSCROLL;
  if (FHorzSCrollBar) params.Style |= WS_HSCROLL;
  SVScrollbarSize = GetSystemMetrics(SM_CXVSCROLL);
  SHScrollbarSize = GetSystemMetrics(SM_CYHSCROLL);
  VScrollbarSize = FVertScrollBar ? SVScrollbarSize : 0;
  HScrollbarSize = FHorzSCrollBar ? SHScrollbarSize : 0;
  SetFontStatus();
}

void TQWEdit::WMCREATE(TMessage& msg) {
  TCustomControl::DefaultHandler(msg);
  SetcanvasSt();
  SetScrollPos(Handle(), SB_VERT, 0, false);
  SetScrollPos(Handle(), SB_HORZ, 0, false);
  SetShowLineNumber();
  InitOlEDropTarget();
  msg.Result = 0;
}

void TQWEdit::WMDestroy(TMessage& msg) {
  ClearOLEDropTarget();
  TCustomControl::DefaultHandler(msg);
}

// Painting covers the whole client area, so the background is never
// erased separately.
void TQWEdit::WMEraseBkgnd(TMessage& msg) { msg.Result = 0; }

void TQWEdit::WMGetDlgCode(TMessage& msg) {
  TCustomControl::DefaultHandler(msg);
  msg.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (FWantTabs)
    msg.Result |= DLGC_WANTTAB;
  else
    msg.Result &= ~LRESULT(DLGC_WANTTAB);
}

// A changed font or colour is measured and drawn by ReDesign, not here.
void TQWEdit::CMFontChanged(TMessage&) {}
void TQWEdit::CMColorChanged(TMessage&) {}

void TQWEdit::Loaded() {
  TCustomControl::Loaded();
  // Style-dependent properties read from a form take effect.
  RecreateWnd();
}

void TQWEdit::DefaultHandler(TMessage& msg) {
  if (msg.Msg == WM_IME_STARTCOMPOSITION) {
    FIMEChangingF = true;
    ShowCompositionInline();
    if (OnIMEChanging) {
      // Bring the caret into view for the composition first.
      if (FCaretFixMode) curposset(FCurposX, FCurposY, false, true, crNormal);
      OnIMEChanging(this);
    }
  } else if (msg.Msg == WM_IME_ENDCOMPOSITION) {
    FIMEChangingF = false;
    if (HandleAllocated()) SetCompositionTail(Handle(), String());
    if (OnIMEChanged) OnIMEChanged(this);
  }
  TCustomControl::DefaultHandler(msg);
}

// ---- font and metrics ----

void TQWEdit::SetFontStatus() {
  LOGFONT = LOGFONTW{};
  LOGFONT.lfHeight = Font().Height();
  LOGFONT.lfCharSet = Font().Charset();
  LOGFONT.lfWidth = 0;
  LOGFONT.lfPitchAndFamily = FIXED_PITCH;
  SetFaceName(LOGFONT, Font().Name());
}

void TQWEdit::SetDefCanvasSt() {
  TCanvas& c = Canvas();
  c.Brush().SetColor(FBGColor);
  c.Brush().SetStyle(bsClear);
  c.Pen().SetColor(FCREOFcolor);
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetMode(pmCopy);
  // A font object is made only when the description changed: this runs
  // after every drawing hook, and a new object means measuring anew.
  LOGFONTW cur;
  if (!GetFontLogFont(c.Font().Handle(), cur) || !SameLogFont(cur, LOGFONT))
    c.Font().SetHandle(CreateFontIndirectW(LOGFONT));
  c.Font().SetColor(Font().Color());
}

void TQWEdit::SetcanvasSt() {
  SetDefCanvasSt();
  DDAParam.Canvas = &Canvas();
  DDAParam.DrawCount = 1;
  DDAParam.NoDrawCount = 1;
  DDAParam.Counter = 0;
  TEXTMETRICW tm;
  GetTextMetricsW(Canvas().Handle(), tm);
  FontSizeX = tm.tmAveCharWidth;
  FontSizeY = tm.tmHeight;
  SetLineSpace(FLineSpace);
  kaigyoHeight = uint8_t(std::clamp(Rnd(0.8 * FontSizeY), 0, 255));
  kaigyotop = uint8_t(std::clamp(Rnd(0.2 * FontSizeY), 0, 255));
  Fmaxcurposx = FontSizeX > 0 ? (32767 / FontSizeX) / 2 : 0;
  Dblspcw = Canvas().TextWidth(u"\u3000");
  spcy = Canvas().TextHeight(u"\u3000");
  Sglspcw = Canvas().TextWidth(u" ");
}

void TQWEdit::SetLineSpace(int32_t value) {
  FLineSpace = std::clamp(value, 0, 100);
  if (FLineSpaceUnit == uPercent)
    AFontsizeY = FontSizeY + Rnd(double(FLineSpace) * FontSizeY / 100.0);
  else
    AFontsizeY = FontSizeY + FLineSpace;
  if (FontSizeY != 0) {
    FCLLineCount = AFontsizeY > 0 ? std::max(0, int32_t(std::floor(double(FdwclientY) / AFontsizeY))) : 0;
    SCYofs = (FCLLineCount + 4) / 5;
    SetVertScrollLimit(FVertScrollLimit);
  }
}

void TQWEdit::SetLineSpaceUnit(TLineSizeUnit value) {
  FLineSpaceUnit = value;
  SetLineSpace(FLineSpace);
}

// ---- geometry ----

void TQWEdit::ClientSet() {
  int32_t cw = ClientWidth(), ch = ClientHeight();
  // A window narrower or lower than its margins has an empty text area,
  // never a negative one (the caret slack and scroll steps derive from it).
  FdwclientX = std::max(0, cw - iCLeftOfs);
  FdwclientY = std::max(0, ch - iCTopOfs);
  // A client lower than the top margin holds no rows (never a negative count).
  FCLLineCount = AFontsizeY > 0 ? std::max(0, int32_t(std::floor(double(FdwclientY) / AFontsizeY))) : 0;
  SetVertScrollLimit(FVertScrollLimit);
  SCxofs = int32_t(std::ceil(FdwclientX / 5.0));
  SetXlim(FCurSetMode);
  ScrRect = TRect{iCLeftOfs, 0, cw, ch};
  ScrRect2 = TRect{0, iCTopOfs, cw, ch};
}

void TQWEdit::SetShowLineNumber() {
  if (FShowlineNumber) {
    lineNumWidth = Canvas().TextWidth(u"0");
    FLineNoColumnWidth = ScX(7, false) + std::min(100, lineNumWidth * FlineNoColumn);
  } else {
    FLineNoColumnWidth = 0;
  }
  iCLeftOfs = icleftofs2 + FLineNoColumnWidth;
  Sicleftofs = iCLeftOfs;
}

int32_t TQWEdit::ScX(int32_t v, bool inverse) { return Rnd(inverse ? v / dpix : v * dpix); }
int32_t TQWEdit::ScY(int32_t v, bool inverse) { return Rnd(inverse ? v / dpiy : v * dpiy); }

// ---- refresh ----

void TQWEdit::HideOwnCaret() {
  if (HandleAllocated()) HideCaret(Handle());
}

void TQWEdit::ShowOwnCaret() {
  if (HandleAllocated()) ShowCaret(Handle());
}

void TQWEdit::RefreshLine() {
  // The application may have removed the rows the caret stood on.
  KeepPositionsInRows();
  if (FWordWrap) {
    SetWordWrap2(false, false);
    SetWordWrap2(true, true);
    return;
  }
  HideOwnCaret();
  SetVScrollBarState(true);
  ClearText();
  SetCurPos();
  ShowOwnCaret();
}

void TQWEdit::ReDesign() {
  if (!HandleAllocated()) return;
  SetFontStatus();
  SetcanvasSt();
  ShowScrollBar(Handle(), SB_HORZ, FHorzSCrollBar);
  ShowScrollBar(Handle(), SB_VERT, FVertScrollBar);
  // The caret's x in the new font (padded in free caret mode).
  String s = DelEndCode(FLines->Get(FCurposY));
  size_t x = size_t(std::max(FCurposX, 0));
  if (FFreeCaretMode && s.size() < x) s.append(x - s.size(), u' ');
  curpixx = Canvas().TextWidth(TabtoSpace(s.substr(0, std::min(x, s.size())))) - CLLeftOfs;
  SetShowLineNumber();
  ClientSet();
  // A caret of the new height (only the focused control has one).
  if (GetCaretState().owner == Handle()) {
    DestroyCaret();
    CaretSet();
  }
  RefreshLine();
}

void TQWEdit::ReCreate() {
  Fselflug = AllFselflug = false;
  FLines->Clear();
  FLines->Add(String(1, kEOFMark));
  init();
  RecreateWnd();
  HideOwnCaret();
  SetVScrollBarState(true);
  ClearText();
  SetCurPos();
  ShowOwnCaret();
  IMESet(iCLeftOfs, iCTopOfs);
}

}  // namespace qw
