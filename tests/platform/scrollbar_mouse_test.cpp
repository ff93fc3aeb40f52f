// SPDX-License-Identifier: MIT
// The standard scroll bars under the mouse: which part a press hits, the
// messages each part sends, held repeats on the virtual clock, thumb
// drags, disabled bars, and the thumb's size and place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

// A window with both bars that logs their messages and, like an
// application, moves the bar to what was asked.
class BarWindow : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::vector<std::string> log;
  int32_t mouse_downs = 0;
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_VSCROLL || m.Msg == WM_HSCROLL) {
      const int32_t bar = m.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
      const uint32_t code = uint32_t(m.WParam) & 0xFFFF;
      const int32_t pos = int32_t((uint32_t(m.WParam) >> 16) & 0xFFFF);
      static const char* const kNames[] = {"line-", "line+", "page-", "page+", "position", "track", "", "", "end"};
      std::string entry = std::string(bar == SB_VERT ? "v " : "h ") + kNames[code];
      if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) entry += " " + std::to_string(pos);
      log.push_back(entry);
      SCROLLINFO si;
      si.fMask = SIF_ALL;
      GetScrollInfo(Handle(), bar, si);
      int32_t to = si.nPos;
      if (code == SB_LINEUP) to -= 1;
      if (code == SB_LINEDOWN) to += 1;
      if (code == SB_PAGEUP) to -= int32_t(si.nPage);
      if (code == SB_PAGEDOWN) to += int32_t(si.nPage);
      if (code == SB_THUMBTRACK) {
        EXPECT_EQ(si.nTrackPos, pos);  // the 32-bit position beside the message's 16 bits
        to = pos;
      }
      SetScrollPos(Handle(), bar, to, true);
      return;
    }
    if (m.Msg == WM_LBUTTONDOWN) ++mouse_downs;
    TCustomControl::WndProc(m);
  }
};

class ScrollBarMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    robot.Place(w, 0, 0, 217, 167);  // a 200 × 150 client beside 17-pixel bars
    ShowScrollBar(w.Handle(), SB_BOTH, true);
    for (int32_t bar : {SB_VERT, SB_HORZ}) {
      SCROLLINFO si;
      si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      si.nMin = 0;
      si.nMax = 99;
      si.nPage = 10;
      SetScrollInfo(w.Handle(), bar, si, true);
    }
    robot.Process();
  }
  void TearDown() override { w.DestroyHandle(); }
  int32_t Pos(int32_t bar = SB_VERT) { return GetScrollPos(w.Handle(), bar); }
  ScrollBarGeometry Geometry(int32_t bar = SB_VERT) {
    ScrollBarView v;
    GetScrollBarView(w.Handle(), bar, v);
    TRect r = ScrollBarRect(w.Handle(), bar);
    return bar == SB_VERT ? LayoutScrollBar(r.Height(), r.Width(), v) : LayoutScrollBar(r.Width(), r.Height(), v);
  }
  void PressRelease(int32_t x, int32_t y, int64_t hold_ms = 0) {
    robot.MouseDown(w, x, y);
    if (hold_ms) robot.Advance(hold_ms);
    robot.MouseUp(w, x, y);
  }
  using Log = std::vector<std::string>;
  test::UiRobot robot;
  BarWindow w{nullptr};
};

TEST_F(ScrollBarMouseTest, TheBarsLieBesideAndBelowTheClient) {
  EXPECT_EQ(w.ClientWidth(), 200);
  EXPECT_EQ(w.ClientHeight(), 150);
  EXPECT_EQ(ScrollBarRect(w.Handle(), SB_VERT), (TRect{200, 0, 217, 150}));
  EXPECT_EQ(ScrollBarRect(w.Handle(), SB_HORZ), (TRect{0, 150, 200, 167}));
  const ScrollBarGeometry p = Geometry();
  EXPECT_EQ(p.arrow, 17);
  EXPECT_EQ(p.track, 116);
  EXPECT_EQ(p.thumb, 11);  // the page's share of the trough
  EXPECT_EQ(p.thumb_at, 17);
}

TEST_F(ScrollBarMouseTest, EachPartSendsItsRequestAndEndScroll) {
  struct Case {
    const char* name;
    int32_t x, y;
    int32_t start;
    Log log;
    int32_t pos;
  } cases[] = {
      {"down arrow", 208, 140, 0, {"v line+", "v end"}, 1},
      {"up arrow", 208, 5, 5, {"v line-", "v end"}, 4},
      {"trough below the thumb", 208, 120, 0, {"v page+", "v end"}, 10},
      {"trough above the thumb", 208, 20, 50, {"v page-", "v end"}, 40},
      {"right arrow", 190, 158, 0, {"h line+", "h end"}, 1},
      {"trough right of the thumb", 150, 158, 0, {"h page+", "h end"}, 10},
      {"the corner between the bars", 208, 158, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t bar : {SB_VERT, SB_HORZ}) SetScrollPos(w.Handle(), bar, c.start, true);
    w.log.clear();
    PressRelease(c.x, c.y);
    EXPECT_EQ(w.log, c.log);
    if (!c.log.empty()) {
      EXPECT_EQ(Pos(c.log[0][0] == 'v' ? SB_VERT : SB_HORZ), c.pos);
    }
  }
  EXPECT_EQ(w.mouse_downs, 1);  // only the corner's press reached the window
}

