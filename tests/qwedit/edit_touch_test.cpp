// SPDX-License-Identifier: MIT
// Touch through the input edge: taps and press-and-hold as mouse presses
// marked as touch, pans as gestures; the markers drawn and hit-tested.
#include <string>
#include <vector>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

class TouchTest : public ViewTest {
 protected:
  void Touch(int32_t x, int32_t y, MouseButton b) {
    SetMessageExtraInfo(MI_WP_SIGNATURE | 0x80);
    robot.MouseDown(*edit, x, y, b);
    robot.MouseUp(*edit, x, y, b);
    SetMessageExtraInfo(0);
  }
  void Tap(int32_t col, int32_t row) { Touch(X(col), Y(row), MouseButton::Left); }
  void Hold(int32_t col, int32_t row) { Touch(X(col), Y(row), MouseButton::Right); }
  // A pan from (x, y) by (dx, dy), in four moves.
  void Pan(int32_t x, int32_t y, int32_t dx, int32_t dy) {
    GestureInput g;
    g.id = GID_PAN;
    g.flags = GF_BEGIN;
    g.x = x;
    g.y = y;
    UserInput().Gesture(edit->Handle(), g);
    for (int i = 1; i <= 4; ++i) {
      g.flags = i == 4 ? GF_END : 0;
      g.x = x + dx * i / 4;
      g.y = y + dy * i / 4;
      UserInput().Gesture(edit->Handle(), g);
    }
  }
  // The marker's tip point under text position (col, row), and a point
  // inside its body.
  TPoint Marker(int32_t col, int32_t row) {
    TPoint p = edit->GetCurPostoPix(col, row);
    return {p.X, p.Y + edit->FontHeight() + 12};
  }
  bool MarkerAt(int32_t col, int32_t row) {
    TPoint p = Marker(col, row);
    return robot.ClientPixel(*edit, p.X, p.Y) == edit->TouchMarkerColor();
  }
};

TEST_F(TouchTest, ATapMarksTheCaretAndASecondTapMovesTheMarker) {
  ViewEdit& e = Open(u"abcdef\r\nghijkl\r\nmnopqr\r\nstu");
  e.SetTouchMarkerColor(0x0000FF);
  Tap(2, 0);
  EXPECT_EQ(e.TouchMode(), toPoint);
  EXPECT_EQ(e.CurposX(), 2);
  EXPECT_TRUE(MarkerAt(2, 0));
  Tap(4, 2);
  EXPECT_EQ(e.CurposY(), 2);
  EXPECT_TRUE(MarkerAt(4, 2));
  EXPECT_FALSE(MarkerAt(2, 0)) << "no trace of the old marker";
  EXPECT_EQ(e.ISTouchMarker(Marker(4, 2).X + 19, Marker(4, 2).Y, false), 1);
  EXPECT_EQ(e.ISTouchMarker(Marker(4, 2).X + 21, Marker(4, 2).Y, false), 0);
  // A mouse press leaves the mode and erases the marker.
  robot.Click(e, X(1), Y(1));
  EXPECT_EQ(e.TouchMode(), toNone);
  EXPECT_FALSE(MarkerAt(4, 2));
}

TEST_F(TouchTest, AHandlerThatDrawsTheMarkersItselfStopsTheControlsDrawing) {
  ViewEdit& e = Open(u"abcdef\r\nghijkl");
  e.SetTouchMarkerColor(0x0000FF);
  std::vector<std::string> calls;
  e.ONTouchMarkerDraw = [&](TObject*, int32_t x, int32_t y, bool show, bool& handled) {
    calls.push_back(std::string(show ? "show " : "hide ") + std::to_string(x) + "," + std::to_string(y));
    handled = true;
  };
  Tap(2, 0);
  Tap(3, 1);
  EXPECT_FALSE(MarkerAt(3, 1));
  TPoint a = edit->GetCurPostoPix(2, 0), b = edit->GetCurPostoPix(3, 1);
  int32_t fy = edit->FontHeight();
  EXPECT_EQ(calls, (std::vector<std::string>{"show " + std::to_string(a.X) + "," + std::to_string(a.Y + fy),
                                             "hide " + std::to_string(a.X) + "," + std::to_string(a.Y + fy),
                                             "show " + std::to_string(b.X) + "," + std::to_string(b.Y + fy)}));
}

