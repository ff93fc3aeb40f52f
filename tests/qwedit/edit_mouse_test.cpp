// SPDX-License-Identifier: MIT
// Mouse input through the window system's input edge: presses, double
// clicks, Shift and margin presses, drags, auto-scroll on the virtual
// clock, the right button and the events in the platform's order.
#include <string>
#include <vector>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

// Drives the control with presses, moves and releases at pixel positions that X and Y work out
// from a column and row, then reads back the caret, the selection and the events raised. Press
// leaves the button down, so a test can move the mouse as a drag before it calls Release. Caret
// and Sel turn the control's state into values that compare in one line. The auto-scroll tests
// also step the robot's clock by hand, so a tick happens just when the test asks for it.
class MouseTest : public ViewTest {
 protected:
  void Press(int32_t col, int32_t row, TShiftState s = {}) {
    robot.MouseDown(*edit, X(col), Y(row), MouseButton::Left, s);
  }
  void Release(int32_t col, int32_t row) { robot.MouseUp(*edit, X(col), Y(row)); }
  TPoint Caret() { return {edit->CurposX(), edit->CurposY()}; }
  // The ends come in text order, not anchor first: a selection dragged back from column 2 to
  // column 1 reads "1,0-2,0".
  std::string Sel() {
    int32_t x1, y1, x2, y2;
    if (!edit->GetSelLine(x1, y1, x2, y2)) return "none";
    return std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," + std::to_string(y2);
  }
};

TEST_F(MouseTest, ClickPlacesTheCaretAndRaisesTheEventsInOrder) {
  ViewEdit& e = Open(u"abcdef\r\nghij");
  std::vector<std::string> log;
  // The caret column is logged inside the handler, so the entry shows where the caret stood when
  // the event arrived, not after the click.
  e.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    log.push_back("down " + std::to_string(edit->CurposX()));
  };
  e.OnClick = [&](TObject*) { log.push_back("click"); };
  e.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { log.push_back("up"); };
  e.OnMouseMove = [&](TObject*, TShiftState, int32_t, int32_t) { log.push_back("move"); };
  e.OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
  e.OnMouseLeave = [&](TObject*) { log.push_back("leave"); };
  // A selection to start with, ending at column 2 of row 1. The press at column 3 lies just
  // outside it and must drop it.
  e.SetSelLine(0, 0, 2, 1);
  robot.MouseMove(e, X(3), Y(1));
  robot.Click(e, X(3), Y(1));
  UserInput().MouseLeave(e.Handle());
  // The control has placed the caret before OnMouseDown hears of it.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "move", "down 3", "click", "up", "leave"}));
  EXPECT_EQ(Caret(), (TPoint{3, 1}));
  EXPECT_EQ(Sel(), "none");
  EXPECT_FALSE(e.MouseDownF());
}

TEST_F(MouseTest, MouseActivateMayEatThePressOfAnUnfocusedControl) {
  ViewEdit& e = Open(u"abcdef");
  robot.Blur(e);
  int downs = 0;
  TPoint seen;
  e.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++downs; };
  // The handler captures this by reference, so changing it later changes the answer without
  // setting a new handler.
  TMouseActivate answer = maNoActivateAndEat;
  e.OnMouseActivate = [&](TObject*, TMouseButton, TShiftState, int32_t x, int32_t y, int32_t hit, TMouseActivate& a) {
    seen = {x, y};
    EXPECT_EQ(hit, HTCLIENT);
    a = answer;
  };
  robot.MouseDown(e, X(3), Y(0));
  robot.MouseUp(e, X(3), Y(0));
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(e.CurposX(), 0);
  EXPECT_EQ(seen, (TPoint{X(3), Y(0)}));
  answer = maDefault;
  robot.MouseDown(e, X(3), Y(0));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(e.CurposX(), 3);
  EXPECT_TRUE(e.Focused());
}

