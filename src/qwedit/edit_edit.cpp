// SPDX-License-Identifier: MIT
// Insertion and deletion: the one replacement every change of the text
// goes through, the selection's deletion, stream and box insertion,
// typing, pasting, range and row replacement, and the end job that
// re-wraps, repaints and places the caret after a change.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "edit_long_rows.h"
#include "edit_wrap_engine.h"
#include "qw/QWEdit.h"
#include "qw/platform/clusters.h"
#include "qw/platform/strutil.h"

namespace qw {
namespace {

// The first CR LF in s at or after `from`: the LFs are found with memchr
// over the bytes (a unit whose either byte is 0x0A is only a candidate),
// many times faster than a unit-by-unit search on a long row.
size_t FindCRLF(const String& s, size_t from) {
  static_assert(std::endian::native == std::endian::little);
  const char* bytes = reinterpret_cast<const char*>(s.data());
  const size_t n = s.size() * 2;
  size_t at = (from + 1) * 2;  // an LF stands after its CR
  while (at < n) {
    const void* hit = std::memchr(bytes + at, '\n', n - at);
    if (!hit) return String::npos;
    size_t b = size_t(static_cast<const char*>(hit) - bytes);
    if (b % 2 == 0) {
      size_t i = b / 2;
      if (s[i] == u'\n' && s[i - 1] == u'\r') return i - 1;
    }
    at = b + 1;
  }
  return String::npos;
}

bool IsHighUnit(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Changed rows past which, when they are also most of the text, the end
// job re-wraps the whole text at once.
constexpr int32_t kBulkRewrapRows = 4096;

// One record of a box record string: column, row, length, text.
void AddBoxRecord(String& records, int32_t x, int32_t y, const String& text) {
  records += Utf8ToUtf16(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(text.size()) + ",");
  records += text;
}

// A box block's lines: cut at CR LF, lone CR or lone LF; a final line
// break gives no empty last line.
std::vector<String> BlockLines(const String& text) {
  std::vector<String> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      if (i + 1 < text.size()) lines.emplace_back();
    } else {
      lines.back() += c == kEOFMark ? char16_t(0xFFFD) : c;
    }
  }
  return lines;
}

}  // namespace

String TQWEdit::RowText(const String& text) {
  String out;
  out.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      out += u"\r\n";
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      // The row list ends the text at a U+0000; inside a row it would
      // cut the text there, so it stands in as the replacement character.
      out += c == kEOFMark ? char16_t(0xFFFD) : c;
    }
  }
  return out;
}

void TQWEdit::ClampPos(int32_t& x, int32_t& y) {
  const int32_t count = FLines->Count();
  y = std::clamp(y, 0, std::max(0, count - 1));
  String tmp;
  const String& r = RowRef(y, tmp);
  int32_t max = int32_t(r.size());
  if (ChkEOFCode(r)) --max;
  x = std::clamp(x, 0, std::max(0, max));
  // Never between CR and LF.
  if (ChkEOLCode(r) && x == max - 1) --x;
}

