// SPDX-License-Identifier: MIT
// Touch points through the input edge against what a window sees: taps
// and press-and-hold as marked clicks, pans as gestures with inertia, as
// the window's touch manager asks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qw/platform/drag.h"
#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

// Logs the button presses and gestures it gets, with their points and
// whether they came from touch.
class Recorder : public TWinControl {
 public:
  Recorder() : TWinControl(nullptr) {}
  // Destroying the window here and not in the base destructor means that messages sent meanwhile
  // still find this WndProc and its log.
  ~Recorder() override { DestroyHandle(); }
  void WndProc(TMessage& m) override {
    auto point = [&](int32_t x, int32_t y) { return " " + std::to_string(x) + "," + std::to_string(y); };
    // The extra information belongs to the message being handled, so the touch mark has to be read
    // in here and not later from the log.
    const bool touch = (GetMessageExtraInfo() & SIGNATURE_MASK) == MI_WP_SIGNATURE;
    // The halves are signed, so a point left of or above the window stays negative: 0xFFFF reads
    // as -1.
    const auto x = int16_t(m.LParam & 0xFFFF), y = int16_t((m.LParam >> 16) & 0xFFFF);
    std::string s;
    switch (m.Msg) {
      case WM_LBUTTONDOWN: s = "L down"; break;
      case WM_LBUTTONUP: s = "L up"; break;
      case WM_RBUTTONDOWN: s = "R down"; break;
      case WM_RBUTTONUP: s = "R up"; break;
      case WM_MOUSEMOVE: s = "move"; break;
      default: break;
    }
    if (!s.empty()) {
      log.push_back(s + point(x, y) + (touch ? " touch" : ""));
    } else if (m.Msg == WM_GESTURE) {
      // For a gesture LParam is a handle to the details and not a packed point, so the place is
      // taken from `info`.
      TGestureEventInfo info;
      EXPECT_TRUE(GetGestureInfo(m.LParam, info));
      // Whatever is neither a pan nor a begin is logged as "gend".
      s = info.GestureID == GID_PAN ? "pan" : info.GestureID == GID_BEGIN ? "gbegin" : "gend";
      s += point(info.Location.X, info.Location.Y);
      // The words are added in a fixed order, and the tests rely on it when they look for "inertia
      // end".
      if (info.Flags & GF_BEGIN) s += " begin";
      if (info.Flags & GF_INERTIA) s += " inertia";
      if (info.Flags & GF_END) s += " end";
      log.push_back(s);
    }
    TWinControl::WndProc(m);
  }
  std::vector<std::string> log;
};

class TouchGesturesTest : public ::testing::Test {
 protected:
  TouchGesturesTest() { robot.Place(w, 10, 10, 300, 200); }
  test::UiRobot robot;
  // Declared after the robot, so it is destroyed first and its window goes while the robot still
  // exists.
  Recorder w;
};

TEST_F(TouchGesturesTest, TapsAndHoldsAreMarkedClicksWhereTheFingerWentDown) {
  // `held` is the virtual time between the two batches of points. The expected place is where the
  // finger first went down, even when it lifts elsewhere: the hold lifts at 31,40 and still
  // reports 30,40. In the last case the second finger lifts 50 pixels from where it landed, and no
  // message comes of it.
  struct Case {
    const char* what;
    std::vector<TouchPoint> down, up;
    int64_t held;
    std::vector<std::string> log;
  } cases[] = {
      {"tap",
       {{1, 30, 40, TouchPoint::Down}},
       {{1, 30, 40, TouchPoint::Up}},
       50,
       {"L down 30,40 touch", "L up 30,40 touch"}},
      {"a wander within the slop",
       {{1, 30, 40, TouchPoint::Down}, {1, 36, 46, TouchPoint::Move}},
       {{1, 33, 44, TouchPoint::Up}},
       50,
       {"L down 30,40 touch", "L up 30,40 touch"}},
      {"press-and-hold",
       {{1, 30, 40, TouchPoint::Down}},
       {{1, 31, 40, TouchPoint::Up}},
       800,
       {"R down 30,40 touch", "R up 30,40 touch"}},
      {"a second finger is ignored",
       {{1, 30, 40, TouchPoint::Down}, {2, 90, 90, TouchPoint::Down}},
       {{2, 140, 90, TouchPoint::Up}, {1, 30, 40, TouchPoint::Up}},
       50,
       {"L down 30,40 touch", "L up 30,40 touch"}},
  };
  for (const Case& c : cases) {
    w.log.clear();
    robot.Touch(w, c.down);
    robot.Advance(c.held);
    robot.Touch(w, c.up);
    EXPECT_EQ(w.log, c.log) << c.what;
    EXPECT_EQ(GetMessageExtraInfo(), 0u) << c.what << ": the mark ends with the touch";
  }
  // Without press-and-hold a long press is a tap.
  w.Touch().SetTabletOptions({});
  w.log.clear();
  robot.Hold(w, 30, 40);
  EXPECT_EQ(w.log, (std::vector<std::string>{"L down 30,40 touch", "L up 30,40 touch"}));
}

