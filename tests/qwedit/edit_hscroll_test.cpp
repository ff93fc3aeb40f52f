// SPDX-License-Identifier: MIT
// Caret moves along rows wider than the view, word wrap off: the view
// scrolls sideways in one go by as many units as it needs. Each case runs
// twice, in a control that scrolls that way and in one that sends itself
// an SB_LINELEFT/SB_LINERIGHT per unit (measuring the caret row at every
// unit), and after every action the two must agree on the view, the
// caret, the selection, the scroll bar and every pixel of the window.
#include <functional>
#include <vector>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

class HScrollEdit : public TQWEdit {
 public:
  explicit HScrollEdit(bool stepwise) : TQWEdit(nullptr) { FStepwiseHScroll = stepwise; }
  int32_t CaretPixX() const { return curpixx; }
  using TQWEdit::pixtocurindex;
};

using Action = std::function<void(UiRobot&, HScrollEdit&)>;

// A key pressed `times` times.
Action Key(int32_t vk, TShiftState shift = {}, int times = 1) {
  return [=](UiRobot& r, HScrollEdit&) {
    for (int i = 0; i < times; ++i) r.Key(vk, shift);
  };
}
Action Put(int32_t x, int32_t y) {
  return [=](UiRobot&, HScrollEdit& e) { e.CurSet(x, y, crNormal); };
}

struct Outcome {
  int32_t leftOfs = 0, caretPixX = 0, moveCaretEvents = 0;
  TPoint caret;
  bool selected = false;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ScrollBarView bar;
  PixelBuffer frame;
};

struct Case {
  const char* name;
  String text;
  std::vector<Action> actions;
  bool proportional = false;
  bool freeCaret = false;
  // Some move crosses several scroll units (the reference scrolls more
  // than once in it).
  bool far = true;
};

const String kPair = u"\U00020BB7";  // 𠮷, two units

