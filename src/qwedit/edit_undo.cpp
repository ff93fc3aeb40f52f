// SPDX-License-Identifier: MIT
// Undo and redo: recording each change, applying the newest record of
// either history and moving it, with the inverse kind, to the other, and
// the budget that bounds the undo history.
#include <algorithm>
#include <vector>

#include "qw/QWEdit.h"
#include "qw/platform/backend.h"
#include "qw/platform/strutil.h"

namespace qw {

// Only the records go; Undofail, Fmodified and FCanRedo stay as they are, so callers set those
// themselves.
void TQWEdit::KillUndoRecord() { UndoList.Clear(); }
void TQWEdit::KillRedoRecord() { RedoList.Clear(); }

// OnChangeModify fires only when the value really changes, so this can be called after each edit.
void TQWEdit::SetModifiedFlag(bool value) {
  if (value == Fmodified) return;
  Fmodified = value;
  if (OnChangeModify) OnChangeModify(this, value);
}

// Starts a new, unmodified history. Unlike SetModifiedFlag, it raises both events even when
// neither flag changes.
void TQWEdit::ClearUndoRecord() {
  KillUndoRecord();
  KillRedoRecord();
  Undofail = false;
  Fmodified = false;
  if (OnChangeModify) OnChangeModify(this, false);
  FCanRedo = false;
  if (OnChangeRedoMode) OnChangeRedoMode(this, false);
}

void TQWEdit::SetUndoRecValue(bool value) {
  if (!value && FUndoSaveF && (!UndoList.Empty() || !RedoList.Empty())) {
    // Changes made while recording is off would leave the records behind
    // the text; an undo could then apply one at the wrong place.
    KillUndoRecord();
    KillRedoRecord();
    // With records lost, an empty undo history no longer means the unmodified text, so Undo2 keeps
    // the modified flag on.
    Undofail = true;
    if (FCanRedo) {
      FCanRedo = false;
      if (OnChangeRedoMode) OnChangeRedoMode(this, false);
    }
  }
  FUndoSaveF = value;
}

// Records a change under the current group number. A Posx of -1 means the start of the selection.
// The result is false only when Str alone exceeds Fundobuf; empty text and switched-off recording
// both return true.
bool TQWEdit::EditSave(TUndoAction Action, const String& Str, int32_t Posx, int32_t posy) {
  if (Str.empty()) return true;
  SetModifiedFlag(true);
  // Redo records describe the text as it was before this new change, so they cannot be applied
  // after it.
  auto dropRedo = [this] {
    if (RedoList.Empty() && !FCanRedo) return;
    KillRedoRecord();
    FCanRedo = false;
    if (OnChangeRedoMode) OnChangeRedoMode(this, false);
  };
  if (!FUndoSaveF || Fundobuf <= 0) {
    // An unrecorded change leaves every record behind the text: none may
    // be applied any more.
    if (!UndoList.Empty()) Undofail = true;
    KillUndoRecord();
    dropRedo();
    return true;
  }
  // The anchor may lie before or after the selection's end, so the earlier of the two is taken, by
  // row first: anchor (7, row 2) and end (3, row 4) give column 7, row 2.
  if (Posx == -1) {
    if (FGCurposy < FEcurposy) {
      Posx = FGCurposX;
      posy = FGCurposy;
    } else if (FEcurposy < FGCurposy) {
      Posx = FEcurposx;
      posy = FEcurposy;
    } else {
      Posx = std::min(FGCurposX, FEcurposx);
      posy = FGCurposy;
    }
  }
  const int64_t len = int64_t(Str.size());
  const bool fits = Fundobuf >= len;
  // Oldest records go first. With a budget of 100, a size of 90 and 20 new units, records are
  // dropped until the size is 80 or less. Text longer than the whole budget empties the history,
  // since no record under it could be undone without it.
  while (Fundobuf < UndoList.Size() + len && !UndoList.Empty()) {
    UndoList.DropOldest();
    Undofail = true;
  }
  if (fits) {
    // Records hold positions in unwrapped lines, so they survive a change of wrap width; ApplyText
    // converts them back to rows.
    if (FWordWrap) WtoNcurpos(Posx, posy);
    try {
      UndoList.Push(TUndoRecord{Action, Posx, posy, Str}, TUndoLog::kFresh, FUndoGroupNow);
    } catch (...) {
      ShowMessage(u"Error:OC001");
    }
  } else {
    Undofail = true;
  }
  dropRedo();
  return fits;
}

// Moves the newest record to the other history with the inverse action, keeping its group so that
// the group can be replayed as one step. It bypasses EditSave, which would drop the redo history.
// References to the old head must not be used afterwards.
void TQWEdit::RedoSave(TUndoAction Action, bool fromUndo, bool joined) {
  TUndoLog& from = fromUndo ? UndoList : RedoList;
  TUndoLog& to = fromUndo ? RedoList : UndoList;
  if (from.Empty()) return;
  const uint32_t group = from.HeadGroup();
  TUndoRecord r = from.PopHead();
  r.Action = Action;
  try {
    to.Push(std::move(r), joined ? TUndoLog::kJoined : TUndoLog::kMoved, group);
  } catch (...) {
    ShowMessage(fromUndo ? u"Error:OC001_2" : u"Error:OC001_3");
  }
}

// Selects the stretch that text occupies from (x, y) by counting its units over the rows. Five
// units from column 3 of a 6-unit row use 3 there and end at column 2 of the next row.
void TQWEdit::SetSelcurPos(const String& text, int32_t x, int32_t y) {
  FGCurposX = x;
  FGCurposy = y;
  int64_t n = int64_t(text.size());
  const int32_t lastRow = FLines->Count() - 1;
  bool crossed = false;
  for (;;) {
    int64_t avail = int64_t(FLines->Get(y).size()) - x;
    if (n <= avail || y >= lastRow) {
      x += int32_t(n);
      break;
    }
    // A start column past the row's end gives a negative avail, which must not lengthen what is
    // left to walk.
    n -= std::max<int64_t>(avail, 0);
    x = 0;
    ++y;
    crossed = true;
  }
  String row = FLines->Get(y);
  // When the walk has crossed a row and ends just behind a line end, the position becomes the
  // start of the following row.
  if (crossed && ChkEOLCode(row) && x == int32_t(row.size()) && y < lastRow) {
    x = 0;
    ++y;
  }
  FEcurposx = x;
  FEcurposy = y;
}

// Puts text in at an unwrapped position or takes it out there, leaving no selection. The caret
// ends behind the text only for an insertion with caretAfter; otherwise it stays at the start.
TQWEdit::TRowChange TQWEdit::ApplyText(const String& text, int32_t x, int32_t y, bool remove, bool caretAfter) {
  if (FWordWrap) NtoWcurpos(x, y);
  ClampPos(x, y);
  TRowChange c;
  if (remove) {
    SetSelcurPos(text, x, y);
    c = ReplaceText(x, y, FEcurposx, FEcurposy, String());
  } else {
    c = ReplaceText(x, y, x, y, text);
  }
  if (remove || !caretAfter) {
    c.endX = x;
    c.endY = y;
  }
  CollapseTo(c.endX, c.endY);
  return c;
}

// Takes one piece, written as x,y,length,text, off the front of s. From "3,0,2,ab4,1,1,c" it reads
// "ab" at column 3, row 0, and leaves "4,1,1,c". The length delimits the text, so the text may
// itself contain commas or digits.
bool TQWEdit::EncodeBoxStatus(String& s, String& collected, int32_t& x, int32_t& y, String& text) {
  size_t pos = 0;
  // A number needs at least one digit and a closing comma. The bound on v stops the digits before
  // the multiplication can overflow.
  auto number = [&](int64_t& v) {
    size_t start = pos;
    bool neg = pos < s.size() && s[pos] == u'-';
    if (neg) ++pos;
    v = 0;
    while (pos < s.size() && s[pos] >= u'0' && s[pos] <= u'9' && v < (int64_t(1) << 40)) v = v * 10 + (s[pos++] - u'0');
    if (neg) v = -v;
    if (pos == start + (neg ? 1 : 0) || pos >= s.size() || s[pos] != u',') return false;
    ++pos;
    return true;
  };
  int64_t vx, vy, vl;
  if (!number(vx) || !number(vy) || !number(vl) || vl < 0 || uint64_t(vl) > s.size() - pos || vx > INT32_MAX ||
      vy > INT32_MAX) {
    ShowMessage(u"Error:OC010_BoxUndo");
    s.clear();
    text.clear();
    x = y = 0;
    return false;
  }
  x = int32_t(vx);
  y = int32_t(vy);
  text = s.substr(pos, size_t(vl));
  // Inserting at the front reverses the pieces, so the inverse record, itself applied from last to
  // first, replays them in the opposite order.
  collected.insert(0, s.substr(0, pos + size_t(vl)));
  s.erase(0, pos + size_t(vl));
  return true;
}

String TQWEdit::ApplyBoxRecords(const String& records, bool remove, int32_t& top, int32_t& bottom) {
  struct Piece {
    int32_t x, y;
    String text;
  };
  std::vector<Piece> pieces;
  String rest = records, collected;
  while (!rest.empty()) {
    Piece p;
    if (!EncodeBoxStatus(rest, collected, p.x, p.y, p.text)) break;
    pieces.push_back(std::move(p));
  }
  top = INT32_MAX;
  bottom = 0;
  // The reverse of the order they were made in: a line break added at the
  // end of the text goes after the pieces of its row, and comes back first.
  for (size_t i = pieces.size(); i-- > 0;) {
    TRowChange c = ApplyText(pieces[i].text, pieces[i].x, pieces[i].y, remove, !remove);
    // Rows added or removed by this piece shift the range gathered so far: with bottom at 5, a
    // piece that adds one row at row 2 moves it to 6.
    if (c.added != 0 && bottom >= c.first) bottom = std::max(c.last, bottom + c.added);
    top = std::min(top, c.first);
    bottom = std::max(bottom, c.last);
  }
  if (top == INT32_MAX) top = bottom = FCurposY;
  return collected;
}

// Replacing a selection leaves a deletion and then an insertion at one position; once the
// insertion is undone, this undoes the deletion too. Replacing "ab" with "c" thus takes one undo.
// It returns false, changing nothing, when the next record does not match.
bool TQWEdit::UndoPasteSubJob(TUndoLog& list, int32_t x, int32_t y, bool fromUndo, int32_t& first, int32_t& last,
                              int32_t& limit) {
  first = last = limit = FCurposY;
  if (list.Empty() || !FUndoMayPair) return false;
  TUndoRecord& h = list.Head();
  if (h.Posx != x || h.posy != y) return false;
  switch (h.Action) {
    case uaDelete: {
      TRowChange c = ApplyText(h.Line, h.Posx, h.posy, false, true);
      RedoSave(uaInsert, fromUndo, true);
      first = c.first;
      last = c.last;
      limit = -1;
      return true;
    }
    case uaoverwDel: {
      TRowChange c = ApplyText(h.Line, h.Posx, h.posy, false, false);
      RedoSave(uaoverwIns, fromUndo, true);
      first = c.first;
      last = limit = c.last;
      return true;
    }
    case uaBoxdelete: {
      h.Line = ApplyBoxRecords(h.Line, false, first, last);
      RedoSave(uaBoxInsert, fromUndo, true);
      limit = -1;
      return true;
    }
    default: return false;
  }
}

// Applies the newest record of either history, plus its pair if there is one, then repaints and
// raises OnChange.
void TQWEdit::Undo2(TUndoLog& list, bool fromUndo) {
  if (list.Empty()) return;
  if (Selmode()) ResetSel();
  ShowPrintuline(FCurposY, false);
  TUndoRecord& h = list.Head();
  const TUndoAction kind = h.Action;
  // Copied because RedoSave pops the record h refers to, while the pairing still compares the
  // position.
  const int32_t x = h.Posx, y = h.posy;
  // A record moved alone must not pair with an unrelated one below it. The second half of a pair
  // is marked kJoined and lies on top, so the pair is found again on the way back. This has to be
  // read before the head is popped.
  FUndoMayPair = list.HeadMark() != TUndoLog::kMoved;
  int32_t first = 0, last = 0, limit = -1;
  HideOwnCaret();
  switch (kind) {
    case uaInsert:
    case uaDelInsert:
    case uaoverwIns: {
      TRowChange c = ApplyText(h.Line, x, y, true, false);
      RedoSave(kind == uaInsert ? uaDelete : kind == uaDelInsert ? uadelkey : uaoverwDel, fromUndo);
      int32_t f2, l2, lim2;
      bool paired = UndoPasteSubJob(list, x, y, fromUndo, f2, l2, lim2);
      first = paired ? std::min(c.first, f2) : c.first;
      last = paired ? std::max(c.last, l2) : c.last;
      limit = -1;
      break;
    }
    case uaDelete:
    case uadelkey:
    case uaoverwDel: {
      TRowChange c = ApplyText(h.Line, x, y, false, kind == uaDelete);
      RedoSave(kind == uaDelete ? uaInsert : kind == uadelkey ? uaDelInsert : uaoverwIns, fromUndo);
      first = c.first;
      last = c.last;
      limit = c.added != 0 ? -1 : c.last;
      break;
    }
    case uaBoxInsert:
    case uaBoxdelete: {
      const bool remove = kind == uaBoxInsert;
      // The reordered pieces are stored in the head before RedoSave moves it.
      h.Line = ApplyBoxRecords(h.Line, remove, first, last);
      RedoSave(remove ? uaBoxdelete : uaBoxInsert, fromUndo);
      if (remove) {
        int32_t f2, l2, lim2;
        const int32_t rowsBefore = FLines->Count();
        if (UndoPasteSubJob(list, x, y, fromUndo, f2, l2, lim2)) {
          // Rows the pair put in or took out above the last changed row
          // move that row with them.
          const int32_t added = FLines->Count() - rowsBefore;
          if (added != 0 && f2 <= last) last = std::max(f2, last + added);
          first = std::min(first, f2);
          last = std::max(last, l2);
        }
      }
      // Pieces put back leave the caret after the last of them; pieces
      // taken out, at the block's top-left.
      int32_t cx = x, cy = y;
      if (remove) {
        if (FWordWrap) NtoWcurpos(cx, cy);
      } else {
        cx = FCurposX;
        cy = FCurposY;
      }
      ClampPos(cx, cy);
      CollapseTo(cx, cy);
      limit = -1;
      break;
    }
    case uaBoxoverw: ShowOwnCaret(); return;
  }
  // The first row is repainted whole: the change may begin before the caret.
  TextWriteEndJob(0, first, last, limit);
  ShowOwnCaret();
  // The text counts as unmodified only when everything has been undone and no record was ever
  // lost.
  SetModifiedFlag(!UndoList.Empty() || Undofail);
  if (OnChange) OnChange(this);
}

// A group is replayed record by record until the head carries another number; a lone or ungrouped
// record takes the plain path.
void TQWEdit::UndoStep(TUndoLog& list, bool fromUndo) {
  const uint32_t group = list.HeadGroup();
  if (group == 0 || list.Count() < 2 || list.Group(1) != group) return Undo2(list, fromUndo);
  {
    // Nobody sees the single records of a group: the view is drawn once.
    TPaintPause pause(*this);
    while (!list.Empty() && list.HeadGroup() == group) Undo2(list, fromUndo);
  }
  RefreshLine();
  curposset(-1, -1, true, true, crNormal);
}

// Groups nest: only the outermost call takes a new number, so inner commands join the same undo
// step.
void TQWEdit::BeginUndoGroup() {
  if (FUndoGroupDepth++ > 0) return;
  EndTypingBurst();
  if (++FUndoGroupSeq == 0) ++FUndoGroupSeq;  // 0 means "no group"
  FUndoGroupNow = FUndoGroupSeq;
}

// An unmatched call is ignored, so the depth cannot fall below zero.
void TQWEdit::EndUndoGroup() {
  if (FUndoGroupDepth == 0) return;
  if (--FUndoGroupDepth == 0) FUndoGroupNow = 0;
}

void TQWEdit::SetUndoTypingBurst(bool v) {
  FUndoTypingBurst = v;
  EndTypingBurst();
}

// Gives keystrokes typed in one run the same group: "a", "b" and a space in quick succession are
// undone together. Inside an explicit group, that group's number is kept.
void TQWEdit::TypeInBurst(const String& text, bool lineBreak) {
  const int64_t now = CurrentBackend().Clock().NowMs();
  TTypingBurst& b = FBurst;
  // The burst goes on only where it left off: same caret, nothing recorded
  // since (another command, an IME result, an undo), no long pause.
  const bool goesOn = b.group != 0 && FUndoGroupDepth == 0 && !Selmode() && FCurposX == b.x && FCurposY == b.y &&
                      UndoList.Count() == b.records && !UndoList.Empty() && UndoList.HeadGroup() == b.group &&
                      now - b.time <= FUndoBurstPause;
  if (!goesOn && FUndoGroupDepth == 0) {
    if (++FUndoGroupSeq == 0) ++FUndoGroupSeq;
    b.group = FUndoGroupSeq;
  }
  const uint32_t outer = FUndoGroupNow;
  if (FUndoGroupDepth == 0) FUndoGroupNow = b.group;
  if (lineBreak)
    PushReturn();
  else
    TextWrite(text);
  FUndoGroupNow = outer;
  b.x = FCurposX;
  b.y = FCurposY;
  // Taken after the write, so the next keystroke can tell whether anything else was recorded or
  // undone in between.
  b.records = UndoList.Count();
  b.time = now;
  // A space or a line break closes the step it joined.
  if (lineBreak || text == u" " || text == u"\u3000" || FUndoGroupDepth > 0) EndTypingBurst();
}

void TQWEdit::Undo() {
  if (UndoList.Empty() || Fundobuf <= 0) return;
  EndTypingBurst();
  UndoStep(UndoList, true);
  if (!FCanRedo) {
    FCanRedo = true;
    if (OnChangeRedoMode) OnChangeRedoMode(this, true);
  }
}

// FCanRedo stays on until the last redo record is used; the event is raised only then.
void TQWEdit::Redo() {
  if (RedoList.Empty()) return;
  EndTypingBurst();
  UndoStep(RedoList, false);
  if (RedoList.Empty()) {
    FCanRedo = false;
    if (OnChangeRedoMode) OnChangeRedoMode(this, false);
  }
}

}  // namespace qw
