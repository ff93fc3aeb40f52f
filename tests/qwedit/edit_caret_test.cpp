// SPDX-License-Identifier: MIT
// The caret position model on the fixed-cell engine: 8-pixel half-width
// and 16-pixel full-width characters, rows of 16 pixels (no line spacing),
// a text area 10 pixels from the left and 4 from the top.
#include <stdexcept>
#include <string>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

class CaretEdit : public ViewEdit {
 public:
  using ViewEdit::ViewEdit;
  void Select(int32_t x, int32_t y) {
    Fselflug = true;
    FGCurposX = x;
    FGCurposy = y;
  }
  bool Selected() const { return Fselflug; }
};

class CaretTest : public ::testing::Test {
 protected:
  // 20 rows of 16 pixels; the text area is 403 × 320 (SCYofs 5, SCxofs
  // 81), word wrap off.
  CaretEdit& Make(const String& text, int32_t width = 430) {
    edit = std::make_unique<CaretEdit>(nullptr);
    robot.Place(*edit, 0, 0, width, 324);
    edit->SetWordWrap(false);
    edit->SetLineSpace(0);
    edit->SetBounds(0, 0, width, 325);
    edit->SetBounds(0, 0, width, 324);
    edit->SetText(text);
    return *edit;
  }
  static String Lines(int32_t n) {
    String s;
    for (int32_t i = 0; i < n; ++i) s += u"line\r\n";
    return s;
  }
  void TearDown() override { edit.reset(); }

  UiRobot robot;
  std::unique_ptr<CaretEdit> edit;
};

// The pixel x of the caret inside the text area.
int32_t AreaX(CaretEdit& e) { return e.CaretX() - e.TextLeft(); }

