// SPDX-License-Identifier: MIT
// Canvas properties the editor relies on, over the fixed-cell engine.
#include <gtest/gtest.h>

#include <cstdint>

#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

// A window with a canvas and nothing painted by itself.
class Pad : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
};

// The robot is declared before the pad, so the pad is destroyed first, while the backend it draws
// on still exists. Tests draw straight on the pad's canvas and read back through px, which takes
// client coordinates.
struct CanvasTest : ::testing::Test {
  test::UiRobot robot;
  Pad pad{nullptr};
  void SetUp() override {
    robot.Place(pad, 0, 0, 64, 32);
    // Messages queued by the placing are handled first, so that none of them is left to run
    // between a test's drawing and its pixel checks.
    robot.Process();
  }
  TCanvas& c() { return pad.Canvas(); }
  TColor px(int x, int y) { return robot.ClientPixel(pad, x, y); }
};

// The expected height is points * dpi / 72: 12 * 96 / 72 = 16, 9 * 96 / 72 = 12 and 12 * 144 / 72
// = 24. A half-width cell is half as wide as it is high, a full-width one as wide as it is high.
TEST(FixedCellFont, MetricsOfTheDefaultFontAndScaling) {
  test::UiRobot robot;
  struct Row {
    const char* name;
    int32_t dpi, points, height, ave, full;
  } rows[] = {
      {"12pt at 96 DPI", 96, 12, 16, 8, 16},
      {"9pt at 96 DPI (ruler font)", 96, 9, 12, 6, 12},
      {"12pt at 144 DPI", 144, 12, 24, 12, 24},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Set before the canvas is made and the size assigned, because the points are turned into
    // pixels with the screen's DPI.
    robot.backend.screen.dpi_x = robot.backend.screen.dpi_y = r.dpi;
    TCanvas canvas;  // no window: measures only
    EXPECT_EQ(canvas.Font().Name(), u"ＭＳ ゴシック");
    canvas.Font().SetSize(r.points);
    TEXTMETRICW tm;
    ASSERT_TRUE(GetTextMetricsW(canvas.Handle(), tm));
    EXPECT_EQ(tm.tmHeight, r.height);
    EXPECT_EQ(tm.tmAveCharWidth, r.ave);
    EXPECT_EQ(canvas.TextWidth(u"a"), r.ave);
    EXPECT_EQ(canvas.TextWidth(u"あ"), r.full);
    EXPECT_EQ(canvas.TextWidth(u"\u3000"), r.full);
    EXPECT_EQ(canvas.TextHeight(u"\u3000"), r.height);
  }
}

// Measuring a text in two parts must give the same sum as measuring it whole, wherever it is cut,
// so positions inside a line can be worked out from the width of a prefix.
TEST(FixedCellFont, TextWidthIsAdditiveIncludingControlCharacters) {
  test::UiRobot robot;
  TCanvas canvas;
  EXPECT_EQ(canvas.TextWidth(u""), 0);
  // The length is passed because the literal holds a NUL, at which a plain pointer conversion
  // would stop: 4 units of 8 pixels make 32.
  EXPECT_EQ(canvas.TextWidth(String(u"\t\r\n\0", 4)), 32);  // 8 each, like any character
  const String samples[] = {u"ab\tc", u"あ\r\nい", String(u"x\0yｶ", 4), u"漢字 and ｶﾅ\u3000", u"𠮷a"};
  for (const String& s : samples) {
    int32_t whole = canvas.TextWidth(s);
    for (size_t i = 0; i <= s.size(); ++i) {
      // A low surrogate at i means the cut would separate the halves of one character. For the
      // last sample, three units long, i = 1 is skipped and 0, 2 and 3 are measured.
      if (i > 0 && i < s.size() && s[i] >= 0xDC00 && s[i] < 0xE000) continue;  // inside a pair
      EXPECT_EQ(canvas.TextWidth(s.substr(0, i)) + canvas.TextWidth(s.substr(i)), whole) << i;
    }
  }
  // A surrogate pair is one full-width character of 16 pixels, not two units measured separately.
  EXPECT_EQ(canvas.TextWidth(u"𠮷"), 16);
}

