// SPDX-License-Identifier: MIT
// Window life cycle, geometry, focus, the queue, painting, caret, scroll
// bars and PNG shots over the headless backend.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

// Logs the messages of interest and paints a marked area.
class Probe : public TCustomControl {
 public:
  // Both styles are kept until CreateParams adds them to what the base class asks for.
  explicit Probe(TComponent* owner, uint32_t style = 0, uint32_t ex_style = 0)
      : TCustomControl(owner), style_(style), ex_style_(ex_style) {}
  ~Probe() override { DestroyHandle(); }  // so that WM_DESTROY reaches us

  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case WM_CREATE: log.push_back("create"); break;
      case WM_SIZE:
        // WM_SIZE packs the client width in the low word and the height in the high word.
        log.push_back("size " + std::to_string(m.LParam & 0xFFFF) + "x" + std::to_string(m.LParam >> 16));
        break;
      case WM_DESTROY: log.push_back("destroy"); break;
      case WM_SETFOCUS: log.push_back("setfocus"); break;
      case WM_KILLFOCUS: log.push_back("killfocus"); break;
      case WM_PAINT: log.push_back("paint"); break;
      default: break;
    }
    // A result of -1 for WM_CREATE makes the creation fail. The base class does not see the
    // message, though "create" is already logged.
    if (m.Msg == WM_CREATE && fail_create) {
      m.Result = -1;
      return;
    }
    TCustomControl::WndProc(m);
  }
  void Paint() override {
    ++paints;
    // Taken before drawing, to show which part the paint cycle allowed. The fill below covers the
    // whole client area and relies on this clip to leave the rest alone.
    paint_clip = Canvas().ClipRect();
    Canvas().Brush().SetColor(clBlue);
    Canvas().FillRect(ClientRect());
  }
  std::vector<std::string> log;
  int paints = 0;
  TRect paint_clip;
  // Must be set before the handle is made, because WM_CREATE is sent during creation.
  bool fail_create = false;

 protected:
  void CreateParams(TCreateParams& p) override {
    TCustomControl::CreateParams(p);
    // Or-ed in, so the styles set by the base class stay.
    p.Style |= style_;
    p.ExStyle |= ex_style_;
  }

 private:
  uint32_t style_, ex_style_;
};

using Log = std::vector<std::string>;

TEST(WindowLifeCycle, CreateBeforeSizeAndRecreateDestroysFirst) {
  // In these tests the robot is declared before the controls, so its backend is still there when
  // they destroy their windows.
  test::UiRobot robot;
  Probe p(nullptr);
  p.SetBounds(0, 0, 100, 50);
  EXPECT_FALSE(p.HandleAllocated());
  p.Loaded();  // no window yet: nothing to remake
  EXPECT_TRUE(p.log.empty());
  // Placing makes the window. WM_CREATE must come before the first WM_SIZE, so that size handling
  // finds a window already set up.
  robot.Place(p, 0, 0, 100, 50);
  EXPECT_EQ(p.log, (Log{"create", "size 100x50"}));
  HWND first = p.Handle();
  p.log.clear();
  p.RecreateWnd();
  EXPECT_EQ(p.log, (Log{"destroy", "create", "size 100x50"}));
  EXPECT_NE(p.Handle(), first);
  EXPECT_FALSE(IsWindow(first));
  p.log.clear();
  // A new size on an existing window sends WM_SIZE alone and does not make the window again.
  p.SetBounds(0, 0, 120, 50);
  EXPECT_EQ(p.log, (Log{"size 120x50"}));
}

TEST(WindowLifeCycle, ParentsAreMadeFirstAndChildrenGoFirst) {
  test::UiRobot robot;
  Probe outer(nullptr), inner(nullptr);
  inner.SetParent(&outer);
  inner.SetBounds(0, 0, 10, 10);
  // Asking for the child's handle makes the parent's window first, since a WS_CHILD window needs a
  // parent handle.
  inner.HandleNeeded();
  EXPECT_TRUE(outer.HandleAllocated());
  EXPECT_EQ(GetWindowStyle(inner.Handle()) & WS_CHILD, WS_CHILD);
  outer.log.clear();
  inner.log.clear();
  // Destroying the parent takes the child's window along; the child must notice and drop its own
  // handle.
  outer.DestroyHandle();
  EXPECT_FALSE(inner.HandleAllocated());
  EXPECT_EQ(inner.log, (Log{"destroy"}));
  EXPECT_EQ(outer.log, (Log{"destroy"}));
}

