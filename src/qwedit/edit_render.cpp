// SPDX-License-Identifier: MIT
// Row rendering: one opaque text output over the row's rectangle, then the
// marks over it: "[EOF]" or the line-end arrow after the text, and the
// dotted boxes of full- and half-width spaces and the tab arrows inside it.
// Every measurement is the canvas's width of the tab-expanded text.
#include <algorithm>

#include "edit_long_rows.h"
#include "qw/QWEdit.h"
#include "qw/platform/utf16.h"

namespace qw {
namespace {

constexpr TColor Inverse(TColor c) { return (c ^ 0xFFFFFF) & 0xFFFFFF; }

// The dotted-line drawer, called for every point of a line: a dash of
// DrawCount points, a gap of NoDrawCount. The phase runs on from one line
// to the next. A dash is drawn as a line to the point after it, which
// leaves out that point, so with counts of 1 every other point is set.
void LineDDAProc(int32_t x, int32_t y, TLDDAParam& p) {
  if (p.Counter == 0) {
    p.SX = p.EX = x;
    p.SY = p.EY = y;
  } else if (p.Counter < p.DrawCount) {
    p.EX = x;
    p.EY = y;
  } else if (p.Counter == p.DrawCount) {
    p.Canvas->MoveTo(p.SX, p.SY);
    p.Canvas->LineTo(x, y);
  }
  if (++p.Counter >= p.DrawCount + p.NoDrawCount) p.Counter = 0;
}

void DottedLine(TLDDAParam& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!p.Canvas) return;
  LineDDA(x1, y1, x2, y2, [&p](int32_t x, int32_t y) { LineDDAProc(x, y, p); });
}

void DottedBox(TLDDAParam& p, int32_t xl, int32_t xr, int32_t yT, int32_t yB) {
  DottedLine(p, xr, yT, xr, yB);
  DottedLine(p, xr, yB, xl, yB);
  DottedLine(p, xl, yB, xl, yT);
  DottedLine(p, xl, yT, xr, yT);
}

void SolidPen(TCanvas& c, TColor color) {
  c.Pen().SetMode(pmCopy);
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetColor(color);
}

void Line(TCanvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// The background colour of the next output, opaque.
void Background(TCanvas& c, TColor color) {
  c.Brush().SetColor(color);
  c.SetBkColor(color);
  c.SetBkMode(OPAQUE);
}

}  // namespace

void TQWEdit::PrintTextCL(int32_t x, int32_t y, int32_t index, const String& Str) {
  if (FPaintPaused) return;
  if (Str.size() >= FLongRowUnits) {
    PrintLongRowCL(x, y, index, Str);
    return;
  }
  TCanvas& c = Canvas();
  TTabPointBuff buf;
  String s = TabtoSpace2(Str, buf);
  c.SetTextColor(GetQuotMarkColor(index));
  int32_t left = iCLeftOfs - CLLeftOfs;
  y += iCTopOfs;
  char16_t last = s.empty() ? u' ' : s.back();
  s = DelEndCode(s);
  Background(c, FBGColor);
  int32_t endX = left + c.TextWidth(s);
  TRect rc{x + iCLeftOfs - 1, y, iCLeftOfs + FdwclientX, y + AFontsizeY};
  c.TextRect(rc, left, y, s);
  EndStringDraw(rc, endX, last, y);
  UserClientTextDraw(index, index, rc);
  ColorPrintTextRC(index, index, rc);
  zspacedraw(rc, left, y, s, false, buf);
}

LongRows& TQWEdit::KeptRows() {
  if (!FLongRows) FLongRows = std::make_shared<LongRows>();
  return *FLongRows;
}

int32_t TQWEdit::RowWidth(int32_t i, const String& row) {
  if (row.size() < FLongRowUnits) return Canvas().TextWidth(TabtoSpace(row));
  return KeptRows().Get(i, row, Canvas(), Ftabcount, RowStamp(i, row)).Width();
}

int32_t TQWEdit::LongRowPrefixWidth(int32_t y, const String& row, size_t n) {
  if (row.size() < FLongRowUnits || n > row.size()) return -1;
  if (n > 0 && n < row.size() && IsPairAt(row.data(), row.size(), n - 1)) return -1;
  return KeptRows().Get(y, row, Canvas(), Ftabcount, RowStamp(y, row)).At(n).x;
}

uint64_t TQWEdit::RowStamp(int32_t y, const String& s) {
  const TStringList* direct = FLines->DirectRows();
  return direct && y >= 0 && y < direct->Count() && &direct->Ref(y) == &s ? FLines->RowsStamp() : 0;
}

const String& TQWEdit::RowRef(int32_t i, String& tmp) {
  const TStringList* direct = FLines->DirectRows();
  if (direct && i >= 0 && i < direct->Count()) return direct->Ref(i);
  return tmp = FLines->Get(i);
}

void TQWEdit::PrintLongRowCL(int32_t x, int32_t y, int32_t index, const String& Str) {
  TCanvas& c = Canvas();
  LongRows::Row& row = KeptRows().Get(index, Str, c, Ftabcount, RowStamp(index, Str));
  const String& t = row.Text();
  c.SetTextColor(GetQuotMarkColor(index));
  const int32_t left = iCLeftOfs - CLLeftOfs;
  y += iCTopOfs;
  const char16_t last = t.back() == u'\t' ? u' ' : t.back();
  const size_t textLen = LongRows::TextEnd(t);
  Background(c, FBGColor);
  const int32_t endX = left + row.Width() - c.TextWidth(t.data() + textLen, t.size() - textLen);
  TRect rc{x + iCLeftOfs - 1, y, iCLeftOfs + FdwclientX, y + AFontsizeY};
  // The part in view and a margin on each side, cut between clusters: the
  // glyphs land where the whole row's output puts them.
  const int32_t margin = 8 * std::max<int32_t>(AFontsizeY, 1);
  LongRows::Point a = row.CutBefore(rc.Left - left - margin);
  if (a.index > textLen) a = row.At(textLen);
  const size_t b = std::max(a.index, row.CutAfter(rc.Right - left + margin, textLen));
  TTabPointBuff buf;
  String s = row.Expand(a, b, buf);
  const int32_t x0 = left + a.x;
  c.TextRect(rc, x0, y, s);
  EndStringDraw(rc, endX, last, y);
  // The hooks may change the rows: nothing of `row` is read after them.
  UserClientTextDraw(index, index, rc);
  ColorPrintTextRC(index, index, rc);
  zspacedraw(rc, x0, y, s, false, buf);
}

void TQWEdit::EndStringDraw(const TRect&, int32_t x, char16_t last, int32_t y) {
  if (last == u'\0' && FShowEOF) {
    TCanvas& c = Canvas();
    c.SetTextColor(FCREOFcolor);
    c.SetBkColor(FBGColor);
    c.SetBkMode(OPAQUE);
    c.TextOut(x, y, u"[EOF]");
  } else if (last == u'\n' && FShowCR) {
    DrawCRMark(x, y);
  }
}

void TQWEdit::DrawCRMark(int32_t x, int32_t y, bool selected) {
  TCanvas& c = Canvas();
  c.Brush().SetColor(FBGColor);
  SolidPen(c, selected ? Inverse(FCREOFcolor) : FCREOFcolor);
  int32_t stem = x + ScX(4, false);
  int32_t tip = y + kaigyoHeight, barb = tip - ScY(4, false);
  c.MoveTo(stem, y + kaigyotop);
  c.LineTo(stem, tip);
  c.LineTo(x + ScX(0, false), barb);
  Line(c, stem, tip, x + ScX(8, false), barb);
}

void TQWEdit::PrintTextC(int32_t row, int32_t x1, int32_t x2, bool selected, const String& Str) {
  if (FPaintPaused) return;
  if (x1 >= x2) return;
  TCanvas& c = Canvas();
  const String rowText = FLines->Get(row);
  size_t n1 = std::min(size_t(std::max(x1, 0)), Str.size());
  size_t n2 = std::min(size_t(std::max(x2, 0)), Str.size());
  String pre = TabtoSpace(Str.substr(0, n1));
  TTabPointBuff buf;
  String seg = TabtoSpace2(Str.substr(0, n2), buf);
  seg.erase(0, std::min(pre.size(), seg.size()));
  bool sel = selected || AllFselflug;
  int32_t xs = c.TextWidth(pre) - CLLeftOfs + iCLeftOfs;
  int32_t y = iCTopOfs + (row - CLTopOfs) * AFontsizeY;
  int32_t right = iCLeftOfs + FdwclientX;
  if (ChkEOFCode(seg)) {
    seg = DelEOFCode(seg);
    --x2;
    int32_t xe = xs + c.TextWidth(seg);
    Background(c, FBGColor);
    TRect eof{xe, y, right, y + AFontsizeY};
    if (FShowEOF) {
      // The end mark never takes the selection colours.
      c.SetTextColor(FCREOFcolor);
      c.TextRect(eof, xe, y, u"[EOF]");
    } else {
      c.FillRect(eof);
    }
  } else if (!seg.empty() && seg.back() == u'\n') {
    seg = DelEndCode(seg);
    x2 -= 2;
    int32_t xe = xs + c.TextWidth(seg);
    int32_t crRight = std::max(iCLeftOfs, xe + 8);
    c.Brush().SetColor(sel ? FSelColor : FBGColor);
    c.FillRect(TRect{std::max(iCLeftOfs, xe), y, crRight, y + AFontsizeY});
    if (FShowCR) DrawCRMark(xe, y, sel);
    c.Brush().SetColor(FBGColor);
    c.FillRect(TRect{crRight, y, right, y + AFontsizeY});
  }
  int32_t wEnd = std::max(iCLeftOfs, xs + c.TextWidth(seg));
  TRect rc{std::max(iCLeftOfs, xs), y, wEnd, y + AFontsizeY};
  if (sel) {
    c.SetTextColor(Inverse(Font().Color()));
    Background(c, FSelColor);
    c.TextRect(rc, xs, y, seg);
    zspacedraw(rc, xs, y, seg, true, buf);
  } else {
    c.SetTextColor(GetQuotMarkColor(row));
    Background(c, FBGColor);
    c.TextRect(rc, xs, y, seg);
    UserClientTextDraw(row, row, rc);
    ColorPrintTextRC(row, row, rc);
    zspacedraw(rc, xs, y, seg, false, buf);
  }
  if (int32_t(rowText.size()) == x2) {
    // A wrapped row: nothing after its text but background.
    c.Brush().SetColor(FBGColor);
    c.FillRect(TRect{wEnd, y, right, y + AFontsizeY});
  }
}

TColor TQWEdit::GetQuotMarkColor(int32_t row) {
  TColor font = Font().Color();
  if (!Fcolorprintf || FQuotMarkstr.empty()) return font;
  int32_t first = row;
  String tmp;
  while (first > 0 && !ChkEndCode(RowRef(first - 1, tmp))) --first;
  // The first character of the line (a long row is not copied for it).
  const String& r = RowRef(first, tmp);
  const size_t len = LongRows::TextEnd(r);
  if (len == 0) return font;
  size_t units = IsPairAt(r.data(), len, 0) ? 2 : 1;
  return FQuotMarkstr.find(r.substr(0, units)) != String::npos ? FQuotMarkcolor : font;
}

void TQWEdit::zspacedraw(const TRect& rc, int32_t x0, int32_t y, const String& Str, bool selected,
                         const TTabPointBuff& buf) {
  TCanvas& c = Canvas();
  SolidPen(c, selected ? Inverse(FCREOFcolor) : FCREOFcolor);
  DDAParam.Canvas = &c;
  const int32_t yT = y + 2, yB = y + spcy - 2;
  // Walks the occurrences of `space`; x is the right edge of each, the
  // widths measured piece by piece from the previous one.
  auto boxes = [&](char16_t space, int32_t w, int32_t inset, bool skipTabs) {
    int32_t x = x0;
    size_t from = 0;
    for (size_t i = Str.find(space); i != String::npos; i = Str.find(space, i + 1)) {
      x += c.TextWidth(Str.data() + from, i + 1 - from);
      from = i + 1;
      if (x >= rc.Left) {
        int32_t xl = x - w + inset, xr = x - inset;
        if (!(skipTabs && ISTabInner(xl, buf))) DottedBox(DDAParam, xl, xr, yT, yB);
      }
      if (x - w > rc.Right) break;
    }
  };
  if (FShowDblSpace) boxes(u'\u3000', Dblspcw, 2, false);
  if (FShowSglSpace) boxes(u' ', Sglspcw, 1, true);
  if (FshowTab) {
    for (size_t i = 0; i + 1 < buf.size() && buf[i] != -1; i += 2) {
      int32_t xs = buf[i] + iCLeftOfs - CLLeftOfs;
      if (xs + Sglspcw >= rc.Left) {
        int32_t xe = xs + Sglspcw - 1, ym = y + spcy / 2;
        ++xs;
        c.MoveTo(xs, ym);
        c.LineTo(xe, ym);
        c.LineTo(xe - 3, ym - 3);
        Line(c, xe, ym, xe - 3, ym + 3);
      }
      if (xs > rc.Right) break;
    }
  }
}

bool TQWEdit::ISTabInner(int32_t x, const TTabPointBuff& buf) {
  int32_t rel = x - (iCLeftOfs - CLLeftOfs);
  bool inner = false;
  for (size_t i = 0; i + 1 < buf.size() && buf[i] != -1; i += 2) {
    int32_t start = buf[i], end = buf[i] + buf[i + 1];
    if (start < rel) inner = end > rel;
    if (end > rel) break;
  }
  return inner;
}

}  // namespace qw
