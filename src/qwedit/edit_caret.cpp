// SPDX-License-Identifier: MIT
// The caret position model: where the caret is in the text and in pixels,
// how the view follows it, pixels to columns and back, and free caret
// mode, in which the caret may stand past a row's end as if the row went
// on in spaces (the text itself is not padded).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "edit_long_rows.h"
#include "edit_rounding.h"
#include "qw/QWEdit.h"
#include "qw/platform/clusters.h"
#include "qw/platform/utf16.h"

namespace qw {
namespace {

// DelEndCode in place: a long row is not copied once more.
void TrimEndCode(String& s) {
  if (ChkEOLCode(s)) s.resize(s.size() - 2);
  if (ChkEndCode(s)) s.pop_back();
}

}  // namespace

// Every caret placement measures the row up to the caret, and one move
// places the caret several times (each scroll, the selection, the end of
// the move): on a row of 100,000 units that measuring was most of a move.
// The last width is kept with what it depends on: the text before the
// column, the canvas font and the tab count. Tabs expand by the
// columns before them and widths add up, so a column nearer to the kept
// one than to the row's start, with no tab between them, is measured over
// that distance only.
int32_t TQWEdit::CaretTextWidth(int32_t x, int32_t y) {
  {
    // A long row answers from its kept points, without a copy.
    String tmp;
    const String& row = RowRef(y, tmp);
    const size_t n = size_t(std::max(x, 0));
    if (!FStepwiseHScroll && row.size() >= FLongRowUnits && n <= LongRows::TextEnd(row)) {
      int32_t w = LongRowPrefixWidth(y, row, n);
      if (w >= 0) return w;
    }
  }
  String s = FLines->Get(y);
  TrimEndCode(s);
  size_t n = size_t(std::max(x, 0));
  // Outside free caret mode the text ends at the row's end.
  if (!FFreeCaretMode) n = std::min(n, s.size());
  if (n == 0) return 0;
  TCanvas& c = Canvas();
  CaretWidthMemo& m = FCaretWidthMemo;
  const HFONT font = c.Font().Handle();
  // A width depends on the text before the column only, so what follows
  // may change (typing at the caret keeps the kept width good). The text
  // is compared as bytes, a fraction of measuring it.
  const bool same = !FStepwiseHScroll && m.y == y && m.font == font && m.tabs == Ftabcount &&
                    m.row.size() == std::min(m.x, s.size()) &&
                    std::memcmp(m.row.data(), s.data(), m.row.size() * sizeof(char16_t)) == 0;
  if (same && m.x == n) return m.width;
  // No boundary inside a surrogate pair, where widths do not add up.
  auto whole = [&](size_t k) { return k == 0 || k >= s.size() || !IsPairAt(s.data(), s.size(), k - 1); };
  int32_t width;
  size_t a = std::min(m.x, n), b = std::max(m.x, n);
  size_t textEnd = std::min(b, s.size());
  auto noTab = [&] {
    auto from = s.begin() + ptrdiff_t(std::min(a, textEnd)), to = s.begin() + ptrdiff_t(textEnd);
    return std::find(from, to, u'\t') == to;
  };
  if (same && b - a < n && whole(a) && whole(b) && noTab()) {
    // Text between the two columns, then the spaces past the row's end.
    int32_t d = a < textEnd ? c.TextWidth(s.data() + a, textEnd - a) : 0;
    if (b > s.size()) d += int32_t(b - std::max(a, s.size())) * c.TextWidth(u" ");
    width = n > m.x ? m.width + d : m.width - d;
  } else {
    String t = s.substr(0, n);
    t.append(n - t.size(), u' ');  // free caret mode: spaces up to the caret
    width = c.TextWidth(TabtoSpace(t));
  }
  if (!FStepwiseHScroll) {
    const size_t keep = std::min(n, s.size());  // the text part of the prefix
    if (!same) {
      m.y = y;
      m.font = font;
      m.tabs = Ftabcount;
      s.resize(keep);
      m.row = std::move(s);
    } else if (keep < m.row.size()) {
      m.row.resize(keep);
    } else {
      m.row.append(s, m.row.size(), keep - m.row.size());
    }
    m.x = n;
    m.width = width;
  }
  return width;
}

void TQWEdit::KeepPositionsInRows() {
  int32_t last = std::max(0, FLines->Count() - 1);
  auto keep = [&](int32_t& x, int32_t& y) {
    y = std::clamp(y, 0, last);
    String s = DelEndCode(FLines->Get(y));
    x = std::max(x, 0);
    if (!FFreeCaretMode) x = std::min(x, int32_t(s.size()));
    if (x > 0 && x < int32_t(s.size())) x = int32_t(clusters::StartAt(s.data(), s.size(), size_t(x)));
  };
  keep(FCurposX, FCurposY);
  keep(FGCurposX, FGCurposy);
  keep(FEcurposx, FEcurposy);
  keep(OldFx, Oldfy);
  CLTopOfs = std::clamp(CLTopOfs, 0, std::max(0, FLines->Count() + SCYofs - FCLLineCount - 1));
}

String TQWEdit::GetSpacestr(int32_t y, int32_t x) {
  if (x <= 0) return String();
  if (y < 0 || y >= FLines->Count()) return String(size_t(x), u' ');
  size_t len = DelEndCode(FLines->Get(y)).size();
  return size_t(x) > len ? String(size_t(x) - len, u' ') : String();
}

String TQWEdit::GetFreeCaretLine(int32_t y) {
  if (y == -1) y = FCurposY;
  return DelEndCode(FLines->Get(y)) + GetSpacestr(y, FCurposX);
}

bool TQWEdit::curposset(int32_t x, int32_t y, bool resetAnchor, bool rememberColumn, TMoveMode mode) {
  const char16_t* label = u"001";
  bool scrolled = false;
  try {
    int32_t oldY = FCurposY;
    int32_t px;
    bool placed = false;
    if (x < 0) {
      // Where it is: only the view may have to follow.
      px = curpixx;
      y = FCurposY;
    } else {
      label = u"002";
      y = std::clamp(y, 0, std::max(0, FLines->Count() - 1));
      String s = DelEndCode(FLines->Get(y));
      if (FFreeCaretMode)
        s += GetSpacestr(y, x);
      else
        x = std::min(x, int32_t(s.size()));
      label = u"003";
      s.resize(size_t(x));
      px = Canvas().TextWidth(TabtoSpace(s)) - CLLeftOfs;
      curpixx = px;
      FCurposX = int32_t(s.size());
      FCurposY = y;
      placed = true;
    }
    label = u"004";
    if (movecurpos(px, y, 3, mode)) {
      HideOwnCaret();
      label = u"004a";
      SetVScrollBarState(true);
      label = u"004b";
      SetHScrollBarState(true);
      label = u"004c";
      ClearText();
      label = u"004d";
      SetCurPos();
      label = u"004e";
      ShowOwnCaret();
      scrolled = true;
    } else if (placed) {
      label = u"005";
      SetCurPos();
      if (FCurposY != oldY) {
        // The caret-row underline follows the caret to its new row.
        HideOwnCaret();
        ShowPrintuline2(oldY, FCurposY);
        ShowOwnCaret();
      }
      label = u"006";
    }
    if (resetAnchor) {
      FGCurposX = OldFx = FEcurposx = FCurposX;
      FGCurposy = Oldfy = FEcurposy = FCurposY;
    }
    if (rememberColumn) SFCurposX = FCurposX;
  } catch (...) {
    ShowMessage(u"Error:OC006\r" + String(label));
    return false;
  }
  return scrolled;
}

bool TQWEdit::movecurpos(int32_t px, int32_t y, int32_t margin, TMoveMode mode) {
  int32_t oldLeft = CLLeftOfs, oldTop = CLTopOfs;
  try {
    // Horizontal: the caret lands SCxofs pixels left of the right edge
    // when the text allows; never a negative offset, even in a window
    // narrower than the margins.
    if (px > FdwclientX - margin || px < margin) {
      curpixx += CLLeftOfs;
      CLLeftOfs = std::max(0, CLLeftOfs + px - (FdwclientX - SCxofs));
      curpixx -= CLLeftOfs;
    }
    int32_t L = FCLLineCount - SCYofs;
    int32_t n = FLines->Count();
    switch (mode) {
      case crNormal:
        // Down, SCYofs - 1 rows stay visible below the caret; up, the view
        // moves only when the caret reaches the first visible row.
        if (y < CLTopOfs + SCYofs - 1) {
          if (y <= CLTopOfs) CLTopOfs = std::max(0, y - SCYofs + 1);
        } else if (y > CLTopOfs + L) {
          CLTopOfs = std::max(0, y - L);
        }
        break;
      case crSetCenter:
        CLTopOfs = std::max(0, y - FCLLineCount / 2);
        if (CLTopOfs >= n - L) CLTopOfs = std::max(0, n - L);
        break;
      case crSetTop:
        CLTopOfs = std::max(0, y - (FCLLineCount - int32_t(std::trunc(0.8 * FCLLineCount))));
        if (CLTopOfs >= n - L) CLTopOfs = std::max(0, n - L);
        break;
    }
    if (n + SCYofs - 1 <= FCLLineCount)
      CLTopOfs = 0;  // everything fits
    else if (CLTopOfs >= n - L)
      CLTopOfs = n - L - 1;
  } catch (...) {
    ShowMessage(u"Error:OC005");
    return false;
  }
  return CLLeftOfs != oldLeft || CLTopOfs != oldTop;
}

int32_t TQWEdit::pixtocurindex(int32_t y, int32_t p, int32_t& width, bool pad) {
  width = 0;
  if (p <= 0) return 0;
  String s = y >= 0 && y < FLines->Count() ? FLines->Get(y) : String();
  TrimEndCode(s);
  if (FFreeCaretMode || pad) {
    int32_t n = std::min<int64_t>(Fmaxcurposx, int64_t(s.size()) + p / std::max(1, Sglspcw));
    if (int32_t(s.size()) < n) s.append(size_t(n) - s.size(), u' ');
  }
  // Boundaries never fall inside a surrogate pair. Find the first one at
  // or right of p: the character before it spans p, and a pixel in its
  // left half takes the boundary before it, in its right half the one
  // after it.
  TCanvas& c = Canvas();
  size_t lo = 0, hi = s.size();  // widthOf(lo) < p <= widthOf(hi)
  int32_t wlo = 0, whi = 0;
  if (s.find(u'\t') == String::npos) {
    // Without tabs a prefix's width is the sum of its characters'
    // advances: one walk from the start, a chunk at a time and then by
    // characters in the chunk that reaches p. (The search below measures a
    // dozen prefixes from the start, most of a long row each.)
    constexpr size_t kChunk = 256;
    size_t i = 0;
    int32_t w = 0;
    for (;;) {
      if (i >= s.size()) {
        width = w;  // the whole row is narrower than p
        return int32_t(s.size());
      }
      size_t end = std::min(s.size(), i + kChunk);
      if (IsPairAt(s.data(), s.size(), end - 1)) ++end;
      int32_t cw = c.TextWidth(s.data() + i, end - i);
      if (w + cw < p) {
        w += cw;
        i = end;
        continue;
      }
      for (;;) {
        size_t n = IsPairAt(s.data(), s.size(), i) ? 2 : 1;
        int32_t a = c.TextWidth(s.data() + i, n);
        if (w + a >= p) break;
        w += a;
        i += n;
      }
      break;
    }
    lo = i;
    wlo = w;
    hi = i + (IsPairAt(s.data(), s.size(), i) ? 2 : 1);
    whi = w + c.TextWidth(s.data() + i, hi - i);
    // A row exactly p wide ends at its end, as below.
    if (whi == p && c.TextWidth(s.data() + hi, s.size() - hi) == 0) {
      width = p;
      return int32_t(s.size());
    }
  } else {
    auto widthOf = [&](size_t k) { return c.TextWidth(TabtoSpace(s.substr(0, k))); };
    int32_t all = widthOf(s.size());
    if (all <= p) {
      width = all;
      return int32_t(s.size());
    }
    auto whole = [&](size_t k) { return k > 0 && IsPairAt(s.data(), s.size(), k - 1) ? k - 1 : k; };
    whi = all;
    while (true) {
      size_t next = lo + 1;
      if (IsPairAt(s.data(), s.size(), lo)) ++next;
      if (next >= hi) break;
      size_t mid = whole(lo + (hi - lo) / 2);
      if (mid <= lo) mid = next;
      int32_t w = widthOf(mid);
      if (w < p) {
        lo = mid;
        wlo = w;
      } else {
        hi = mid;
        whi = w;
      }
    }
  }
  if (!clusters::IsBoundary(s, lo) || !clusters::IsBoundary(s, hi)) {
    // The character spanning p is part of a cluster: the whole cluster's
    // edges are the candidates (rare enough to measure from the start).
    lo = clusters::StartAt(s.data(), s.size(), lo);
    while (hi < s.size() && !clusters::IsBoundary(s, hi)) ++hi;
    wlo = c.TextWidth(TabtoSpace(s.substr(0, lo)));
    whi = c.TextWidth(TabtoSpace(s.substr(0, hi)));
  }
  int32_t half = (whi - wlo) / 2;
  if (p <= whi - half) {
    width = wlo;
    return int32_t(lo);
  }
  width = whi;
  return int32_t(hi);
}

TPoint TQWEdit::GetPixtoCurpos(int32_t x, int32_t y, bool LineSetOnly) {
  int32_t row = std::max(0, y - iCTopOfs) / std::max(1, AFontsizeY) + CLTopOfs;
  row = std::min(row, CLTopOfs + FCLLineCount - 1);
  row = std::max(0, std::min(row, FLines->Count() - 1));
  int32_t width = 0;
  int32_t col = LineSetOnly ? 0 : pixtocurindex(row, x + CLLeftOfs - iCLeftOfs, width, false);
  return TPoint{col, row};
}

TPoint TQWEdit::GetCurPostoPix(int32_t x, int32_t y) {
  return TPoint{CaretTextWidth(x, y) + iCLeftOfs - CLLeftOfs, (y - CLTopOfs) * AFontsizeY + iCTopOfs};
}

void TQWEdit::MousetoCurpos2(int32_t x, int32_t y) {
  FCurposY = GetPixtoCurpos(x, y, true).Y;
  if (x - iCLeftOfs < -4) {
    curpixx = CLLeftOfs = FCurposX = 0;
  } else {
    FCurposX = pixtocurindex(FCurposY, x + CLLeftOfs - iCLeftOfs, curpixx, false);
  }
  SFCurposX = FCurposX;
  int32_t step = FdwclientX / 3;
  if (step > 0) {
    // By whole thirds of the text area until the caret (curpixx, measured
    // from the text start here) is in view: right, then left.
    if (curpixx - CLLeftOfs > FdwclientX) CLLeftOfs += CeilDiv(curpixx - CLLeftOfs - FdwclientX, step) * step;
    if (curpixx < CLLeftOfs) CLLeftOfs = std::max(0, CLLeftOfs - CeilDiv(CLLeftOfs - curpixx, step) * step);
  } else {
    CLLeftOfs = std::max(0, std::min(CLLeftOfs, curpixx));
  }
  curpixx -= CLLeftOfs;
}

int32_t TQWEdit::GetFcurposxLimit() {
  int32_t r = FdwclientX + CLLeftOfs - xlimit;
  // The widest visible row does not fit: the limit follows it instead.
  if (HScrollMax() + SCxofs > FdwclientX) r = iHscrollMax + FdwclientX - SCxofs - xlimit;
  if (FWordWrap) r = std::min<int64_t>(r, int64_t(FColumn) * FontSizeX);
  int32_t width = 0;
  return std::min(pixtocurindex(FCurposY, r, width, false), Fmaxcurposx);
}

bool TQWEdit::CurSet(int32_t x, int32_t y, TMoveMode mode) {
  x = std::max(0, x);
  if (FFreeCaretMode) x = std::min(x, GetFcurposxLimit());
  // A row below 0 would put the caret outside the text: row 0 it is.
  y = std::clamp(y, 0, std::max(0, FLines->Count() - 1));
  String row = FLines->Get(y);
  // Onto the start of the user-perceived character the column falls in.
  if (x > 0 && x < int32_t(row.size())) x = int32_t(clusters::StartAt(row.data(), row.size(), size_t(x)));
  ResetSel();
  bool scrolled = curposset(x, y, true, true, mode);
  // Told even when the caret stays where it was: the application asked.
  UserCaretDraw(false);
  if (OnSelectionChange) OnSelectionChange(this);
  if (OnMoveCaret) OnMoveCaret(this);
  return scrolled;
}

int32_t TQWEdit::GetCurIndex(String& Str) {
  String s = DelEndCode(FLines->Get(FCurposY));
  size_t n = size_t(std::max(FCurposX, 0));
  if (FFreeCaretMode && s.size() < n) s.append(n - s.size(), u' ');
  if (s.size() > n) s.resize(n);
  Str = TabtoSpace(s);
  return int32_t(Str.size());
}

int32_t TQWEdit::GetDispCurPosx() {
  String s;
  GetCurIndex(s);
  return DisplayCharLen(s);
}

void TQWEdit::SetFreeCaretMode(bool value) {
  // A selection goes off the screen too, repainted while the virtual
  // columns it may reach still count.
  if (!value && FFreeCaretMode && (Fselflug || AllFselflug)) ResetSel();
  FFreeCaretMode = value;
  if (value) return;
  FCurposX = std::min(FCurposX, int32_t(DelEndCode(FLines->Get(FCurposY)).size()));
  // A selection is dropped; without one the anchor follows the caret all
  // the same, or a selection started later would reach into the virtual
  // space that is gone.
  Fselflug = AllFselflug = false;
  FGCurposX = OldFx = FEcurposx = FCurposX;
  FGCurposy = Oldfy = FEcurposy = FCurposY;
  // The system caret leaves the virtual space with it.
  if (HandleAllocated()) SetCurPos();
}

}  // namespace qw