TEST(WindowLifeCycle, FailedCreationRaisesAndLeavesNoWindow) {
  test::UiRobot robot;
  Probe p(nullptr);
  p.fail_create = true;
  // The failure reaches the caller as an exception, and the control must not keep a handle to the
  // window that was not made.
  EXPECT_THROW(p.HandleNeeded(), EWindowError);
  EXPECT_FALSE(p.HandleAllocated());
}

TEST(WindowGeometry, ClientIsTheWindowLessBorderAndShownBars) {
  test::UiRobot robot;
  // Window 200 by 100. A border takes 1 pixel from each side: 198 by 98. A client edge takes 2 and
  // each bar 17: 200 - 4 - 17 = 179 and 100 - 4 - 17 = 79. At 144 DPI a bar is 26 wide, 17 times
  // 1.5 rounded up, which leaves 174.
  struct Row {
    const char* name;
    uint32_t style, ex;
    int32_t dpi, cw, ch;
  } rows[] = {
      {"plain", 0, 0, 96, 200, 100},
      {"border", WS_BORDER, 0, 96, 198, 98},
      {"client edge and both bars", WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 96, 179, 79},
      {"vertical bar at 144 DPI", WS_VSCROLL, 0, 144, 174, 100},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Set before the window is made, so its frame is measured at this DPI.
    robot.backend.screen.dpi_x = robot.backend.screen.dpi_y = r.dpi;
    Probe p(nullptr, r.style, r.ex);
    robot.Place(p, 0, 0, 200, 100);
    EXPECT_EQ(p.ClientWidth(), r.cw);
    EXPECT_EQ(p.ClientHeight(), r.ch);
    // The last WM_SIZE must report the client size, not the window size.
    EXPECT_EQ(p.log.back(), "size " + std::to_string(r.cw) + "x" + std::to_string(r.ch));
  }
  // Back to 96 DPI, where both bar metrics are 17.
  robot.backend.screen.dpi_x = robot.backend.screen.dpi_y = 96;
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
}

// Bounds past the limit are taken as the limit: no surface of INT_MAX
// pixels is ever asked for.
TEST(WindowGeometry, SizesAreCappedAtTheWindowLimit) {
  test::UiRobot robot;
  Probe p(nullptr);
  // Set before there is a window, so the limit must hold for bounds that are only stored; the
  // height below is set on a live window.
  p.SetBounds(0, 0, INT32_MAX, 10);
  p.HandleNeeded();
  EXPECT_EQ(p.Width(), kMaxWindowExtent);
  EXPECT_EQ(p.ClientWidth(), kMaxWindowExtent);
  p.SetBounds(0, 0, 12, 2000000000);
  EXPECT_EQ(p.Height(), kMaxWindowExtent);
  p.SetBounds(0, 0, 12, 10);
  EXPECT_EQ(p.ClientHeight(), 10);
}

TEST(WindowGeometry, ShowingAndHidingABarResizesTheClient) {
  test::UiRobot robot;
  Probe p(nullptr, WS_VSCROLL);
  robot.Place(p, 0, 0, 100, 60);
  p.log.clear();
  // Hiding the bar gives its 17 pixels back, and the client grows from 83 to 100.
  ShowScrollBar(p.Handle(), SB_VERT, false);
  EXPECT_EQ(p.ClientWidth(), 100);
  // The window was made without WS_HSCROLL; showing the bar adds the style bit and takes 17 from
  // the height, 60 to 43.
  ShowScrollBar(p.Handle(), SB_HORZ, true);
  EXPECT_EQ(p.log, (Log{"size 100x60", "size 100x43"}));
  EXPECT_EQ(GetWindowStyle(p.Handle()) & (WS_VSCROLL | WS_HSCROLL), WS_HSCROLL);
}

TEST(Focus, KillFocusGoesToTheOldWindowBeforeSetFocus) {
  test::UiRobot robot;
  Probe a(nullptr), b(nullptr);
  robot.Place(a, 0, 0, 10, 10);
  robot.Place(b, 10, 0, 10, 10);
  a.SetFocus();
  EXPECT_TRUE(a.Focused());
  a.log.clear();
  b.log.clear();
  b.SetFocus();
  EXPECT_EQ(a.log, (Log{"killfocus"}));
  EXPECT_EQ(b.log, (Log{"setfocus"}));
  EXPECT_FALSE(a.Focused());
  EXPECT_EQ(GetFocus(), b.Handle());
  // Destroying the focused window leaves the focus with no window rather than with a dead handle.
  b.DestroyHandle();
  EXPECT_EQ(GetFocus(), 0u);
}