TEST_F(MouseTest, TheDoubleClicksPressIsSwallowed) {
  ViewEdit& e = Open(u"abcdef");
  int downs = 0, dbl = 0;
  e.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++downs; };
  e.OnDblClick = [&](TObject*) { ++dbl; };
  Press(4, 0);
  Release(4, 0);
  // Moves the caret off column 4. If the double click's press were handled as an ordinary one, the
  // caret would return to 4 and downs would reach 2.
  e.CurSet(1, 0, crNormal);
  robot.MouseDown(e, X(4), Y(0), MouseButton::Left, {}, true);
  Release(4, 0);
  EXPECT_EQ(dbl, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(Caret(), (TPoint{1, 0}));
  // The next press is an ordinary one again.
  Press(5, 0);
  EXPECT_EQ(Caret(), (TPoint{5, 0}));
  EXPECT_EQ(downs, 2);
}

TEST_F(MouseTest, ShiftPressExtendsFromTheAnchor) {
  ViewEdit& e = Open(u"abcdefgh\r\nijklmnop");
  // No selection: from the old caret.
  e.CurSet(2, 0, crNormal);
  Press(5, 1, {ssShift});
  Release(5, 1);
  EXPECT_EQ(Sel(), "2,0-5,1");
  // With one: the anchor stays, the end moves.
  Press(1, 0, {ssShift});
  Release(1, 0);
  // The press lands before the anchor at (2,0), so the anchor becomes the later end and the caret
  // the earlier one.
  EXPECT_EQ(Sel(), "1,0-2,0");
  EXPECT_EQ(Caret(), (TPoint{1, 0}));
}

TEST_F(MouseTest, MarginPressSelectsTheRowAndDraggingDownWholeLines) {
  ViewEdit& e = Open(u"abc\r\n\r\ndefg\r\nxyz");
  const int32_t margin = e.TextLeft() - 6;
  ASSERT_GT(margin, 0);
  // An empty row: nothing.
  robot.MouseDown(e, margin, Y(1));
  robot.MouseUp(e, margin, Y(1));
  EXPECT_EQ(Sel(), "none");
  // A row with text: its text, end code left out.
  robot.MouseDown(e, margin, Y(2));
  // Read while the button is still down, because the drag below continues from this press.
  EXPECT_EQ(e.SelText(), u"defg");
  // Down one row in the margin: the whole line with its line end.
  robot.MouseMove(e, margin, Y(3));
  robot.MouseUp(e, margin, Y(3));
  EXPECT_EQ(e.SelText(), u"defg\r\n");
}

TEST_F(MouseTest, MarginPressInAScrolledViewIsAPressInTheText) {
  ViewEdit& e = Open(String(200, u'a') + u"\r\nbbb", 200);
  // Column 150 is far wider than the view, so the text scrolls sideways. The press below uses the
  // same x as a margin press, yet it must move the caret to row 1 and select nothing.
  e.CurSet(150, 0, crNormal);
  ASSERT_GT(e.ClOffsetX(), 0);
  robot.MouseDown(e, e.TextLeft() - 6, Y(1));
  EXPECT_EQ(Sel(), "none");
  EXPECT_EQ(e.CurposY(), 1);
}

TEST_F(MouseTest, PressInsideTheSelectionWithManualDrag) {
  struct Case {
    const char* name;
    int handler;  // 0: none, 1: refuses, 2: allows
    bool kept;
  };
  for (const Case c : {Case{"no handler", 0, false}, Case{"refused", 1, false}, Case{"allowed", 2, true}}) {
    ViewEdit& e = Open(u"abcdefgh");
    e.SetDragMode(dmManual);
    String offered;
    if (c.handler)
      e.OnManualStartDrag = [&, c](TObject*, const String& s, bool& can) {
        offered = s;
        can = c.handler == 2;
      };
    // Columns 1 to 5 are "bcde", and the press at column 3 falls inside. The selection survives
    // just when a handler allows the drag; a refusal ends like having no handler.
    e.SetSelLine(1, 0, 5, 0);
    Press(3, 0);
    Release(3, 0);
    EXPECT_EQ(Sel() != "none", c.kept) << c.name;
    if (c.handler) {
      EXPECT_EQ(offered, u"bcde") << c.name;
    }
  }
}

