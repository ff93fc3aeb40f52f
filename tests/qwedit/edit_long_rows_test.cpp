// SPDX-License-Identifier: MIT
// Long rows are drawn and measured from points kept between paints. Each
// case runs twice, in a control that keeps them and in one that measures
// every row whole each time, and after every action the two must agree on
// every pixel of the window, the horizontal bar and the caret. The actions
// change the rows behind the kept points in every way there is: typing,
// undo and redo, a box edit, the list written straight, a wrap change, a
// font change and a tab width change.
#include <functional>
#include <vector>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

class RowsEdit : public TQWEdit {
 public:
  explicit RowsEdit(bool kept) : TQWEdit(nullptr) {
    if (kept) return;
    FLongRowUnits = SIZE_MAX;
    FKeepScanStates = false;
  }
  int32_t CaretPixX() const { return curpixx; }
  int32_t HMax() { return HScrollMax(); }
};

using Action = std::function<void(UiRobot&, RowsEdit&)>;

Action Key(int32_t vk, TShiftState shift = {}, int times = 1) {
  return [=](UiRobot& r, RowsEdit&) {
    for (int i = 0; i < times; ++i) r.Key(vk, shift);
  };
}
Action Type(const String& s) {
  return [=](UiRobot& r, RowsEdit&) { r.Type(s); };
}
Action Put(int32_t x, int32_t y) {
  return [=](UiRobot&, RowsEdit& e) { e.CurSet(x, y, crNormal); };
}
Action Do(std::function<void(RowsEdit&)> f) {
  return [=](UiRobot& r, RowsEdit& e) {
    f(e);
    r.Process();
  };
}