TEST_F(TouchTest, APanElsewhereScrollsOneRowPerRowHeightAgainstTheFinger) {
  String text;
  for (int i = 0; i < 40; ++i) text += u"row\r\n";
  ViewEdit& e = Open(text);
  e.Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  e.Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  e.Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(e.ClOffsetY(), 3);
  Tap(1, 4);
  ASSERT_EQ(e.TouchMode(), toPoint);
  const int32_t h = e.LineHeight();
  // Down by one row height: the view moves up one row.
  Pan(200, 60, 0, h);
  EXPECT_EQ(e.ClOffsetY(), 2);
  // Two and a half rows up: two rows, the half carried over.
  Pan(200, 60, 0, -(2 * h + h / 2));
  EXPECT_EQ(e.ClOffsetY(), 4);
  // Mostly sideways: only the dominant axis counts.
  Pan(200, 60, 3 * e.FontWidth(), h / 2);
  EXPECT_EQ(e.ClOffsetY(), 4);
  bool seen = false;
  e.OnGesture = [&](TObject*, const TGestureEventInfo& info, bool& handled) {
    seen = info.GestureID == GID_PAN;
    handled = true;
  };
  Pan(200, 60, 0, 3 * h);
  EXPECT_TRUE(seen);
  EXPECT_EQ(e.ClOffsetY(), 4) << "the application handled it";
}

TEST_F(TouchTest, PanningTheCaretMarkerMovesTheCaretByWholeRows) {
  ViewEdit& e = Open(u"aaaa\r\nbbbb\r\ncccc\r\ndddd\r\neeee\r\nffff");
  const int32_t h = e.LineHeight();
  struct Case {
    int32_t dy, row;
  } cases[] = {{3 * h, 3}, {2 * h + h / 2, 2}};
  for (const Case& c : cases) {
    Tap(1, 0);
    TPoint m = Marker(1, 0);
    Pan(m.X, m.Y, 0, c.dy);
    EXPECT_EQ(e.TouchMode(), toDragMove) << c.dy;
    EXPECT_EQ(e.CurposY(), c.row) << c.dy;
    EXPECT_EQ(e.CurposX(), 1) << c.dy;
  }
}

TEST_F(TouchTest, AKeyAfterATapTakesTheMarkerAway) {
  ViewEdit& e = Open(u"abcdef\r\nghijkl");
  e.SetTouchMarkerColor(0x0000FF);
  Tap(2, 0);
  ASSERT_TRUE(MarkerAt(2, 0));
  robot.Key(VK_RIGHT);
  EXPECT_EQ(e.TouchMode(), toNone);
  EXPECT_EQ(e.CurposX(), 3);
  EXPECT_FALSE(MarkerAt(2, 0));
  EXPECT_FALSE(MarkerAt(3, 0));
}

// Only a tap in the text gets the caret's marker: not one in the margin
// (which selects the row) nor one with Shift (which extends the selection).
TEST_F(TouchTest, ATapInTheMarginOrWithShiftShowsNoMarker) {
  ViewEdit& e = Open(u"abcdef\r\nghijkl");
  e.SetTouchMarkerColor(0x0000FF);
  e.SetLeftMargin(24);
  ASSERT_GT(e.TextLeft(), 8);
  Touch(2, Y(1), MouseButton::Left);
  EXPECT_EQ(e.TouchMode(), toNone) << "margin";
  EXPECT_EQ(e.GetSelText(), u"ghijkl");
  e.ResetSel();
  SetMessageExtraInfo(MI_WP_SIGNATURE | 0x80);
  robot.MouseDown(e, X(3), Y(0), MouseButton::Left, {ssShift});
  robot.MouseUp(e, X(3), Y(0), MouseButton::Left, {ssShift});
  SetMessageExtraInfo(0);
  EXPECT_EQ(e.TouchMode(), toNone) << "shift";
  EXPECT_TRUE(e.Selmode());
  for (int32_t col : {0, 3, 6}) {
    EXPECT_FALSE(MarkerAt(col, 0)) << col;
    EXPECT_FALSE(MarkerAt(col, 1)) << col;
  }
}

