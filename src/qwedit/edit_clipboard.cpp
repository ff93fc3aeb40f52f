// SPDX-License-Identifier: MIT
// The clipboard (read as CF_UNICODETEXT, else CF_TEXT in code page 932;
// written as CF_UNICODETEXT), cut, copy, paste, and the edit-control
// messages by which other code reads and sets the text and the selection.
// Every buffer handed in by a message is written within the size it gives.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "qw/QWEdit.h"
#include "qw/platform/clipboard.h"
#include "qw/platform/codepage.h"

namespace qw {
namespace {

// Every lone CR, lone LF, CR LF and LF CR becomes one CR LF. Runs without
// a break to mend are copied whole; a text whose breaks are all CR LF
// already comes back as it is.
String CrLfBreaks(String s) {
  const size_t n = s.size();
  const char16_t* p = s.data();
  String out;
  size_t run = 0;  // start of the part not yet copied to out
  for (size_t i = 0; i < n;) {
    const char16_t c = p[i];
    if (c != u'\r' && c != u'\n') {
      ++i;
      continue;
    }
    if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') {
      i += 2;
      continue;
    }
    if (out.empty()) out.reserve(n + n / 8);
    out.append(p + run, i - run);
    out.append(u"\r\n");
    const char16_t pair = c == u'\r' ? u'\n' : u'\r';
    i += i + 1 < n && p[i + 1] == pair ? 2 : 1;
    run = i;
  }
  if (run == 0) return s;
  out.append(p + run, n - run);
  return out;
}

// A NUL-terminated string handed in by a message; null reads as empty.
String MessageText(LPARAM l) {
  const auto* p = reinterpret_cast<const char16_t*>(l);
  return p ? String(p) : String();
}

// A row index given in WPARAM, -1 for anything outside int32_t.
int32_t RowIndex(WPARAM w) {
  const auto v = intptr_t(w);
  return v < 0 || v > INT32_MAX ? -1 : int32_t(v);
}

}  // namespace

String GetClipboardText(HWND hwnd) {
  static const uint32_t kFormats[] = {CF_UNICODETEXT, CF_TEXT};
  const int32_t format = GetPriorityClipboardFormat(kFormats, 2);
  if (format <= 0) return {};
  if (!OpenClipboard(hwnd)) return {};
  String text;
  const HGLOBAL h = GetClipboardData(uint32_t(format));
  // Data without its terminator is not text and reads as nothing.
  if (h != 0 && GlobalFlags(h) != GMEM_INVALID_HANDLE && GlobalText(h, uint32_t(format), true, text))
    text = CrLfBreaks(text);
  CloseClipboard();
  return text;
}

void TQWEdit::PutClipBord(const String& text) {
  if (text.empty()) return;
  if (!OpenClipboard(Application().MainFormHandle())) return;
  EmptyClipboard();
  const size_t bytes = 2 * text.size() + 2;
  const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, bytes);
  if (void* p = h ? GlobalLock(h) : nullptr) {
    std::memcpy(p, text.data(), 2 * text.size());  // the terminator is already zero
    GlobalUnlock(h);
    if (SetClipboardData(CF_UNICODETEXT, h) == 0) GlobalFree(h);
  } else if (h) {
    GlobalFree(h);
  }
  CloseClipboard();
}

void TQWEdit::TxtCopy() {
  CaretScrollFixStep(true);
  if (Selmode()) PutClipBord(GetSelText());
}

void TQWEdit::Cut() {
  TxtCopy();
  if (Selmode()) DelSelText(true, FBoxSelmode);
  if (OnChange) OnChange(this);
}

void TQWEdit::ClearSelection() {
  if (Selmode()) DelSelText(true, FBoxSelmode);
  if (OnChange) OnChange(this);
}

void TQWEdit::Paste() {
  const String s = GetClipboardText(HandleAllocated() ? Handle() : 0);
  if (Selmode()) DelSelText(true, FBoxSelmode);
  // The rows cannot hold U+0000; the clipboard text stops at its first.
  SetSelText(s, true, FBoxSelmode);
  if (OnChange) OnChange(this);
}

