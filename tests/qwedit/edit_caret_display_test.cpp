// SPDX-License-Identifier: MIT
// The system caret with the focus, move notifications, the registered
// caret messages, the extra mouse buttons, and a guarded failure.
#include <functional>
#include <stdexcept>

#include "caret_view_fixture.h"

namespace qw::test {
namespace {

using CaretDisplayTest = CaretViewTest;

TEST_F(CaretDisplayTest, FocusMakesAndTakesTheSystemCaret) {
  edit->SetText(u"abc\r\nあい");
  Put(1, 1);
  EXPECT_EQ(GetCaretState().owner, HWND(0));
  edit->SetFocus();
  TCaretState c = GetCaretState();
  EXPECT_EQ(c.owner, edit->Handle());
  EXPECT_TRUE(c.Shown());
  EXPECT_EQ(c.width, 2);
  EXPECT_EQ(c.height, 16);  // FontHeight, not the row height
  EXPECT_EQ(c.pos, (TPoint{10 + 16, 4 + 18}));
  EXPECT_TRUE(edit->AutoScrollTimer()->Enabled());
  edit->MoveRightCur(singlestep, false);
  EXPECT_EQ(GetCaretState().pos, (TPoint{10 + 32, 4 + 18}));
  EXPECT_TRUE(GetCaretState().Shown());  // hides and shows are balanced

  SetFocus(robot.Host().Handle());
  EXPECT_EQ(GetCaretState().owner, HWND(0));
  EXPECT_FALSE(edit->AutoScrollTimer()->Enabled());
  // Unfocused, a move by program still notifies, with no caret shown.
  int moves = 0;
  edit->OnMoveCaret = [&](TObject*) { ++moves; };
  edit->MoveLeftCur(singlestep, false);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(GetCaretState().owner, HWND(0));
  EXPECT_EQ(edit->CaretX(), 10 + 16);
  EXPECT_EQ(edit->CaretY(), 4 + 18);
}

TEST_F(CaretDisplayTest, NotificationsOnlyWhenTheCaretMoved) {
  edit->SetText(u"abc\r\ndef");
  Put(3, 1);
  int moves = 0, selections = 0, draws = 0;
  edit->OnMoveCaret = [&](TObject*) { ++moves; };
  edit->OnSelectionChange = [&](TObject*) { ++selections; };
  edit->OnUserCaretDraw = [&](TObject*, bool mode) {
    EXPECT_FALSE(mode);
    ++draws;
  };
  // Nowhere to go, or already there.
  edit->MoveRightCur(singlestep, false);  // end of the text
  edit->SetEnd();
  edit->curposset(3, 1, true, true, crNormal);
  edit->SetCurPos();
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(selections, 0);
  EXPECT_EQ(draws, 0);
  edit->MoveLinetop();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(edit->OldCaretX(), 10);
  EXPECT_EQ(edit->OldCaretY(), 4 + 18);
  edit->MoveLinetop();  // row 1 column 0 again: nothing
  EXPECT_EQ(moves, 1);
  // But the application asking for the caret where it is hears back.
  Put(0, 1);
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(selections, 2);
  EXPECT_EQ(draws, 2);
}

TEST_F(CaretDisplayTest, CaretMessagesPackColumnAndRow) {
  TQWEdit other(nullptr);
  EXPECT_EQ(other.GetCaretPosMessage(), edit->GetCaretPosMessage());
  EXPECT_EQ(other.SetCaretPosMessage(), edit->SetCaretPosMessage());
  EXPECT_GE(edit->GetCaretPosMessage(), kFirstRegisteredMessage);

  // A row past 32767 reads as 32767; a column keeps its low 16 bits.
  edit->SetText(Numbered(40001) + String(70000, u'a'));
  Put(5, 40000);
  EXPECT_EQ(Send(edit->GetCaretPosMessage(), 0, 0), LRESULT((32767u << 16) | 5u));
  Put(70000, 40000);
  ASSERT_EQ(edit->CurposX(), 70000);
  EXPECT_EQ(Send(edit->GetCaretPosMessage(), 0, 0), LRESULT((32767u << 16) | (70000u & 0xFFFF)));
  Put(2, 300);
  EXPECT_EQ(Send(edit->GetCaretPosMessage(), 0, 0), LRESULT((300u << 16) | 2u));

  // Setting: column 3 of row 2, the selection dropped; 1 when the view
  // scrolled.
  edit->SetText(Numbered(100));
  Put(0, 0);
  edit->MoveRightCur(singlestep, true);
  ASSERT_TRUE(edit->Selmode());
  edit->SetText(u"abcd\r\nabcd\r\nabcd\r\nabcd");
  EXPECT_EQ(Send(edit->SetCaretPosMessage(), 0, 3 + 65536 * 2), 0);
  EXPECT_EQ(Caret(), (TPoint{3, 2}));
  EXPECT_FALSE(edit->Selmode());
  EXPECT_EQ(Send(edit->SetCaretPosMessage(), 0, LPARAM(1 + 65536u * 60000u)), 0);
  EXPECT_EQ(Caret(), (TPoint{1, 3}));  // past the text: the last row
  edit->SetText(Numbered(100));
  EXPECT_EQ(Send(edit->SetCaretPosMessage(), 0, 65536 * 50), 1);
  EXPECT_EQ(edit->CurposY(), 50);
}

TEST_F(CaretDisplayTest, ExtraMouseButtons) {
  std::vector<int32_t> pressed;
  edit->OnMouseXDown = [&](TObject*, int32_t b) { pressed.push_back(b); };
  Send(WM_XBUTTONDOWN, MK_XBUTTON1, 0);
  Send(WM_XBUTTONDOWN, MK_XBUTTON2, 0);
  Send(WM_XBUTTONDOWN, MK_XBUTTON1 | MK_SHIFT, 0);
  Send(WM_XBUTTONDOWN, MK_XBUTTON2 | MK_LBUTTON, 0);
  EXPECT_EQ(pressed, (std::vector<int32_t>{1, 2}));
}

TEST_F(CaretDisplayTest, PlacingOnAnotherRowMovesTheUnderline) {
  const TColor red = 0x0000FF;
  edit->SetText(Numbered(5));
  edit->SetShowUnderLine(true);
  edit->SetUlineColor(red);
  edit->SetFocus();
  edit->ClearText();
  // The first pixel line below row r's character cell, right of the text start.
  auto underlined = [&](int32_t r) { return robot.ClientPixel(*edit, 10 + 40, 4 + r * 18 + 16) == red; };
  ASSERT_TRUE(underlined(0));
  int clientDraws = 0;
  edit->OnUserClientDraw = [&](TObject*, int32_t, int32_t, int32_t, int32_t) { ++clientDraws; };
  // CurSet drops the selection first, which draws the underline where the
  // caret still is; the move then draws it under the new row.
  struct Case {
    const char* name;
    int32_t row;
    std::function<void()> place;
    int draws;
  } cases[] = {
      {"CurSet", 3, [&] { Put(0, 3); }, 2},
      {"caret message", 1, [&] { Send(edit->SetCaretPosMessage(), 0, 65536 * 1); }, 2},
      {"curposset", 4, [&] { edit->curposset(1, 4, true, true, crNormal); }, 1},
  };
  int32_t before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clientDraws = 0;
    c.place();
    EXPECT_TRUE(underlined(c.row));
    EXPECT_FALSE(underlined(before));
    EXPECT_EQ(clientDraws, c.draws);
    before = c.row;
  }
  // Staying on the row moves nothing and draws nothing over the rows.
  clientDraws = 0;
  edit->curposset(0, 4, true, true, crNormal);
  EXPECT_TRUE(underlined(4));
  EXPECT_EQ(clientDraws, 0);
  EXPECT_TRUE(GetCaretState().Shown());  // hides and shows are balanced
}

// Rows that fail to read once armed, as a broken list would.
class FailingRows : public TQWStrings {
 public:
  String Get(int32_t i) override {
    if (armed) throw std::runtime_error("row read failed");
    return TQWStrings::Get(i);
  }
  bool armed = false;
};

TEST_F(CaretDisplayTest, AFailedPlacementShowsItsCodeAndLabel) {
  edit->SetText(u"abc\r\ndef");
  auto* rows = new FailingRows;
  edit->SwapLines(rows);
  rows->armed = true;
  EXPECT_FALSE(edit->curposset(1, 1, true, true, crNormal));
  ASSERT_EQ(robot.Boxes().size(), 1u);
  EXPECT_EQ(robot.Boxes()[0].text, u"Error:OC006\r002");
  edit->SetHScrollBarState(false);
  ASSERT_EQ(robot.Boxes().size(), 2u);
  EXPECT_EQ(robot.Boxes()[1].text, u"Error:OCSHState\r002 1");
  rows->armed = false;
}

}  // namespace
}  // namespace qw::test
