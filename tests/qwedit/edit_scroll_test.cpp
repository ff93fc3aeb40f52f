// SPDX-License-Identifier: MIT
// Scrolling on the fixed-cell engine: 20 visible rows, SCYofs 5, a
// 400-pixel text area with SCxofs 80.
#include "caret_view_fixture.h"

namespace qw::test {
namespace {

using ScrollTest = CaretViewTest;

TEST_F(ScrollTest, ATextThatFitsNeverScrolls) {
  edit->SetText(Numbered(10));
  EXPECT_EQ(edit->VMax(), 0);
  ScrollBarView bar;
  ASSERT_TRUE(GetScrollBarView(edit->Handle(), SB_VERT, bar));
  EXPECT_FALSE(bar.up_enabled || bar.down_enabled);
  for (uint32_t code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_LINEUP}) {
    EXPECT_EQ(VScroll(code), 0) << code;
    EXPECT_EQ(edit->ClOffsetY(), 0);
  }
}

TEST_F(ScrollTest, VerticalCodesAndTheRange) {
  edit->SetText(Numbered(100));
  EXPECT_EQ(edit->VMax(), 84);
  ScrollBarView bar;
  ASSERT_TRUE(GetScrollBarView(edit->Handle(), SB_VERT, bar));
  EXPECT_TRUE(bar.up_enabled && bar.down_enabled);
  struct Case {
    uint32_t code;
    int32_t pos;
    LRESULT moved;
    int32_t top;
  };
  const Case cases[] = {
      {SB_BOTTOM, 0, 84, 84},   // rows 84 … 103: four empty rows below the last
      {SB_LINEDOWN, 0, 0, 84},  // at the end
      {SB_PAGEUP, 0, -20, 64},      {SB_LINEUP, 0, -1, 63},
      {SB_THUMBTRACK, 10, -53, 10}, {SB_THUMBPOSITION, 50, 0, 10},  // only tracking moves
      {SB_ENDSCROLL, 0, 0, 10},     {SB_PAGEDOWN, 0, 20, 30},
      {SB_TOP, 0, -30, 0},          {SB_LINEUP, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " pos " << c.pos);
    EXPECT_EQ(VScroll(c.code, c.pos), c.moved);
    EXPECT_EQ(edit->ClOffsetY(), c.top);
    EXPECT_EQ(GetScrollPos(edit->Handle(), SB_VERT), c.top);
  }
}

TEST_F(ScrollTest, TheCaretFollowsAVerticalScrollUnlessCaretScrollFix) {
  edit->SetText(Numbered(100));
  Put(0, 3);
  VScroll(SB_PAGEDOWN);
  EXPECT_EQ(edit->CurposY(), 23);
  edit->SetFocus();
  edit->SetCaretScrollFix(true);
  VScroll(SB_PAGEDOWN);
  EXPECT_EQ(edit->ClOffsetY(), 40);
  EXPECT_EQ(edit->CurposY(), 23);  // out of view above
  // The system caret waits above the client area.
  EXPECT_EQ(GetCaretState().pos.Y, -18 - 4);
  VScroll(SB_THUMBTRACK, 15);
  EXPECT_EQ(GetCaretState().pos.Y, 4 + 8 * 18);  // row 23 is the ninth visible
}

TEST_F(ScrollTest, WheelNotches) {
  edit->SetText(Numbered(100));
  struct Case {
    int16_t delta;
    int32_t top;
  };
  const Case cases[] = {{-240, 14}, {120, 12}, {60, 12}, {-119, 12}, {-120, 14}};
  VScroll(SB_THUMBTRACK, 10);
  for (const Case& c : cases) {
    Send(WM_MOUSEWHEEL, WPARAM(uint32_t(uint16_t(c.delta)) << 16), 0);
    EXPECT_EQ(edit->ClOffsetY(), c.top) << c.delta;
  }
  edit->SetWheelStep(3);
  Send(WM_MOUSEWHEEL, WPARAM(uint32_t(uint16_t(-120)) << 16), 0);
  EXPECT_EQ(edit->ClOffsetY(), 17);
}

TEST_F(ScrollTest, LargeDocumentsScaleTheBarTo16Bits) {
  // iVscrollMax = rows + SCYofs − visible rows − 1 = 70000.
  edit->SetText(Numbered(70016));
  ASSERT_EQ(edit->VMax(), 70000);
  EXPECT_EQ(edit->VK(), 3);
  int32_t lo = -1, hi = -1;
  GetScrollRange(edit->Handle(), SB_VERT, lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 23334);
  EXPECT_EQ(VScroll(SB_THUMBTRACK, 1000), 3000);
  EXPECT_EQ(edit->ClOffsetY(), 3000);
  EXPECT_EQ(GetScrollPos(edit->Handle(), SB_VERT), 1000);
  // A position that is not a whole number of units rounds up on the bar.
  VScroll(SB_LINEDOWN);
  EXPECT_EQ(GetScrollPos(edit->Handle(), SB_VERT), 1001);
  VScroll(SB_BOTTOM);
  EXPECT_EQ(edit->ClOffsetY(), 70000);
  EXPECT_EQ(GetScrollPos(edit->Handle(), SB_VERT), 23334);
}

TEST_F(ScrollTest, HorizontalScrollStaysWithinTheWidestVisibleRow) {
  edit->SetText(String(100, u'a') + u"\r\nb");
  int32_t widest = edit->HMax();
  ASSERT_GE(widest, 800);
  EXPECT_EQ(HScroll(SB_LINERIGHT), 0);
  EXPECT_EQ(edit->ClOffsetX(), 80);  // a fifth of the width
  EXPECT_EQ(edit->HInc(), 80);
  HScroll(SB_LINERIGHT, 0, 1);
  EXPECT_EQ(edit->ClOffsetX(), 88);  // a single character
  HScroll(SB_PAGERIGHT);
  EXPECT_EQ(edit->ClOffsetX(), 88 + 133);
  for (int i = 0; i < 20; ++i) HScroll(SB_LINERIGHT);
  EXPECT_EQ(edit->ClOffsetX(), widest - 80);  // the slack stays visible
  // Codes that do not move leave the view where it is.
  HScroll(SB_ENDSCROLL);
  HScroll(SB_THUMBPOSITION, 3);
  EXPECT_EQ(edit->ClOffsetX(), widest - 80);
  HScroll(SB_THUMBTRACK, 10);
  EXPECT_EQ(edit->ClOffsetX(), 10);
  HScroll(SB_PAGELEFT);
  EXPECT_EQ(edit->ClOffsetX(), 0);
  // Rows that fit: nothing moves.
  edit->SetText(u"short\r\nrows");
  EXPECT_EQ(HScroll(SB_LINERIGHT), 0);
  EXPECT_EQ(edit->ClOffsetX(), 0);
}

TEST_F(ScrollTest, HorizontalScrollMovesThePixelsAndTheCaret) {
  edit->SetText(String(100, u'a'));
  edit->SetFocus();
  Put(20, 0);
  robot.Process();
  // A mark at x 100 … 109 of the text area's first row.
  edit->Canvas().Brush().SetColor(clRed);
  edit->Canvas().FillRect(TRect{100, 10, 110, 20});
  HScroll(SB_LINERIGHT);
  EXPECT_EQ(edit->CaretPixX(), 160 - 80);
  EXPECT_EQ(GetCaretState().pos.X, 10 + 80);
  // The mark moved 80 pixels left; the strip it uncovered on the right
  // waits for painting.
  const PixelBuffer* after = GetWindowSurface(edit->Handle());
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(ColorOf(after->At(20, 15)), clRed);
  EXPECT_EQ(ColorOf(after->At(29, 15)), clRed);
  EXPECT_NE(ColorOf(after->At(100, 15)), clRed);
  TRect dirty;
  ASSERT_TRUE(GetUpdateRect(edit->Handle(), &dirty, false));
  EXPECT_EQ(dirty.Left, 10 + 400 - 80);
}

TEST_F(ScrollTest, ResizeKeepsTheCaretInView) {
  edit->SetText(Numbered(100));
  Put(0, 18);
  EXPECT_EQ(edit->ClOffsetY(), 3);
  edit->SetBounds(0, 0, 10 + 400 + 17, 4 + 180);  // ten rows
  EXPECT_EQ(edit->ClLineCount(), 10);
  EXPECT_GE(edit->CurposY(), edit->ClOffsetY());
  EXPECT_LT(edit->CurposY(), edit->ClOffsetY() + 10);
  EXPECT_EQ(edit->VMax(), 100 + edit->ScYofs() - 10 - 1);
}

TEST_F(ScrollTest, AScrollThatCannotCarryTheCaretStillMovesItOnScreen) {
  edit->SetText(Numbered(100));
  edit->SetFocus();
  edit->SetCaretScrollFix(true);
  VScroll(SB_PAGEDOWN);
  VScroll(SB_PAGEDOWN);
  ASSERT_EQ(Caret(), (TPoint{0, 0}));
  edit->SetCaretScrollFix(false);
  // Row 0 cannot go up: the caret stays, but the view it is drawn in moved.
  EXPECT_EQ(VScroll(SB_LINEUP), -1);
  EXPECT_EQ(Caret(), (TPoint{0, 0}));
  EXPECT_EQ(edit->CaretPixY(), -39 * edit->LineHeight());
  EXPECT_LT(GetCaretState().pos.Y, 0);
}

TEST_F(ScrollTest, AfterAVerticalScrollTheCaretCanScrollToTheWiderRowsInView) {
  // Rows 0 … 39 short, 40 on 640 pixels wide; no paint comes in between.
  edit->SetText(Repeat(u"x", 40) + u"\r\n" + Repeat(String(80, u'a'), 60));
  VScroll(SB_PAGEDOWN);
  VScroll(SB_PAGEDOWN);
  ASSERT_EQ(edit->ClOffsetY(), 40);
  ASSERT_EQ(Caret(), (TPoint{0, 40}));
  EXPECT_EQ(edit->HMax(), 640 + 16);  // the end code counts
  edit->MoveRightCur(wordstep, false);
  EXPECT_EQ(Caret(), (TPoint{80, 40}));
  EXPECT_GT(edit->ClOffsetX(), 0);
  EXPECT_LE(edit->CaretPixX(), 400 - edit->XLimit());
}

}  // namespace
}  // namespace qw::test
