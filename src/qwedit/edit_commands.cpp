// SPDX-License-Identifier: MIT
// The editing commands: what Delete, Backspace, Return, Tab and Escape and
// their Ctrl forms do, deletion to the start and end of the logical line,
// and the range commands an application calls (trim, align, tab
// expansion). Every change goes through the editing primitives, so each is
// recorded for undo and repainted by the end job.
#include <algorithm>

#include "edit_long_rows.h"
#include "qw/QWEdit.h"
#include "qw/platform/clusters.h"

namespace qw {
namespace {

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

bool IsTrimmed(char16_t c, bool wordF) { return c == u' ' || c == u'\t' || (wordF && c == u'\u3000'); }

// The end code of a row (CR LF or the EOF mark), empty for a continuation
// row.
String EndCodeOf(const String& row) { return row.substr(DelEndCode(row).size()); }

}  // namespace

String TQWEdit::TrimRight2(const String& text, bool wordF) {
  String body = DelEndCode(text);
  String end = text.substr(body.size());
  size_t n = body.size();
  while (n > 0 && IsTrimmed(body[n - 1], wordF)) --n;
  return body.substr(0, n) + end;
}

String TQWEdit::TrimLeft2(const String& text, bool wordF) {
  size_t body = DelEndCode(text).size();
  size_t i = 0;
  while (i < body && IsTrimmed(text[i], wordF)) ++i;
  return text.substr(i);
}

void TQWEdit::ScrollBackToCaret() {
  if (FCaretFixMode) curposset(FCurposX, FCurposY, false, true, crNormal);
}

void TQWEdit::DeleteAtCaret(TUndoAction action) {
  const String row = FLines->Get(FCurposY);
  const int32_t x = FCurposX, y = FCurposY;
  if (x < 0 || x >= int32_t(row.size())) return;
  int32_t n = 1;
  if (row[size_t(x)] == u'\0' || row[size_t(x)] == u'\n') {
    return;
  } else if (row[size_t(x)] == u'\r') {
    n = 2;  // the line break: the next row joins this one
  } else {
    // The user-perceived character goes whole (from a column inside one,
    // the rest of it): a surrogate pair, a base with its marks, a flag.
    n = int32_t(clusters::Next(row, size_t(x))) - x;
  }
  EditSave(action, row.substr(size_t(x), size_t(n)), -1, y);
  TRowChange change = ReplaceText(x, y, x + n, y, String());
  CollapseTo(x, y);
  TextWriteEndJob(x, change.first, change.last, change.added != 0 ? -1 : change.last);
}

void TQWEdit::StepOverWrapEnd() {
  // The end of a continuation row is the start of the next one, where the
  // character after the caret stands.
  const String row = FLines->Get(FCurposY);
  if (FCurposX >= int32_t(row.size()) && !ChkEndCode(row) && FCurposY + 1 < FLines->Count()) {
    FCurposX = 0;
    ++FCurposY;
  }
}

int32_t TQWEdit::ClampCaretForCommand() {
  FCurposY = std::clamp(FCurposY, 0, std::max(0, FLines->Count() - 1));
  String tmp;
  const int32_t len = int32_t(LongRows::TextEnd(RowRef(FCurposY, tmp)));
  FCurposX = std::max(FCurposX, 0);
  if (!FFreeCaretMode) FCurposX = std::min(FCurposX, len);
  return len;
}

void TQWEdit::FireEdited(bool deleted) {
  if (FCustomEditF && OnCustomEdit) OnCustomEdit(this, deleted);
  if (OnChange) OnChange(this);
}

void TQWEdit::DeleteKey() {
  ScrollBackToCaret();
  if (Selmode()) {
    DelSelText(true, FBoxSelmode);
    FireEdited(true);
    return;
  }
  // Past the row's end (free caret mode) there is nothing to delete.
  if (FCurposX > ClampCaretForCommand()) return;
  StepOverWrapEnd();
  const String row = FLines->Get(FCurposY);
  if (FCurposX >= int32_t(row.size())) return;
  const char16_t c = row[size_t(FCurposX)];
  if (c == u'\0' || c == u'\n') return;
  HideOwnCaret();
  DeleteAtCaret(uadelkey);
  ShowOwnCaret();
  FireEdited(true);
}

void TQWEdit::BackKey() {
  ScrollBackToCaret();
  if (Selmode()) {
    DelSelText(true, FBoxSelmode);
    if (OnChange) OnChange(this);
    return;
  }
  // In free caret mode a step back in the virtual space past the row's
  // end deletes nothing (not even the line break the step ends before).
  const bool inVirtualSpace = FCurposX > ClampCaretForCommand();
  if (FCurposX <= 0 && FCurposY <= 0) return;
  MoveLeftCur(singlestep, false);
  // A step made with Shift held would have started a selection; the
  // character goes, nothing is selected.
  if (Fselflug) {
    Fselflug = false;
    CollapseTo(FCurposX, FCurposY);
  }
  HideOwnCaret();
  // Of a cluster typed from its parts, the last part goes (see
  // clusters::BackspaceFrom); the step back put the caret before all of it.
  const String row = FLines->Get(FCurposY);
  if (!inVirtualSpace && FCurposX < int32_t(row.size())) {
    // The anchor too, so that the undo record stands where the text went.
    int32_t from = int32_t(clusters::BackspaceFrom(row.data(), row.size(), size_t(FCurposX)));
    if (from != FCurposX) CollapseTo(from, FCurposY);
  }
  if (!inVirtualSpace && FCurposX < int32_t(row.size())) DeleteAtCaret(uaDelete);
  SetCurPos();
  ShowOwnCaret();
  FireEdited(false);
}

void TQWEdit::DeleteWordTo(int32_t x, int32_t y, int32_t ex, int32_t ey, bool notify) {
  FGCurposX = OldFx = x;
  FGCurposy = Oldfy = y;
  FEcurposx = ex;
  FEcurposy = ey;
  FCurposX = x;
  FCurposY = y;
  if (x == ex && y == ey) return;
  DelSelText(true, false);
  if (notify && OnChange) OnChange(this);
}

void TQWEdit::WordDel() {
  ScrollBackToCaret();
  if (Fselflug) {
    DelSelText(true, FBoxSelmode);
    if (OnChange) OnChange(this);
    return;
  }
  if (AllFselflug) ResetSel();
  if (FCurposX > ClampCaretForCommand()) return;
  StepOverWrapEnd();
  const String row = FLines->Get(FCurposY);
  if (FCurposX >= int32_t(row.size())) return;
  String ch = row.substr(size_t(FCurposX), 1);
  if (IsHighSurrogate(ch[0]) && size_t(FCurposX) + 1 < row.size()) ch = row.substr(size_t(FCurposX), 2);
  if (ch[0] == u'\0') return;
  if (ch[0] == u'\r' || ch[0] == u'\t') {
    DeleteKey();
    return;
  }
  const int32_t x = FCurposX, y = FCurposY;
  int32_t ex = wordpaster(dright, ch);
  int32_t ey = FCurposY;
  DeleteWordTo(x, y, ex, ey);
}

void TQWEdit::WordBak() {
  ScrollBackToCaret();
  // A selection goes even when the caret stands at the start of the text.
  if (Fselflug) {
    DelSelText(true, FBoxSelmode);
    if (OnChange) OnChange(this);
    return;
  }
  const int32_t len = ClampCaretForCommand();
  if (FCurposX <= 0 && FCurposY <= 0) return;
  if (AllFselflug) ResetSel();
  if (FCurposX > len) {
    // Past the row's end (free caret mode) the word before the caret is
    // the virtual space: the caret goes back to the row's end, the text
    // stays as it is.
    curposset(len, FCurposY, true, true, crNormal);
    return;
  }
  String before =
      FCurposX > 0 ? FLines->Get(FCurposY).substr(0, size_t(FCurposX)) : DelEndCode(FLines->Get(FCurposY - 1));
  String ch;
  if (!before.empty()) {
    size_t n =
        before.size() >= 2 && IsLowSurrogate(before.back()) && IsHighSurrogate(before[before.size() - 2]) ? 2 : 1;
    ch = before.substr(before.size() - n);
  }
  if (FCurposX > 0 && ch != u"\t") {
    const int32_t x = FCurposX, y = FCurposY;
    int32_t ex = wordpaster(dleft, ch);
    int32_t ey = FCurposY;
    DeleteWordTo(x, y, ex, ey);
    return;
  }
  BackKey();
  Fselflug = false;
}

void TQWEdit::PushReturn() {
  if (Selmode()) DelSelText(true, FBoxSelmode);
  String indent;
  if (FAutoindent) {
    const int32_t top = GetWrapTopIndex(FCurposY);
    String t = FFreeCaretMode ? GetFreeCaretLine(top) : DelEndCode(FLines->Get(top));
    if (top == FCurposY) t = t.substr(0, size_t(std::max(FCurposX, 0)));
    size_t n = 0;
    while (n < t.size() && t[n] <= u' ') ++n;
    indent = t.substr(0, n);
  }
  SetSelText(u"\r\n" + indent, true, false);
  if (OnChange) OnChange(this);
}

void TQWEdit::TabOut() {
  ScrollBackToCaret();
  if (Selmode()) DelSelText(true, FBoxSelmode);
  SetSelText(u"\t", true, false);
  FireEdited(false);
}

void TQWEdit::Escape() {
  ScrollBackToCaret();
  FindReset();  // a search hit shown goes off the screen
}

// Public commands of the application's: they fire no OnChange (the
// application knows what it called; OnChangeModify still tells of the
// first change).
void TQWEdit::DeleteInLine(bool toEnd) {
  if (Fselflug) {
    // A box goes as the stream between its anchor and end.
    DelSelText(true, false);
    return;
  }
  if (AllFselflug) ResetSel();
  int32_t first = FCurposY, last = FCurposY;
  GetWrapColumn(first, last);
  if (toEnd)
    DeleteWordTo(FCurposX, FCurposY, int32_t(DelEndCode(FLines->Get(last)).size()), last, false);
  else
    DeleteWordTo(FCurposX, FCurposY, 0, first, false);
}

void TQWEdit::LineDelTop() { DeleteInLine(false); }
void TQWEdit::LineDelEnd() { DeleteInLine(true); }

void TQWEdit::RangeCommand(int32_t& index1, int32_t& index2, const std::function<String(const String&)>& row) {
  if (index2 < index1) return;
  index1 = std::max(index1, 0);
  index2 = std::min(index2, FLines->Count() - 1);
  if (index2 < index1) return;
  if (Selmode()) ResetSel();
  const bool wrap = FWordWrap;
  if (wrap) {
    int32_t x = 0;
    WtoNcurpos(x, index1);
    x = 0;
    WtoNcurpos(x, index2);
    SetWordWrap2(false, false);
  }
  const int32_t lastRow = FLines->Count() - 1;
  String text;
  for (int32_t r = index1; r <= index2; ++r) {
    String s = row(FLines->Get(r));
    if (r == lastRow) s = DelEOFCode(s);
    text += s;
  }
  PrintText2(text, index1, index2);
  if (wrap) {
    // PrintText2 may have redrawn the view while the text was unwrapped;
    // wrapping again redraws it as the rows are now.
    SetWordWrap2(true, true);
    index2 = std::min(FLines->Count() - 1, CLTopOfs + FCLLineCount - 1);
  }
}

void TQWEdit::QWTrimRight(int32_t& index1, int32_t& index2, bool wordF) {
  RangeCommand(index1, index2, [&](const String& s) { return TrimRight2(s, wordF); });
}

void TQWEdit::QWTrimLeft(int32_t& index1, int32_t& index2, bool wordF) {
  RangeCommand(index1, index2, [&](const String& s) { return TrimLeft2(s, wordF); });
}

void TQWEdit::QWTrim(int32_t& index1, int32_t& index2, bool wordF) {
  RangeCommand(index1, index2, [&](const String& s) { return TrimRight2(TrimLeft2(s, wordF), wordF); });
}

void TQWEdit::LineTabtoSpc(int32_t& index1, int32_t& index2) {
  RangeCommand(index1, index2, [&](const String& s) { return TabtoSpace(s); });
}

void TQWEdit::MoveStr(int32_t& index1, int32_t& index2, TMoveState Movestate, int32_t Clm) {
  // A column of 2^31 would pad every row with gigabytes of spaces.
  Clm = std::min(Clm, AlignColumnLimit());
  RangeCommand(index1, index2, [&](const String& s) {
    String end = EndCodeOf(s);
    String body = DelEndCode(TrimRight2(TrimLeft2(s, true), true));
    int32_t len = DisplayCharLen(body);
    if (len == 0) return end;
    int32_t n = Movestate == msLeft ? 0 : Movestate == msCenter ? (Clm - len) / 2 : Clm - len;
    return String(size_t(std::max(n, 0)), u' ') + body + end;
  });
}

}  // namespace qw