TQWEdit::TRowChange TQWEdit::ReplaceText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const String& text) {
  TRowChange c;
  ClampPos(x1, y1);
  ClampPos(x2, y2);
  if (y2 < y1 || (y2 == y1 && x2 < x1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int32_t count = FLines->Count();
  String joined;
  if (y2 == y1) {
    // One row: the text goes into a copy of it, in place.
    joined = FLines->Get(y1);
    joined.replace(size_t(x1), size_t(x2 - x1), text);
  } else {
    joined = FLines->Get(y1);
    String tail = FLines->Get(y2).substr(size_t(x2));
    joined.resize(size_t(x1));
    joined += text;
    joined += tail;
  }
  const size_t textEnd = size_t(x1) + text.size();
  int32_t lastOld = y2;
  // A row left without end code (a line break deleted, or everything) takes
  // the next rows in; with word wrap a continuation row may stay as it is.
  while ((joined.empty() || !FWordWrap) && !ChkEndCode(joined) && lastOld < count - 1) joined += FLines->Get(++lastOld);

  std::vector<String> rows;
  c.endX = -1;
  size_t pos = 0;
  bool whole = false;  // joined went into rows as it is
  for (size_t q = FindCRLF(joined, 0); q != String::npos; q = FindCRLF(joined, pos)) {
    if (c.endX < 0 && textEnd < q + 2) {
      c.endX = int32_t(textEnd - pos);
      c.endY = y1 + int32_t(rows.size());
    }
    if (pos == 0 && q + 2 == joined.size()) {
      // The whole of it is one row: no copy.
      rows.push_back(std::move(joined));
      whole = true;
      pos = q + 2;
      break;
    }
    rows.push_back(joined.substr(pos, q + 2 - pos));
    pos = q + 2;
  }
  if (!whole && (pos < joined.size() || rows.empty()))
    rows.push_back(pos == 0 ? std::move(joined) : joined.substr(pos));
  if (c.endX < 0 && textEnd == pos && ChkEOLCode(rows.back()) && lastOld < count - 1) {
    // The text ends with a line break at the end of a continuation row:
    // its end is the start of the row after, which stays as it was.
    c.endY = y1 + int32_t(rows.size());
    c.endX = 0;
  } else if (c.endX < 0) {
    c.endY = y1 + int32_t(rows.size()) - 1;
    c.endX = int32_t(textEnd - std::min(textEnd, pos));
    if (textEnd < pos) c.endX = 0;  // just behind the last line break
  }
  c.first = y1;
  c.last = y1 + int32_t(rows.size()) - 1;
  c.added = int32_t(rows.size()) - (lastOld - y1 + 1);
  const bool oneRow = y1 == y2 && lastOld == y1 && rows.size() == 1;
  const uint64_t stamp = FLines->RowsStamp();
  PutRows(*FLines, y1, lastOld - y1 + 1, rows);
  if (oneRow && FLongRows) {
    // The kept measures of the row learn what changed without comparing.
    String tmp;
    const String& now = RowRef(y1, tmp);
    FLongRows->Edited(y1, stamp, RowStamp(y1, now), size_t(x1), size_t(x2), now);
  }
  return c;
}

void TQWEdit::CollapseTo(int32_t x, int32_t y) {
  FCurposX = FGCurposX = FEcurposx = OldFx = SFCurposX = x;
  FCurposY = FGCurposy = FEcurposy = Oldfy = y;
}

TUndoAction TQWEdit::DelSelText2(String& deleted, bool box, int32_t& first, int32_t& last, int32_t& limit) {
  Fselflug = AllFselflug = false;
  ShowPrintuline(FCurposY, false);
  if (FTouchMode == toSelect) FTouchMode = toNone;
  deleted.clear();
  int32_t ax = FGCurposX, ay = FGCurposy, ex = FEcurposx, ey = FEcurposy;
  ClampPos(ax, ay);
  ClampPos(ex, ey);
  if (!box || ay == ey) {
    if (ey < ay || (ey == ay && ex < ax)) {
      std::swap(ax, ex);
      std::swap(ay, ey);
    }
    if (ay == ey) {
      deleted = FLines->Get(ay).substr(size_t(ax), size_t(ex - ax));
    } else {
      deleted = FLines->Get(ay).substr(size_t(ax));
      for (int32_t r = ay + 1; r < ey; ++r) deleted += FLines->Get(r);
      deleted += FLines->Get(ey).substr(0, size_t(ex));
    }
    TRowChange c = ReplaceText(ax, ay, ex, ey, String());
    first = c.first;
    last = c.last;
    limit = c.added != 0 || deleted.find(u"\r\n") != String::npos ? -1 : c.last;
    CollapseTo(c.endX, c.endY);
    return uaDelete;
  }
  // A box: every row's span first (the edges are measured on rows that
  // the deletion changes), then the rows from the bottom up, so that rows
  // joining below leave the rows above where they are.
  int32_t top = std::min(ay, ey), bottom = std::max(ay, ey);
  std::vector<std::pair<int32_t, int32_t>> spans;
  for (int32_t r = top; r <= bottom; ++r) {
    int32_t l, rt;
    GetSelPosx(FEcurposx, r, l, rt);
    spans.emplace_back(l, rt);
  }
  for (int32_t r = bottom; r >= top; --r) {
    auto [l, rt] = spans[size_t(r - top)];
    if (rt <= l) continue;
    String piece = FLines->Get(r).substr(size_t(l), size_t(rt - l));
    ReplaceText(l, r, rt, r, String());
    int32_t px = l, py = r;
    if (FWordWrap) WtoNcurpos(px, py);
    // Records go in the order the pieces went (bottom up): undo applies
    // them backwards, each at the place its own step left.
    AddBoxRecord(deleted, px, py, piece);
  }
  first = top;
  last = std::min(bottom, FLines->Count() - 1);
  limit = -1;
  int32_t cx = spans.front().first, cy = top;
  ClampPos(cx, cy);
  CollapseTo(cx, cy);
  return uaBoxdelete;
}

void TQWEdit::DelSelText(bool endJob, bool box) {
  String deleted;
  int32_t first, last, limit;
  TUndoAction a = DelSelText2(deleted, box, first, last, limit);
  EditSave(a, deleted, FCurposX, FCurposY);
  if (endJob) TextWriteEndJob(FCurposX, first, last, limit);
}

void TQWEdit::ChangeEofCode(String& records, int32_t row) {
  int32_t x = int32_t(FLines->Get(row).size()) - 1, y = row;
  ReplaceText(x, row, x, row, u"\r\n");
  if (FWordWrap) WtoNcurpos(x, y);
  AddBoxRecord(records, x, y, u"\r\n");
}

TUndoAction TQWEdit::InsertBox(String& text, int32_t& first, int32_t& last, int32_t& limit, int32_t& startX,
                               int32_t& startY) {
  std::vector<String> lines = BlockLines(text);
  const size_t n = lines.size() - 1;
  text.clear();
  String overwritten;
  bool rowsMoved = false;  // an overwritten continuation row went
  int32_t r = FCurposY, c = FCurposX;
  startX = FCurposX;
  startY = FCurposY;
  try {
    int32_t unused;
    if (FWordWrap && ISInnerWrap(FCurposY)) {
      int32_t top = GetWrapTopIndex(FCurposY);
      FCurposX = pixtocurindex(top, curpixx + CLLeftOfs, unused, false);
      FCurposY = top;
    }
    startX = FCurposX;
    startY = FCurposY;
    String pre = FFreeCaretMode ? GetFreeCaretLine(FCurposY) : DelEndCode(FLines->Get(FCurposY));
    pre.resize(std::min(pre.size(), size_t(FCurposX)));
    const int32_t w1 = Canvas().TextWidth(TabtoSpace(pre));
    const int32_t w2 = Canvas().TextWidth(TabtoSpace(pre + lines[0]));
    r = FCurposY;
    // A line break added at the end of the text follows the row's piece
    // (and what it overwrote), so that undoing the block in reverse finds
    // every record where its own step left it.
    for (size_t i = 0; i <= n; ++i) {
      c = pixtocurindex(r, w1, unused, true);
      if (!FInsMode) {
        // Overwriting takes the width of the block's first line off every row.
        int32_t len = int32_t(DelEndCode(FLines->Get(r)).size());
        int32_t e = std::min(len, pixtocurindex(r, w2, unused, false));
        if (e > c) {
          String gone = FLines->Get(r).substr(size_t(c), size_t(e - c));
          rowsMoved |= ReplaceText(c, r, e, r, String()).added != 0;
          int32_t px = c, py = r;
          if (FWordWrap) WtoNcurpos(px, py);
          AddBoxRecord(overwritten, px, py, gone);
        }
      }
      String pad = GetSpacestr(r, c);
      String piece = pad + lines[i];
      int32_t at = c - int32_t(pad.size());
      if (!piece.empty()) {
        ReplaceText(at, r, at, r, piece);
        int32_t px = at, py = r;
        if (FWordWrap) WtoNcurpos(px, py);
        AddBoxRecord(text, px, py, piece);
      }
      if (FWordWrap && ISInnerWrap(r)) r = GetWrapendIndex(r);
      if (i < n && r == FLines->Count() - 1) ChangeEofCode(text, r);
      if (i < n) ++r;
    }
  } catch (...) {
    ShowMessage(u"Error:OC009");
  }
  if (!overwritten.empty()) EditSave(uaBoxdelete, overwritten, startX, startY);
  FCurposX = c + int32_t(lines[n].size());
  FCurposY = r;
  ClampPos(FCurposX, FCurposY);
  first = startY;
  last = r;
  limit = rowsMoved ? -1 : r;
  return uaBoxInsert;
}

TUndoAction TQWEdit::SetSelText2(String& text, bool moveCaret, bool box, int32_t& first, int32_t& last, int32_t& limit,
                                 int32_t& startX, int32_t& startY) {
  ShowPrintuline(FCurposY, false);
  ClampPos(FCurposX, FCurposY);
  if (box) return InsertBox(text, first, last, limit, startX, startY);
  startX = FCurposX;
  startY = FCurposY;
  TRowChange c = ReplaceText(FCurposX, FCurposY, FCurposX, FCurposY, text);
  first = c.first;
  last = c.last;
  limit = c.added != 0 || text.find(u"\r\n") != String::npos ? -1 : c.last;
  if (moveCaret) {
    FCurposX = c.endX;
    FCurposY = c.endY;
  }
  return uaInsert;
}

void TQWEdit::SetSelText(const String& text, bool endJob, bool box) {
  if (text.empty()) return;
  String t = box ? text : RowText(text);
  FCurposY = std::clamp(FCurposY, 0, std::max(0, FLines->Count() - 1));
  if (FFreeCaretMode && !box) {
    int32_t len = int32_t(DelEndCode(FLines->Get(FCurposY)).size());
    if (FCurposX > len) {
      t = GetSpacestr(FCurposY, FCurposX) + t;
      FCurposX = len;
      curpixx = CaretTextWidth(FCurposX, FCurposY);
    }
  }
  int32_t first, last, limit, sx, sy;
  TUndoAction a = SetSelText2(t, true, box, first, last, limit, sx, sy);
  EditSave(a, t, sx, sy);
  if (endJob) TextWriteEndJob(sx, first, last, limit);
}

void TQWEdit::SetSelText3(const String& value) { TextPaste(value); }

void TQWEdit::TextPaste(const String& S) {
  if (Selmode()) DelSelText(true, FBoxSelmode);
  SetSelText(S, true, FBoxSelmode);
  if (OnChange) OnChange(this);
}

void TQWEdit::TextWriteEndJob(int32_t column, int32_t first, int32_t last, int32_t limit) {
  EndJob(column, first, last, limit, true);
}

void TQWEdit::EndJob(int32_t column, int32_t first, int32_t last, int32_t limit, bool rewrap) {
  HideOwnCaret();
  const int32_t count = FLines->Count();
  first = std::clamp(first, 0, count - 1);
  last = std::clamp(last, first, count - 1);
  int32_t px;
  {
    String tmp;
    const String& row = RowRef(first, tmp);
    size_t n = size_t(std::clamp(column, 0, int32_t(row.size())));
    // A combining mark is drawn over its base's cell: the repaint starts
    // at the cluster before the change, which may have gained or lost one.
    if (n > 0) n = clusters::StartAt(row.data(), row.size(), n - 1);
    px = LongRowPrefixWidth(first, row, n);
    if (px < 0) px = Canvas().TextWidth(TabtoSpace(row.substr(0, n)));
    px -= CLLeftOfs;
  }
  if (FWordWrap && rewrap && last - first > count / 2 && last - first > kBulkRewrapRows) {
    // When most of the text changed, one pass over the whole of it in
    // place is as fast and never holds the changed lines twice.
    SetWordWrap2(false, false);
    SetWordWrap2(true, true);
  } else if (FWordWrap && rewrap) {
    WrapLine(px, first, last, *FLines, limit == -1, true);
  } else {
    ClampPos(FCurposX, FCurposY);
    curpixx = CaretTextWidth(FCurposX, FCurposY);
    if (!curposset(-1, -1, true, true, crNormal)) {
      if (SetVScrollBarState(true)) {
        ClearText();
      } else {
        if (ISDrawLine(first)) {
          String tmp;
          PrintTextCL(std::max(px, 0), (first - CLTopOfs) * AFontsizeY, first, RowRef(first, tmp));
          EriaClr(first, first);
        }
        if (limit == -1) limit = std::min(count - 1, CLTopOfs + FCLLineCount - 1);
        // Also clears below the last row when rows went.
        ClearText2(indexclr, first + 1, limit);
        if (first < limit) ShowPrintuline(FCurposY, true);
      }
    }
    SetHScrollBarState(true);
    SetCurPos();
  }
  ShowOwnCaret();
}

void TQWEdit::TextWrite(const String& text) {
  String t = RowText(text);
  if (t.empty()) return;
  if (Selmode()) DelSelText(true, FBoxSelmode);
  SFCurposX = 0;
  // In free caret mode a caret past the row's end types there: the row is
  // padded with spaces up to it (and nothing is overwritten).
  const int32_t wantX = std::max(FCurposX, 0);
  ClampPos(FCurposX, FCurposY);
  String tmp;
  const String& row = RowRef(FCurposY, tmp);
  const int32_t textLen = int32_t(LongRows::TextEnd(row));
  const bool virtualCaret = FFreeCaretMode && wantX > textLen;
  if (virtualCaret) FCurposX = textLen;
  int32_t first = FCurposY, last = FCurposY;
  bool rowsMoved = false;  // by overwriting across wrapped rows
  if (!FInsMode && !virtualCaret && (FCurposX < int32_t(row.size()) - 1 || !ChkEndCode(row))) {
    String s = row;
    // Overwriting runs on through the rest of the logical line.
    int32_t lastRow;
    connectline(FCurposY, lastRow, s);
    s = s.substr(size_t(FCurposX));
    int32_t avail = int32_t(DelEndCode(s).size());
    size_t probe = t.size() - 1;
    int32_t k = std::min(avail, int32_t(t.size()));
    // Never leave the low half of a pair behind.
    if (probe < size_t(avail) && IsHighUnit(s[probe])) k = std::min(avail, int32_t(t.size()) + 1);
    if (k > 0) {
      String gone = s.substr(0, size_t(k));
      EditSave(uaoverwDel, gone, FCurposX, FCurposY);
      SetSelcurPos(gone, FCurposX, FCurposY);
      TRowChange c = ReplaceText(FCurposX, FCurposY, FEcurposx, FEcurposy, String());
      last = std::max(last, c.last);
      rowsMoved = c.added != 0;
    }
  }
  if (virtualCaret) t = GetSpacestr(FCurposY, wantX) + t;
  const int32_t startX = FCurposX;
  EditSave(FInsMode ? uaInsert : uaoverwIns, t, FCurposX, FCurposY);
  TRowChange c = ReplaceText(FCurposX, FCurposY, FCurposX, FCurposY, t);
  FCurposX = c.endX;
  FCurposY = c.endY;
  last = std::max(last, c.last);
  int32_t limit = rowsMoved || c.added != 0 || t.find(u"\r\n") != String::npos ? -1 : last;
  EndJob(startX, first, last, limit, !FCustomEditF);
  if (FCustomEditF && OnCustomEdit) OnCustomEdit(this, false);
  CollapseTo(FCurposX, FCurposY);
  SetCurPos();
  if (OnChange) OnChange(this);
}

void TQWEdit::PrintText(const String& Str, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  PrintTextEX(Str, x1, y1, x2, y2, true);
}

void TQWEdit::PrintTextEX(const String& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool redraw) {
  if (Selmode()) ResetSel();
  if (y1 >= 0) FGCurposy = y1;
  if (x1 >= 0) FGCurposX = x1;
  ShowPrintuline(FCurposY, false);
  ClampPos(FGCurposX, FGCurposy);
  if (y2 < 0) {
    FCurposX = FEcurposx = FGCurposX;
    FCurposY = FEcurposy = FGCurposy;
    SetSelText(text, redraw, false);
  } else {
    const int32_t lastRow = FLines->Count() - 1;
    int32_t ex, ey;
    if (x2 >= 0 && (x2 < int32_t(FLines->Get(y2).size()) || FWordWrap)) {
      ey = std::min(y2, lastRow);
      // With word wrap the column counts through the logical line.
      while (FWordWrap && ey < lastRow && !ChkEOLCode(FLines->Get(ey)) && int32_t(FLines->Get(ey).size()) < x2) {
        x2 -= int32_t(FLines->Get(ey).size());
        ++ey;
      }
      ex = x2;
    } else if (y2 >= lastRow) {
      ey = lastRow;
      ex = int32_t(FLines->Get(lastRow).size()) - 1;
    } else {
      ey = y2 + 1;
      ex = 0;
    }
    ClampPos(ex, ey);
    FEcurposx = ex;
    FEcurposy = ey;
    const int32_t top = std::min(FGCurposy, ey), rowsBefore = FLines->Count();
    if (ex == FGCurposX && ey == FGCurposy) {
      FCurposX = ex;
      FCurposY = ey;
    } else {
      DelSelText(text.empty(), false);
    }
    SetSelText(text, redraw, false);
    // The insertion's end job repaints its own rows only; rows the
    // deletion took away would stay on the screen.
    if (redraw && !text.empty() && FLines->Count() != rowsBefore) {
      HideOwnCaret();
      ClearText2(Index1toDownclr, top, 0);
      ShowOwnCaret();
    }
  }
  if (!redraw) {
    FGCurposX = FEcurposx = OldFx = FCurposX;
    FGCurposy = FEcurposy = Oldfy = FCurposY;
  } else if (FWordWrap && !ChkEOLCode(RowText(text))) {
    ClearText2(indexclr, FCurposY + 1, CLTopOfs + FCLLineCount - 1);
  }
  if (OnChange) OnChange(this);
}

void TQWEdit::PrintText2(const String& Str, int32_t& index1, int32_t& index2) {
  // -1 alone means "insert before index1"; any other range that ends
  // before it starts changes nothing.
  if (index2 < -1 || (index2 >= 0 && index2 < index1)) return;
  if (Selmode()) ResetSel();
  ShowPrintuline(FCurposY, false);
  index1 = std::clamp(index1, 0, FLines->Count() - 1);
  FGCurposX = 0;
  FGCurposy = index1;
  const int32_t countBefore = FLines->Count();
  int32_t removed = 0;
  if (index2 == -1) {
    FCurposX = FEcurposx = 0;
    FCurposY = FEcurposy = index1;
  } else {
    const int32_t lastRow = FLines->Count() - 1;
    if (index2 >= lastRow) {
      FEcurposy = lastRow;
      FEcurposx = int32_t(FLines->Get(lastRow).size()) - 1;
    } else {
      FEcurposy = index2 + 1;
      FEcurposx = 0;
    }
    removed = std::max(0, std::min(index2, lastRow) - index1 + 1);
    DelSelText(false, false);
  }
  const bool scrolledX = CLLeftOfs > 0;
  CLLeftOfs = 0;
  SetSelText(Str, false, false);
  if (SetVScrollBarState(true) || scrolledX) ClearText();
  FGCurposX = FEcurposx = OldFx = FCurposX;
  FGCurposy = FEcurposy = Oldfy = FCurposY;
  if (FLines->Count() != countBefore)
    index2 = std::min(FLines->Count() - 1, CLTopOfs + FCLLineCount - 1);
  else
    index2 = std::min(FLines->Count() - 1, index1 + removed - (ChkEOLCode(RowText(Str)) ? 1 : 0));
  if (OnChange) OnChange(this);
}

}  // namespace qw
