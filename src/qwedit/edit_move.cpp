// SPDX-License-Identifier: MIT
// Caret movement commands: by character, word, row, page, line and text.
// Horizontal moves keep curpixx up to date as they go and scroll the view
// sideways through WM_HSCROLL; moves at the top and bottom margins scroll
// through WM_VSCROLL, which carries the caret (MoveUPDOWNCOM). A move
// never stops inside a user-perceived character (a surrogate pair, a base
// with its marks, …) or inside an end code.
#include <algorithm>
#include <vector>

#include "edit_rounding.h"
#include "qw/QWEdit.h"
#include "qw/platform/clusters.h"
#include "qw/platform/ctype.h"
#include "qw/platform/utf16.h"

namespace qw {
namespace {

// The user-perceived character at `i` of `s`: a whole grapheme cluster,
// so both units of a surrogate pair, a base with its marks, a flag.
String CharAt(const String& s, size_t i) { return s.substr(i, clusters::Next(s, i) - i); }

// The user-perceived character that ends before `i` of `s`.
String CharBefore(const String& s, size_t i) {
  size_t from = clusters::Prev(s, i);
  return s.substr(from, i - from);
}

}  // namespace

// ---- character classes and word moves ----

TStringType TQWEdit::Getwordpaster(char16_t ch) {
  uint16_t f = 0;
  if (!GetStringTypeExW(LOCALE_USER_DEFAULT, CT_CTYPE3, &ch, 1, &f)) return stNull;
  TStringType t;
  if (f == C3_SYMBOL) {
    t = stControl;
  } else if (f & C3_HALFWIDTH) {
    if (f == C3_HALFWIDTH)
      t = stHalfNum;
    else if (f == (C3_HALFWIDTH | C3_ALPHA))
      t = stHalfAlpha;
    else if (f & (C3_SYMBOL | C3_LEXICAL))
      t = stHalfSymbol;
    else if (f & C3_KATAKANA)
      t = stHalfKatakana;
    else
      t = stNull;
  } else if (f == C3_FULLWIDTH) {
    t = stWideNum;
  } else if (f == (C3_FULLWIDTH | C3_ALPHA)) {
    t = stWideAlpha;
  } else if (f & (C3_SYMBOL | C3_LEXICAL)) {
    t = stWideSymbol;
  } else if (f & C3_KATAKANA) {
    t = stWideKatakana;
  } else if (f & C3_HIRAGANA) {
    t = stHiragana;
  } else if (f & (C3_IDEOGRAPH | C3_HIGHSURROGATE)) {
    t = stKanji;
  } else {
    t = stNull;
  }
  // Half-width letters, digits and punctuation are one class; the
  // half-width space is a class of its own.
  if (t == stHalfNum || t == stHalfAlpha || (t == stHalfSymbol && ch != u' ')) t = stHalf;
  return t;
}

// The word is taken by index and copied once at the end: building it a
// character at a time (at its front, going left) made a move across a
// long run of one class quadratic in the run.
int32_t TQWEdit::wordpaster(TDirection direction, String& word) {
  // The units of the cluster at or before `i` (its first unit decides the
  // class): 2 for a surrogate pair, more for a base with marks.
  auto lengthAt = [](const String& s, size_t i) -> size_t { return clusters::Next(s, i) - i; };
  auto lengthBefore = [](const String& s, size_t i) -> size_t { return i - clusters::Prev(s, i); };
  int32_t last = FLines->Count() - 1;
  size_t a = size_t(std::max(FCurposX, 0));
  size_t result = a;
  word.clear();
  bool first = true;
  TStringType cls = stNull;
  // A caret past the row's end (free caret mode) reads the row's text
  // from its end.
  auto textEnd = [&](const String& row) { return std::min(a, DelEndCode(row).size()); };
  if (direction == dright) {
    String row = FLines->Get(FCurposY);
    a = textEnd(row);
    size_t start = a;  // where the word begins in `row`
    for (;;) {
      if (a >= row.size()) {
        // The end of a continuation row: the word goes on in the next.
        if (FCurposY >= last) break;
        ++FCurposY;
        row = FLines->Get(FCurposY);
        a = start = 0;
      }
      result = a;
      if (a >= row.size()) break;
      const size_t n = lengthAt(row, a);
      char16_t u = row[a];
      if (u == u'\t' || u == u'\r' || u == 0 || (FFreeCaretMode && u == u'\n')) break;
      TStringType t = Getwordpaster(u);
      if (first) {
        cls = t;
        first = false;
      }
      if (t != cls) break;
      a += n;
    }
    word.assign(row, start, result - start);
    return int32_t(result);
  }
  // Going left the word may span continuation rows: the part in each row
  // is kept, and the parts are joined once, top row first.
  struct Part {
    String row;
    size_t from, to;
  };
  std::vector<Part> parts;
  String row = FLines->Get(FCurposY);
  a = textEnd(row);
  size_t end = a;  // where the word ends in `row`
  bool crossed = false;
  for (;;) {
    result = a;
    crossed = false;
    if (a == 0) {
      if (FCurposY == 0) break;
      String prev = FLines->Get(FCurposY - 1);
      if (ChkEndCode(prev)) break;
      // Back over a wrap point into the continuation row above.
      parts.push_back({std::move(row), 0, end});
      --FCurposY;
      row = std::move(prev);
      a = end = row.size();
      crossed = true;
      if (a == 0) break;
    }
    const size_t n = lengthBefore(row, a);
    TStringType t = Getwordpaster(row[a - n]);
    if (first) {
      cls = t;
      first = false;
    }
    if (t != cls) break;
    a -= n;
  }
  size_t total = end - a;
  for (const Part& p : parts) total += p.to - p.from;
  word.reserve(total);
  word.append(row, a, end - a);
  for (auto p = parts.rbegin(); p != parts.rend(); ++p) word.append(p->row, p->from, p->to - p->from);
  if (crossed) {
    // The boundary lies exactly at the start of the lower row.
    ++FCurposY;
    result = 0;
  }
  return int32_t(result);
}

// ---- helpers ----

void TQWEdit::CaretScrollFixStep(bool rememberColumn) {
  if (FCaretFixMode) curposset(FCurposX, FCurposY, false, rememberColumn, crNormal);
}

void TQWEdit::KeepCaretInViewX() {
  if (FStepwiseHScroll) {
    // Each scroll moves curpixx with the view; one that cannot move ends
    // the loop (the widest row may be narrower than the caret's x).
    while (curpixx < 0 && CLLeftOfs > 0) {
      Perform(WM_HSCROLL, SB_LINELEFT, 0);
      if (HscrollInc == 0) break;
    }
    while (FdwclientX - curpixx - xlimit < 0) {
      Perform(WM_HSCROLL, SB_LINERIGHT, 0);
      if (HscrollInc == 0) break;
    }
    return;
  }
  // One scroll by as many units (SCxofs, an SB_LINELEFT/SB_LINERIGHT) as
  // it takes to bring the caret in: the view stops where scrolling unit by
  // unit would, at a multiple of the unit or at the end of the range, but
  // the row is measured and the view redrawn once, not once a unit. A
  // scroll that is due moves at least one unit. As for any one scroll,
  // the application hears of it once: one OnMoveCaret and
  // OnSelectionChange, one redraw of the margins (OnUserAroundDraw), and
  // no WM_HSCROLL goes through the window procedure.
  const int32_t unit = SCxofs;
  if (unit <= 0) return;  // an empty text area: no unit moves anything
  if (curpixx < 0 && CLLeftOfs > 0) {
    int32_t x = CaretRowWidth(FCurposX);
    HScrollBy(-std::max(1, CeilDiv(CLLeftOfs - x, unit)) * unit);
  }
  if (FdwclientX - curpixx - xlimit < 0) {
    int32_t x = CaretRowWidth(FCurposX);
    HScrollBy(std::max(1, CeilDiv(x + xlimit - FdwclientX - CLLeftOfs, unit)) * unit);
  }
}

// ---- character and word moves ----

void TQWEdit::MoveRightCur(TCurMoveMode mode, bool select) {
  ClampCaretForCommand();
  if (FFreeCaretMode && ChkEndCode(FLines->Get(FCurposY)) && GetFcurposxLimit() <= FCurposX + 1) return;
  CaretScrollFixStep(true);
  SFCurposX = 0;
  const int32_t last = FLines->Count() - 1;
  const int32_t oldY = FCurposY;
  String row = FLines->Get(FCurposY);
  String text = DelEndCode(row);
  bool atEnd = FCurposX >= int32_t(text.size());
  String ch;
  int32_t newX;
  if (atEnd) {
    if (!FFreeCaretMode && FCurposY >= last) {
      SFCurposX = FCurposX;  // the end of the text
      return;
    }
    ch = u" ";  // one step of virtual space
    newX = FCurposX + 1;
  } else {
    ch = CharAt(text, size_t(FCurposX));
    newX = FCurposX + int32_t(ch.size());
  }
  if (mode == wordstep && !atEnd && ch != u"\r" && ch != u"\t") {
    FCurposX = wordpaster(dright, ch);
  } else {
    mode = singlestep;
    FCurposX = newX;
  }
  if (FCurposY < last) {
    String cur = FLines->Get(FCurposY);
    bool wrapEnd = !atEnd && FCurposX == int32_t(cur.size());
    bool lineEnd = atEnd && !(FFreeCaretMode && ChkEndCode(row));
    if (wrapEnd || lineEnd) ch = u"\r";
  }
  HideOwnCaret();
  if (FCurposY == oldY && ch != u"\r") {
    FollowStepInRow(ch, 1, select);
  } else {
    ShowPrintuline(oldY, false);
    if (mode == wordstep) {
      FollowWordStepOffRow(select);
    } else {
      bool wasScrolled = CLLeftOfs != 0;
      CLLeftOfs = FCurposX = curpixx = 0;
      if (FCurposY - CLTopOfs + SCYofs < FCLLineCount) {
        ++FCurposY;
        ShowPrintuline(FCurposY, true);
      } else {
        // The view scrolls and carries the caret to column 0 below (the
        // remembered column is 0); a single row, never the held-key step.
        Perform(WM_VSCROLL, SB_LINEDOWN, 1);
        if (FCurposY == oldY) {
          ++FCurposY;
          ShowPrintuline(FCurposY, true);
        }
      }
      if (wasScrolled) ClearText();
      // The selection follows the caret whether or not the view jumped.
      TXTSelect(select);
      SetCurPos();
    }
  }
  ShowOwnCaret();
  SFCurposX = FCurposX;
}

void TQWEdit::FollowStepInRow(const String& ch, int32_t sign, bool select) {
  if (ch == u"\t" || !FStepwiseHScroll)
    // Widths add up, so this is the old x plus or minus the width of `ch`,
    // measured so from the last caret x when that is known (a tab's width
    // depends on where it stands).
    curpixx = CaretRowWidth(FCurposX) - CLLeftOfs;
  else
    curpixx += sign * Canvas().TextWidth(ch);
  KeepCaretInViewX();
  TXTSelect(select);
  SetCurPos();
}

void TQWEdit::FollowWordStepOffRow(bool select) {
  if (!curposset(FCurposX, FCurposY, false, true, crNormal)) ShowPrintuline(FCurposY, true);
  TXTSelect(select);
  SetCurPos();
}

void TQWEdit::MoveLeftCur(TCurMoveMode mode, bool select) {
  ClampCaretForCommand();
  CaretScrollFixStep(true);
  SFCurposX = 0;
  if (FCurposX <= 0 && FCurposY <= 0) return;
  const int32_t oldY = FCurposY;
  String text = DelEndCode(FLines->Get(FCurposY));
  bool beyond = FCurposX > int32_t(text.size());
  String ch;
  int32_t newX;
  if (FCurposX == 0) {
    ch = u"\r";
    newX = 0;
  } else if (beyond) {
    ch = u" ";
    newX = FCurposX - 1;
  } else {
    ch = CharBefore(text, size_t(FCurposX));
    newX = FCurposX - int32_t(ch.size());
  }
  if (mode == wordstep && !beyond && ch != u"\r" && ch != u"\t") {
    FCurposX = wordpaster(dleft, ch);
  } else {
    mode = singlestep;
    FCurposX = newX;
  }
  HideOwnCaret();
  if (FCurposY == oldY && ch != u"\r") {
    FollowStepInRow(ch, -1, select);
  } else {
    ShowPrintuline(oldY, false);
    if (mode == wordstep) {
      FollowWordStepOffRow(select);
    } else {
      // From column 0 to the end of the row above.
      if (FCurposY - CLTopOfs - SCYofs > 0) {
        --FCurposY;
        ShowPrintuline(FCurposY, true);
      } else {
        Perform(WM_VSCROLL, SB_LINEUP, 1);
        if (VscrollInc == 0 || FCurposY == oldY) {
          FCurposY = oldY - 1;
          ShowPrintuline(FCurposY, true);
        }
      }
      String up = FLines->Get(FCurposY);
      if (ChkEOLCode(up)) {
        FCurposX = int32_t(DelEndCode(up).size());
      } else {
        // A continuation row: its end is the start of the row below, so
        // the caret goes before its last character.
        FCurposX = up.empty() ? 0 : int32_t(up.size() - CharBefore(up, up.size()).size());
      }
      int32_t w = CaretRowWidth(FCurposX);
      int32_t oldLeft = CLLeftOfs;
      CLLeftOfs = std::max(0, w + xlimit - FdwclientX);
      curpixx = w - CLLeftOfs;
      if (CLLeftOfs != oldLeft || CLLeftOfs != 0) ClearText();
      TXTSelect(select);
      SetCurPos();
    }
  }
  ShowOwnCaret();
  SFCurposX = FCurposX;
}

// ---- row moves ----

void TQWEdit::MoveUPDOWN(int16_t n) {
  CaretScrollFixStep(false);
  const int32_t last = FLines->Count() - 1;
  if (n > 0 && FCurposY + SCYofs - CLTopOfs >= FCLLineCount) {
    // Within the bottom margin: the view scrolls and carries the caret.
    KeyRpc = std::max(0, KeyRpc) + 1;
    if (Perform(WM_VSCROLL, SB_LINEDOWN, 0) == 0 && FCurposY < last) MoveUPDOWNCOM(1);
  } else if (n < 0 && FCurposY - CLTopOfs - SCYofs < 0) {
    KeyRpc = std::min(0, KeyRpc) - 1;
    Perform(WM_VSCROLL, SB_LINEUP, 0);
    if (VscrollInc == 0) MoveUPDOWNCOM(-1);
  } else {
    MoveUPDOWNCOM(n);
  }
}

void TQWEdit::MoveUPDOWNCOM(int32_t n) {
  const int32_t last = FLines->Count() - 1;
  if ((n < 0 && FCurposY <= 0) || (n > 0 && FCurposY >= last)) return;
  // The goal pixel x: taken from the remembered column on the caret row,
  // and kept while the caret stays where the last vertical move left it
  // (a remembered column of the same number set on another row is
  // another goal).
  if (SFCurposX != sfposx || FCurposX != sfposCaretX || FCurposY != sfposCaretY) {
    sfposx = SFCurposX;
    scurpixx = CaretTextWidth(SFCurposX, FCurposY);
  }
  HideOwnCaret();
  ShowPrintuline(FCurposY, false);
  FCurposY = std::clamp(FCurposY + n, 0, std::max(0, last));
  int32_t w = 0;
  FCurposX = pixtocurindex(FCurposY, scurpixx, w, false);
  if (w - CLLeftOfs > FdwclientX || (CLLeftOfs != 0 && w - CLLeftOfs < 0)) {
    CLLeftOfs = std::max(0, w + SCxofs - FdwclientX);
    ClearText();
  }
  curpixx = w - CLLeftOfs;
  TXTSelect(false);
  SetCurPos();
  ShowOwnCaret();
  ShowPrintuline(FCurposY, true);
  sfposCaretX = FCurposX;
  sfposCaretY = FCurposY;
}

void TQWEdit::MovePage(int32_t dir) {
  if (Perform(WM_VSCROLL, dir < 0 ? SB_PAGEUP : SB_PAGEDOWN, 0) == 0) MoveUPDOWNCOM(OVscrollinc);
}

// ---- line moves ----

void TQWEdit::MoveLinetop() {
  CaretScrollFixStep(true);
  if (FCurposX == 0 && FCurposY == 0) return;
  HideOwnCaret();
  FCurposX = curpixx = 0;
  TXTSelect(false);
  if (CLLeftOfs != 0) {
    CLLeftOfs = 0;
    ClearText();
  }
  SFCurposX = 0;
  SetCurPos();
  ShowOwnCaret();
}

void TQWEdit::MoveLineEnd() {
  CaretScrollFixStep(true);
  String text = DelEndCode(FLines->Get(FCurposY));
  if (FCurposY >= FLines->Count() - 1 && FCurposX >= int32_t(text.size())) return;
  HideOwnCaret();
  int32_t w = CaretRowWidth(int32_t(text.size()));
  int32_t oldLeft = CLLeftOfs;
  CLLeftOfs = std::max(0, w + xlimit - FdwclientX);
  curpixx = w - CLLeftOfs;
  FCurposX = int32_t(text.size());
  TXTSelect(false);
  if (CLLeftOfs != oldLeft) ClearText();
  SFCurposX = FCurposX;
  SetCurPos();
  ShowOwnCaret();
}

// ---- text moves ----

// Both: Shift or a held button starts a selection at the caret; without
// Shift an existing one goes.
void TQWEdit::SetHome() {
  if (FCurposX == 0 && FCurposY == 0) return;
  HideOwnCaret();
  bool shift = GetKeyState(VK_SHIFT) < 0;
  if (!Selmode()) {
    if (shift || FMouseDownF) {
      FGCurposX = FCurposX;
      FGCurposy = FCurposY;
      Fselflug = true;
    }
  } else if (!shift) {
    ResetSel();
  }
  CLLeftOfs = curpixx = CLTopOfs = 0;
  FCurposX = FCurposY = 0;
  SFCurposX = 0;
  if (HandleAllocated()) {
    SetScrollPos(Handle(), SB_VERT, 0, false);
    SetScrollPos(Handle(), SB_HORZ, 0, false);
  }
  SetVScrollBarState(true);
  SetHScrollBarState(true);
  if (!Selmode()) FGCurposX = FGCurposy = 0;
  FEcurposx = OldFx = 0;
  FEcurposy = Oldfy = 0;
  ClearText();
  SetCurPos();
  ShowOwnCaret();
}

void TQWEdit::SetEnd() {
  const int32_t last = FLines->Count() - 1;
  String text = DelEndCode(FLines->Get(last));
  if (FCurposY >= last && FCurposX >= int32_t(text.size())) return;
  HideOwnCaret();
  bool shift = GetKeyState(VK_SHIFT) < 0;
  if (!Selmode()) {
    if (shift || FMouseDownF) {
      FGCurposX = FCurposX;
      FGCurposy = FCurposY;
      Fselflug = true;
    }
  } else if (!shift) {
    ResetSel();
  }
  FCurposY = last;
  int32_t w = CaretRowWidth(int32_t(text.size()));
  CLLeftOfs = std::max(0, w + xlimit - FdwclientX);
  curpixx = w - CLLeftOfs;
  FCurposX = int32_t(text.size());
  if (!Selmode()) {
    FGCurposX = FCurposX;
    FGCurposy = FCurposY;
  }
  FEcurposx = OldFx = FCurposX;
  FEcurposy = Oldfy = FCurposY;
  // The range as it is now: the bar state may not have followed the text.
  iVscrollMax = std::max(0, FLines->Count() + SCYofs - FCLLineCount - 1);
  CLTopOfs = iVscrollMax;
  if (HandleAllocated()) {
    SetScrollPos(Handle(), SB_VERT, (CLTopOfs + vscrollk - 1) / std::max(1, vscrollk), false);
    SetScrollPos(Handle(), SB_HORZ, 0, false);
  }
  SetVScrollBarState(true);
  SetHScrollBarState(true);
  SFCurposX = FCurposX;
  ClearText();
  SetCurPos();
  ShowOwnCaret();
}

void TQWEdit::WordSel() {
  if (Selmode()) ResetSel();
  // At the start of a line the word at the caret is the line's first one;
  // a word step left would go back over the line end before it.
  const bool lineStart = FCurposX == 0 && (FCurposY == 0 || ChkEndCode(FLines->Get(FCurposY - 1)));
  if (lineStart)
    ResetSel();  // the anchor at the caret
  else
    MoveLeftCur(wordstep, false);
  MoveRightCur(wordstep, true);
  if (OnSelectionChange) OnSelectionChange(this);
}

}  // namespace qw