// A negative lfHeight gives the character height in pixels. Height, size, pitch and metrics must
// all follow the handle that was set, and Handle must return that same handle rather than a copy.
TEST(FontObjects, LogFontRoundTripsThroughTheCanvasFont) {
  test::UiRobot robot;
  TCanvas canvas;
  LOGFONTW lf;
  lf.lfHeight = -24;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH;
  SetFaceName(lf, u"ＭＳ ゴシック");
  HFONT f = CreateFontIndirectW(lf);
  canvas.Font().SetHandle(f);
  EXPECT_EQ(canvas.Font().Handle(), f);
  EXPECT_EQ(canvas.Font().Height(), -24);
  // The size is derived from the height: 24 * 72 / 96 = 18 points.
  EXPECT_EQ(canvas.Font().Size(), 18);
  EXPECT_EQ(canvas.Font().Pitch(), fpFixed);
  TEXTMETRICW tm;
  canvas.GetTextMetrics(tm);
  EXPECT_EQ(tm.tmHeight, 24);
  // The font now owns the handle: a new description frees it.
  canvas.Font().SetSize(12);
  EXPECT_FALSE(GetFontLogFont(f, lf));
}

// Extreme sizes are taken within the limits, so the metrics made from
// them cannot overflow; the canvas measures with the clamped font.
TEST(FontObjects, SizesAndHeightsAreClampedToTheLimits) {
  test::UiRobot robot;
  TCanvas canvas;
  TFont& f = canvas.Font();
  // A positive point size becomes a negative height, so the signs are opposite in each row. The
  // last row is the first size beyond the limit in points.
  struct {
    int32_t size, height;
  } const sizes[] = {{INT32_MAX, -kMaxFontHeight}, {INT32_MIN, kMaxFontHeight}, {kMaxFontPoints + 1, -kMaxFontHeight}};
  for (const auto& c : sizes) {
    f.SetSize(c.size);
    EXPECT_EQ(f.Height(), c.height) << c.size;
  }
  // The sign survives the clamping. INT32_MIN matters most, as its negation does not fit in an
  // int32_t.
  for (int32_t h : {INT32_MIN, INT32_MAX}) {
    f.SetHeight(h);
    EXPECT_EQ(f.Height(), h < 0 ? -kMaxFontHeight : kMaxFontHeight);
    TEXTMETRICW tm;
    canvas.GetTextMetrics(tm);
    EXPECT_GT(tm.tmHeight, 0);
    // The measured height may exceed the height asked for, hence a bound of twice the limit
    // instead of the limit itself.
    EXPECT_LE(tm.tmHeight, 2 * kMaxFontHeight);
  }
  LOGFONTW lf;
  // A height arriving through a font handle does not pass SetSize or SetHeight, so this path has
  // to clamp as well.
  lf.lfHeight = INT32_MIN;
  SetFaceName(lf, u"ＭＳ ゴシック");
  f.SetHandle(CreateFontIndirectW(lf));
  EXPECT_EQ(f.Height(), -kMaxFontHeight);
}

// With cells 8 wide and 16 high, the four glyphs span x 6 to 38 and y 6 to 22, while the rectangle
// spans x 10 to 30 and y 4 to 24. Each pixel checked below lies in a different part of that
// overlap.
TEST_F(CanvasTest, TextRectFillsTheWholeRectangleAndClipsTheText) {
  c().Brush().SetColor(clWhite);
  c().FillRect(pad.ClientRect());
  // The colours are set on the device handle, past the canvas's own Font and Brush, and TextRect
  // has to use them.
  SetBkColor(c().Handle(), clRed);
  SetTextColor(c().Handle(), clBlue);
  // Text starts 4 pixels left of the rectangle and runs past its right.
  c().TextRect(Rect(10, 4, 30, 24), 6, 6, u"AAAA");
  EXPECT_EQ(px(10, 4), clRed);     // corner: background (glyph boxes are inset)
  EXPECT_EQ(px(29, 23), clRed);    // bottom right, below the text cell
  EXPECT_EQ(px(11, 10), clBlue);   // the first glyph, clipped at the left edge
  EXPECT_EQ(px(9, 10), clWhite);   // left of the rectangle: untouched
  EXPECT_EQ(px(32, 10), clWhite);  // right of it: untouched though text goes on
  EXPECT_EQ(px(13, 10), clRed);    // the gap between two glyph boxes
}

TEST_F(CanvasTest, TextOutIsOpaqueOnlyWithAnOpaqueBackgroundMode) {
  c().Brush().SetColor(clWhite);
  c().FillRect(pad.ClientRect());
  SetBkColor(c().Handle(), clRed);
  c().SetBkMode(TRANSPARENT);
  c().TextOut(0, 0, u"a");
  // The corner of the cell lies outside the glyph box, so it shows whether the background was
  // painted; (3, 3) lies inside the box and shows the text colour.
  EXPECT_EQ(px(0, 0), clWhite);
  EXPECT_EQ(px(3, 3), clBlack);
  c().SetBkMode(OPAQUE);
  c().TextOut(8, 0, u"a");
  EXPECT_EQ(px(8, 0), clRed);
  // TextOut leaves the pen behind the text: start 8 plus one cell of 8 gives 16.
  EXPECT_EQ(c().PenPos(), Point(16, 0));
}