TEST_F(ScrollBarMouseTest, HeldPartsRepeatOnTheClockWhileThePointerStaysOnThem) {
  // An arrow: the first repeat after 250 ms, then every 50 ms.
  robot.MouseDown(w, 208, 140);
  robot.Advance(249);
  EXPECT_EQ(Pos(), 1);
  robot.Advance(1);
  EXPECT_EQ(Pos(), 2);
  robot.Advance(150);
  EXPECT_EQ(Pos(), 5);
  // Off the arrow it pauses; back on it goes on.
  robot.MouseMove(w, 100, 140);
  robot.Advance(200);
  EXPECT_EQ(Pos(), 5);
  robot.MouseMove(w, 208, 141);
  robot.Advance(50);
  EXPECT_EQ(Pos(), 6);
  robot.MouseUp(w, 208, 141);
  robot.Advance(500);
  EXPECT_EQ(Pos(), 6);
  EXPECT_EQ(w.log.back(), "v end");

  // The trough pages toward the press until the thumb comes under it.
  SetScrollPos(w.Handle(), SB_VERT, 0, true);
  w.log.clear();
  robot.MouseDown(w, 208, 100);
  robot.Advance(2000);
  robot.MouseUp(w, 208, 100);
  const ScrollBarGeometry p = Geometry();
  EXPECT_LE(p.thumb_at, 100);
  EXPECT_GT(p.thumb_at + p.thumb + Geometry().thumb, 100);
  EXPECT_EQ(w.log.size(), size_t(Pos() / 10 + 1)) << ::testing::PrintToString(w.log);
}

TEST_F(ScrollBarMouseTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
  const ScrollBarGeometry p = Geometry();
  const int32_t grab = p.thumb_at + 3;
  robot.MouseDown(w, 205, grab);
  EXPECT_TRUE(w.log.empty());  // a press alone sends nothing
  robot.MouseMove(w, 205, grab + 10);
  robot.MouseMove(w, 212, grab + 52);  // across the bar too
  robot.MouseMove(w, 212, grab + 52);  // no new position, no message
  robot.MouseUp(w, 212, 1000);         // released far below: the last position
  ASSERT_EQ(w.log.size(), 5u) << ::testing::PrintToString(w.log);
  EXPECT_EQ(w.log[0], "v track 9");
  EXPECT_EQ(w.log[1], "v track 45");
  EXPECT_EQ(w.log[2], "v track 90");
  EXPECT_EQ(w.log[3], "v position 90");
  EXPECT_EQ(w.log[4], "v end");
  EXPECT_EQ(Pos(), 90);
  EXPECT_EQ(w.mouse_downs, 0);
}

TEST_F(ScrollBarMouseTest, DisabledArrowsAndBarsIgnorePresses) {
  SetScrollPos(w.Handle(), SB_VERT, 50, true);
  EnableScrollBar(w.Handle(), SB_VERT, ESB_DISABLE_DOWN);
  PressRelease(208, 140);
  EXPECT_TRUE(w.log.empty());
  PressRelease(208, 5);
  EXPECT_EQ(w.log, (Log{"v line-", "v end"}));
  w.log.clear();
  EnableScrollBar(w.Handle(), SB_VERT, ESB_DISABLE_BOTH);
  EXPECT_EQ(Geometry().thumb, 0);
  for (int32_t y : {5, 40, 80, 140}) PressRelease(208, y, 300);
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(w.mouse_downs, 0);  // still the bar's, not the text's
}

TEST(ScrollBarLayout, TheThumbFollowsThePageAndThePosition) {
  struct Case {
    const char* name;
    ScrollBarView v;
    int32_t thumb, thumb_at;
  } cases[] = {
      {"a tenth in view, at the top", {true, true, true, 0, 99, 10, 0}, 20, 17},
      {"half in view, at the end", {true, true, true, 0, 99, 50, 50}, 100, 117},
      {"a huge range keeps a thumb to take", {true, true, true, 0, 999999, 30, 0}, 8, 17},
      {"no page: a square thumb", {true, true, true, 0, 100, 0, 50}, 17, 108},
      {"all in view", {true, true, true, 0, 9, 10, 0}, 200, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScrollBarGeometry p = LayoutScrollBar(234, 17, c.v);
    EXPECT_EQ(p.thumb, c.thumb);
    EXPECT_EQ(p.thumb_at, c.thumb_at);
    // The thumb put back where it is drawn shows the same position.
    if (c.v.page > 0 && c.v.page <= c.v.max) {
      EXPECT_EQ(ScrollPosForThumb(p, c.v, p.thumb_at), c.v.pos);
    }
  }
}

}  // namespace
}  // namespace qw