// Where there is no word to select the menu opens all the same (a finger
// has no other way to paste there), and the old caret row's underline goes.
TEST_F(TouchTest, PressAndHoldWithoutAWordOpensTheMenuAtTheCaret) {
  struct Case {
    const char* name;
    const char16_t* text;
    int32_t col, row;
  } cases[] = {
      {"the end-of-text row", u"one\r\ntwo\r\n", 0, 2},
      {"an empty text", u"", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = Open(c.text);
    TPopupMenu menu;
    e.SetPopupMenu(&menu);
    const TColor red = 0x0000FF;
    e.SetShowUnderLine(true);
    e.SetUlineColor(red);
    robot.Click(e, X(1), Y(0));
    robot.Process();
    ASSERT_EQ(robot.ClientPixel(e, X(0), e.TopMargin() + 16), red) << "the underline under row 0";
    Hold(c.col, c.row);
    robot.Process();
    EXPECT_EQ(menu.PopupCount(), 1);
    EXPECT_FALSE(e.Selmode());
    EXPECT_EQ(e.CurposY(), c.row);
    if (c.row != 0) {
      EXPECT_NE(robot.ClientPixel(e, X(0), e.TopMargin() + 16), red) << "the old underline";
    }
    e.SetPopupMenu(nullptr);
  }
}

TEST_F(TouchTest, PressAndHoldSelectsTheWordWithMarkersAndItsMenu) {
  ViewEdit& e = Open(u"one two three\r\nfour");
  e.SetTouchMarkerColor(0x0000FF);
  TPopupMenu menu;
  e.SetPopupMenu(&menu);
  Hold(5, 0);
  EXPECT_EQ(e.TouchMode(), toSelect);
  EXPECT_EQ(e.GetSelText(), u"two");
  EXPECT_TRUE(MarkerAt(4, 0));
  EXPECT_TRUE(MarkerAt(7, 0));
  EXPECT_EQ(menu.PopupCount(), 1);
  // More room below than above: the menu goes below the markers.
  TPoint below = e.GetCurPostoPix(4, 0);
  ClientToScreen(e.Handle(), below);
  EXPECT_EQ(menu.LastPopupPoint(), (TPoint{below.X, below.Y + e.LineHeight() + 27}));

  // A pan that starts on the anchor's marker makes the anchor the moving end.
  TPoint anchor = Marker(4, 0);
  EXPECT_EQ(e.ISTouchMarker(anchor.X, anchor.Y, true), 2);
  Pan(anchor.X, anchor.Y, 0, 0);
  EXPECT_EQ(e.ECurposX(), 4);
  EXPECT_EQ(e.GCurposX(), 7);
  EXPECT_EQ(e.CurposX(), 4);
  EXPECT_EQ(e.GetSelText(), u"two");
  EXPECT_EQ(menu.PopupCount(), 2) << "shown again at the pan's end";

  // Removing the selection leaves the mode and its markers.
  e.ResetSel();
  EXPECT_EQ(e.TouchMode(), toNone);
  EXPECT_FALSE(MarkerAt(4, 0));
  EXPECT_FALSE(MarkerAt(7, 0));
}

TEST_F(TouchTest, HorizontalPansInATouchSelectionMoveItsEndWithItsMarker) {
  ViewEdit& e = Open(u"one two three\r\nfour");
  e.SetTouchMarkerColor(0x0000FF);
  Hold(5, 0);
  ASSERT_EQ(e.GetSelText(), u"two");
  // One character per two average widths, from away from the markers.
  Pan(200, 80, 4 * e.FontWidth() + e.FontWidth() / 2, 0);
  EXPECT_EQ(e.GetSelText(), u"two t");
  EXPECT_EQ(e.TouchMode(), toSelect);
  EXPECT_TRUE(MarkerAt(9, 0));
  EXPECT_TRUE(MarkerAt(4, 0)) << "the anchor's marker stays";
  EXPECT_FALSE(MarkerAt(7, 0)) << "no trace where the end was";
  Pan(200, 80, -6 * e.FontWidth(), 0);
  EXPECT_EQ(e.GetSelText(), u"tw");
  EXPECT_TRUE(MarkerAt(6, 0));
  EXPECT_FALSE(MarkerAt(9, 0));
}

// The same gestures made by a finger: the window system turns touch points
// into the marked clicks and the pans.
TEST_F(TouchTest, AFingerTapsHoldsAndDragsTheCaretsMarker) {
  ViewEdit& e = Open(u"aaaa\r\nbbbb\r\ncccc\r\ndddd\r\neeee");
  e.SetTouchMarkerColor(0x0000FF);
  robot.Tap(e, X(2), Y(0));
  ASSERT_EQ(e.TouchMode(), toPoint);
  ASSERT_TRUE(MarkerAt(2, 0));
  const int32_t h = e.LineHeight();
  TPoint m = Marker(2, 0);
  robot.TouchDrag(e, m.X, m.Y, m.X, m.Y + 3 * h);
  EXPECT_EQ(e.TouchMode(), toDragMove);
  EXPECT_EQ(e.CurposY(), 3);
  EXPECT_EQ(e.CurposX(), 2);
  EXPECT_TRUE(MarkerAt(2, 3)) << "the marker went with the caret";
  EXPECT_FALSE(MarkerAt(2, 0));
  EXPECT_FALSE(MarkerAt(2, 1));
  robot.Hold(e, X(1), Y(1));
  EXPECT_EQ(e.TouchMode(), toSelect);
  EXPECT_EQ(e.GetSelText(), u"bbbb");
  EXPECT_FALSE(MarkerAt(2, 3));
}

TEST_F(TouchTest, ASelectionNearTheScreensBottomGetsItsMenuAbove) {
  ViewEdit& e = Open(u"one two\r\nthree");
  e.SetTouchPopUpMenuHeight(72);
  robot.backend.screen.height = 40;  // 18 pixels below the row, 22 above
  e.SetSelLine(0, 1, 5, 1);
  TPoint p;
  e.GetTouchPopUpPos(p);
  TPoint top = e.GetCurPostoPix(0, 1);
  ClientToScreen(e.Handle(), top);
  EXPECT_EQ(p, (TPoint{top.X, top.Y - 5 - 72}));
}

}  // namespace
}  // namespace qw::test