TEST_F(MouseTest, AutoScrollBelowTheViewStepsEveryTickAndStopsAtTheEnd) {
  String text;
  for (int i = 0; i < 12; ++i) text += u"row" + String(1, char16_t(u'a' + i)) + u"\r\n";
  ViewEdit& e = Open(text + u"end", 300, 100);
  const int32_t rows = e.ClLineCount();
  // The text has 13 rows, 0 to 12. If they all fitted, the view would have no need to scroll.
  ASSERT_LT(rows, 13);
  Press(1, 0);
  const int32_t below = e.TopMargin() + rows * e.LineHeight() + 5;
  robot.MouseMove(e, X(1), below);
  EXPECT_EQ(e.CurposY(), 0);  // the move itself only starts the timer's work
  robot.Advance(40);
  EXPECT_EQ(e.CurposY(), 1);
  // One tick is 40 on the clock: 39 more leaves the caret on row 1, and the last 1 completes the
  // second tick.
  robot.Advance(39);
  EXPECT_EQ(e.CurposY(), 1);
  robot.Advance(1);
  EXPECT_EQ(e.CurposY(), 2);
  EXPECT_EQ(Sel(), "1,0-1,2");
  // Back into the text area: it stops at once.
  robot.MouseMove(e, X(1), Y(2));
  robot.Advance(200);
  EXPECT_EQ(e.CurposY(), 2);
  // Below again until the end of the text, the view following.
  robot.MouseMove(e, X(1), below);
  // Thirty ticks for the ten rows left from 2 to 12, so the surplus shows that the caret stops at
  // the last row.
  robot.Advance(40 * 30);
  EXPECT_EQ(e.CurposY(), 12);
  EXPECT_GT(e.ClOffsetY(), 0);
  EXPECT_EQ(Sel(), "1,0-1,12");
  Release(1, rows);
  robot.Advance(200);
  EXPECT_EQ(e.CurposY(), 12);
}

TEST_F(MouseTest, AutoScrollRightStopsAtTheRowsEnd) {
  ViewEdit& e = Open(u"abcdefghijklmnopqrstuvwxyz0123456789\r\nab", 200);
  Press(0, 1);
  // Four pixels past the right edge of the text area. Row 1 has two characters while row 0 has 36,
  // so stopping at column 2 shows that the limit is the row's own end.
  robot.MouseMove(e, e.TextLeft() + e.DwclientX() + 4, Y(1));
  robot.Advance(40 * 10);
  EXPECT_EQ(Caret(), (TPoint{2, 1}));
  EXPECT_EQ(Sel(), "0,1-2,1");
}

TEST_F(MouseTest, RightPressPopsTheMenuUpAtTheMouseWithoutMovingTheCaret) {
  ViewEdit& e = Open(u"abcdef");
  TPopupMenu menu;
  e.SetPopupMenu(&menu);
  int popups = 0;
  e.OnContextPopup = [&](TObject*, TPoint p, bool&) {
    ++popups;
    EXPECT_EQ(p, (TPoint{X(4), Y(0)}));
  };
  e.CurSet(1, 0, crNormal);
  robot.MouseDown(e, X(4), Y(0), MouseButton::Right);
  robot.MouseUp(e, X(4), Y(0), MouseButton::Right);
  EXPECT_EQ(Caret(), (TPoint{1, 0}));
  EXPECT_EQ(menu.PopupCount(), 1);
  TPoint screen{X(4), Y(0)};
  // OnContextPopup gets the point in client coordinates, while the menu records it in screen
  // coordinates, so the expected point is converted first.
  ClientToScreen(e.Handle(), screen);
  EXPECT_EQ(menu.LastPopupPoint(), screen);
  EXPECT_EQ(popups, 1);
}

TEST_F(MouseTest, BoxEdgeFollowsTheMouseWithinOneCharacter) {
  ViewEdit& e = Open(u"abcdefgh\r\nabcdefgh");
  e.SetBoxSelMode(true);
  Press(1, 0);
  // The left edge of column 4, with cells 8 pixels wide. Moves to 1 and 3 pixels past it leave the
  // caret on the same column, but the box edge follows the mouse to 32 + 3 = 35 pixels from the
  // text's left edge.
  const int32_t cell = e.TextLeft() + 8 * 4;
  robot.MouseMove(e, cell + 1, Y(1));
  const TPoint caret = Caret();
  robot.MouseMove(e, cell + 3, Y(1));
  EXPECT_EQ(Caret(), caret);
  EXPECT_EQ(e.Epixx(), 8 * 4 + 3);
  Release(4, 1);
}

}  // namespace
}  // namespace qw::test
