// SPDX-License-Identifier: MIT
// The platform controls' mouse events: their order around a click, a
// double click and a right click, the shift state they carry, and the
// popup menu of the context-menu message.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

// Every handler appends to one log, so a single comparison checks the order of the events as well
// as their contents.
class MouseEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The control sits away from its host's origin, so the coordinates in the log show that events
    // carry client positions.
    robot.Place(c, 20, 10, 100, 50);
    robot.Focus(c);
    c.OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int32_t x, int32_t y) {
      log.push_back("down" + Name(b) + Flags(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnMouseUp = [this](TObject*, TMouseButton b, TShiftState s, int32_t, int32_t) {
      log.push_back("up" + Name(b) + Flags(s));
    };
    c.OnClick = [this](TObject*) { log.push_back("click"); };
    c.OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
    c.OnContextPopup = [this](TObject*, TPoint p, bool& handled) {
      log.push_back("context " + std::to_string(p.X) + "," + std::to_string(p.Y));
      handled = handle_context;
    };
  }
  // The window goes while the log still exists; log is declared after c and is therefore destroyed
  // before it, yet the handlers write to it.
  void TearDown() override { c.DestroyHandle(); }
  static std::string Name(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }
  // Only these four flags are written, in this fixed order, so a right press logs plain "downR"
  // whatever else the state holds.
  static std::string Flags(TShiftState s) {
    std::string f;
    if (s.Contains(ssShift)) f += "+shift";
    if (s.Contains(ssAlt)) f += "+alt";
    if (s.Contains(ssDouble)) f += "+double";
    if (s.Contains(ssLeft)) f += "+left";
    return f;
  }

  test::UiRobot robot;
  TCustomControl c{nullptr};
  std::vector<std::string> log;
  bool handle_context = false;
};

TEST_F(MouseEventsTest, ClickAndDoubleClickInThePlatformsOrder) {
  robot.DoubleClick(c, 5, 6, {ssShift, ssAlt});
  EXPECT_EQ(log, (std::vector<std::string>{"downL+shift+alt+left 5,6", "click", "upL+shift+alt", "dblclick",
                                           "downL+shift+alt+double+left 5,6", "click", "upL+shift+alt"}));
  // A release outside the client area is no click.
  log.clear();
  robot.MouseDown(c, 5, 6);
  robot.MouseUp(c, 500, 6);
  EXPECT_EQ(log, (std::vector<std::string>{"downL+left 5,6", "upL"}));
}

TEST_F(MouseEventsTest, RightReleaseAsksForTheContextMenu) {
  TPopupMenu menu;
  c.SetPopupMenu(&menu);
  robot.MouseDown(c, 7, 8, MouseButton::Right);
  robot.MouseUp(c, 7, 8, MouseButton::Right);
  EXPECT_EQ(log, (std::vector<std::string>{"downR 7,8", "upR", "context 7,8"}));
  ASSERT_EQ(menu.PopupCount(), 1);
  // ClientToScreen converts the point in place; the menu is expected at the screen position of the
  // release.
  TPoint screen{7, 8};
  ClientToScreen(c.Handle(), screen);
  EXPECT_EQ(menu.LastPopupPoint(), screen);
  // Handled by the application: no menu.
  handle_context = true;
  robot.MouseDown(c, 7, 8, MouseButton::Right);
  robot.MouseUp(c, 7, 8, MouseButton::Right);
  // The count is still the 1 from the first right click, so the handled one opened nothing.
  EXPECT_EQ(menu.PopupCount(), 1);
}

// A point near the ends of the 32-bit plane stays at its edge instead of
// wrapping round to the other side.
TEST_F(MouseEventsTest, ScreenPointsStayAtTheEdgeOfThePlane) {
  TPoint origin{0, 0};
  ASSERT_TRUE(ClientToScreen(c.Handle(), origin));
  ASSERT_GT(origin.X + origin.Y, 0) << "the control lies off the screen's corner";
  TPoint p{INT32_MAX, INT32_MAX};
  ASSERT_TRUE(ClientToScreen(c.Handle(), p));
  EXPECT_EQ(p, (TPoint{INT32_MAX, INT32_MAX}));
  p = {INT32_MIN, INT32_MIN};
  ASSERT_TRUE(ScreenToClient(c.Handle(), p));
  EXPECT_EQ(p, (TPoint{INT32_MIN, INT32_MIN}));
}

}  // namespace
}  // namespace qw