TEST_F(CanvasTest, AssigningABrushColourMakesAClearBrushSolid) {
  c().Brush().SetColor(clWhite);
  c().FillRect(pad.ClientRect());
  c().Brush().SetStyle(bsClear);
  // An early return for an unchanged colour would leave the brush clear, and later fills would
  // paint nothing.
  c().Brush().SetColor(clWhite);  // even the same colour
  EXPECT_EQ(c().Brush().Style(), bsSolid);
  c().Brush().SetStyle(bsClear);
  c().FillRect(Rect(0, 0, 4, 4));
  c().Brush().SetColor(clGray);
  c().FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(px(3, 3), clGray);
  // Right and bottom are exclusive: the 4x4 rectangle ends at pixel (3, 3).
  EXPECT_EQ(px(4, 4), clWhite);
}

// Leaving out the end lets joined segments share a point without visiting it twice, which matters
// for XOR drawing. Equal start and end therefore give no points at all.
TEST(LineDDA, VisitsEveryPointUpToButNotIncludingTheEnd) {
  struct Row {
    const char* name;
    TPoint a, b;
    std::vector<TPoint> want;
  } rows[] = {
      {"horizontal", {0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}}},
      {"backwards diagonal", {2, 2}, {0, 0}, {{2, 2}, {1, 1}}},
      {"vertical up", {5, 3}, {5, 1}, {{5, 3}, {5, 2}}},
      {"empty", {4, 4}, {4, 4}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<TPoint> got;
    LineDDA(r.a.X, r.a.Y, r.b.X, r.b.Y, [&](int32_t x, int32_t y) { got.push_back({x, y}); });
    EXPECT_EQ(got, r.want);
  }
}

TEST_F(CanvasTest, LineToSetsTheLineDDAPointsAndPenModesCombine) {
  c().Brush().SetColor(clWhite);
  c().FillRect(pad.ClientRect());
  c().Pen().SetColor(clRed);
  c().MoveTo(1, 1);
  c().LineTo(9, 5);
  // The line is compared point by point with LineDDA, so both must round a sloped line in the same
  // way.
  LineDDA(1, 1, 9, 5, [&](int32_t x, int32_t y) { EXPECT_EQ(px(x, y), clRed) << x << "," << y; });
  EXPECT_EQ(px(9, 5), clWhite);  // end pixel left out
  EXPECT_EQ(c().PenPos(), Point(9, 5));

  // XOR twice restores; NOT inverts whatever is there.
  c().Pen().SetMode(pmXor);
  c().Pen().SetColor(clWhite);
  // LineTo moved the pen to the end, so the pen has to go back before the same line is drawn
  // again. White XOR white is black, and black XOR white is white again.
  c().MoveTo(0, 10);
  c().LineTo(20, 10);
  EXPECT_EQ(px(5, 10), clBlack);
  c().MoveTo(0, 10);
  c().LineTo(20, 10);
  EXPECT_EQ(px(5, 10), clWhite);
  c().Pen().SetMode(pmNot);
  c().MoveTo(0, 12);
  c().LineTo(4, 12);
  EXPECT_EQ(px(2, 12), clBlack);
  // A wide XOR pen inverts each pixel once, not once per stamp.
  c().Pen().SetMode(pmXor);
  // A width of 3 around y = 20 covers rows 19 to 21, and the pixel checked is in the outermost of
  // them. The InvertRect below covers the same rows.
  c().Pen().SetWidth(3);
  c().MoveTo(30, 20);
  c().LineTo(40, 20);
  EXPECT_EQ(px(35, 21), clBlack);
  c().InvertRect(Rect(30, 19, 40, 22));
  EXPECT_EQ(px(35, 21), clWhite);
}

TEST_F(CanvasTest, PolygonIsFilledWithTheBrushAndOutlinedWithThePen) {
  c().Brush().SetColor(clWhite);
  c().FillRect(pad.ClientRect());
  c().Brush().SetColor(clBlue);
  c().Pen().SetColor(clRed);
  // Only the three corners are given; the edge from the last back to the first is implied.
  c().Polygon({{2, 2}, {22, 2}, {12, 20}});
  EXPECT_EQ(px(12, 8), clBlue);
  EXPECT_EQ(px(2, 2), clRed);
  EXPECT_EQ(px(12, 20), clRed);  // the closing edges reach every vertex
  // This point is inside the triangle's bounding box but left of its slanted edge, so the fill
  // must follow the shape and not the box.
  EXPECT_EQ(px(2, 18), clWhite);
}

