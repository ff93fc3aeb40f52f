// SPDX-License-Identifier: MIT
// Row rendering on the fixed-cell engine, pixel by pixel: the line-end
// arrow, "[EOF]", the dotted space boxes, the tab arrow, quoted lines and
// selected segments.
#include <algorithm>

#include "edit_paint_fixture.h"

namespace qw::test {
namespace {

using Points = std::set<std::pair<int32_t, int32_t>>;

// The arrow after a row whose text ends at x (row top y): the stem at
// x + 4 from kaigyotop (3) down to kaigyoHeight (13), where both barbs
// start, 4 pixels out and up; every line leaves out its end point.
Points ArrowAt(int32_t x, int32_t y) {
  Points p;
  for (int32_t dy = 3; dy <= 13; ++dy) p.insert({x + 4, y + dy});
  for (int32_t d = 1; d <= 3; ++d) {
    p.insert({x + 4 - d, y + 13 - d});
    p.insert({x + 4 + d, y + 13 - d});
  }
  return p;
}

TEST_F(PaintTest, LineEndArrowFollowsTheText) {
  struct Case {
    const char16_t* text;
    int32_t row, textEnd;
  } cases[] = {
      {u"ab\r\nc", 0, kLeft + 16},          // after two half-width cells
      {u"\r\nc", 0, kLeft},                 // an empty line: at the text's left edge
      {u"x\r\n\u3042\r\n", 1, kLeft + 16},  // after one full-width cell
  };
  for (const Case& c : cases) {
    PaintEdit& e = Make(300, 100, c.text);
    int32_t y = RowTop(c.row);
    ASSERT_EQ(e.kaigyoT(), 3);
    ASSERT_EQ(e.kaigyoH(), 13);
    EXPECT_EQ(PointsOf(kTeal, kLeft, y, 300, y + kRow), ArrowAt(c.textEnd, y)) << String(c.text).size();
  }
}

TEST_F(PaintTest, MarksSwitchedOffDrawNothing) {
  // Each mark alone, then switched off: the row keeps no mark colour.
  struct Case {
    const char16_t* text;
    void (TQWEdit::*set)(bool);
  } cases[] = {
      {u"ab\r\nc", &TQWEdit::SetShowCR},
      {u"\u3000", &TQWEdit::SetShowDblSpace},
      {u" a", &TQWEdit::SetShowSglSpace},
      {u"\ta", &TQWEdit::SetShowTAB},
  };
  for (const Case& c : cases) {
    PaintEdit& e = Make(300, 100);
    e.SetShowEOF(false);
    e.SetShowCR(false);
    e.SetShowDblSpace(false);
    (e.*c.set)(true);
    e.SetText(c.text);
    EXPECT_FALSE(PointsOf(kTeal, kLeft, kTop, 300, kTop + kRow).empty()) << "on";
    (e.*c.set)(false);
    e.ClearText();
    EXPECT_TRUE(PointsOf(kTeal, 0, 0, 300, 100).empty()) << "off";
  }
}

TEST_F(PaintTest, ContinuationRowHasNoMark) {
  PaintEdit& e = Make(300, 100);
  e.SetShowEOF(false);
  // Two rows of one logical line, as wrapping leaves them.
  e.axLinesClear();
  e.axLinesAdd(u"abc");
  e.axLinesAdd(u"de\r\n");
  e.axLinesAdd(String(1, u'\0'));
  e.ClearText();
  EXPECT_TRUE(PointsOf(kTeal, kLeft, RowTop(0), 300, RowTop(1)).empty());
  EXPECT_FALSE(PointsOf(kTeal, kLeft, RowTop(1), 300, RowTop(2)).empty());
}

TEST_F(PaintTest, EofFollowsTheLastRowsTextDirectly) {
  PaintEdit& e = Make(300, 100, u"x\r\nabc");
  const DrawOp* eof = nullptr;
  for (const DrawOp* op : List().Texts())
    if (op->text == u"[EOF]") eof = op;
  ASSERT_NE(eof, nullptr);
  EXPECT_EQ(eof->from, (TPoint{kLeft + 24, RowTop(1)}));
  EXPECT_EQ(eof->color, kTeal);
  // Pixels: the last glyph of "abc" ends at 33 (inset 1), the "[" box
  // starts at 35 in the mark colour.
  EXPECT_EQ(Px(kLeft + 22, RowTop(1) + 5), kBlack);
  EXPECT_EQ(Px(kLeft + 24, RowTop(1) + 5), kWhite);
  EXPECT_EQ(Px(kLeft + 25, RowTop(1) + 5), kTeal);
  EXPECT_EQ(Px(kLeft + 25 + 5 * 8, RowTop(1) + 5), kWhite);  // past "[EOF]"

  e.SetShowEOF(false);
  List().Clear();
  e.ClearText();
  for (const DrawOp* op : List().Texts()) EXPECT_NE(op->text, u"[EOF]");
  EXPECT_TRUE(AllOf(kWhite, kLeft + 24, RowTop(1), 300, RowTop(2)));
}

TEST_F(PaintTest, FullWidthSpaceBoxesSideBySideDoNotTouch) {
  Make(300, 100, u"\u3000\u3000");
  int32_t y = RowTop(0);
  auto dots = PointsOf(kTeal, kLeft, y, kLeft + 32, y + kRow);
  // Each box is inset 2 pixels in its 16-pixel cell: x 12 … 24 and 28 … 40,
  // y from 2 to spcy - 2 below the row's top.
  for (auto [x, yy] : dots) {
    bool first = x >= kLeft + 2 && x <= kLeft + 14, second = x >= kLeft + 18 && x <= kLeft + 30;
    EXPECT_TRUE(first || second) << x;
    EXPECT_TRUE(yy >= y + 2 && yy <= y + 14) << yy;
  }
  for (int32_t x = kLeft + 15; x <= kLeft + 17; ++x)
    for (int32_t yy = y; yy < y + kRow; ++yy) EXPECT_NE(Px(x, yy), kTeal) << x << "," << yy;
  // Every side of both boxes has dots, and they are dots: no two in a row.
  for (int32_t xl : {kLeft + 2, kLeft + 18}) {
    int32_t xr = xl + 12;
    auto count = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
      return PointsOf(kTeal, x0, y0, x1 + 1, y1 + 1).size();
    };
    EXPECT_GE(count(xl, y + 2, xl, y + 14), 5u);
    EXPECT_GE(count(xr, y + 2, xr, y + 14), 5u);
    EXPECT_GE(count(xl, y + 2, xr, y + 2), 5u);
    EXPECT_GE(count(xl, y + 14, xr, y + 14), 5u);
    for (int32_t x = xl; x < xr; ++x) EXPECT_FALSE(Px(x, y + 14) == kTeal && Px(x + 1, y + 14) == kTeal) << x;
  }
}

TEST_F(PaintTest, HalfWidthSpacesOfATabGetNoBoxButTheTabGetsOneArrow) {
  // TabCount 6: the tab fills x 10 … 57, the genuine space 58 … 65.
  PaintEdit& e = Make(300, 100);
  e.SetShowSglSpace(true);
  e.SetShowDblSpace(false);
  e.SetText(u"\t a");
  int32_t y = RowTop(0);
  EXPECT_TRUE(PointsOf(kTeal, kLeft, y, kLeft + 48, y + kRow).empty());
  auto box = PointsOf(kTeal, kLeft + 48, y, kLeft + 56, y + kRow);
  ASSERT_FALSE(box.empty());
  for (auto [x, yy] : box) EXPECT_TRUE(x >= kLeft + 49 && x <= kLeft + 55) << x;

  // The arrow spans the tab's first half-width cell only: a shaft from
  // x + 1 to x + 7 at half the height, barbs 3 back from its head.
  e.SetShowSglSpace(false);
  e.SetShowTAB(true);
  e.ClearText();
  int32_t ym = y + 8;
  Points want;
  for (int32_t x = kLeft + 1; x <= kLeft + 7; ++x) want.insert({x, ym});
  for (int32_t d = 1; d <= 2; ++d) {
    want.insert({kLeft + 7 - d, ym - d});
    want.insert({kLeft + 7 - d, ym + d});
  }
  EXPECT_EQ(PointsOf(kTeal, kLeft, y, kLeft + 56, y + kRow), want);
}

TEST_F(PaintTest, QuotedLinesTakeTheQuoteColour) {
  PaintEdit& e = Make(300, 120);
  const TColor gray = 0x808080;
  e.axLinesClear();
  for (const char16_t* r : {u">abc", u"def\r\n", u"xyz\r\n", u"|q\r\n", u"\r\n", u"\U00020B9Fz"}) e.axLinesAdd(r);
  e.axLinesAdd(String(1, u'\0'));
  struct Case {
    const char16_t* marks;
    bool on;
    TColor r0, r1, r2, r3, r4, r5;
  } cases[] = {
      // Every row of a quoted logical line, wrapped ones too.
      {u">", true, gray, gray, kBlack, kBlack, kBlack, kBlack},
      {u">|", true, gray, gray, kBlack, gray, kBlack, kBlack},
      {u">", false, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack},
      // A character beyond the BMP is matched whole.
      {u"\U00020B9F", true, kBlack, kBlack, kBlack, kBlack, kBlack, gray},
  };
  for (const Case& c : cases) {
    e.SetQuotMarkStr(c.marks);
    e.SetColorPrintF(c.on);
    TColor want[] = {c.r0, c.r1, c.r2, c.r3, c.r4, c.r5};
    for (int32_t r = 0; r < 6; ++r) EXPECT_EQ(e.GetQuotMarkColor(r), want[r]) << String(c.marks).size() << " row " << r;
  }
  e.SetQuotMarkStr(u">");
  e.SetColorPrintF(true);
  e.ClearText();
  EXPECT_EQ(Px(kLeft + 9, RowTop(1) + 5), gray);  // "d" of the wrapped row
  EXPECT_EQ(Px(kLeft + 1, RowTop(2) + 5), kBlack);
}

TEST_F(PaintTest, SelectedLineEndIsABlockWithAnInvertedArrow) {
  PaintEdit& e = Make(300, 100, u"ab\r\ncd");
  e.PrintTextC(0, 0, 4, true, e.axLines(0));
  int32_t y = RowTop(0), xe = kLeft + 16;
  const TColor inv = 0x7F7FFF;  // teal xor white
  // The text in the inverse of the font colour on SelColor (black).
  EXPECT_EQ(Px(kLeft + 1, y + 5), kWhite);
  EXPECT_EQ(Px(kLeft, y + 5), kBlack);
  Points arrow = PointsOf(inv, xe, y, xe + 8, y + kRow);
  EXPECT_EQ(arrow, ArrowAt(xe, y));
  // The cell is 8 pixels of SelColor behind the arrow; the rest of the row
  // is background.
  for (int32_t yy = y; yy < y + kRow; ++yy)
    for (int32_t x = xe; x < xe + 8; ++x)
      if (!arrow.count({x, yy})) {
        EXPECT_EQ(Px(x, yy), kBlack) << x << "," << yy;
      }
  EXPECT_TRUE(AllOf(kWhite, xe + 8, y, 300, y + kRow));

  // "[EOF]" keeps its own colours inside a selection.
  e.PrintTextC(1, 0, 3, true, e.axLines(1));
  const DrawOp* eof = nullptr;
  for (const DrawOp* op : List().Texts())
    if (op->text == u"[EOF]") eof = op;
  ASSERT_NE(eof, nullptr);
  EXPECT_EQ(eof->color, kTeal);
  EXPECT_EQ(eof->bk_color, kWhite);
  EXPECT_EQ(Px(kLeft + 1, RowTop(1) + 5), kWhite);  // "c" selected
}

TEST_F(PaintTest, SegmentOfAWrappedRowRepaintsOnlyFromItsStart) {
  PaintEdit& e = Make(300, 100);
  e.axLinesClear();
  e.axLinesAdd(u"abc");
  e.axLinesAdd(String(1, u'\0'));
  e.ClearText();
  const TColor red = 0x0000FF;
  e.Canvas().Brush().SetColor(red);
  e.Canvas().FillRect(TRect{0, RowTop(0), 300, RowTop(1)});
  // Columns 1 and 2 reach the end of a row without end code: the rest of
  // the row becomes background, the part before the segment stays.
  e.PrintTextC(0, 1, 3, false, e.axLines(0));
  EXPECT_TRUE(AllOf(red, kLeft, RowTop(0), kLeft + 8, RowTop(1)));
  EXPECT_EQ(Px(kLeft + 9, RowTop(0) + 5), kBlack);
  EXPECT_TRUE(AllOf(kWhite, kLeft + 24, RowTop(0), 300, RowTop(1)));
}

}  // namespace
}  // namespace qw::test
