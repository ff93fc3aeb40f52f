// SPDX-License-Identifier: MIT
// The paint pipeline: redraw ranges, the area below the rows, confined
// redraws, the caret-row underline, the user-draw events with the canvas
// reset after each, the paint cycle and the guard of the full redraw.
#include <stdexcept>
#include <string>

#include "edit_paint_fixture.h"

namespace qw::test {
namespace {

String Lines(int32_t n) {
  String s;
  for (int32_t i = 0; i < n; ++i) s += u"x\r\n";
  return s;
}

TEST_F(PaintTest, NothingBelowTheLastWholeRowButBackground) {
  // Five whole rows and 10 pixels of a sixth.
  const int32_t h = kTop + 5 * kRow + 10;
  PaintEdit& e = Make(200, h, Lines(10));
  ASSERT_EQ(e.ClLineCount(), 5);
  EXPECT_EQ(RowOutputs(), (std::vector<int32_t>{4, 22, 40, 58, 76}));
  EXPECT_TRUE(AllOf(kWhite, 0, RowTop(5), 200, h));
  // A text shorter than the window: background right below its last row,
  // and numbers only beside the rows there are.
  e.SetShowLineNumber(true);
  e.ReDesign();
  e.SetText(u"a\r\nb");
  EXPECT_TRUE(AllOf(kWhite, 0, RowTop(2), 200, h));
  std::vector<String> numbers;
  for (const DrawOp* op : List().Texts())
    if (op->from.X < e.TextLeft()) numbers.push_back(op->text);
  ASSERT_GE(numbers.size(), 2u);
  numbers.erase(numbers.begin(), numbers.end() - 2);
  EXPECT_EQ(numbers, (std::vector<String>{u"1", u"2"}));
}

TEST_F(PaintTest, EmptyTextDrawsRowZeroWithEof) {
  Make(200, 100);
  List().Clear();
  edit->ClearText();
  EXPECT_EQ(RowOutputs(), std::vector<int32_t>{kTop});
  auto texts = List().Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1]->text, u"[EOF]");
  EXPECT_EQ(texts[1]->from, (TPoint{kLeft, kTop}));
  EXPECT_TRUE(AllOf(kWhite, 0, RowTop(1), 200, 100));
}

TEST_F(PaintTest, ClearText2RedrawsItsRange) {
  // Ten rows, five visible, the caret on row 3.
  PaintEdit& e = Make(200, kTop + 5 * kRow, Lines(3) + u"caret\r\n" + Lines(5));
  e.PutCaret(0, 3);
  struct Case {
    TClrType type;
    int32_t i1, i2, first, last;
  } cases[] = {
      {Allclr, 0, 0, 0, 4},     {Returnclr, 0, 0, 2, 4}, {CurposYtoDownclr, 0, 0, 3, 4}, {Index1toDownclr, 1, 0, 1, 4},
      {Onelineclr, 0, 0, 3, 3}, {indexclr, 1, 2, 1, 2},  {indexclr, 2, 99, 2, 4},        {Index1toDownclr, -5, 0, 0, 4},
  };
  for (const Case& c : cases) {
    List().Clear();
    e.ClearText2(c.type, c.i1, c.i2);
    std::vector<int32_t> want;
    for (int32_t r = c.first; r <= c.last; ++r) want.push_back(RowTop(r));
    EXPECT_EQ(RowOutputs(), want) << int(c.type) << " " << c.i1 << " " << c.i2;
  }
  // The last row is lowered to the last row of the text.
  e.SetTopRow(7);
  List().Clear();
  e.ClearText2(Allclr, 0, 0);
  EXPECT_EQ(RowOutputs(), (std::vector<int32_t>{RowTop(0), RowTop(1), RowTop(2)}));
  // DrawLine(-1, -1): exactly the visible rows.
  e.SetTopRow(2);
  List().Clear();
  e.DrawLine(-1, -1);
  EXPECT_EQ(RowOutputs(), (std::vector<int32_t>{4, 22, 40, 58, 76}));
}

TEST_F(PaintTest, ClearTextRCChangesOnlyItsRectangle) {
  PaintEdit& e = Make(200, 100, Lines(4));
  const TColor red = 0x0000FF;
  auto spoil = [&] {
    e.Canvas().Brush().SetColor(red);
    e.Canvas().FillRect(TRect{0, 0, 200, 100});
  };
  spoil();
  e.ClearTextRC(20, 0, 60, 50);
  EXPECT_EQ(e.ClipRegion(), HRGN(0));
  EXPECT_TRUE(AllOf(red, 0, 0, 20, 100));
  EXPECT_TRUE(AllOf(red, 60, 0, 200, 100));
  EXPECT_TRUE(AllOf(red, 20, 50, 60, 100));
  EXPECT_TRUE(AllOf(red, 20, 0, 60, kTop));  // the top band is left alone
  EXPECT_TRUE(PointsOf(red, 20, kTop, 60, 50).empty());
  EXPECT_EQ(Px(22, kTop + 10), kTeal);  // the first row's arrow
  // x1 = -1: the full redraw, top band included.
  spoil();
  e.ClearTextRC(-1, 0, 0, 0);
  EXPECT_TRUE(AllOf(kWhite, 0, 0, 200, kTop));
  EXPECT_TRUE(AllOf(kWhite, 0, RowTop(5), 200, 100));
}

