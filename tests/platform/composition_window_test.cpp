// SPDX-License-Identifier: MIT
// The composition window the window system lays over the focused window:
// where it is drawn, its clause underlines and caret, how it stays inside
// the client, and that the window's own pixels never change under it.
#include <gtest/gtest.h>

#include "qw/platform/ime.h"
#include "qw/platform/ime_composition.h"
#include "qw/platform/imm.h"
#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

constexpr TColor kBack = 0xC0C0C0;  // the control's own paint, never the window's white
constexpr TRect kNone{-1, -1, -1, -1};

// A control painting one flat colour, so that every composition pixel
// shows against it. Fixed cells: 16 px high, full-width 16 px wide.
class Pad : public TCustomControl {
 public:
  explicit Pad(TComponent* owner) : TCustomControl(owner) {}
  void Paint() override {
    Canvas().Brush().SetColor(kBack);
    Canvas().FillRect(ClientRect());
  }
};

// Clauses of 日本 (the target), 語を (converted) and か (still input).
const std::u16string kAttrs = {ATTR_TARGET_CONVERTED, ATTR_TARGET_CONVERTED, ATTR_CONVERTED, ATTR_CONVERTED,
                               ATTR_INPUT};

class CompositionWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    robot.Place(pad, 0, 0, 200, 64);
    robot.Focus(pad);
    SetCompositionPoint(pad.Handle(), {40, 16});
    before = robot.Shot(pad);
    surface = *GetWindowSurface(pad.Handle());
  }
  void TearDown() override {
    if (CurrentImeComposition().composing) robot.CompositionEnd();
    ResetImmState();
  }
  TColor At(int32_t x, int32_t y) { return ColorOf(robot.Shot(pad).At(x, y)); }
  bool SameAsBefore() {
    const PixelBuffer& now = robot.Shot(pad);
    return std::equal(now.Data(), now.Data() + size_t(now.Width()) * size_t(now.Height()), before.Data());
  }
  TRect Shown() {
    TRect r;
    return GetCompositionWindowRect(pad.Handle(), r) ? r : kNone;
  }
  void Compose(const String& text, int32_t cursor = -1, const std::u16string& attrs = {}) {
    robot.CompositionStart();
    robot.CompositionUpdate(text, cursor, attrs);
  }

  test::UiRobot robot;
  Pad pad{nullptr};
  PixelBuffer before, surface;
};

TEST_F(CompositionWindow, DrawsTheClausesAtThePointOverTheFrameOnly) {
  Compose(u"日本語をか", 5, kAttrs);
  // 5 cells of 16 px and a 1 px caret at the end, one line at (40, 16).
  EXPECT_EQ(Shown(), (TRect{40, 16, 121, 32}));
  struct Probe {
    const char* what;
    int32_t x, y;
    TColor color;
  };
  // Relative to the window's left top. A fixed cell's glyph is a box inset
  // by a pixel (rows 1-14): its edge columns show the underline rows 14
  // and 15 alone; clause ends keep a pixel's gap.
  const Probe probes[] = {
      {"a glyph", 5, 8, clBlack},
      {"a glyph's inset: the window's background", 0, 8, clWhite},
      {"target: thick, upper row", 16, 14, clBlack},
      {"target: thick, lower row", 16, 15, clBlack},
      {"gap between clauses", 31, 15, clWhite},
      {"gap between clauses", 32, 15, clWhite},
      {"converted: thin, lower row", 48, 15, clBlack},
      {"converted: thin, not the upper row", 48, 14, clWhite},
      {"input: dotted, on", 65, 15, clBlack},
      {"input: dotted, off", 66, 15, clWhite},
      {"input: dotted, on again", 67, 15, clBlack},
      {"the caret at the end", 80, 8, clBlack},
      {"beyond the caret: the control", 81, 8, kBack},
      {"above the window: the control", 16, -1, kBack},
      {"below the window: the control", 16, 16, kBack},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(At(40 + p.x, 16 + p.y), p.color);
  }
  const PixelBuffer& now = *GetWindowSurface(pad.Handle());
  EXPECT_TRUE(std::equal(now.Data(), now.Data() + size_t(now.Width()) * size_t(now.Height()), surface.Data()))
      << "the composition was drawn into the window's surface";
}

