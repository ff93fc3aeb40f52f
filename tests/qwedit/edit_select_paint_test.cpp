// SPDX-License-Identifier: MIT
// Selection painting on the fixed-cell engine: what the screen shows after
// every step equals what the selection covers, and each step draws only
// the cells whose colour changed.
#include <random>
#include <string>

#include "edit_paint_fixture.h"

namespace qw::test {
namespace {

class SelPaintTest : public PaintTest {
 protected:
  // One character per half-width cell; '#' selected, '.' normal, and a
  // last '#' or '.' for the line-end cell of rows that end in CR LF. A
  // cell's left pixel column is background in either colouring.
  std::string Map(int32_t row) {
    String s = edit->axLines(row);
    bool eol = ChkEOLCode(s);
    int32_t cells = int32_t(DelEndCode(s).size()) + (eol ? 1 : 0);
    std::string out;
    int32_t y = RowTop(row - edit->ClOffsetY()) + 5;
    for (int32_t c = 0; c < cells; ++c) out += Px(kLeft + 8 * c, y) == kBlack ? '#' : '.';
    return out;
  }
  // What a stream selection from A to E shows on `row`.
  std::string StreamModel(int32_t row, int32_t ax, int32_t ay, int32_t ex, int32_t ey) {
    if (std::pair(ey, ex) < std::pair(ay, ax)) {
      std::swap(ax, ex);
      std::swap(ay, ey);
    }
    String s = edit->axLines(row);
    int32_t cells = int32_t(DelEndCode(s).size()) + (ChkEOLCode(s) ? 1 : 0);
    std::string out;
    for (int32_t c = 0; c < cells; ++c) {
      auto p = std::pair(row, c);
      out += p >= std::pair(ay, ax) && p < std::pair(ey, ex) ? '#' : '.';
    }
    return out;
  }
  // What a box of character columns from A to E shows on `row`.
  std::string BoxModel(int32_t row, int32_t ax, int32_t ay, int32_t ex, int32_t ey) {
    String s = edit->axLines(row);
    int32_t len = int32_t(DelEndCode(s).size());
    int32_t cells = len + (ChkEOLCode(s) ? 1 : 0);
    bool in = row >= std::min(ay, ey) && row <= std::max(ay, ey);
    std::string out;
    for (int32_t c = 0; c < cells; ++c)
      out += in && c < len && c >= std::min(ax, ex) && c < std::max(ax, ex) ? '#' : '.';
    return out;
  }
  int32_t LastVisible() { return std::min(edit->axLinesCount() - 1, edit->ClOffsetY() + edit->ClLineCount() - 1); }
  // (screen row, left, right) of every row output drawn since the list was
  // last cleared, "[EOF]" left out.
  std::vector<std::tuple<int32_t, int32_t, int32_t>> Drawn() {
    std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
    for (const DrawOp* op : List().Texts())
      if (op->opaque && op->text != u"[EOF]" && op->rect.Right > op->rect.Left)
        out.emplace_back((op->rect.Top - kTop) / kRow, op->rect.Left, op->rect.Right);
    return out;
  }
  std::set<int32_t> RowsDrawn() {
    std::set<int32_t> rows;
    for (const DrawOp* op : List().Texts())
      if (op->opaque && op->rect.Top >= kTop) rows.insert((op->rect.Top - kTop) / kRow);
    return rows;
  }
};

using Spans = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

TEST_F(SelPaintTest, StepAlongARowRedrawsOneCell) {
  PaintEdit& e = Make(300, 100, u"abcdefgh\r\nij");
  e.Anchor(2, 0);
  const char* grow[] = {"..#......", "..##.....", "..###...."};
  for (int32_t i = 0; i < 3; ++i) {
    List().Clear();
    e.MoveRightCur(singlestep, true);
    EXPECT_EQ(Map(0), grow[i]);
    EXPECT_EQ(Drawn(), (Spans{{0, kLeft + 8 * (2 + i), kLeft + 8 * (3 + i)}})) << i;
  }
  for (int32_t i = 1; i >= -1; --i) {
    List().Clear();
    e.MoveLeftCur(singlestep, true);
    EXPECT_EQ(Map(0), i >= 0 ? grow[i] : ".........");
    EXPECT_EQ(Drawn(), (Spans{{0, kLeft + 8 * (3 + i), kLeft + 8 * (4 + i)}})) << i;
  }
}

TEST_F(SelPaintTest, EndMovingOverRowsRedrawsOnlyWhatChanged) {
  String text;
  for (int i = 0; i < 10; ++i) text += u"0123456789\r\n";
  PaintEdit& e = Make(300, 4 + 18 * 10, text);
  e.Anchor(4, 5);
  struct Step {
    int32_t x, y;
    std::set<int32_t> rows;  // rows drawn by the step
  } steps[] = {
      {6, 8, {5, 6, 7, 8}},                        // the anchor row's tail, two rows whole, the end row's head
      {2, 6, {6, 7, 8}},                           // back: rows 7 and 8 return to normal
      {7, 6, {6}},          {1, 3, {3, 4, 5, 6}},  // across the anchor
      {4, 5, {3, 4, 5}},                           // onto the anchor: nothing left selected
  };
  for (const Step& s : steps) {
    List().Clear();
    e.ExtendTo(s.x, s.y);
    EXPECT_EQ(RowsDrawn(), s.rows) << s.x << "," << s.y;
    for (int32_t r = 0; r < 10; ++r) EXPECT_EQ(Map(r), StreamModel(r, 4, 5, s.x, s.y)) << "row " << r;
  }
}

// Random moves of the end, stream and box, with wrap off and on and the
// view scrolled: after every step the screen shows the model, nothing is
// drawn outside the view, and a full redraw shows the same.
TEST_F(SelPaintTest, RandomEndMovesMatchTheModel) {
  const String lines[] = {u"short",        u"",     u"a longer line here",   u"mid line", u"x",
                          u"twelve chars", u"tail", u"another line of text", u"ab",       u"last"};
  String text;
  for (const String& l : lines) text += l + u"\r\n";
  text += u"end";
  for (bool box : {false, true}) {
    for (bool wrap : {false, true}) {
      SCOPED_TRACE(std::string(box ? "box" : "stream") + (wrap ? " wrap" : ""));
      PaintEdit& e = Make(300, 4 + 18 * 7, text);
      if (wrap) {
        e.SetWordWrap(true);
        e.SetColumn(12);
      }
      e.SetBoxColumFix(true);
      e.SetBoxSelmode(box);
      e.SetTopRow(2);
      std::mt19937 rng(box * 2 + wrap + 7);
      const int32_t rows = e.axLinesCount();
      auto pos = [&]() {
        int32_t y = int32_t(rng() % uint32_t(rows));
        int32_t len = int32_t(DelEndCode(e.axLines(y)).size());
        return std::pair<int32_t, int32_t>{int32_t(rng() % uint32_t(len + 1)), y};
      };
      for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        if (step % 15 == 0) {
          e.ResetSel();
          auto [ax, ay] = pos();
          e.Anchor(ax, ay);
          e.ClearText();
        }
        // Mostly short moves, as keys make them, now and then a jump.
        auto [x, y] = pos();
        if (rng() % 3) {
          y = std::clamp<int32_t>(e.ECurposY() + int32_t(rng() % 3) - 1, 0, rows - 1);
          x = std::min<int32_t>(x, int32_t(DelEndCode(e.axLines(y)).size()));
        }
        List().Clear();
        e.ExtendTo(x, y);
        for (int32_t r : RowsDrawn()) EXPECT_LT(r, e.ClLineCount());
        const int32_t ax = e.GCurposX(), ay = e.GCurposY();
        for (int32_t r = e.ClOffsetY(); r <= LastVisible(); ++r) {
          std::string want = box ? BoxModel(r, ax, ay, x, y) : StreamModel(r, ax, ay, x, y);
          ASSERT_EQ(Map(r), want) << "row " << r << " anchor " << ax << "," << ay << " end " << x << "," << y;
        }
        if (step % 5 == 4) {
          e.ClearText();
          for (int32_t r = e.ClOffsetY(); r <= LastVisible(); ++r) {
            std::string want = box ? BoxModel(r, ax, ay, x, y) : StreamModel(r, ax, ay, x, y);
            ASSERT_EQ(Map(r), want) << "full redraw, row " << r;
          }
        }
      }
    }
  }
}

TEST_F(SelPaintTest, ResetSelRedrawsTheCoveredRowsAndNotifies) {
  String text;
  for (int i = 0; i < 8; ++i) text += u"abcdef\r\n";
  struct Case {
    const char* name;
    bool box, all;
    std::set<int32_t> rows;
  } cases[] = {
      {"stream", false, false, {2, 3, 4}},
      {"box", true, false, {2, 3, 4}},
      {"all", false, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintEdit& e = Make(300, 4 + 18 * 10, text);
    e.SetBoxColumFix(true);
    e.SetBoxSelmode(c.box);
    e.Anchor(1, 2);
    if (c.all) {
      e.SelectAll();
      // A selecting step under select-all leaves it as it is.
      List().Clear();
      e.ExtendTo(3, 3);
      EXPECT_TRUE(RowsDrawn().empty());
    } else {
      e.ExtendTo(4, 4);
    }
    ASSERT_EQ(Map(3), c.box ? ".###..." : "#######");
    int notices = 0;
    e.OnSelectionChange = [&](TObject*) { ++notices; };
    List().Clear();
    e.ResetSel();
    EXPECT_EQ(RowsDrawn(), c.rows);
    EXPECT_EQ(notices, 1);
    for (int32_t r = 0; r < 8; ++r) EXPECT_EQ(Map(r), ".......") << r;
    // Anchor and end are back on the caret.
    EXPECT_EQ(std::pair(e.GCurposX(), e.GCurposY()), std::pair(e.CurposX(), e.CurposY()));
    EXPECT_EQ(std::pair(e.ECurposX(), e.ECurposY()), std::pair(e.CurposX(), e.CurposY()));

    // Without a selection: no drawing of rows and no notice.
    List().Clear();
    e.ResetSel();
    EXPECT_TRUE(RowsDrawn().empty());
    EXPECT_EQ(notices, 1);
  }
}

TEST_F(SelPaintTest, PixelEdgedBoxCoversTheSameScreenColumnsOnEveryRow) {
  PaintEdit& e = Make(300, 100, u"\u3042\u3044\u3046\u3048\r\nabcdefgh\r\nxy");
  e.SetBoxColumFix(false);
  e.SetBoxSelmode(true);
  e.SetSelLine(1, 0, 4, 1);  // pixels 16 to 32: one full-width, two half-width characters
  const int32_t y0 = RowTop(0) + 5, y1 = RowTop(1) + 5, y2 = RowTop(2) + 5;
  struct Probe {
    int32_t x, y;
    bool selected;
  } probes[] = {
      {kLeft, y0, false},      {kLeft + 16, y0, true},  {kLeft + 32, y0, false},
      {kLeft + 8, y1, false},  {kLeft + 16, y1, true},  {kLeft + 24, y1, true},
      {kLeft + 32, y1, false}, {kLeft + 16, y2, false},  // below the box
  };
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass ? "full redraw" : "as selected");
    for (const Probe& p : probes) EXPECT_EQ(Px(p.x, p.y) == kBlack, p.selected) << p.x << "," << p.y;
    e.ClearText();
  }
}