TEST(MessageQueue, PostPeekSendAndDispatch) {
  test::UiRobot robot;
  Probe p(nullptr);
  robot.Place(p, 0, 0, 10, 10);
  // Empties the queue of what creation left, such as the first paint, so that the peeks below see
  // just the posted messages.
  robot.Process();
  ASSERT_TRUE(PostMessage(p.Handle(), WM_USER + 1, 7, 0));
  ASSERT_TRUE(PostMessage(p.Handle(), WM_USER + 2, 8, 0));
  MSG m;
  // The filter skips the first message, and PM_NOREMOVE leaves the second in the queue for later.
  ASSERT_TRUE(PeekMessage(m, p.Handle(), WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 8u);
  ASSERT_TRUE(PeekMessage(m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  EXPECT_FALSE(PostMessage(HWND(12345), WM_USER, 0, 0));
  // Paint is offered only when nothing else is queued.
  InvalidateRect(p.Handle(), nullptr, false);
  // The second posted message is still waiting, so it comes before the paint although the window
  // is already marked.
  ASSERT_TRUE(PeekMessage(m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 2);
  ASSERT_TRUE(PeekMessage(m, 0, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
  // Taking WM_PAINT from the queue does not end it; handling it clears the update region, and
  // after that the queue is empty.
  DispatchMessage(m);
  EXPECT_FALSE(PeekMessage(m, 0, 0, 0, PM_NOREMOVE));
  // Messages to a window that goes are dropped with it.
  PostMessage(p.Handle(), WM_USER, 0, 0);
  p.DestroyHandle();
  EXPECT_FALSE(PeekMessage(m, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(SendMessage(HWND(12345), WM_USER, 0, 0), 0);
}

TEST(KeyboardState, SidesMoveTheGenericKeyAndPressesToggle) {
  test::UiRobot robot;
  // Left and right have their own state, and the generic VK_SHIFT is down while either of them is.
  SetKeyDown(VK_LSHIFT, true);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  SetKeyDown(VK_RSHIFT, true);
  SetKeyDown(VK_LSHIFT, false);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);  // the right one still holds it
  SetKeyDown(VK_RSHIFT, false);
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  // The press flips the low toggle bit and the release leaves it. With the key up again the state
  // is exactly 1.
  SetKeyDown(VK_CAPITAL, true);
  SetKeyDown(VK_CAPITAL, false);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  uint8_t keys[256];
  ASSERT_TRUE(GetKeyboardState(keys));
  EXPECT_EQ(keys[VK_CAPITAL], 1);
}

TEST(PaintCycle, InvalidatedAreaIsErasedAndPaintedOnceClipped) {
  test::UiRobot robot;
  Probe p(nullptr);
  robot.Place(p, 0, 0, 40, 20);
  // A new window is wholly marked, which accounts for the first paint.
  robot.Process();
  EXPECT_EQ(p.paints, 1);
  robot.Process();
  EXPECT_EQ(p.paints, 1);  // nothing marked, nothing painted
  // Drawing outside the paint cycle goes straight to the window.
  p.Canvas().Brush().SetColor(clWhite);
  p.Canvas().FillRect(p.ClientRect());
  EXPECT_EQ(robot.ClientPixel(p, 5, 5), clWhite);
  // Point (5, 5) lies inside this area and must turn blue again; (15, 5) lies outside and keeps
  // the white drawn above.
  TRect r = Rect(0, 0, 10, 10);
  InvalidateRect(p.Handle(), &r, true);
  robot.Process();
  EXPECT_EQ(p.paints, 2);
  EXPECT_EQ(p.paint_clip, r);
  EXPECT_EQ(robot.ClientPixel(p, 5, 5), clBlue);
  EXPECT_EQ(robot.ClientPixel(p, 15, 5), clWhite);   // outside the update region
  EXPECT_EQ(p.Canvas().ClipRect(), p.ClientRect());  // the limit goes after painting
}

TEST(ScrollWindow, MovesPixelsInvalidatesTheUncoveredPartAndCarriesTheCaret) {
  test::UiRobot robot;
  Probe p(nullptr);
  robot.Place(p, 0, 0, 40, 20);
  robot.Process();
  p.Canvas().Brush().SetColor(clWhite);
  p.Canvas().FillRect(p.ClientRect());
  p.Canvas().Brush().SetColor(clRed);
  // A red stripe two pixels wide at x 20 and 21, so the shift can be seen.
  p.Canvas().FillRect(Rect(20, 0, 22, 20));
  CreateCaret(p.Handle(), 0, 2, 16);
  SetCaretPos(30, 0);
  TRect area = Rect(10, 0, 40, 20);
  // Moves the content of x 10 to 40 left by 8: the stripe goes from 20 to 12, x 20 receives the
  // white of 28, and the caret goes from 30 to 22. Nothing moves into 32 to 40, so that strip is
  // marked for painting.
  ScrollWindow(p.Handle(), -8, 0, &area, &area);
  EXPECT_EQ(robot.ClientPixel(p, 12, 5), clRed);
  EXPECT_EQ(robot.ClientPixel(p, 20, 5), clWhite);
  EXPECT_EQ(robot.ClientPixel(p, 8, 5), clWhite);  // left of the area: untouched
  TRect update;
  ASSERT_TRUE(GetUpdateRect(p.Handle(), &update, false));
  EXPECT_EQ(update, Rect(32, 0, 40, 20));
  EXPECT_EQ(GetCaretState().pos, Point(22, 0));
}

TEST(Caret, ShowAndHideNestAndOnlyTheOwnerMayShowIt) {
  test::UiRobot robot;
  Probe p(nullptr), other(nullptr);
  robot.Place(p, 0, 0, 40, 20);
  robot.Place(other, 40, 0, 40, 20);
  EXPECT_FALSE(ShowCaret(p.Handle()));  // no caret yet
  ASSERT_TRUE(CreateCaret(p.Handle(), 0, 2, 16));
  EXPECT_FALSE(GetCaretState().Shown());  // made hidden
  EXPECT_TRUE(ShowCaret(p.Handle()));
  EXPECT_TRUE(GetCaretState().Shown());
  EXPECT_FALSE(HideCaret(other.Handle()));
  // A handle of 0 counts for the current caret. This hide and the next make two, so one show
  // leaves the caret hidden and the second brings it back.
  HideCaret(0);
  HideCaret(p.Handle());
  ShowCaret(p.Handle());
  EXPECT_FALSE(GetCaretState().Shown());
  ShowCaret(p.Handle());
  ShowCaret(p.Handle());  // more shows than hides change nothing
  EXPECT_TRUE(GetCaretState().Shown());
  // Surplus shows are not saved up, so a single hide is enough here.
  HideCaret(p.Handle());
  EXPECT_FALSE(GetCaretState().Shown());
  ShowCaret(p.Handle());
  p.DestroyHandle();
  EXPECT_EQ(GetCaretState().owner, 0u);  // the caret goes with its window
}

TEST(Caret, DrawnOnShotsOnlyWhenShown) {
  test::UiRobot robot;
  Probe p(nullptr);
  robot.Place(p, 0, 0, 40, 20);
  robot.Process();  // painted blue
  CreateCaret(p.Handle(), 0, 2, 16);
  SetCaretPos(10, 2);
  EXPECT_EQ(ColorOf(robot.Shot(p).At(10, 2)), clBlue);
  ShowCaret(p.Handle());
  // The caret inverts what lies under it. It is 2 pixels wide from x 10, so x 12 keeps its colour.
  EXPECT_EQ(ColorOf(robot.Shot(p).At(10, 2)), TColor(clBlue ^ 0xFFFFFF));
  EXPECT_EQ(ColorOf(robot.Shot(p).At(12, 2)), clBlue);
  EXPECT_EQ(robot.ClientPixel(p, 10, 2), clBlue);  // never on the surface itself
}

TEST(ScrollBars, RangePagePositionAndArrows) {
  test::UiRobot robot;
  Probe p(nullptr, WS_VSCROLL);
  robot.Place(p, 0, 0, 60, 100);
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = 99;
  si.nPage = 10;
  // Past the end on purpose: with a maximum of 99 and a page of 10 the last position is 99 - 10 +
  // 1 = 90.
  si.nPos = 500;
  EXPECT_EQ(SetScrollInfo(p.Handle(), SB_VERT, si, true), 90);  // max − page + 1
  // SetScrollPos returns the position before the call, 90, while -3 is raised to the minimum of 0.
  EXPECT_EQ(SetScrollPos(p.Handle(), SB_VERT, -3, true), 90);
  EXPECT_EQ(GetScrollPos(p.Handle(), SB_VERT), 0);
  SCROLLINFO got;
  got.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(p.Handle(), SB_VERT, got));
  EXPECT_EQ(got.nMax, 99);
  EXPECT_EQ(got.nPage, 10u);
  EXPECT_TRUE(EnableScrollBar(p.Handle(), SB_VERT, ESB_DISABLE_BOTH));
  // The result tells whether the arrows changed, so asking again gives false.
  EXPECT_FALSE(EnableScrollBar(p.Handle(), SB_VERT, ESB_DISABLE_BOTH));  // already so
  ScrollBarView v;
  ASSERT_TRUE(GetScrollBarView(p.Handle(), SB_VERT, v));
  EXPECT_TRUE(v.visible);
  EXPECT_FALSE(v.up_enabled);
  EXPECT_FALSE(v.down_enabled);
  EXPECT_FALSE(GetScrollInfo(HWND(12345), SB_VERT, got));
}

TEST(ScrollBars, ThumbIsDrawnInTheNonClientArea) {
  test::UiRobot robot;
  Probe p(nullptr, WS_VSCROLL);
  robot.Place(p, 0, 0, 60, 117);  // 83-pixel track between two 17-pixel arrows
  SetScrollRange(p.Handle(), SB_VERT, 0, 10, false);
  // Looks down column 50, inside the bar that covers x 43 to 59, for the first thumb pixel between
  // the arrows. Each call takes a new shot; -1 means no thumb was found.
  auto thumbTop = [&] {
    const PixelBuffer& img = robot.Shot(p);
    for (int32_t y = 17; y < 100; ++y)
      if (ColorOf(img.At(50, y)) == HeadlessWindows::kThumb) return y;
    return -1;
  };
  SetScrollPos(p.Handle(), SB_VERT, 0, true);
  int32_t top0 = thumbTop();
  SetScrollPos(p.Handle(), SB_VERT, 10, true);
  int32_t top10 = thumbTop();
  // At the minimum the thumb begins right below the upper arrow, which is 17 pixels high.
  EXPECT_EQ(top0, 17);
  EXPECT_GT(top10, 60);
  EXPECT_EQ(ColorOf(robot.Shot(p).At(20, 20)), clBlue);  // client beside it
}

TEST(Shots, PngIsWrittenAndReadBack) {
  test::UiRobot robot;
  Probe p(nullptr, WS_HSCROLL, WS_EX_CLIENTEDGE);
  robot.Place(p, 0, 0, 50, 40);
  std::string path = ::testing::TempDir() + "qw_window_shot.png";
  ASSERT_TRUE(robot.Png(p, path));
  PixelBuffer back;
  ASSERT_TRUE(ReadPng(path, back));
  // The image covers the whole window with edge and scroll bar, so the file is 50 by 40 and not
  // the client size.
  const PixelBuffer& img = *robot.backend.windows.Image(p.Handle());
  ASSERT_EQ(back.Width(), 50);
  ASSERT_EQ(back.Height(), 40);
  // PNG is lossless, so the pixels must come back unchanged.
  EXPECT_TRUE(std::equal(img.Data(), img.Data() + 50 * 40, back.Data()));
  EXPECT_EQ(ColorOf(back.At(10, 10)), clBlue);
  EXPECT_FALSE(ReadPng(path + ".missing", back));
  std::remove(path.c_str());
}

// A shot that cannot be written (here a file size limit stops it part-way)
// leaves the image that was there, and no temporary beside it.
TEST(Shots, APngThatCannotBeWrittenKeepsTheOldOne) {
  test::UiRobot robot;
  Probe p(nullptr, WS_HSCROLL, WS_EX_CLIENTEDGE);
  robot.Place(p, 0, 0, 50, 40);
  // A directory of its own, so that any leftover file can be noticed at the end.
  std::string dir = ::testing::TempDir() + "qw_shots_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/shot.png";
  ASSERT_TRUE(robot.Png(p, path));
  // The limit is set in a child process, since it would otherwise stop every later write of the
  // test program.
  pid_t pid = ::fork();
  // The child reports through its exit status, 0 when the shot failed as expected. It leaves by
  // _exit, so neither the test framework nor exit handlers run twice.
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG instead
    // Shorter than any PNG: the signature takes 8 bytes and the header chunk 25, so the write
    // fails within the first 33.
    const rlimit small{32, 32};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::_exit(robot.Png(p, path) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the shot was written all the same";
  PixelBuffer back;
  // The first shot must still be readable as a complete image.
  ASSERT_TRUE(ReadPng(path, back));
  EXPECT_EQ(back.Width(), 50);
  std::remove(path.c_str());
  // rmdir refuses a directory that is not empty, so a temporary file left behind makes this fail.
  EXPECT_EQ(::rmdir(dir.c_str()), 0) << "something was left beside the shot";
}

}  // namespace
}  // namespace qw