TEST_F(CompositionWindow, TheCaretStandsAtTheCursor) {
  Compose(u"にほんご", 1);
  // Column 16 is the glyph inset of the second cell: background but for the caret.
  EXPECT_EQ(At(40 + 16, 16 + 8), clBlack);
  robot.CompositionUpdate(u"にほんご", 3);
  EXPECT_EQ(At(40 + 16, 16 + 8), clWhite);
  EXPECT_EQ(At(40 + 48, 16 + 8), clBlack);
}

TEST_F(CompositionWindow, StaysInsideTheClient) {
  struct Case {
    const char* what;
    TPoint point;
    int32_t cells;
    TRect shown;
  };
  const Case cases[] = {
      {"fits at the point", {40, 16}, 4, {40, 16, 105, 32}},
      {"shifted left at the right edge", {180, 16}, 4, {135, 16, 200, 32}},
      {"nearly as wide as the client: shifted left", {180, 16}, 12, {7, 16, 200, 32}},
      // 10 cells from x 40, then 5 from the left edge on the next row.
      {"wider than the client: wrapped", {40, 16}, 15, {0, 16, 200, 48}},
      // Two lines from row 48 would pass the bottom (64): moved up a row.
      {"wrapped at the bottom: moved up", {40, 48}, 15, {0, 32, 200, 64}},
      {"a point outside the client: pulled in", {-5, -16}, 2, {0, 0, 33, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCompositionPoint(pad.Handle(), c.point);
    Compose(String(size_t(c.cells), u'あ'));
    EXPECT_EQ(Shown(), c.shown);
    robot.CompositionEnd();
  }
}

TEST_F(CompositionWindow, WrappedLinesKeepTheTextOutsideThemVisible) {
  Compose(String(15, u'あ'), -1);
  EXPECT_EQ(At(20, 20), kBack) << "left of the point on the first line";
  EXPECT_EQ(At(40, 20), clWhite) << "the first line's first cell";
  EXPECT_EQ(At(79, 32 + 8), clWhite) << "the second line, 5 cells and the caret";
  EXPECT_EQ(At(80, 32 + 8), clBlack) << "the caret after the last cell";
  EXPECT_EQ(At(90, 32 + 8), kBack) << "after the second line";
}

TEST_F(CompositionWindow, FollowsThePointAndGoesAtTheEnd) {
  Compose(u"にほんご");
  ASSERT_EQ(At(40, 20), clWhite);
  SetCompositionPoint(pad.Handle(), {8, 40});
  EXPECT_EQ(Shown(), (TRect{8, 40, 73, 56}));
  EXPECT_EQ(At(40, 20), kBack) << "the old place shows the control again";
  EXPECT_EQ(At(8, 44), clWhite);
  robot.CompositionCommit(u"日本語");
  EXPECT_EQ(Shown(), kNone);
  robot.CompositionEnd();
  EXPECT_TRUE(SameAsBefore());
}

TEST_F(CompositionWindow, HiddenWithoutTheFocusAndBackWithIt) {
  Compose(u"にほんご");
  robot.Blur(pad);
  EXPECT_EQ(Shown(), kNone);
  EXPECT_TRUE(SameAsBefore());
  robot.Focus(pad);
  EXPECT_EQ(At(40, 20), clWhite);
  robot.CompositionEnd();
  EXPECT_TRUE(SameAsBefore()) << "a cancelled composition leaves the frame as it was";
}

TEST_F(CompositionWindow, DrawnInTheFontGivenToTheInputMethod) {
  LOGFONTW lf;
  lf.lfHeight = -24;
  SetFaceName(lf, u"ＭＳ ゴシック");
  HIMC c = ImmGetContext(pad.Handle());
  ASSERT_NE(c, HIMC(0));
  ASSERT_TRUE(ImmSetCompositionFontW(c, &lf));
  ImmReleaseContext(pad.Handle(), c);
  Compose(u"あい");
  // 24-pixel cells instead of the control's 16.
  EXPECT_EQ(Shown(), (TRect{40, 16, 40 + 2 * 24 + 1, 16 + 24}));
  EXPECT_EQ(At(40 + 48, 16 + 20), clBlack) << "the caret, as high as the font";
}

}  // namespace
}  // namespace qw
