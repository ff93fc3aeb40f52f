// SPDX-License-Identifier: MIT
// The ruler in the top band, its caret mark, and the line-number column
// between the left margin and the text.
#include <algorithm>
#include <string>

#include "edit_line_index.h"
#include "edit_rounding.h"
#include "qw/QWEdit.h"

namespace qw {
namespace {
// Paints the top band and the left gutter from the view's scroll offsets, CLLeftOfs in pixels and
// CLTopOfs in rows, so both follow the text. Ruler ticks and row or line numbers are drawn afresh,
// while the caret mark is XORed over the ruler and relies on the position kept in FOldCaretPosX.
String Decimal(int32_t v) { return Utf8ToUtf16(std::to_string(v)); }
}  // namespace

void TQWEdit::DrawRuler(int32_t limit) {
  TCanvas& c = Canvas();
  int32_t first = std::max(1, RoundDiv(CLLeftOfs, FontSizeX));
  int32_t last = std::min(limit, RoundDiv(Width() + CLLeftOfs, FontSizeX));
  auto xOf = [&](int32_t col) { return iCLeftOfs - CLLeftOfs + (col - 1) * FontSizeX; };
  c.Pen().SetColor(FRulerColor);
  c.Font().SetName(u"ＭＳ ゴシック");
  c.Font().SetSize(9);
  c.SetTextColor(FRulerColor);
  c.SetBkMode(TRANSPARENT);
  int32_t h = FRulerHeight;
  for (int32_t col = first; col <= last; ++col) {
    int32_t x = xOf(col);
    // Rounding can pick a column left of the text: with iCLeftOfs 30, CLLeftOfs 16 and FontSizeX
    // 8, first is 2 and its x is 22, so it is skipped and column 3 at 30 gets the first tick.
    if (x < iCLeftOfs) continue;
    c.MoveTo(x, h);
    c.LineTo(x, 4);
    if (col % 10 == 0) {
      c.TextOut(x + 2, 1, Decimal(col));
      c.MoveTo(x, h);
      c.LineTo(x, 0);
    }
  }
  int32_t x = first > last ? -1 : xOf(last);
  if (x > iCLeftOfs) {
    c.MoveTo(iCLeftOfs, h);
    c.LineTo(x + 1, h);
  }
}

void TQWEdit::DrawRulerCaret(bool Mode) {
  TCanvas& c = Canvas();
  int32_t yEnd = FRulerHeight - FRulerCurwidth / 2;
  int32_t x = curpixx + iCLeftOfs;
  // XORed over FBGColor this gives FRulerCurColor, and drawing the same line again restores what
  // was there. The old mark is erased that way, so FOldCaretPosX must be exactly where it was
  // drawn; it is only read here.
  c.Pen().SetColor((FRulerCurColor ^ FBGColor) & 0xFFFFFF);
  c.Pen().SetMode(pmXor);
  c.Pen().SetWidth(FRulerCurwidth);
  c.Pen().SetStyle(psSolid);
  if (!Mode) {
    c.MoveTo(FOldCaretPosX, 0);
    c.LineTo(FOldCaretPosX, yEnd);
  }
  c.MoveTo(x, 0);
  c.LineTo(x, yEnd);
}

void TQWEdit::PrintLineNumber(int32_t first, int32_t last) {
  if (last < first) return;
  TCanvas& c = Canvas();
  int32_t f = first - CLTopOfs, l = last - CLTopOfs;
  int32_t yTop = std::max(iCTopOfs, iCTopOfs + f * AFontsizeY);
  int32_t yBottom = std::min(Height(), iCTopOfs + (l + 1) * AFontsizeY);
  c.FillRect(TRect{0, yTop, iCLeftOfs, yBottom});
  if (!FShowlineNumber) return;
  c.Brush().SetColor(FBGColor);
  c.Pen().SetColor(FCREOFcolor);
  c.Pen().SetMode(pmCopy);
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(psSolid);
  c.MoveTo(iCLeftOfs - 4, iCTopOfs);
  c.LineTo(iCLeftOfs - 4, yBottom);
  c.SetTextColor(FCREOFcolor);
  c.SetBkColor(FBGColor);
  c.SetBkMode(OPAQUE);
  if (!FLogicalLineNumbers) {
    for (int32_t k = f; k <= l; ++k) {
      String s = Decimal(CLTopOfs + k + 1);
      c.TextOut(iCLeftOfs - c.TextWidth(s) - 7, iCTopOfs + k * AFontsizeY, s);
    }
    return;
  }
  // The line of the first row, then one more after each row that ends one.
  const int32_t rows = FLines->Count();
  int32_t row = CLTopOfs + f;
  if (row >= rows) return;
  int32_t line = WrapLineIndex().LinesBefore(*FLines, row);
  // Continuation rows of a wrapped line stay blank: for the rows "ab", "cd\n", "ef" the first
  // shows 1, the second nothing and the third 2.
  bool starts = row == 0 || ChkEOLCode(FLines->Get(row - 1));
  for (int32_t k = f; k <= l && row < rows; ++k, ++row) {
    if (starts) {
      String s = Decimal(line + 1);
      c.TextOut(iCLeftOfs - c.TextWidth(s) - 7, iCTopOfs + k * AFontsizeY, s);
    }
    starts = ChkEOLCode(FLines->Get(row));
    if (starts) ++line;
  }
}

// Shown at the next paint, as the other gutter settings are.
void TQWEdit::SetLogicalLineNumbers(bool value) { FLogicalLineNumbers = value; }

}  // namespace qw
