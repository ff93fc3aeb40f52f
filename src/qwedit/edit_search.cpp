// SPDX-License-Identifier: MIT
// Search and replace over the rows. The control never compares text: the
// application's OnFind is asked, one search window at a time, where the
// first occurrence starts. The state between calls is FSearchParam.
#include <algorithm>
#include <optional>

#include "qw/QWEdit.h"

namespace qw {

String TQWEdit::GetTaisyostr(int32_t row) {
  if (row < 0 || row >= FLines->Count()) return String();
  FSearchRows = FLines->DirectRows();
  String scratch;
  return String(SearchRowText(row, scratch));
}

// Row `row` as searched (Endposy without its last Endmargin units), read
// in place when the row list allows it, else through `scratch`.
std::u16string_view TQWEdit::SearchRowText(int32_t row, String& scratch) {
  std::u16string_view s;
  if (const TStringList* direct = FSearchRows) {
    s = direct->Ref(row);
  } else {
    scratch = FLines->Get(row);
    s = scratch;
  }
  if (row == FSearchParam.Endposy && FSearchParam.Endmargin > 0)
    s.remove_suffix(std::min(s.size(), size_t(FSearchParam.Endmargin)));
  return s;
}

void TQWEdit::FillSearchWindow(int32_t row, int32_t skip) {
  TSearchParam& p = FSearchParam;
  String& w = p.Textstack;
  w.clear();
  p.SearchLineren = 0;
  if (row < 0 || row >= FLines->Count()) return;
  String scratch;
  std::u16string_view own = SearchRowText(row, scratch);
  p.SearchLineren = int32_t(own.size());
  w.append(own);
  // An occurrence that starts in the row may run over its end: as much of
  // the rows after it joins as the search string could still cover, so a
  // string with CR LF is found across rows however long the row is.
  const size_t reach = own.size() + (p.findchr.empty() ? 0 : p.findchr.size() - 1);
  for (int32_t r = row + 1; w.size() < reach && r <= p.Endposy && r < FLines->Count(); ++r)
    w.append(SearchRowText(r, scratch).substr(0, reach - w.size()));
  w.erase(0, std::min(w.size(), size_t(std::max(skip, 0))));
}

String TQWEdit::GetTaisyoText(int32_t row) {
  FSearchRows = FLines->DirectRows();
  FillSearchWindow(row, 0);
  return FSearchParam.Textstack;
}

// Asks the matcher about Textstack; true with x (1-based) and len for an
// occurrence that starts within the current row.
bool TQWEdit::AskFind(int32_t& x, int32_t& len) {
  TSearchParam& p = FSearchParam;
  x = 0;
  len = int32_t(p.findchr.size());
  if (!OnFind || p.Textstack.empty()) return false;
  OnFind(this, p.Textstack, p.findchr, p.StartPOSY, x, len);
  if (x <= 0 || x > int32_t(p.Textstack.size()) || p.Searchinex + x > p.SearchLineren) {
    x = 0;
    return false;
  }
  // A matcher that reports no length still moves the search on.
  len = std::clamp(len, 1, int32_t(p.Textstack.size()) - x + 1);
  return true;
}

void TQWEdit::RemoveFindHitMark() {
  TSearchParam& p = FSearchParam;
  if (p.csellength > 0) {
    int32_t len = p.csellength;
    p.csellength = 0;
    SetTxtColor(p.cselposx, p.cselposy, len, 0, 0, true);
  }
}

void TQWEdit::FindReset() {
  TSearchParam& p = FSearchParam;
  if (p.csellength > 0) {
    if (Selmode())
      p.csellength = 0;
    else
      RemoveFindHitMark();
  }
  p.ChangeFindSt = true;
}

void TQWEdit::FindInit(const String& findchr) {
  TSearchParam& p = FSearchParam;
  p.findchr = findchr;
  p.Endposy = FLines->Count() - 1;
  p.StartPOSY = 0;
  p.ChangeFindSt = true;
  p.DownFind = false;
  p.nonSearchF = false;
  p.hitC = 0;
  p.Endmargin = 0;
  RemoveFindHitMark();
}

void TQWEdit::FindStart() {
  TSearchParam& p = FSearchParam;
  FSearchRows = FLines->DirectRows();
  p.Endposy = FLines->Count() - 1;
  p.Endmargin = 0;
  p.StartPOSY = 0;
  p.hitC = 0;
  RemoveFindHitMark();
  FillSearchWindow(0, 0);
  p.Searchinex = 0;
  // The window was made for row 0 from its start.
  p.DownFind = true;
  p.nonSearchF = false;
  CurrentChangeJob(false);
}

// What FindDown and FindUP start with: no hit mark, no selection, the
// whole text; true when the step starts at the caret (StartPOSY and
// Searchinex set to it).
bool TQWEdit::BeginFindStep() {
  TSearchParam& p = FSearchParam;
  FSearchRows = FLines->DirectRows();
  RemoveFindHitMark();
  if (Selmode()) ResetSel();
  p.Endposy = FLines->Count() - 1;
  p.Endmargin = 0;
  if (!p.ChangeFindSt) return false;
  p.StartPOSY = FCurposY;
  p.Searchinex = std::min(FCurposX, int32_t(FLines->Get(FCurposY).size()));
  return true;
}

void TQWEdit::FindDown() {
  TSearchParam& p = FSearchParam;
  if (BeginFindStep()) {
    FillSearchWindow(p.StartPOSY, p.Searchinex);
    p.ChangeFindSt = false;
    p.DownFind = true;
    p.nonSearchF = false;
  }
  CurrentChangeJob(false);
}

void TQWEdit::FindUP() {
  TSearchParam& p = FSearchParam;
  if (BeginFindStep()) {
    p.Textstack = FLines->Get(FCurposY).substr(0, size_t(p.Searchinex));
    p.ChangeFindSt = false;
    p.SearchLineren = int32_t(p.Textstack.size());
    p.DownFind = false;
    p.nonSearchF = false;
  }
  BackFind();
}

// Marks (c, row, len) as the current hit after putting the caret there.
void TQWEdit::TakeFindHit(int32_t c, int32_t row, int32_t len) {
  TSearchParam& p = FSearchParam;
  if (FPaintPaused) {
    // Nobody sees this caret: the run places it once at its end.
    FCurposX = FGCurposX = FEcurposx = OldFx = c;
    FCurposY = FGCurposy = FEcurposy = Oldfy = row;
  } else {
    CurSet(c, row, crSetTop);
  }
  p.ChangeFindSt = false;
  p.csellength = len;
  p.cselposx = c;
  p.cselposy = row;
  FLastFindLen = len;
}

bool TQWEdit::CurrentChangeJob(bool replace) {
  TSearchParam& p = FSearchParam;
  FSearchRows = FLines->DirectRows();
  if (!p.DownFind) {
    FillSearchWindow(p.StartPOSY, p.Searchinex);
  } else if (p.nonSearchF) {
    p.StartPOSY = 0;
    p.Searchinex = 0;
    p.hitC = 0;
    FillSearchWindow(0, 0);
  }
  p.nonSearchF = false;
  p.DownFind = true;
  int32_t x, len;
  bool found = AskFind(x, len);
  while (!found && p.StartPOSY < p.Endposy) {
    ++p.StartPOSY;
    p.Searchinex = 0;
    FillSearchWindow(p.StartPOSY, 0);
    found = AskFind(x, len);
  }
  if (!found) {
    if (replace) {
      ++p.StartPOSY;
    } else {
      if (OnFindNoHit) OnFindNoHit(this, p.findchr);
      p.nonSearchF = true;
    }
    return true;
  }
  const int32_t c = p.Searchinex + x - 1, row = p.StartPOSY;
  TakeFindHit(c, row, len);
  auto skip = [&] {
    p.Searchinex = c + len;
    p.Textstack.erase(0, std::min(p.Textstack.size(), size_t(x + len - 1)));
  };
  if (!replace) {
    ++p.hitC;
    if (OnFindHit) OnFindHit(this, p.findchr, c, row, len, p.hitC);
    skip();
    return true;
  }
  if (p.kakuninF && OnFindChange) {
    bool change = true, kakunin = p.kakuninF, abort = p.AbortF;
    OnFindChange(this, p.findchr, p.ChangeStr, c, row, len, p.hitC, change, kakunin, abort);
    p.kakuninF = kakunin;
    p.AbortF = abort;
    if (abort) {
      RemoveFindHitMark();
      return false;
    }
    if (!change) {
      skip();
      return true;
    }
  }
  // The occurrence may run over row ends: find where it stops.
  int32_t ex = c + len, ey = row;
  while (ey + 1 < FLines->Count() && ex > int32_t(FLines->Get(ey).size())) {
    ex -= int32_t(FLines->Get(ey).size());
    ++ey;
  }
  const bool redraw = p.kakuninF;
  p.csellength = 0;
  const int32_t before = FLines->Count();
  PrintTextEX(p.ChangeStr, c, row, ex, ey, redraw);
  FSearchRows = FLines->DirectRows();  // the rows changed
  p.Endposy = std::max(p.StartPOSY, p.Endposy + FLines->Count() - before);
  // Continue right after the inserted text, wherever wrapping put it, so
  // that a replacement is never searched again.
  p.StartPOSY = FCurposY;
  p.Searchinex = FCurposX;
  FillSearchWindow(p.StartPOSY, p.Searchinex);
  ++p.hitC;
  return true;
}

void TQWEdit::BackFind() {
  TSearchParam& p = FSearchParam;
  FSearchRows = FLines->DirectRows();
  if (p.DownFind) {
    // The part of the row before the hit just found.
    int32_t cut = std::max(0, p.Searchinex - std::max(FLastFindLen, 0));
    p.Textstack = FLines->Get(p.StartPOSY).substr(0, size_t(cut));
    p.SearchLineren = int32_t(p.Textstack.size());
  } else if (p.nonSearchF) {
    p.StartPOSY = FLines->Count() - 1;
    p.Searchinex = 0;
    p.hitC = 0;
    FillSearchWindow(p.StartPOSY, 0);
  }
  p.nonSearchF = false;
  p.DownFind = false;
  p.Searchinex = 0;
  int32_t x, len;
  bool found = AskFind(x, len);
  while (!found && p.StartPOSY > 0) {
    --p.StartPOSY;
    p.Searchinex = 0;
    FillSearchWindow(p.StartPOSY, 0);
    found = AskFind(x, len);
  }
  if (!found) {
    if (OnFindNoHit) OnFindNoHit(this, p.findchr);
    p.nonSearchF = true;
    return;
  }
  // The last occurrence of this window.
  int32_t hx, hinex, hlen;
  do {
    hx = x;
    hinex = p.Searchinex;
    hlen = len;
    p.Searchinex += x + len - 1;
    p.Textstack.erase(0, std::min(p.Textstack.size(), size_t(x + len - 1)));
  } while (AskFind(x, len));
  const int32_t c = hinex + hx - 1, row = p.StartPOSY;
  TakeFindHit(c, row, hlen);
  ++p.hitC;
  if (OnFindHit) OnFindHit(this, p.findchr, c, row, hlen, p.hitC);
  p.Textstack = FLines->Get(row).substr(0, size_t(hinex));
  p.SearchLineren = int32_t(p.Textstack.size());
  p.Searchinex = c + hlen;
}

void TQWEdit::FindChange(const String& findchr, const String& Changechr, bool AllChangeF, bool kakuninF,
                         bool TopStartF) {
  TSearchParam& p = FSearchParam;
  // The run undoes in one step when asked for (the group ends however the
  // run does).
  struct Group {
    TQWEdit* e;
    ~Group() {
      if (e) e->EndUndoGroup();
    }
  } group{FReplaceUndoGroup ? this : nullptr};
  if (FReplaceUndoGroup) BeginUndoGroup();
  p.findchr = findchr;
  p.ChangeStr = Changechr;
  p.kakuninF = kakuninF;
  p.ChangeFindSt = true;
  p.DownFind = true;
  p.nonSearchF = false;
  p.hitC = 0;
  p.AbortF = false;
  RemoveFindHitMark();
  FSearchRows = FLines->DirectRows();
  int32_t x1, y1, x2, y2;
  if (!AllChangeF && GetSelLine(x1, y1, x2, y2)) {
    p.Searchinex = x1;
    p.StartPOSY = y1;
    p.Endposy = y2;
    p.Endmargin = std::max(0, int32_t(FLines->Get(y2).size()) - x2);
    ResetSel();
  } else {
    p.Endposy = FLines->Count() - 1;
    p.Endmargin = 0;
    if (Selmode()) ResetSel();
    if (TopStartF) {
      p.Searchinex = 0;
      p.StartPOSY = 0;
    } else {
      p.Searchinex = FCurposX;
      p.StartPOSY = FCurposY;
    }
  }
  FillSearchWindow(p.StartPOSY, p.Searchinex);
  {
    // Without confirmation nobody sees the single steps, and the whole view
    // is redrawn at the end: the steps draw nothing meanwhile.
    std::optional<TPaintPause> pause;
    if (!p.kakuninF) pause.emplace(*this);
    while (p.StartPOSY <= p.Endposy)
      if (!CurrentChangeJob(true)) break;
  }
  if (p.kakuninF) {
    RemoveFindHitMark();
  } else {
    RefreshLine();
    curposset(-1, -1, true, true, crNormal);
  }
  if (OnFindChangeEnd) OnFindChangeEnd(this, p.findchr, p.ChangeStr, p.hitC);
}

void TQWEdit::SetFindHitFocus(TColor HitColor) {
  const TSearchParam& p = FSearchParam;
  if (p.csellength > 0) SetTxtColor(p.cselposx, p.cselposy, p.csellength, HitColor ^ 0xFFFFFF, HitColor, false);
}

}  // namespace qw
