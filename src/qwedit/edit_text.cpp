// SPDX-License-Identifier: MIT
// The whole text, the row-level access and clearing.
#include "qw/QWEdit.h"

namespace qw {

String TQWEdit::GetText() { return FLines->GetTextStr(); }

void TQWEdit::Settext(const String& value) {
  // Without a window there are no font metrics to lay the rows out with.
  if (FontSizeX == 0) return;
  String text = value;
  if (text.empty() || text.back() != kEOFMark) text.push_back(kEOFMark);
  init();
  // Cut into CR LF rows; cutting stops at the first U+0000.
  FLines->SetTextStr(text);
  RefreshLine();
}

void TQWEdit::Clear() {
  FLines->Clear();
  FLines->Add(String(1, kEOFMark));
  init();
  // Both scroll positions go to 0 without redrawing the bars, and the
  // caret is hidden around the redraw.
  HideOwnCaret();
  SetVScrollBarState(true);
  ClearText();
  SetCurPos();
  ShowOwnCaret();
  IMESet(iCLeftOfs, iCTopOfs);
}

void TQWEdit::axLinesClear() { FLines->Clear(); }
void TQWEdit::axLinesInsert(int32_t index, const String& item) { FLines->Insert(index, item); }
int32_t TQWEdit::axLinesAdd(const String& Str) { return FLines->Add(Str); }
void TQWEdit::axLinesDelete(int32_t index) { FLines->Delete(index); }
String TQWEdit::axLines(int32_t index) { return FLines->Get(index); }

void TQWEdit::axLinesAssign(TStrings* slList) {
  if (slList) FLines->Assign(slList);
}

void TQWEdit::axLinesAssign2(TQWStrings* slList) {
  if (slList) FLines->Assign(slList);
}

int32_t TQWEdit::GetLineCount() { return FLines->Count(); }
TCharCode TQWEdit::GetCharCode() { return FLines->CharCode(); }
void TQWEdit::SetCharCode(TCharCode value) { FLines->SetCharCode(value); }
TEOLCode TQWEdit::GetEOLCode() { return FLines->EOLCode(); }
void TQWEdit::SetEOLCode(TEOLCode value) { FLines->SetEOLCode(value); }

String TQWEdit::QWSplit(String& Str, const String& Delimiter) {
  // An empty delimiter is never found.
  size_t at = Delimiter.empty() ? String::npos : Str.find(Delimiter);
  if (at == String::npos) {
    String all = std::move(Str);
    Str.clear();
    return all;
  }
  String head = Str.substr(0, at);
  // A delimiter of several characters is removed whole.
  Str.erase(0, at + Delimiter.size());
  return head;
}

}  // namespace qw