TEST_F(CanvasTest, ClipRegionsLimitEveryDrawingCall) {
  c().Brush().SetColor(clWhite);
  c().FillRect(pad.ClientRect());
  // Two 10x10 squares with a gap from x = 10 to 20. Their union cannot be one rectangle, hence
  // COMPLEXREGION.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(20, 0, 30, 10);
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(SelectClipRgn(c().Handle(), a), COMPLEXREGION);
  DeleteObject(b);
  DeleteObject(a);  // the canvas keeps its own copy
  c().Brush().SetColor(clRed);
  c().FillRect(pad.ClientRect());
  c().SetBkColor(clBlue);
  c().TextRect(Rect(0, 12, 64, 28), 0, 12, u"abcd");
  EXPECT_EQ(px(5, 5), clRed);
  EXPECT_EQ(px(15, 5), clWhite);
  EXPECT_EQ(px(25, 5), clRed);
  EXPECT_EQ(px(5, 20), clWhite);             // TextRect is clipped too
  EXPECT_EQ(c().Pixel(15, 5), CLR_INVALID);  // outside the clip
  // A zero region removes the clipping, so the gap that stayed white above can now be painted. The
  // brush is still red.
  SelectClipRgn(c().Handle(), 0);
  c().FillRect(Rect(14, 4, 16, 6));
  EXPECT_EQ(px(15, 5), clRed);
}

TEST(Regions, CombineModes) {
  // CombineRgn needs an existing region as its destination, so d starts empty and is overwritten
  // in each row. The squares a and b overlap from 5 to 10 both ways.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
  struct Row {
    int32_t mode, kind;
    TRect box;
    TPoint in, out;
  } rows[] = {
      {RGN_AND, SIMPLEREGION, Rect(5, 5, 10, 10), {7, 7}, {2, 2}},
      {RGN_OR, COMPLEXREGION, Rect(0, 0, 15, 15), {12, 12}, {12, 2}},
      {RGN_DIFF, COMPLEXREGION, Rect(0, 0, 10, 10), {2, 2}, {7, 7}},
      {RGN_XOR, COMPLEXREGION, Rect(0, 0, 15, 15), {12, 12}, {7, 7}},
      {RGN_COPY, SIMPLEREGION, Rect(0, 0, 10, 10), {2, 2}, {12, 12}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    EXPECT_EQ(CombineRgn(d, a, b, r.mode), r.kind);
    TRect box;
    GetRgnBox(d, box);
    // The box alone cannot tell the modes apart: OR and XOR both give 0 to 15. The points inside
    // and outside do, such as (7, 7), which belongs to OR but not to XOR.
    EXPECT_EQ(box, r.box);
    EXPECT_TRUE(PtInRegion(d, r.in.X, r.in.Y));
    EXPECT_FALSE(PtInRegion(d, r.out.X, r.out.Y));
  }
  // Keeps the handle's value past the deletion, to show that a deleted source region gives
  // RGN_ERROR.
  HRGN gone = b;
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_EQ(CombineRgn(d, a, gone, RGN_OR), RGN_ERROR);
  DeleteObject(a);
  DeleteObject(d);
}

TEST_F(CanvasTest, DisplayListRecordsTextRunsBesideThePixels) {
  // Drops whatever was recorded before, so that exactly one text run is expected below.
  GetDisplayList(pad.Handle())->Clear();
  c().Font().SetColor(clTeal);
  c().SetBkColor(clWhite);
  c().TextRect(Rect(0, 0, 64, 16), 16, 0, u"あa");
  auto texts = GetDisplayList(pad.Handle())->Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, u"あa");
  // The recorded position is where the text starts, not the corner of the rectangle that was
  // filled.
  EXPECT_EQ(texts[0]->from, Point(16, 0));
  EXPECT_EQ(texts[0]->color, clTeal);
  EXPECT_EQ(texts[0]->bk_color, clWhite);
  EXPECT_TRUE(texts[0]->opaque);
  EXPECT_EQ(texts[0]->font_face, u"ＭＳ ゴシック");
  EXPECT_EQ(texts[0]->font_height, -16);
}

}  // namespace
}  // namespace qw
