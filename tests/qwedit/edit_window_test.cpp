// SPDX-License-Identifier: MIT
// The control as a window: creation parameters, metrics from the canvas
// font, text-area geometry, DPI scaling, the view setters, scroll-bar
// state and the window notices.
#include <string>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

TEST_F(ViewTest, CreatingTheWindowMeasuresTheFont) {
  ViewEdit& e = Make(400, 300);
  EXPECT_EQ(e.LogFont().lfHeight, -16);
  EXPECT_EQ(e.LogFont().lfCharSet, 128);
  EXPECT_EQ(e.LogFont().lfPitchAndFamily, 1);
  EXPECT_EQ(e.LogFont().lfWidth, 0);
  EXPECT_EQ(FaceName(e.LogFont()), u"ＭＳ ゴシック");
  struct Row {
    const char* name;
    int32_t got, want;
  };
  const Row rows[] = {
      {"FontWidth", e.FontWidth(), 8},
      {"FontHeight", e.FontHeight(), 16},
      {"LineHeight", e.LineHeight(), 18},  // 16 + rnd(1.6)
      {"kaigyoHeight", e.kaigyoH(), 13},   // rnd(12.8)
      {"kaigyotop", e.kaigyoT(), 3},       // rnd(3.2)
      {"MaxCurposX", e.MaxCurposX(), 2047},
      {"Dblspcw", e.DblW(), 16},
      {"Sglspcw", e.SglW(), 8},
      {"spcy", e.SpcY(), 16},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

TEST_F(ViewTest, ResizeSetsTheTextArea) {
  // 20 rows of 16 pixels below the 4-pixel top margin; the vertical bar
  // takes 17 pixels of the width.
  ViewEdit& e = Make(430, 324);
  e.SetLineSpace(0);
  e.SetBounds(0, 0, 430, 324 + 1);
  e.SetBounds(0, 0, 430, 324);
  EXPECT_EQ(e.DwclientX(), 403);  // 430 - 17 - 10
  EXPECT_EQ(e.DwclientY(), 320);
  EXPECT_EQ(e.ClLineCount(), 20);
  EXPECT_EQ(e.ScYofs(), 5);
  EXPECT_EQ(e.ScXofs(), 81);  // ceiling(403 / 5)
  EXPECT_EQ(e.XLimit(), 10);
  EXPECT_EQ(e.Scr(), (TRect{10, 0, 413, 324}));
  EXPECT_EQ(e.Scr2(), (TRect{0, 4, 413, 324}));
  e.SetCurSetMode(false);
  EXPECT_EQ(e.XLimit(), 81);
  // 300 pixels of 18-pixel rows: 16 whole rows, SCYofs rnd(3.2) + 1.
  e.SetLineSpace(10);
  e.SetBounds(0, 0, 430, 304);
  EXPECT_EQ(e.ClLineCount(), 16);
  EXPECT_EQ(e.ScYofs(), 4);
  // A client lower than the top margin holds no rows.
  e.SetBounds(0, 0, 430, 2);
  EXPECT_EQ(e.ClLineCount(), 0);
  EXPECT_EQ(e.DwclientY(), 0);
  // One narrower than the left margin has an empty text area, not a
  // negative one, and no negative caret slack.
  e.SetBounds(0, 0, 20, 200);
  EXPECT_EQ(e.DwclientX(), 0);
  EXPECT_EQ(e.ScXofs(), 0);
}

TEST_F(ViewTest, LineSpacingByUnit) {
  ViewEdit& e = Make(400, 300);
  struct Row {
    TLineSizeUnit unit;
    int32_t set, stored, height;
  };
  const Row rows[] = {
      {uPercent, 10, 10, 18}, {uPercent, 150, 100, 32}, {uPercent, -5, 0, 16},
      {uPixel, 10, 10, 26},   {uPixel, 101, 100, 116},
  };
  for (const Row& r : rows) {
    e.SetLineSpaceUnit(r.unit);
    e.SetLineSpace(r.set);
    EXPECT_EQ(e.LineSpace(), r.stored) << r.set;
    EXPECT_EQ(e.LineHeight(), r.height) << r.set;
  }
}

TEST_F(ViewTest, VertScrollLimitRoundsHalvesToEven) {
  ViewEdit& e = Make(400, 4 + 18 * 18);  // 18 rows of 18 pixels
  ASSERT_EQ(e.ClLineCount(), 18);
  struct Row {
    int32_t limit, scyofs;
  };
  // 25 % of 18 is 4.5: rounds to 4. 50 % of 18 is 9.
  const Row rows[] = {{25, 5}, {50, 10}, {0, 1}, {-3, 1}, {60, 10}};
  for (const Row& r : rows) {
    e.SetVertScrollLimit(r.limit);
    EXPECT_EQ(e.ScYofs(), r.scyofs) << r.limit;
  }
  e.SetBounds(0, 0, 400, 4 + 14 * 18);  // 14 rows: 25 % is 3.5, rounds to 4
  e.SetVertScrollLimit(25);
  EXPECT_EQ(e.ScYofs(), 5);
}

TEST_F(ViewTest, MarginsClampAndScaleWithTheScreen) {
  ViewEdit& e = Make(400, 300);
  e.SetTopMargin(50);
  EXPECT_EQ(e.TopMargin(), 30);
  e.SetLeftMargin(-5);
  EXPECT_EQ(e.LeftMargin(), 0);

  robot.backend.screen.dpi_x = robot.backend.screen.dpi_y = 144;
  ViewEdit hi(nullptr);  // the scale is taken at construction
  hi.SetTopMargin(10);
  hi.SetLeftMargin(10);
  hi.SetRulerHeight(12);
  EXPECT_EQ(hi.TopMargin(), 15);
  EXPECT_EQ(hi.LeftMargin(), 7);  // divided: rnd(6.67)
  EXPECT_EQ(hi.RulerHeight(), 18);
  robot.backend.screen.dpi_x = robot.backend.screen.dpi_y = 96;
}

TEST_F(ViewTest, RulerRaisesTheTopMarginOnly) {
  ViewEdit& e = Make(400, 300);
  e.SetShowRuler(true);
  EXPECT_EQ(e.TopMargin(), 16);  // 4 + RulerHeight 12
  e.SetShowRuler(false);
  EXPECT_EQ(e.TopMargin(), 16);
  e.SetTopMargin(30);
  e.SetShowRulerCur(true);
  EXPECT_EQ(e.TopMargin(), 30);
}

TEST_F(ViewTest, WindowStylesFollowBorderAndScrollBars) {
  struct Row {
    const char* name;
    bool ctl3d;
    TBorderStyle border;
    bool vbar, hbar;
    uint32_t style_on, style_off, ex;
  };
  const Row rows[] = {
      {"default", true, bsNone, true, false, WS_VSCROLL, WS_HSCROLL | WS_BORDER, 0},
      {"single 3D", true, bsSingle, false, true, WS_HSCROLL, WS_VSCROLL | WS_BORDER, WS_EX_CLIENTEDGE},
      {"single flat", false, bsSingle, true, true, WS_VSCROLL | WS_HSCROLL, WS_BORDER, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    edit = std::make_unique<ViewEdit>(nullptr);
    edit->SetCtl3D(r.ctl3d);
    edit->SetBorderStyle(r.border);
    edit->SetVertScrollBar(r.vbar);
    edit->SetHorzScrollBar(r.hbar);
    robot.Place(*edit, 0, 0, 200, 100);
    HWND h = edit->Handle();
    EXPECT_EQ(GetWindowStyle(h) & r.style_on, r.style_on);
    EXPECT_EQ(GetWindowStyle(h) & r.style_off, 0u);
    EXPECT_EQ(GetWindowExStyle(h) & WS_EX_CLIENTEDGE, r.ex);
    EXPECT_EQ(edit->VBarSize(), r.vbar ? 17 : 0);
    EXPECT_EQ(edit->HBarSize(), r.hbar ? 17 : 0);
  }
}

TEST_F(ViewTest, BorderStyleRecreatesTheWindow) {
  ViewEdit& e = Make(200, 100);
  HWND before = e.Handle();
  e.SetBorderStyle(bsSingle);
  EXPECT_NE(e.Handle(), before);
  EXPECT_TRUE(GetWindowExStyle(e.Handle()) & WS_EX_CLIENTEDGE);
  // The new window is measured again.
  EXPECT_EQ(e.FontWidth(), 8);
  EXPECT_EQ(e.DwclientX(), 200 - 4 - 17 - 10);
}

TEST_F(ViewTest, DialogCodeWantsTabsOnlyWithWantTabs) {
  ViewEdit& e = Make(200, 100);
  uint32_t base = DLGC_WANTARROWS | DLGC_WANTCHARS;
  EXPECT_EQ(uint32_t(e.Perform(WM_GETDLGCODE, 0, 0)), base | DLGC_WANTTAB);
  e.SetWantTabs(false);
  EXPECT_EQ(uint32_t(e.Perform(WM_GETDLGCODE, 0, 0)), base);
  EXPECT_EQ(e.Perform(WM_ERASEBKGND, 0, 0), 0);
}

TEST_F(ViewTest, TextTakesEffectOnceTheWindowExists) {
  edit = std::make_unique<ViewEdit>(nullptr);
  edit->SetText(u"abc");
  EXPECT_EQ(edit->Text(), u"");
  robot.Place(*edit, 0, 0, 200, 100);
  edit->SetText(u"abc");
  EXPECT_EQ(edit->Text(), u"abc");
  // ReCreate loses the text and makes the window again.
  HWND before = edit->Handle();
  edit->ReCreate();
  EXPECT_EQ(Rows(), std::vector<String>{kEOFRow});
  EXPECT_NE(edit->Handle(), before);
  EXPECT_EQ(edit->FontWidth(), 8);
}

TEST_F(ViewTest, ImeCompositionNotices) {
  ViewEdit& e = Make(200, 100);
  std::vector<std::string> seen;
  e.OnIMEChanging = [&](TObject*) { seen.push_back(e.IMEChangingF() ? "changing:on" : "changing:off"); };
  e.OnIMEChanged = [&](TObject*) { seen.push_back(e.IMEChangingF() ? "changed:on" : "changed:off"); };
  e.Perform(WM_IME_STARTCOMPOSITION, 0, 0);
  EXPECT_TRUE(e.IMEChangingF());
  e.Perform(WM_IME_ENDCOMPOSITION, 0, 0);
  EXPECT_FALSE(e.IMEChangingF());
  EXPECT_EQ(seen, (std::vector<std::string>{"changing:on", "changed:off"}));
}

TEST_F(ViewTest, ReDesignAppliesFontAndLineNumbers) {
  ViewEdit& e = Make(400, 300);
  e.Font().SetSize(24);
  EXPECT_EQ(e.FontWidth(), 8);  // a font change alone measures nothing
  e.SetShowLineNumber(true);
  e.SetLineNoColumn(3);
  e.ReDesign();
  EXPECT_EQ(e.FontWidth(), 16);
  EXPECT_EQ(e.FontHeight(), 32);
  EXPECT_EQ(e.LineNoWidth(), 7 + 3 * 16);
  EXPECT_EQ(e.TextLeft(), 10 + 7 + 48);
  EXPECT_EQ(e.DwclientX(), 383 - e.TextLeft());

  e.Font().SetSize(12);
  e.ReDesign();
  EXPECT_EQ(e.LineNoWidth(), 31);  // 7 + 3 digits of 8 pixels
  EXPECT_EQ(e.TextLeft(), 41);
}

TEST_F(ViewTest, LineNumberColumnGrowsWithTheRowCount) {
  ViewEdit& e = Make(400, 300);
  e.SetShowLineNumber(true);
  e.SetLineNoColumn(1);
  e.ReDesign();
  ASSERT_EQ(e.TextLeft(), 10 + 7 + 8);
  String text;
  for (int i = 0; i < 999; ++i) text += u"x\r\n";
  e.SetText(text);  // 1000 rows: 4 digits need 32 + 10 + 7 = 49 pixels
  EXPECT_EQ(e.TextLeft(), 55);
  EXPECT_EQ(e.LineNoWidth(), 45);
  EXPECT_EQ(e.DwclientX(), 383 - 55);
  // Back to two digits (need 33): shrinks in steps of 10 while the need
  // stays below the edge less one and a half digits.
  e.SetText(u"\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nx");
  EXPECT_EQ(e.TextLeft(), 45);
  // At the minimum need the column keeps its width.
  e.SetText(u"x");
  EXPECT_EQ(e.TextLeft(), 45);
}

TEST_F(ViewTest, VerticalBarRangeAndScale) {
  ViewEdit& e = Make(200, 4 + 20 * 16);
  e.SetWordWrap(false);
  e.SetLineSpace(0);
  e.SetBounds(0, 0, 200, 4 + 20 * 16);
  e.SetBounds(0, 0, 200, 4 + 20 * 16 + 1);
  ASSERT_EQ(e.ClLineCount(), 20);
  ASSERT_EQ(e.ScYofs(), 5);
  struct Row {
    int32_t rows, vmax, k, range;
    bool enabled;
  };
  const Row rows[] = {
      {1, 0, 1, 1, false},            // fits: nothing to scroll
      {16, 0, 1, 1, false},           // 16 + 5 - 1 = 20 rows fit exactly
      {100, 84, 1, 84, true},         // the last row can go 4 rows above the bottom
      {70016, 70000, 3, 23334, true}  // the bar range stays within 16 bits
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rows);
    String text;
    for (int i = 1; i < r.rows; ++i) text += u"\r\n";
    e.SetText(text);
    ASSERT_EQ(e.axLinesCount(), r.rows);
    EXPECT_EQ(e.VMax(), r.vmax);
    EXPECT_EQ(e.VK(), r.k);
    ScrollBarView v;
    ASSERT_TRUE(GetScrollBarView(e.Handle(), SB_VERT, v));
    EXPECT_EQ(v.max, r.range);
    EXPECT_EQ(v.up_enabled, r.enabled);
    EXPECT_EQ(v.down_enabled, r.enabled);
  }
}

TEST_F(ViewTest, HorizontalRangeIsTheWidestVisibleRow) {
  ViewEdit& e = Make(200, 4 + 2 * 18);  // two visible rows
  e.SetHorzScrollBar(true);
  e.ReDesign();
  ASSERT_EQ(e.ClLineCount(), 1);  // the bar took 17 pixels of the height
  e.SetWordWrap(false);
  e.SetText(u"ab\tc\r\n" + String(40, u'w'));
  // Row 0 only: a, b, four spaces, c, CR, LF.
  EXPECT_EQ(e.HMax(), 9 * 8);
  ScrollBarView v;
  ASSERT_TRUE(GetScrollBarView(e.Handle(), SB_HORZ, v));
  EXPECT_FALSE(v.down_enabled);  // 173 >= 72 + ceiling(173 / 5)
}

TEST_F(ViewTest, RefreshLineAfterRowsWentKeepsCaretAndViewInTheText) {
  for (bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "word wrap on" : "word wrap off");
    ViewEdit& e = Make(400, 200);
    e.SetWordWrap(wrap);
    String text;
    for (int i = 0; i < 60; ++i) text += u"row\U00020BB7\r\n";
    e.SetText(text + u"end");
    e.CurSet(4, 58, crNormal);
    ASSERT_GT(e.ClOffsetY(), 40);
    // The application drops all but the first rows (the last keeps the
    // EOF mark) and asks for the refresh.
    for (int32_t i = e.axLinesCount() - 2; i >= 3; --i) e.axLinesDelete(i);
    e.axLinesDelete(e.axLinesCount() - 1);
    e.axLinesAdd(u"\U00020BB7x" + kEOFRow);
    e.RefreshLine();
    EXPECT_EQ(e.Text(), u"row\U00020BB7\r\nrow\U00020BB7\r\nrow\U00020BB7\r\n\U00020BB7x");
    EXPECT_EQ(e.CurposY(), 3);
    EXPECT_EQ(e.CurposX(), 3);  // column 4 would split the pair
    EXPECT_EQ(e.GCurposY(), 3);
    EXPECT_EQ(e.ClOffsetY(), 0);
    EXPECT_TRUE(robot.Boxes().empty());
  }
}

}  // namespace
}  // namespace qw::test