TEST_F(SelPaintTest, LineEndCellOnlyWhenTheSelectionGoesOn) {
  PaintEdit& e = Make(300, 100, u"ab\r\ncd\r\nef");
  e.Anchor(0, 0);
  e.ExtendTo(2, 0);  // up to the line end, not past it
  EXPECT_EQ(Map(0), "##.");
  e.ExtendTo(0, 1);
  EXPECT_EQ(Map(0), "###");
  EXPECT_EQ(Map(1), "...");
}

TEST_F(SelPaintTest, FreeCaretStreamNeverEndsInVirtualSpace) {
  PaintEdit& e = Make(300, 100, u"ab\r\ncd");
  e.SetFreeCaretMode(true);
  e.Anchor(0, 0);
  e.ExtendTo(6, 0);
  EXPECT_EQ(e.ECurposX(), 2);
  EXPECT_EQ(Map(0), "##.");
  // An anchor past the end comes back to the text on the first step.
  e.ResetSel();
  e.Anchor(5, 1);
  e.ExtendTo(0, 1);
  EXPECT_EQ(e.GCurposX(), 2);
  EXPECT_EQ(Map(1), "##");
}

TEST_F(SelPaintTest, LeavingFreeCaretModeTakesTheSelectionOffTheScreen) {
  for (bool box : {false, true}) {
    PaintEdit& e = Make(300, 100, u"abcd\r\nef\r\ngh");
    e.SetBoxSelMode(box);
    e.SetFreeCaretMode(true);
    e.Anchor(1, 0);
    e.ExtendTo(6, 1);
    ASSERT_NE(Map(0), ".....") << box;
    e.SetFreeCaretMode(false);
    EXPECT_FALSE(e.Selmode()) << box;
    EXPECT_EQ(Map(0), ".....") << box;
    EXPECT_EQ(Map(1), "...") << box;
  }
}

}  // namespace
}  // namespace qw::test
