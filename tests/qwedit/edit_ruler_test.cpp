// SPDX-License-Identifier: MIT
// The ruler, its caret and the line-number column, read from pixels on the
// fixed-cell engine (8-pixel columns, 12-pixel ruler, black ruler colour).
#include "edit_paint_fixture.h"

namespace qw::test {
namespace {

class RulerTest : public PaintTest {
 protected:
  PaintEdit& MakeRuler(int32_t w, const String& text) {
    PaintEdit& e = Make(w, 120);
    e.SetShowRuler(true);
    e.SetText(text);
    return e;
  }
  // Per 8-pixel column from the text's left edge: '|' a full-height tick
  // (reaching y 1), '\'' a short one (y 5 … 11 only), ' ' none. Numbers
  // start 2 pixels right of their tick, so the tick's own x tells.
  std::string Ticks(int32_t count) {
    std::string out;
    int32_t left = edit->TextLeft();
    for (int32_t i = 0; i < count; ++i) {
      int32_t x = left + 8 * i;
      out += Px(x, 2) == kBlack ? '|' : Px(x, 8) == kBlack ? '\'' : ' ';
    }
    return out;
  }
};

TEST_F(RulerTest, TicksEveryColumnAndNumbersEveryTenth) {
  PaintEdit& e = MakeRuler(400, u"x");
  // Column 1 at the edge; columns 10 and 20 reach the top with a number.
  EXPECT_EQ(Ticks(21), "'''''''''|'''''''''|'");
  EXPECT_FALSE(PointsOf(kBlack, e.TextLeft() + 72 + 2, 0, e.TextLeft() + 72 + 10, 12).empty());  // "10"
  EXPECT_TRUE(AllOf(kWhite, e.TextLeft() + 8 + 2, 0, e.TextLeft() + 8 + 7, 4));                  // no number at 2
  // The baseline along y 12.
  EXPECT_TRUE(AllOf(kBlack, e.TextLeft(), 12, e.TextLeft() + 160, 13));
}

TEST_F(RulerTest, FollowsTheHorizontalScrollAndEndsAtTheWrapColumn) {
  PaintEdit& e = MakeRuler(400, String(200, u'a'));
  SendMessage(e.Handle(), WM_HSCROLL, WPARAM(SB_THUMBTRACK | (80u << 16)), 0);
  ASSERT_EQ(e.ClOffsetX(), 80);
  // Column 11 at the edge, 20 nine columns right of it.
  EXPECT_EQ(Ticks(11), "'''''''''|'");
  SendMessage(e.Handle(), WM_HSCROLL, WPARAM(SB_THUMBTRACK), 0);
  e.SetColumn(12);
  e.SetWordWrap(true);
  // The ruler stops at column 12; its baseline too.
  EXPECT_EQ(Ticks(14), "'''''''''|''  ");
  EXPECT_EQ(Px(e.TextLeft() + 12 * 8 + 4, 12), kWhite);
}

TEST_F(RulerTest, TheRulerCaretMovesWithoutATrace) {
  PaintEdit& e = MakeRuler(400, u"abcdef");
  e.SetShowRulerCur(true);
  e.SetRulerCurColor(0x0000FF);
  e.SetFocus();
  robot.Process();
  e.CurSet(2, 0, crNormal);
  robot.Process();
  int32_t left = e.TextLeft();
  auto red = [&](int32_t col) { return !PointsOf(0x0000FF, left + 8 * col - 3, 0, left + 8 * col + 4, 6).empty(); };
  EXPECT_TRUE(red(2));
  e.MoveRightCur(singlestep, false);
  robot.Process();
  EXPECT_TRUE(red(3));
  EXPECT_FALSE(red(2));
}

TEST_F(RulerTest, LineNumbersRightAlignedBesideRowsOnly) {
  PaintEdit& e = Make(300, 100);
  e.SetShowLineNumber(true);
  e.SetlineNoColumn(3);
  e.ReDesign();
  e.SetText(u"a\r\nb");
  ASSERT_EQ(e.LineNoWidth(), 31);
  const int32_t sep = e.TextLeft() - 4;
  // "1" and "2" end 7 pixels before the text; the separator 4 before it.
  for (int32_t row : {0, 1}) {
    EXPECT_FALSE(PointsOf(kTeal, e.TextLeft() - 15, RowTop(row), e.TextLeft() - 7, RowTop(row) + 16).empty());
    EXPECT_TRUE(AllOf(kWhite, e.TextLeft() - 7, RowTop(row) + 2, sep, RowTop(row) + 14));
    EXPECT_EQ(Px(sep, RowTop(row) + 8), kTeal);
  }
  // Nothing beside the rows that are not there.
  EXPECT_TRUE(PointsOf(kTeal, 0, RowTop(2), e.TextLeft(), 100).empty());
}

// One line wrapped over nine rows, then a second line: by rows the last
// is "10", by lines "2" beside the tenth row and nothing beside rows 2 … 9.
TEST_F(RulerTest, LogicalLineNumbersNumberTheFirstRowOfEachLine) {
  for (bool logical : {false, true}) {
    SCOPED_TRACE(logical);
    PaintEdit& e = Make(300, 200);
    e.SetShowLineNumber(true);
    e.SetlineNoColumn(3);
    e.SetLogicalLineNumbers(logical);
    e.SetColumn(10);
    e.SetWordWrap(true);
    e.ReDesign();
    e.SetText(String(85, u'a') + u"\r\nb");
    ASSERT_EQ(e.axLinesCount(), 10);
    e.ClearText();
    const int32_t right = e.TextLeft() - 7;
    for (int32_t row = 1; row < 9; ++row)
      EXPECT_EQ(PointsOf(kTeal, 0, RowTop(row), right, RowTop(row) + 16).empty(), logical) << row;
    // One digit is at most 8 pixels wide, two reach further left.
    EXPECT_FALSE(PointsOf(kTeal, right - 8, RowTop(9), right, RowTop(9) + 16).empty());
    EXPECT_EQ(PointsOf(kTeal, 0, RowTop(9), right - 8, RowTop(9) + 16).empty(), logical);
  }
}

}  // namespace
}  // namespace qw::test