TEST_F(CaretTest, CurSetClampsIntoTheText) {
  // Row 1 holds x, a surrogate pair (one full-width cell) and y.
  CaretEdit& e = Make(u"abcdef\r\nx\U0001F600y\r\nend");
  ASSERT_EQ(e.ClLineCount(), 20);
  struct Case {
    const char* name;
    int32_t x, y, wantX, wantY, wantPix;
  };
  const Case cases[] = {
      {"inside a row", 3, 0, 3, 0, 24},
      {"beyond the row's end", 10, 0, 6, 0, 48},
      {"on the low half of a pair", 2, 1, 1, 1, 8},
      {"after the pair", 3, 1, 3, 1, 24},
      {"beyond the last row", 1, 99, 1, 2, 8},
      {"negative column and row", -5, -3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e.CurSet(c.x, c.y, crNormal);
    EXPECT_EQ(e.CurposX(), c.wantX);
    EXPECT_EQ(e.CurposY(), c.wantY);
    EXPECT_EQ(AreaX(e), c.wantPix);
    EXPECT_EQ(e.CaretY(), 4 + 16 * c.wantY);
  }
}

TEST_F(CaretTest, CurSetDropsTheSelectionAndNotifies) {
  CaretEdit& e = Make(u"abcdef\r\nghi");
  e.CurSet(1, 0, crNormal);
  e.Select(5, 0);
  int moves = 0, changes = 0;
  e.OnMoveCaret = [&](TObject*) { ++moves; };
  e.OnSelectionChange = [&](TObject*) { ++changes; };
  EXPECT_FALSE(e.CurSet(2, 1, crNormal));  // nothing to scroll
  EXPECT_FALSE(e.Selected());
  EXPECT_EQ(e.GCurposX(), 2);
  EXPECT_EQ(e.GCurposY(), 1);
  EXPECT_EQ(e.ECurposX(), 2);
  // Dropping the selection tells of it, the placement tells of the move,
  // and CurSet tells the application.
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(changes, 3);
}

TEST_F(CaretTest, PlacingNotifiesOnlyWhenTheCaretMoved) {
  CaretEdit& e = Make(u"abc\r\ndef");
  int moves = 0;
  e.OnMoveCaret = [&](TObject*) { ++moves; };
  e.curposset(2, 1, true, true, crNormal);
  EXPECT_EQ(moves, 1);
  e.curposset(2, 1, true, true, crNormal);
  EXPECT_EQ(moves, 1);
  // A failing handler is reported; the caret still counts as not notified.
  e.OnMoveCaret = [&](TObject*) {
    ++moves;
    throw std::runtime_error("handler");
  };
  e.curposset(1, 1, true, true, crNormal);
  ASSERT_EQ(robot.Boxes().size(), 1u);
  EXPECT_EQ(robot.Boxes()[0].text, u"Error:OC_SetCurPos");
  e.OnMoveCaret = [&](TObject*) { ++moves; };
  e.curposset(1, 1, true, true, crNormal);
  EXPECT_EQ(moves, 3);
}

TEST_F(CaretTest, NormalModeKeepsMarginRowsInView) {
  // 20 visible rows, VertScrollLimit 20: SCYofs 5.
  CaretEdit& e = Make(Lines(100));
  ASSERT_EQ(e.ScYofs(), 5);
  struct Step {
    int32_t row, wantTop;
    bool scrolled;
  };
  const Step steps[] = {
      {15, 0, false},                   // visible row 15: four rows below it
      {16, 1, true},                    // one further: the view follows
      {50, 35, true},                   // a jump lands on visible row 15 too
      {40, 35, false},                  // upwards the view stays ...
      {36, 35, false}, {35, 31, true},  // ... until the first visible row: four above it
      {0, 0, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.row);
    EXPECT_EQ(e.CurSet(0, s.row, crNormal), s.scrolled);
    EXPECT_EQ(e.ClOffsetY(), s.wantTop);
    EXPECT_EQ(e.CaretY(), 4 + 16 * (s.row - s.wantTop));
  }
}

TEST_F(CaretTest, CenterAndTopModes) {
  CaretEdit& e = Make(Lines(999));  // 1000 rows with the EOF row
  struct Case {
    const char* name;
    int32_t row;
    TMoveMode mode;
    int32_t wantTop;
  };
  const Case cases[] = {
      {"center", 100, crSetCenter, 90},
      {"top", 100, crSetTop, 96},
      {"center near the start", 3, crSetCenter, 0},
      // n - L - 1: the last row stays four rows above the bottom.
      {"center near the end", 995, crSetCenter, 984},
      {"top near the end", 999, crSetTop, 984},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e.CurSet(0, c.row, c.mode);
    EXPECT_EQ(e.ClOffsetY(), c.wantTop);
  }
}

TEST_F(CaretTest, ShortTextShowsFromTheFirstRow) {
  CaretEdit& e = Make(Lines(15));  // 16 rows + SCYofs 5 - 1 = 20: fits
  for (TMoveMode mode : {crNormal, crSetCenter, crSetTop}) {
    e.CurSet(0, 15, mode);
    EXPECT_EQ(e.ClOffsetY(), 0) << int(mode);
  }
}

TEST_F(CaretTest, ViewFollowsTheCaretHorizontally) {
  CaretEdit& e = Make(String(200, u'a'));
  const int32_t dw = e.DwclientX(), slack = e.ScXofs();
  ASSERT_EQ(dw, 403);
  EXPECT_TRUE(e.CurSet(100, 0, crNormal));
  // The caret lands SCxofs pixels left of the right edge.
  EXPECT_EQ(e.ClOffsetX(), 800 - (dw - slack));
  EXPECT_EQ(AreaX(e), dw - slack);
  // Left of the margin it scrolls back, never past the text's start.
  EXPECT_TRUE(e.CurSet(0, 0, crNormal));
  EXPECT_EQ(e.ClOffsetX(), 0);
  EXPECT_EQ(AreaX(e), 0);
  // Inside the area nothing moves.
  EXPECT_FALSE(e.CurSet(40, 0, crNormal));
  EXPECT_EQ(e.ClOffsetX(), 0);
}

TEST_F(CaretTest, PixelToColumnTakesTheNearerBoundary) {
  // Row 0: three full-width cells; row 1: a tab (TabCount 4: three
  // spaces, 24 pixels after the a); row 2: a surrogate pair.
  CaretEdit& e = Make(u"あいう\r\na\tb\r\nx\U0001F600y");
  e.SetTabCount(4);
  struct Case {
    const char* name;
    int32_t row, p, wantCol, wantWidth;
  };
  const Case cases[] = {
      {"at or left of the start", 0, 0, 0, 0},   {"left half of a full-width cell", 0, 16 + 7, 1, 16},
      {"its exact middle", 0, 16 + 8, 1, 16},    {"right half", 0, 16 + 9, 2, 32},
      {"right of the end", 0, 300, 3, 48},       {"left half of a tab", 1, 8 + 12, 1, 8},
      {"right half of a tab", 1, 8 + 13, 2, 32}, {"right half of a pair", 2, 8 + 9, 3, 24},
      {"left half of a pair", 2, 8 + 8, 1, 8},   {"a row beyond the last", 7, 50, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t width = -1;
    EXPECT_EQ(e.pixtocurindex(c.row, c.p, width, false), c.wantCol);
    EXPECT_EQ(width, c.wantWidth);
  }
}

TEST_F(CaretTest, ClientPixelsAndPositions) {
  CaretEdit& e = Make(u"あいう\r\nab\r\n" + Lines(40));
  struct Case {
    const char* name;
    int32_t x, y;
    bool lineOnly;
    TPoint want;
  };
  const Case cases[] = {
      {"right half of い", 10 + 16 + 9, 4 + 3, false, {2, 0}},
      {"second row", 10 + 20, 4 + 16 + 15, false, {2, 1}},
      {"line only", 10 + 40, 4 + 16, true, {0, 1}},
      {"in the top margin", 10 + 17, 0, false, {1, 0}},
      {"below the last visible row", 10, 4 + 16 * 25, false, {0, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(e.GetPixtoCurpos(c.x, c.y, c.lineOnly), c.want);
  }
  // And back, with the view scrolled by 10 rows.
  e.CurSet(0, 30, crSetTop);
  ASSERT_EQ(e.ClOffsetY(), 26);
  EXPECT_EQ(e.GetCurPostoPix(2, 0), (TPoint{10 + 32, 4 - 16 * 26}));
  EXPECT_EQ(e.GetCurPostoPix(1, 30), (TPoint{10 + 8, 4 + 16 * 4}));
  // Below a short text: its last row.
  e.SetText(u"ab\r\ncd");
  EXPECT_EQ(e.GetPixtoCurpos(10 + 9, 4 + 16 * 10, false), (TPoint{1, 1}));
}

TEST_F(CaretTest, MousePlacement) {
  CaretEdit& e = Make(String(200, u'a') + u"\r\nb");
  const int32_t dw = e.DwclientX();
  // Past the right edge the view moves on by a third of the width.
  e.MousetoCurpos2(e.TextLeft() + dw + 20, 4 + 16 + 2);
  EXPECT_EQ(e.CurposY(), 1);
  EXPECT_EQ(e.CurposX(), 1);  // row 1 is short: its end
  e.MousetoCurpos2(e.TextLeft() + dw + 20, 4 + 2);
  EXPECT_EQ(e.CurposX(), (dw + 20 + 4) / 8);
  EXPECT_EQ(e.ClOffsetX(), dw / 3);
  EXPECT_EQ(AreaX(e), 8 * e.CurposX() - dw / 3);
  // More than four pixels left of the text area: column 0, fully left.
  e.MousetoCurpos2(e.TextLeft() - 5, 4 + 2);
  EXPECT_EQ(e.CurposX(), 0);
  EXPECT_EQ(e.ClOffsetX(), 0);
  EXPECT_EQ(AreaX(e), 0);
}

TEST_F(CaretTest, FreeCaretModeGoesPastTheEnd) {
  CaretEdit& e = Make(u"あb\r\nxyz");
  e.SetFreeCaretMode(true);
  e.CurSet(10, 0, crNormal);
  EXPECT_EQ(e.CurposX(), 10);
  EXPECT_EQ(AreaX(e), 24 + 8 * 8);
  String before;
  EXPECT_EQ(e.GetCurIndex(before), 10);
  EXPECT_EQ(before, u"あb        ");
  EXPECT_EQ(e.DispCurposX2(), 11);
  EXPECT_EQ(e.GetFreeCaretLine(-1), u"あb        ");
  EXPECT_EQ(e.GetSpacestr(0, 4), u"  ");
  EXPECT_EQ(e.GetSpacestr(0, 2), u"");
  EXPECT_EQ(e.GetSpacestr(9, 3), u"   ");
  // A click right of the end takes the virtual column under it, at most
  // Fmaxcurposx.
  EXPECT_EQ(e.GetPixtoCurpos(10 + 24 + 8 * 5 + 3, 4 + 1, false).X, 7);
  int32_t width;
  EXPECT_EQ(e.pixtocurindex(0, 100000, width, false), e.MaxCurposX());
  EXPECT_EQ(width, 24 + 8 * (e.MaxCurposX() - 2));

  // The limit keeps xlimit (10) pixels from the right edge: 393 / 8.
  e.CurSet(500, 0, crNormal);
  EXPECT_EQ(e.CurposX(), 48);
  // With word wrap on, the wrap column bounds it (Column 72).
  e.SetWordWrap(true);
  e.SetBounds(0, 0, 800, 324);
  e.CurSet(500, 0, crNormal);
  EXPECT_EQ(e.CurposX(), 72 - 1);  // 576 pixels: the full-width あ counts 2

  // Switching off puts the caret at the end of the row's text and drops
  // the selection.
  e.Select(0, 0);
  e.SetFreeCaretMode(false);
  EXPECT_EQ(e.CurposX(), 2);
  EXPECT_FALSE(e.Selected());
  EXPECT_EQ(e.GCurposX(), 2);
}

TEST_F(CaretTest, FreeCaretModeOffWithoutSelectionLeavesNoVirtualAnchor) {
  CaretEdit& e = Make(u"あb\r\nxyz");
  e.SetFocus();
  e.SetFreeCaretMode(true);
  e.CurSet(10, 0, crNormal);
  ASSERT_EQ(AreaX(e), 24 + 8 * 8);
  e.SetFreeCaretMode(false);
  // A selection started from here begins at the row's end, and the caret
  // is shown there.
  EXPECT_EQ(e.GCurposX(), 2);
  EXPECT_EQ(e.ECurposX(), 2);
  EXPECT_EQ(AreaX(e), 24);
  EXPECT_EQ(GetCaretState().pos.X, e.CaretX());
}

}  // namespace
}  // namespace qw::test