TEST_F(TouchGesturesTest, AOneFingerMovePansFromWhereItWentDown) {
  robot.TouchDrag(w, 50, 50, 50, 90);
  // Two messages open the pan and two close it, with at least one move between them. The indexes
  // below need all five.
  ASSERT_GE(w.log.size(), 5u);
  EXPECT_EQ(w.log[0], "gbegin 50,50 begin");
  EXPECT_EQ(w.log[1], "pan 50,50 begin") << "the pan begins where the finger went down";
  // This is 12 pixels from the start. Shorter moves stay within the slop and send nothing.
  EXPECT_EQ(w.log[2], "pan 50,62") << "the first step past the slop";
  EXPECT_EQ(w.log[w.log.size() - 2], "pan 50,90 end");
  EXPECT_EQ(w.log.back(), "gend 50,90 end");
  // A touch that became a pan must not click as well.
  for (const std::string& s : w.log) EXPECT_EQ(s.find("down"), std::string::npos) << s;
}

TEST_F(TouchGesturesTest, TheManagerSetsTheAxesTheGutterAndWhetherItPansAtAll) {
  // Both gutter cases pan 90 pixels down and differ only in how far they stray sideways: 20 pixels
  // keep x at 50, 40 pixels let it follow to 90. None of the cases asks for inertia, so the
  // closing message is in the log as soon as the finger lifts.
  struct Case {
    const char* what;
    TInteractiveGestures gestures;
    TInteractiveGestureOptions options;
    TPoint to;
    std::string last;  // the last message
  } cases[] = {
      {"free", {igPan}, {igoPanSingleFingerHorizontal, igoPanSingleFingerVertical}, {80, 110}, "gend 80,110 end"},
      {"vertical only", {igPan}, {igoPanSingleFingerVertical}, {80, 110}, "gend 50,110 end"},
      {"gutter: a vertical pan keeps x",
       {igPan},
       {igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanGutter},
       {70, 140},
       "gend 50,140 end"},
      {"gutter: far off the axis frees it",
       {igPan},
       {igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanGutter},
       {90, 140},
       "gend 90,140 end"},
      {"no pans: a marked drag", {igPressAndTap}, {igoPanSingleFingerVertical}, {80, 110}, "L up 80,110 touch"},
  };
  for (const Case& c : cases) {
    // The manager keeps its settings from case to case, so both sets are given anew each time.
    w.Touch().SetInteractiveGestures(c.gestures);
    w.Touch().SetInteractiveGestureOptions(c.options);
    w.log.clear();
    robot.TouchDrag(w, 50, 50, c.to.X, c.to.Y);
    ASSERT_FALSE(w.log.empty()) << c.what;
    EXPECT_EQ(w.log.back(), c.last) << c.what;
  }
  // The drag presses where the finger went down and moves with it.
  EXPECT_EQ(w.log.front(), "L down 50,50 touch");
  EXPECT_EQ(w.log[1], "move 56,62 touch") << "the first step past the slop";
}