TEST_F(PaintTest, CaretRowUnderline) {
  PaintEdit& e = Make(200, 100, Lines(4));
  const TColor red = 0x0000FF;
  e.SetShowUnderLine(true);
  e.SetUlineColor(red);
  e.PutCaret(0, 1);
  e.ClearText();
  // At the first pixel line below the row's character cell, from the left
  // margin's edge to the right.
  const int32_t y = RowTop(1) + 16;
  EXPECT_TRUE(AllOf(red, kLeft, y, 200, y + 1));
  EXPECT_NE(Px(kLeft - 1, y), red);
  EXPECT_EQ(e.LastUline(), 1);
  EXPECT_TRUE(PointsOf(red, 0, 0, 200, y).empty());
  EXPECT_TRUE(PointsOf(red, 0, y + 1, 200, 100).empty());

  // None while a selection exists or a mouse button is held; the next
  // redraw after that draws it again.
  for (int step = 0; step < 2; ++step) {
    if (step == 0)
      e.SetSelecting(true);
    else
      e.SetMouseDownF(true);
    e.ClearText();
    EXPECT_TRUE(PointsOf(red, 0, 0, 200, 100).empty()) << step;
    e.SetSelecting(false);
    e.SetMouseDownF(false);
    e.ClearText();
    EXPECT_TRUE(AllOf(red, kLeft, y, 200, y + 1)) << step;
  }

  // Moving it to another row.
  e.PutCaret(0, 2);
  e.ShowPrintuline2(1, 2);
  EXPECT_TRUE(PointsOf(red, 0, y, 200, y + 1).empty());
  EXPECT_TRUE(AllOf(red, kLeft, y + kRow, 200, y + kRow + 1));

  // Erasing under a row above the first visible one draws nothing.
  e.SetTopRow(2);
  e.ClearText();
  List().Clear();
  e.ShowPrintuline(1, false);
  e.ShowPrintuline2(0, 1);
  for (const DrawOp& op : List().Ops()) EXPECT_NE(op.kind, DrawOp::Line);
}

TEST_F(PaintTest, ErasingTheUnderlineKeepsTheNumberSeparator) {
  PaintEdit& e = Make(300, 100);
  e.SetShowLineNumber(true);
  e.ReDesign();
  e.SetText(Lines(4));
  e.SetShowUnderLine(true);
  e.PutCaret(0, 1);
  e.ClearText();
  const int32_t sep = e.TextLeft() - 4, y = RowTop(1) + 16;
  ASSERT_EQ(Px(sep, y), kBlack);  // the underline crosses the separator
  ASSERT_EQ(Px(sep, y - 1), kTeal);
  e.ShowPrintuline(1, false);
  EXPECT_EQ(Px(sep, y), kTeal);
  EXPECT_TRUE(AllOf(kWhite, sep + 1, y, 300, y + 1));
  EXPECT_TRUE(AllOf(kWhite, kLeft, y, sep, y + 1));
}