String Times(const String& s, int n) {
  String out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A row of every kind of character the drawing cuts between: tabs,
// full-width characters and spaces, a combining mark, a surrogate pair, a
// link and a "tag:" (colour highlighting), half-width spaces.
const String kMixed = u"ab\tc 漢字\u3000e\u0301 \U00020BB7 http://example.com/x tag:a.b ";

struct Outcome {
  int32_t leftOfs = 0, caretPixX = 0, hmax = 0;
  TPoint caret;
  ScrollBarView bar;
  PixelBuffer frame;
};

struct Case {
  const char* name;
  String text;
  std::vector<Action> actions;
  bool proportional = false;
  bool wrap = false;
  bool html = false;
};

std::vector<Outcome> RunCase(const Case& c, bool kept) {
  UiRobot robot(c.proportional ? HeadlessFonts::Real : HeadlessFonts::Fixed);
  RowsEdit edit(kept);
  edit.SetWordWrap(c.wrap);
  edit.SetShowHTMLTagColor(c.html);
  edit.SetHorzScrollBar(true);
  edit.SetShowTAB(true);
  edit.SetShowCR(true);
  edit.SetShowEOF(true);
  edit.SetShowSglSpace(true);
  edit.SetShowDblSpace(true);
  if (c.proportional) edit.Font().SetName(u"ＭＳ Ｐゴシック");
  robot.Place(edit, 0, 0, 10 + 400 + 17, 4 + 200 + 17);
  robot.Focus(edit);
  edit.SetText(c.text);
  std::vector<Outcome> out;
  for (const Action& act : c.actions) {
    act(robot, edit);
    Outcome o;
    o.frame = robot.Shot(edit);
    o.leftOfs = edit.ClOffsetX();
    o.caretPixX = edit.CaretPixX();
    o.hmax = edit.HMax();
    o.caret = TPoint{edit.CurposX(), edit.CurposY()};
    GetScrollBarView(edit.Handle(), SB_HORZ, o.bar);
    out.push_back(std::move(o));
  }
  return out;
}

bool SameFrame(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  return std::equal(a.Data(), a.Data() + size_t(a.Width()) * size_t(a.Height()), b.Data());
}

const TShiftState kCtrl{ssCtrl};

TEST(LongRows, DrawAndMeasureAsTheWholeRowWould) {
  const String mixed = Times(kMixed, 120);  // about 5,000 units
  const String text = mixed + u"\r\nshort\r\n" + mixed;
  // One logical line wrapped into many rows, links, tags and HTML tags
  // running across row ends.
  const String wrapped = Times(u"see http://example.com/" + String(100, u'p') + u" and tag:x" + String(90, u'y') +
                                   u".z <b " + String(80, u'h') + u"> ",
                               12) +
                         u"\r\nnext";
  const std::vector<Action> wrappedActions = {Key(VK_END, kCtrl),
                                              Key(VK_UP),
                                              Key(VK_END),
                                              Type(u"http://q"),
                                              Key(VK_BACK, {}, 2),
                                              Key(VK_HOME, kCtrl),
                                              Key(VK_NEXT),
                                              Put(40, 6),
                                              Type(u" <i "),
                                              Key('Z', kCtrl),
                                              Key(VK_NEXT),
                                              Do([](RowsEdit& e) {
                                                // A row above the view changes straight: the rows under it colour anew.
                                                e.Lines()->Put(1, u"<" + e.Lines()->Get(1).substr(1));
                                                e.ClearText();
                                              }),
                                              Key(VK_NEXT),
                                              Key(VK_END, kCtrl)};
  const Case cases[] = {
      {"typing at the end, Backspace, undo and redo",
       text,
       {Key(VK_END), Type(u"x http://a.b 漢\t"), Key(VK_BACK, {}, 3), Key('Z', kCtrl), Key('Z', kCtrl),
        Key('Y', kCtrl)}},
      {"typing in the middle, the view there",
       text,
       {Put(2500, 0), Type(u"\tyz "), Key(VK_LEFT, {}, 20), Type(u"漢\u0301"), Key(VK_DELETE, {}, 2), Key(VK_HOME),
        Key(VK_END)}},
      {"a link begun left of the view",
       String(3000, u'q') + u" http://" + String(3000, u'w') + u" tail\r\nz",
       {Put(5000, 0), Type(u"k"), Put(3004, 0), Type(u" "), Key(VK_BACK)}},
      {"a box edit across the long rows",
       text,
       {Put(3000, 0), Do([](RowsEdit& e) { e.SetSelText(u"AB\r\nCD\r\nEF", true, true); }), Key('Z', kCtrl)}},
      {"the list written straight",
       text,
       {Key(VK_END), Do([](RowsEdit& e) {
          String row = e.Lines()->Get(0);
          row.insert(row.size() - 10, u"\t\t");
          e.Lines()->Put(0, row);
          e.ClearText();
        }),
        Do([](RowsEdit& e) {
          e.Lines()->Put(0, Times(u"漢", 3000) + u"\r\n");
          e.ClearText();
        })}},
      {"word wrap on and off",
       text,
       {Key(VK_END), Do([](RowsEdit& e) { e.SetWordWrap(true); }), Do([](RowsEdit& e) { e.SetWordWrap(false); }),
        Key(VK_END), Type(u"w")}},
      {"a change of tab width and of font",
       text,
       {Key(VK_END), Do([](RowsEdit& e) { e.SetTabCount(3); }), Type(u"\tv"),
        Do([](RowsEdit& e) { e.Font().SetSize(14); }), Key(VK_END), Type(u"u")}},
      {"proportional font", text, {Key(VK_END), Type(u"Wi 漢\u0301"), Put(2000, 0), Type(u"mm"), Key(VK_BACK)}, true},
      {"a wrapped line with links across its rows", wrapped, wrappedActions, false, true},
      {"a wrapped line with links and HTML tags across its rows", wrapped, wrappedActions, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Outcome> ref = RunCase(c, false), got = RunCase(c, true);
    ASSERT_EQ(ref.size(), got.size());
    for (size_t i = 0; i < ref.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "after action " << i);
      const Outcome &r = ref[i], &g = got[i];
      EXPECT_EQ(g.leftOfs, r.leftOfs);
      EXPECT_EQ(g.caret, r.caret);
      EXPECT_EQ(g.caretPixX, r.caretPixX);
      EXPECT_EQ(g.hmax, r.hmax);
      EXPECT_EQ((std::vector<int32_t>{g.bar.pos, g.bar.min, g.bar.max, g.bar.up_enabled, g.bar.down_enabled}),
                (std::vector<int32_t>{r.bar.pos, r.bar.min, r.bar.max, r.bar.up_enabled, r.bar.down_enabled}));
      EXPECT_TRUE(SameFrame(g.frame, r.frame));
    }
  }
}

}  // namespace
}  // namespace qw::test