TEST_F(TouchGesturesTest, AFlickGoesOnByItselfUntilItSlowsOrAFingerStopsIt) {
  // The finger covers 80 pixels in 80 ms and lifts while moving, which is what starts the inertia.
  robot.Flick(w, 50, 150, 50, 70, 80);  // 1 pixel per ms upwards
  ASSERT_NE(w.log.back().find("pan 50,70"), std::string::npos) << "no end at the lift";
  robot.Advance(5000);
  ASSERT_GE(w.log.size(), 3u);
  EXPECT_EQ(w.log.back().substr(0, 4), "gend");
  const std::string& last_pan = w.log[w.log.size() - 2];
  EXPECT_NE(last_pan.find("inertia end"), std::string::npos) << last_pan;
  // It went on upwards: 16 ms steps, each 0.9 of the one before, from
  // 1 px/ms: about 16 * 0.9 / 0.1 = 144 pixels more.
  int32_t y = std::stoi(last_pan.substr(last_pan.find(',') + 1));
  // About 144 pixels on from 70 is -74, above the top of the window. The bounds of -30 and -110
  // leave room on both sides for rounding and for where the slowing pan is cut off.
  EXPECT_LT(y, 70 - 100);
  EXPECT_GT(y, 70 - 180);

  // A finger coming down during the inertia ends it there.
  w.log.clear();
  robot.Flick(w, 50, 150, 50, 70, 80);
  // Long enough for two of the 16 ms steps, and far too short for the pan to run out by itself.
  robot.Advance(40);
  robot.Touch(w, {{3, 200, 100, TouchPoint::Down}});
  std::vector<std::string> tail(w.log.end() - 2, w.log.end());
  EXPECT_NE(tail[0].find("inertia end"), std::string::npos) << tail[0];
  EXPECT_EQ(tail[1].substr(0, 4), "gend");
  size_t n = w.log.size();
  // The new finger stays down for this whole second, so the check also shows that stopping a pan
  // does not turn into a press-and-hold.
  robot.Advance(1000);
  EXPECT_EQ(w.log.size(), n) << "nothing after it stopped";
  // Lifted so that the next flick does not begin with a finger still down.
  robot.Touch(w, {{3, 200, 100, TouchPoint::Up}});

  // Without inertia the pan ends at the lift.
  w.Touch().SetInteractiveGestureOptions({igoPanSingleFingerVertical});
  w.log.clear();
  robot.Flick(w, 50, 150, 50, 70, 80);
  EXPECT_EQ(w.log.back(), "gend 50,70 end");
}

TEST_F(TouchGesturesTest, AWindowThatGoesDuringATouchOrItsInertiaIsLeftAlone) {
  auto gone = std::make_unique<Recorder>();
  robot.Place(*gone, 10, 10, 100, 100);
  robot.Touch(*gone, {{1, 20, 20, TouchPoint::Down}});
  // 40 pixels are well past the slop, so the window goes in the middle of a pan.
  robot.Touch(*gone, {{1, 20, 60, TouchPoint::Move}});
  // The handle is read while the control exists, since the lift below is sent to a window that is
  // already gone.
  HWND h = gone->Handle();
  gone.reset();
  // This goes straight to the input edge with the old handle, as there is no control left to hand
  // to the robot.
  UserInput().Touch(h, {{1, 20, 80, TouchPoint::Up}});
  auto flicked = std::make_unique<Recorder>();
  robot.Place(*flicked, 10, 10, 100, 100);
  robot.Flick(*flicked, 50, 90, 50, 10, 80);
  flicked.reset();
  // The inertia steps of the flick would fall due in this second, after their window was
  // destroyed.
  robot.Advance(1000);
  // The next touch starts afresh.
  w.log.clear();
  // An ordinary tap on another window shows that neither broken-off touch left anything behind.
  robot.Tap(w, 5, 5);
  EXPECT_EQ(w.log, (std::vector<std::string>{"L down 5,5 touch", "L up 5,5 touch"}));
}

}  // namespace
}  // namespace qw
