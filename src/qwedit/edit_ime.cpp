// SPDX-License-Identifier: MIT
// IME integration: the committed result is inserted once, a mouse press
// completes the composition, the composition window follows the caret in
// the control's font, and reconversion hands the IME the reading of the
// selection.
#include <algorithm>
#include <memory>

#include "qw/MS_IME.h"
#include "qw/QWEdit.h"
#include "qw/platform/ime.h"

namespace qw {
namespace {

// The window's input context for the length of a scope.
class ImeContext {
 public:
  explicit ImeContext(HWND hwnd) : hwnd_(hwnd), himc_(hwnd ? ImmGetContext(hwnd) : 0) {}
  ~ImeContext() {
    if (himc_) ImmReleaseContext(hwnd_, himc_);
  }
  ImeContext(const ImeContext&) = delete;
  ImeContext& operator=(const ImeContext&) = delete;
  explicit operator bool() const { return himc_ != 0; }
  HIMC get() const { return himc_; }

 private:
  HWND hwnd_;
  HIMC himc_;
};

}  // namespace

HWND TQWEdit::ImeWindow() { return HandleAllocated() ? Handle() : 0; }

void TQWEdit::WMImeComposition(TMessage& msg) {
  DefaultHandler(msg);
  if (FReadonly2 || !(uint32_t(msg.LParam) & GCS_RESULTSTR)) return;
  ImeContext c(ImeWindow());
  if (!c) return;
  int32_t n = ImmGetCompositionStringW(c.get(), GCS_RESULTSTR, nullptr, 0);
  if (n <= 0) return;
  // Room for a terminator beyond the n bytes read.
  String s(size_t(n) / 2 + 1, u'\0');
  int32_t got = ImmGetCompositionStringW(c.get(), GCS_RESULTSTR, s.data(), uint32_t(n));
  s.resize(size_t(std::max(got, 0)) / 2);
  if (!s.empty()) TextWrite(s);
}

void TQWEdit::WMIMECHAR(TMessage& msg) {
  // The result came in through WM_IME_COMPOSITION already.
  msg.Result = 0;
}

void TQWEdit::WMIMEREQUEST(TMessage& msg) {
  if (msg.WParam == IMR_DOCUMENTFEED && FIMEDocumentFeed) {
    msg.Result = AnswerDocumentFeed(msg.LParam, ImeSurroundingText());
    return;
  }
  if (msg.WParam == IMR_RECONVERTSTRING) IMEReConvert();
  msg.Result = 0;
}

SurroundingText TQWEdit::ImeSurroundingText() {
  SurroundingText s;
  const int32_t row = FCurposY;
  if (row >= 0 && row < FLines->Count()) {
    s.text = FLines->Get(row);
    // Without the row's end: CR LF, or the last row's EOF mark.
    if (!s.text.empty() && s.text.back() == u'\0')
      s.text.pop_back();
    else
      while (!s.text.empty() && (s.text.back() == u'\n' || s.text.back() == u'\r')) s.text.pop_back();
  }
  const int32_t n = int32_t(s.text.size());
  s.cursor = s.anchor = std::clamp(FCurposX, 0, n);
  // Reconversion hands the selection to the input method.
  int32_t x1, y1, x2, y2;
  if (GetSelLine(x1, y1, x2, y2)) {
    const bool caret_at_end = x2 == FCurposX && y2 == row;
    const int32_t ax = caret_at_end ? x1 : x2, ay = caret_at_end ? y1 : y2;
    s.anchor = ay < row ? 0 : ay > row ? n : std::clamp(ax, 0, n);
  }
  return s;
}

void TQWEdit::IMECOMPLETE() {
  ImeContext c(ImeWindow());
  if (c) ImmNotifyIME(c.get(), NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
}

void TQWEdit::IMESet(int32_t x, int32_t y) {
  if (!HandleAllocated() || !Focused()) return;
  ImeContext c(Handle());
  if (!c || !ImmSetCompositionFontW(c.get(), &LOGFONT)) return;
  cf.dwStyle = CFS_POINT;
  cf.ptCurrentPos = TPoint{x, y};
  ImmSetCompositionWindow(c.get(), &cf);
}

void TQWEdit::SetImeStatus(uint32_t IMEconvmode, uint32_t IMEsentmode, bool IMEActiveF) {
  ImeContext c(ImeWindow());
  if (!c) return;
  ImmSetConversionStatus(c.get(), IMEconvmode, IMEsentmode);
  ImmSetOpenStatus(c.get(), IMEActiveF);
  // The IME's own window would be repainted here; there is none headless.
  ImmGetDefaultIMEWnd(Handle());
}

bool TQWEdit::GetImeStatus(uint32_t& IMEconvmode, uint32_t& IMEsentmode) {
  ImeContext c(ImeWindow());
  if (!c) return false;
  ImmGetConversionStatus(c.get(), &IMEconvmode, &IMEsentmode);
  return ImmGetOpenStatus(c.get());
}

void TQWEdit::IMEReConvert() {
  if (FIMEChangingF || !Fselflug || FBoxSelmode || FGCurposy != FCurposY) {
    ResetSel();
  } else {
    if (FGCurposX < FCurposX) {
      // Made forwards: the caret goes to the start, where the composition
      // window will open.
      const int32_t oldX = FCurposX;
      FCurposX = FGCurposX;
      FGCurposX = oldX;
      OldFx = oldX;
      Oldfy = FCurposY;
      curposset(FCurposX, FCurposY, false, true, crNormal);
      TXTSel(FCurposX, FCurposY, false);
    } else if (FCaretFixMode) {
      curposset(FCurposX, FCurposY, false, true, crNormal);
    }
    if (FIMEReconvMode == imrAuto)
      IMEReconvertJob(GetSelText());
    else if (OnIMEReConvert)
      OnIMEReConvert(this);
  }
  if (FCaretFixMode) curposset(FCurposX, FCurposY, false, true, crNormal);
}

void TQWEdit::ShowCompositionInline() {
  if (!FInlineComposition || !HandleAllocated()) return;
  const String row = DelEndCode(FLines->Get(std::clamp(FCurposY, 0, FLines->Count() - 1)));
  int32_t from = FCurposX;
  // A selection on the caret's row is being reconverted: the composition
  // stands in its place, from its start whichever end the caret is at.
  if (Fselflug && !FBoxSelmode && FGCurposy == FCurposY) {
    from = std::max(FCurposX, FGCurposX);
    const int32_t start = std::clamp(std::min(FCurposX, FGCurposX), 0, int32_t(row.size()));
    IMESet(CaretTextWidth(start, FCurposY) - CLLeftOfs + iCLeftOfs, (FCurposY - CLTopOfs) * AFontsizeY + iCTopOfs);
  }
  from = std::clamp(from, 0, int32_t(row.size()));
  // As much as a window could show, tabs expanded as the row draws them.
  const size_t end = std::min(row.size(), size_t(from) + 1024);
  const String shown = TabtoSpace(row.substr(0, end));
  const size_t start = std::min(TabtoSpace(row.substr(0, size_t(from))).size(), shown.size());
  SetCompositionTail(Handle(), shown.substr(start));
}

void TQWEdit::IMEReconvertJob(const String& Str) {
  std::shared_ptr<IFELanguage> lang;
  try {
    lang = CoMSIMEJPN::Create();
  } catch (const EOleSysError&) {
    return;  // no language service: nothing to reconvert with
  }
  if (FAILED(lang->Open())) return;
  String reading;
  if (SUCCEEDED(lang->GetPhonetic(Str, 1, -1, reading)) && !reading.empty()) {
    ImeContext c(ImeWindow());
    if (c) {
      ShowCompositionInline();
      ImmSetOpenStatus(c.get(), true);
      uint32_t conv = 0, sent = 0;
      ImmGetConversionStatus(c.get(), &conv, &sent);
      ImmSetConversionStatus(c.get(), conv & ~IME_CMODE_NOCONVERSION, sent);
      ImmSetCompositionStringW(c.get(), SCS_SETSTR, reading.data(), uint32_t(reading.size() * 2), nullptr, 0);
      ImmNotifyIME(c.get(), NI_COMPOSITIONSTR, CPS_CONVERT, 0);
      ImmNotifyIME(c.get(), NI_OPENCANDIDATE, 0, 0);
    }
  }
  lang->Close();
}

}  // namespace qw