TEST_F(PaintTest, UserDrawEventsAndTheCanvasResetAfterEach) {
  PaintEdit& e = Make(200, 100, u"ab\r\ncd");
  struct Rect {
    int32_t a, b, c, d;
    bool operator==(const Rect&) const = default;
  };
  std::vector<std::pair<int32_t, Rect>> textDraws;
  std::vector<Rect> clientDraws, aroundDraws;
  int32_t caretDraws = 0;
  // Each handler leaves the canvas in a state of its own.
  auto spoil = [&] {
    TCanvas& c = e.Canvas();
    c.Pen().SetColor(0x0000FF);
    c.Pen().SetWidth(4);
    c.Pen().SetMode(pmXor);
    c.Brush().SetColor(0x00FF00);
    c.Font().SetSize(30);
  };
  e.OnUserClientTextDraw = [&](TObject* s, int32_t l1, int32_t l2, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    EXPECT_EQ(s, &e);
    EXPECT_EQ(l1, l2);
    textDraws.push_back({l1, {x1, y1, x2, y2}});
    spoil();
  };
  e.OnUserClientDraw = [&](TObject*, int32_t a, int32_t b, int32_t c, int32_t d) {
    clientDraws.push_back({a, b, c, d});
    spoil();
  };
  e.OnUserAroundDraw = [&](TObject*, int32_t c1, int32_t c2, int32_t x1, int32_t x2) {
    aroundDraws.push_back({c1, c2, x1, x2});
    spoil();
  };
  e.OnUserCaretDraw = [&](TObject*, bool mode) {
    EXPECT_TRUE(mode);
    ++caretDraws;
    spoil();
  };
  List().Clear();
  e.ClearText();
  const int32_t right = kLeft + e.DwclientX();
  EXPECT_EQ(textDraws, (std::vector<std::pair<int32_t, Rect>>{{0, {kLeft - 1, RowTop(0), right, RowTop(1)}},
                                                              {1, {kLeft - 1, RowTop(1), right, RowTop(2)}}}));
  // Fires at the end of the pass even with ShowUnderLine off.
  EXPECT_EQ(clientDraws, (std::vector<Rect>{{kLeft, kTop, 200, kTop + e.DwclientY()}}));
  // Columns 1 … min(200 / 8, MaxCurposX).
  EXPECT_EQ(aroundDraws, (std::vector<Rect>{{1, 25, kLeft, 200}}));
  EXPECT_EQ(caretDraws, 1);
  // Nothing after the first handler used its state: the second row, its
  // arrow and the "[EOF]" come out in the control's font and colours.
  for (const DrawOp* op : List().Texts()) EXPECT_EQ(op->font_height, -16) << Utf16ToUtf8(op->text);
  for (const DrawOp& op : List().Ops())
    if (op.kind == DrawOp::Line) {
      EXPECT_EQ(op.rop2, R2_COPYPEN);
    }
  TCanvas& c = e.Canvas();
  EXPECT_EQ(c.Pen().Color(), kTeal);
  EXPECT_EQ(c.Pen().Width(), 1);
  EXPECT_EQ(c.Pen().Mode(), pmCopy);
  EXPECT_EQ(c.Brush().Color(), kWhite);
  EXPECT_EQ(c.Brush().Style(), bsClear);
  EXPECT_EQ(c.Font().Height(), -16);
}

TEST_F(PaintTest, PaintCycleRedrawsEverythingThenFiresOnPaint) {
  PaintEdit& e = Make(200, 100, u"ab");
  int32_t paints = 0;
  bool rowsDrawn = false;
  e.OnPaint = [&](TObject*) {
    ++paints;
    rowsDrawn = !RowOutputs().empty();
  };
  e.Canvas().Brush().SetColor(0x0000FF);
  e.Canvas().FillRect(TRect{0, 0, 200, 100});
  List().Clear();
  InvalidateRect(e.Handle(), nullptr, true);
  UpdateWindow(e.Handle());
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(rowsDrawn);
  EXPECT_TRUE(AllOf(kWhite, 0, 0, 200, kTop));
  EXPECT_EQ(Px(kLeft + 1, kTop + 5), kBlack);
}

TEST_F(PaintTest, FailureInTheFullRedrawIsReportedAndStopsThePass) {
  PaintEdit& e = Make(200, 100, Lines(3));
  int32_t calls = 0;
  e.OnUserClientTextDraw = [&](TObject*, int32_t row, int32_t, int32_t, int32_t, int32_t, int32_t) {
    ++calls;
    if (row == 1) throw std::runtime_error("injected");
  };
  e.OnUserClientDraw = [&](TObject*, int32_t, int32_t, int32_t, int32_t) { ADD_FAILURE() << "pass went on"; };
  robot.backend.message_boxes.boxes.clear();
  List().Clear();
  e.ClearText();
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(robot.Boxes().size(), 1u);
  EXPECT_EQ(robot.Boxes()[0].text, u"Error:OC_ClearText");
  // Rows already drawn stay drawn.
  EXPECT_EQ(RowOutputs(), (std::vector<int32_t>{RowTop(0), RowTop(1)}));
}

TEST_F(PaintTest, RewrapAfterAnEditRedrawsFromTheEditedRowOnly) {
  PaintEdit& e = Make(300, kTop + 8 * kRow);
  e.SetColumn(10);  // 80 pixels
  e.SetWordWrap(true);
  e.SetText(Lines(6));
  e.PutCaret(1, 2);
  // The same number of rows: only row 2, from the edit's x on.
  e.Lines()->Put(2, u"xy\r\n");
  List().Clear();
  e.WrapLine(8, 2, 2, *e.Lines(), false, true);
  std::vector<int32_t> lefts;
  for (const DrawOp* op : List().Texts())
    if (op->opaque) lefts.push_back(op->rect.Left);
  EXPECT_EQ(lefts, std::vector<int32_t>{kLeft + 8 - 1});
  // Growing into two rows: row 2 whole and everything below it.
  e.Lines()->Put(2, u"abcdefghijkl\r\n");
  List().Clear();
  e.WrapLine(0, 2, 2, *e.Lines(), false, true);
  ASSERT_EQ(e.axLinesCount(), 8);
  EXPECT_EQ(RowOutputs(), (std::vector<int32_t>{RowTop(2), RowTop(3), RowTop(4), RowTop(5), RowTop(6), RowTop(7)}));
}

}  // namespace
}  // namespace qw::test