int32_t TQWEdit::getmakelong(int32_t x, int32_t y) {
  const uint32_t col = uint32_t(x) & 0xFFFF;
  const uint32_t row = uint32_t(std::min(y, 32767)) & 0xFFFF;
  return int32_t((row << 16) | col);
}

void TQWEdit::WMCOPY(TMessage& msg) {
  TxtCopy();
  msg.Result = 0;
}

void TQWEdit::WMCUT(TMessage& msg) {
  Cut();
  msg.Result = 0;
}

void TQWEdit::WMPASTE(TMessage& msg) {
  Paste();
  msg.Result = 0;
}

void TQWEdit::WMCLEAR(TMessage& msg) {
  ClearSelection();
  msg.Result = 0;
}

void TQWEdit::EMCANUNDO(TMessage& msg) { msg.Result = UndoList.Empty() ? 0 : 1; }

void TQWEdit::WMUNDO(TMessage& msg) {
  const bool can = !UndoList.Empty();
  if (can) Undo();
  msg.Result = can ? 1 : 0;
}

void TQWEdit::WMGetText(TMessage& msg) {
  msg.Result = 0;
  auto* buf = reinterpret_cast<char16_t*>(msg.LParam);
  if (msg.WParam == 0 || !buf) return;
  const String text = GetText();
  const size_t n = std::min<size_t>(size_t(msg.WParam) - 1, text.size());
  std::copy_n(text.data(), n, buf);
  buf[n] = u'\0';
  msg.Result = LRESULT(n);
}

void TQWEdit::WMGetTextlength(TMessage& msg) { msg.Result = LRESULT(GetText().size()); }

void TQWEdit::WMSetText(TMessage& msg) {
  Settext(MessageText(msg.LParam));
  msg.Result = 1;
}

void TQWEdit::EMGETSEL(TMessage& msg) {
  if (auto* a = reinterpret_cast<uint32_t*>(msg.WParam)) *a = uint32_t(getmakelong(FGCurposX, FGCurposy));
  if (auto* e = reinterpret_cast<uint32_t*>(msg.LParam)) *e = uint32_t(getmakelong(FEcurposx, FEcurposy));
  msg.Result = SelLength();
}

void TQWEdit::EMSETSEL(TMessage& msg) {
  const uint32_t a = uint32_t(msg.WParam), e = uint32_t(msg.LParam);
  int32_t x1 = int32_t(a & 0xFFFF), y1 = int32_t(a >> 16);
  int32_t x2 = int32_t(e & 0xFFFF), y2 = int32_t(e >> 16);
  // Positions outside the rows (the halves go up to 65535) are pulled in,
  // so the caret never stands outside the text.
  ClampPos(x1, y1);
  ClampPos(x2, y2);
  SetSelLine(x1, y1, x2, y2);
  msg.Result = 0;
}

void TQWEdit::EMREPLACESEL(TMessage& msg) {
  TextPaste(RowText(MessageText(msg.LParam)));
  msg.Result = 0;
}

void TQWEdit::EMGETLINE(TMessage& msg) {
  msg.Result = 0;
  auto* buf = reinterpret_cast<char16_t*>(msg.LParam);
  const int32_t row = RowIndex(msg.WParam);
  if (!buf || row < 0 || row >= FLines->Count()) return;
  const String r = FLines->Get(row);
  const size_t len = std::min(r.size(), r.find(u'\0'));
  if (row == FLines->Count() - 1 && len == 0) return;
  const size_t size = size_t(uint16_t(buf[0]));
  const size_t n = std::min(len, size);
  std::copy_n(r.data(), n, buf);
  if (n < size) buf[n] = u'\0';
  msg.Result = LRESULT(n);
}

void TQWEdit::EMLINELENGTH(TMessage& msg) {
  msg.Result = 0;
  const int32_t row = RowIndex(msg.WParam);
  if (row < 0 || row >= FLines->Count()) return;
  const String r = FLines->Get(row);
  msg.Result = LRESULT(std::min(r.size(), r.find(u'\0')));
}

void TQWEdit::EMGETLINECOUNT(TMessage& msg) { msg.Result = FLines->Count(); }

void TQWEdit::EMGETFIRSTVISIBLELINE(TMessage& msg) { msg.Result = CLTopOfs; }

}  // namespace qw