String Times(const String& s, int n) {
  String out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A text area of 400 × 360 pixels with the horizontal bar on (SCxofs 80,
// xlimit 10); the outcome after each action, the paint cycle run.
std::vector<Outcome> RunCase(const Case& c, bool stepwise) {
  UiRobot robot(c.proportional ? HeadlessFonts::Real : HeadlessFonts::Fixed);
  HScrollEdit edit(stepwise);
  edit.SetWordWrap(false);
  edit.SetHorzScrollBar(true);
  edit.SetShowRuler(true);
  if (c.proportional) edit.Font().SetName(u"ＭＳ Ｐゴシック");
  robot.Place(edit, 0, 0, 10 + 400 + 17, 4 + 360 + 17);
  robot.Focus(edit);
  if (c.proportional) {
    EXPECT_LT(edit.Canvas().TextWidth(u"i"), edit.Canvas().TextWidth(u"W"));
  }
  edit.SetText(c.text);
  edit.SetFreeCaretMode(c.freeCaret);
  int32_t events = 0;
  edit.OnMoveCaret = [&](TObject*) { ++events; };
  std::vector<Outcome> out;
  for (const Action& act : c.actions) {
    events = 0;
    act(robot, edit);
    Outcome o;
    o.frame = robot.Shot(edit);
    o.leftOfs = edit.ClOffsetX();
    o.caretPixX = edit.CaretPixX();
    o.moveCaretEvents = events;
    o.caret = TPoint{edit.CurposX(), edit.CurposY()};
    o.selected = edit.GetSelLine(o.x1, o.y1, o.x2, o.y2);
    GetScrollBarView(edit.Handle(), SB_HORZ, o.bar);
    out.push_back(std::move(o));
  }
  return out;
}

bool SameFrame(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  return std::equal(a.Data(), a.Data() + size_t(a.Width()) * size_t(a.Height()), b.Data());
}

const TShiftState kCtrl{ssCtrl}, kShift{ssShift}, kCtrlShift{ssCtrl, ssShift};

TEST(HScrollInOneGo, MovesEndAsUnitByUnitScrollingLeftThem) {
  const String longWord = String(300, u'a') + u" " + String(300, u'b') + u" c\r\nshort\r\n" + String(120, u'd');
  const String tabs = u"ab\tcd\t" + String(200, u'x') + u"\t" + String(200, u'y') + u"\r\nz";
  const String wide = String(150, u'漢') + u"かなかな" + String(150, u'字') + u"\r\n" + Times(kPair, 100);
  const String mixed = String(150, u'W') + u" " + Times(u"WiWmil ", 120) + u"\r\n" + Times(u"漢i", 200);
  const Case cases[] = {
      {"word moves across long words, right and back",
       longWord,
       {Key(VK_RIGHT, kCtrl), Key(VK_RIGHT, kCtrl), Key(VK_RIGHT, kCtrl), Key(VK_LEFT, kCtrl), Key(VK_LEFT, kCtrl),
        Key(VK_LEFT, kCtrl)}},
      {"character moves at the right and the left edge",
       longWord,
       {Put(47, 0), Key(VK_RIGHT, {}, 3), Put(300, 0), Key(VK_LEFT, {}, 45), Key(VK_LEFT)},
       false,
       false,
       false},
      {"End, Home, Ctrl+End, Ctrl+Home",
       longWord,
       {Key(VK_END), Key(VK_HOME), Key(VK_END, kCtrl), Key(VK_LEFT, kCtrl), Key(VK_HOME, kCtrl)}},
      {"selecting word moves and End",
       longWord,
       {Key(VK_RIGHT, kCtrlShift), Key(VK_RIGHT, kCtrlShift), Key(VK_LEFT, kCtrlShift), Key(VK_END, kShift),
        Key(VK_LEFT, kCtrlShift), Key(VK_RIGHT, kCtrl)}},
      {"a selection dropped by a far move",
       longWord,
       {Key(VK_RIGHT, kShift, 3), Key(VK_RIGHT, kCtrl), Key(VK_LEFT, kCtrl)}},
      {"tabs in the row",
       tabs,
       {Key(VK_RIGHT, kCtrl, 4), Key(VK_RIGHT, kCtrl), Key(VK_LEFT, kCtrl, 2), Put(5, 0), Key(VK_END),
        Key(VK_LEFT, kCtrl, 3), Key(VK_RIGHT, kCtrlShift, 2)}},
      {"full-width characters and surrogate pairs",
       wide,
       {Key(VK_RIGHT, kCtrl), Key(VK_RIGHT, kCtrl), Key(VK_RIGHT, kCtrl), Key(VK_LEFT, kCtrlShift, 2), Put(0, 1),
        Key(VK_RIGHT, kCtrl), Key(VK_LEFT, {}, 30), Key(VK_LEFT, kCtrl)}},
      {"proportional font",
       mixed,
       {Key(VK_END), Key(VK_LEFT, kCtrl, 3), Key(VK_HOME), Key(VK_RIGHT, kCtrlShift, 40), Put(0, 1),
        Key(VK_RIGHT, kCtrl), Key(VK_END, kCtrl), Key(VK_LEFT, kCtrl, 5)},
       true},
      {"proportional font, long words",
       longWord,
       {Key(VK_RIGHT, kCtrl), Key(VK_RIGHT, kCtrl, 2), Key(VK_LEFT, kCtrlShift, 3)},
       true},
      {"free caret mode: into the virtual space at the edge",
       u"ab\r\n" + String(60, u'a'),
       {Key(VK_RIGHT, {}, 60), Key(VK_DOWN), Key(VK_END), Key(VK_RIGHT, {}, 4), Key(VK_LEFT, {}, 4),
        Key(VK_LEFT, kCtrl)},
       false,
       true},
      {"the mouse held right, then left of the text area",
       longWord,
       {Put(40, 0),
        [](UiRobot& r, HScrollEdit& e) {
          r.MouseDown(e, 200, 10);
          r.MouseMove(e, 10 + 400 + 5, 10);
          for (int i = 0; i < 40; ++i) r.Advance(40);
        },
        [](UiRobot& r, HScrollEdit& e) { r.MouseUp(e, 10 + 400 + 5, 10); }, Put(250, 0),
        [](UiRobot& r, HScrollEdit& e) {
          r.MouseDown(e, 200, 10);
          r.MouseMove(e, 5, 10);  // left of the text area, the view scrolled
          for (int i = 0; i < 40; ++i) r.Advance(40);
        },
        [](UiRobot& r, HScrollEdit& e) { r.MouseUp(e, 5, 10); }},
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Outcome> ref = RunCase(c, true), got = RunCase(c, false);
    ASSERT_EQ(ref.size(), got.size());
    bool far = false;
    for (size_t i = 0; i < ref.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "after action " << i);
      const Outcome &r = ref[i], &g = got[i];
      EXPECT_EQ(g.leftOfs, r.leftOfs);
      EXPECT_EQ(g.caret, r.caret);
      EXPECT_EQ(g.caretPixX, r.caretPixX);
      EXPECT_EQ(g.selected, r.selected);
      EXPECT_EQ((std::vector<int32_t>{g.x1, g.y1, g.x2, g.y2}), (std::vector<int32_t>{r.x1, r.y1, r.x2, r.y2}));
      EXPECT_EQ((std::vector<int32_t>{g.bar.pos, g.bar.min, g.bar.max, g.bar.up_enabled, g.bar.down_enabled}),
                (std::vector<int32_t>{r.bar.pos, r.bar.min, r.bar.max, r.bar.up_enabled, r.bar.down_enabled}));
      EXPECT_TRUE(SameFrame(g.frame, r.frame));
      // Told of the caret once a move, not once a scroll unit.
      EXPECT_LE(g.moveCaretEvents, r.moveCaretEvents);
      far = far || r.moveCaretEvents > g.moveCaretEvents;
    }
    EXPECT_EQ(far, c.far);
  }
}

// A move that scrolls by many units is one scroll to the application: one
// notice of the caret and one redraw of the margins, where the reference
// told it once a unit.
TEST(HScrollInOneGo, TheApplicationHearsOfAFarMoveOnce) {
  for (bool stepwise : {false, true}) {
    SCOPED_TRACE(stepwise ? "unit by unit" : "in one go");
    UiRobot robot;
    HScrollEdit edit(stepwise);
    edit.SetWordWrap(false);
    robot.Place(edit, 0, 0, 10 + 400 + 17, 4 + 360);
    robot.Focus(edit);
    edit.SetText(String(300, u'a') + u" b");
    int32_t moved = 0, selection = 0, margins = 0;
    edit.OnMoveCaret = [&](TObject*) { ++moved; };
    edit.OnSelectionChange = [&](TObject*) { ++selection; };
    edit.OnUserAroundDraw = [&](TObject*, int32_t, int32_t, int32_t, int32_t) { ++margins; };
    robot.Key(VK_RIGHT, kCtrl);
    // 2400 pixels: 26 units of 80 put the caret 10 pixels left of the edge.
    ASSERT_EQ(edit.ClOffsetX(), 26 * 80);
    int32_t times = stepwise ? 26 : 1;
    EXPECT_EQ(moved, times);
    EXPECT_EQ(selection, times);
    EXPECT_EQ(margins, times + 1);  // and once in the paint that follows
  }
}

// The caret's x after the row, the font, the tabs or free caret mode
// changed since it was last measured, and between columns with a tab or
// a surrogate pair between them, against the text before the caret
// measured whole.
TEST(HScrollInOneGo, TheCaretXIsThatOfTheTextBeforeIt) {
  UiRobot robot;
  HScrollEdit edit(false);
  edit.SetWordWrap(false);
  robot.Place(edit, 0, 0, 10 + 400 + 17, 4 + 360);
  edit.SetText(u"abcdef\tgh" + kPair + u"ij\r\nあいう");
  auto expected = [&](int32_t x, int32_t y) {
    String s = DelEndCode(edit.axLines(y));
    if (edit.FreeCaretMode() && int32_t(s.size()) < x) s.append(size_t(x) - s.size(), u' ');
    return edit.Canvas().TextWidth(edit.TabtoSpace(s.substr(0, size_t(std::max(x, 0)))));
  };
  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<TPoint> at;
  };
  const Step steps[] = {
      {"along the row, over the tab and the pair",
       [] {},
       {{1, 1}, {3, 1}, {6, 0}, {4, 0}, {9, 0}, {8, 0}, {7, 0}, {6, 0}, {11, 0}, {10, 0}, {13, 0}, {12, 0}, {20, 0}}},
      {"the row rewritten behind the control's back",
       [&] { edit.Lines()->Put(0, u"漢字abc\tdefghijkl\r\n"); },
       {{13, 0}, {12, 0}, {4, 0}, {12, 0}}},
      {"another tab count", [&] { edit.SetTabCount(4); }, {{12, 0}, {8, 0}, {12, 0}}},
      {"the text after the last column rewritten",
       [&] { edit.Lines()->Put(0, u"漢字abc\tdefghiXY漢Z\r\n"); },
       {{12, 0}, {15, 0}, {13, 0}, {16, 0}}},
      {"another font",
       [&] {
         edit.Font().SetSize(20);
         edit.ReDesign();
       },
       {{12, 0}, {4, 0}, {2, 1}}},
      {"free caret mode on", [&] { edit.SetFreeCaretMode(true); }, {{2, 1}, {10, 1}, {7, 1}, {30, 1}}},
      {"the row grown under a column in virtual space",
       [&] { edit.Lines()->Put(1, u"あいうえお" + kEOFRow); },
       {{30, 1}, {4, 1}, {30, 1}}},
      {"free caret mode off", [&] { edit.SetFreeCaretMode(false); }, {{10, 1}, {2, 1}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    for (TPoint p : s.at) {
      SCOPED_TRACE(testing::Message() << "column " << p.X << ", row " << p.Y);
      EXPECT_EQ(edit.GetCurPostoPix(p.X, p.Y).X - edit.GetCurPostoPix(0, p.Y).X, expected(p.X, p.Y));
    }
  }
}

// The column nearest a pixel x, on rows with and without tabs, in both
// fonts, padded or not, against every boundary of the row measured whole:
// the last one left of x and the one after it, the nearer wins (a tie
// takes the left one).
TEST(HScrollInOneGo, PixelToColumnFindsTheNearestBoundary) {
  const String rows[] = {String(255, u'a') + kPair + String(40, u'a') + u"Wi漢" + kPair + u"x" + kPair,
                         u"ab\tcd漢\t" + kPair + u"iW", u""};
  for (bool proportional : {false, true}) {
    UiRobot robot(proportional ? HeadlessFonts::Real : HeadlessFonts::Fixed);
    HScrollEdit edit(false);
    edit.SetWordWrap(false);
    if (proportional) edit.Font().SetName(u"ＭＳ Ｐゴシック");
    robot.Place(edit, 0, 0, 10 + 400 + 17, 4 + 360);
    edit.SetText(rows[0] + u"\r\n" + rows[1] + u"\r\n" + rows[2]);
    for (int32_t y = 0; y < 3; ++y) {
      for (bool pad : {false, true}) {
        SCOPED_TRACE(testing::Message() << (proportional ? "proportional" : "fixed") << ", row " << y
                                        << (pad ? ", padded" : ""));
        const String& s = rows[y];
        const int32_t space = edit.Canvas().TextWidth(u" ");
        const int32_t all = edit.Canvas().TextWidth(edit.TabtoSpace(s));
        const int32_t last = all + 3 * space;
        // Widths of the prefixes of the row padded as far as any p pads it;
        // -1 inside a surrogate pair.
        const String longest = s + String(size_t(last / space), u' ');
        std::vector<int32_t> widths;
        for (size_t k = 0; k <= longest.size(); ++k) {
          bool inside = k > 0 && k < longest.size() && longest[k - 1] >= 0xD800 && longest[k - 1] < 0xDC00;
          widths.push_back(inside ? -1 : edit.Canvas().TextWidth(edit.TabtoSpace(longest.substr(0, k))));
        }
        for (int32_t p = -2; p <= last; ++p) {
          const size_t len = s.size() + (pad ? size_t(std::max(0, p / space)) : 0);
          size_t col = 0;
          int32_t w = 0;
          if (p > 0 && widths[len] <= p) {
            col = len;
            w = widths[len];
          } else if (p > 0) {
            size_t lo = 0;
            for (size_t k = 1; k <= len; ++k) {
              if (widths[k] < 0) continue;
              if (widths[k] < p) {
                lo = k;
                continue;
              }
              bool left = p <= widths[k] - (widths[k] - widths[lo]) / 2;
              col = left ? lo : k;
              w = widths[col];
              break;
            }
          }
          int32_t gotW = -1;
          int32_t got = edit.pixtocurindex(y, p, gotW, pad);
          ASSERT_EQ(got, int32_t(col)) << "at " << p;
          ASSERT_EQ(gotW, w) << "at " << p;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qw::test
