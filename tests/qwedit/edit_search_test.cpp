// SPDX-License-Identifier: MIT
// Search and replace through OnFind, with the library's matcher or a plain
// one, checked by the events fired and the text left.
#include <string>
#include <vector>

#include "edit_paint_fixture.h"
#include "qw/qwedit/find_matcher.h"

namespace qw::test {
namespace {

// Runs search and replace on short texts and compares what the control reports with a list of
// expected strings. MakeSearch hooks the matcher into OnFind and lets the hit, no-hit and
// change-end handlers append to a shared event list; Take empties that list, so each check sees
// only what was fired since the previous one. A search is set up by FindInit, then moved by
// FindStart, FindDown or FindUP, while FindChange does a whole replacement run in one call.
class SearchTest : public PaintTest {
 protected:
  PaintEdit& MakeSearch(const String& text) {
    PaintEdit& e = Make(400, 200, text);
    e.OnFind = matcher.Handler();
    // Fields are column, row, length and running count: "hit 1 1 3 2" is the second hit, three
    // units long, at column 1 of row 1.
    e.OnFindHit = [this](TObject*, const String& f, int32_t x, int32_t y, int32_t len, int32_t count) {
      events.push_back("hit " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(len) + " " +
                       std::to_string(count));
    };
    e.OnFindNoHit = [this](TObject*, const String&) { events.push_back("nohit"); };
    e.OnFindChangeEnd = [this](TObject*, const String&, const String&, int32_t count) {
      events.push_back("end " + std::to_string(count));
    };
    return e;
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  TQWFindMatcher matcher;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(SearchTest, WithoutAMatcherNothingIsFound) {
  PaintEdit& e = MakeSearch(u"abc");
  // Has to come after MakeSearch, which installs the handler.
  e.OnFind = nullptr;
  e.FindInit(u"abc");
  e.FindStart();
  e.FindDown();
  EXPECT_EQ(Take(), (Events{"nohit", "nohit"}));
}

TEST_F(SearchTest, HitsCountOnAndWrapAroundAfterNoHit) {
  PaintEdit& e = MakeSearch(u"abc\r\nxabc\r\n");
  matcher.Prepare(u"abc", {.MatchCase = true});
  e.FindInit(u"abc");
  e.FindStart();
  e.FindDown();
  e.FindDown();
  e.FindDown();
  EXPECT_EQ(Take(), (Events{"hit 0 0 3 1", "hit 1 1 3 2", "nohit", "hit 0 0 3 1"}));
  EXPECT_EQ(e.CurposX(), 0);
  EXPECT_EQ(e.SearchParam().csellength, 3);
  // Backwards from the caret's place after a caret move.
  e.CurSet(4, 1, crNormal);
  // The caret stands at the end of "xabc", so the hit that ends right there, starting at column 1,
  // comes first.
  e.FindUP();
  e.FindUP();
  e.FindUP();
  EXPECT_EQ(Take(), (Events{"hit 1 1 3 2", "hit 0 0 3 3", "nohit"}));  // the count runs on
}

TEST_F(SearchTest, AcrossARowEndAndLeftOfTheCaret) {
  PaintEdit& e = MakeSearch(u"ab ab ab\r\nc");
  e.FindInit(u"b\r\nc");
  e.FindStart();
  // The end code counts as two units: b, CR, LF and c give length 4.
  EXPECT_EQ(Take(), (Events{"hit 7 0 4 1"}));
  e.CurSet(5, 0, crNormal);
  // A new FindInit starts the count at 1 again, which a caret move alone does not.
  e.FindInit(u"ab");
  e.FindUP();
  EXPECT_EQ(Take(), (Events{"hit 3 0 2 1"}));
  e.FindUP();
  EXPECT_EQ(Take(), (Events{"hit 0 0 2 2"}));
  // A forward step after a backward one continues after that hit.
  e.FindDown();
  EXPECT_EQ(Take(), (Events{"hit 3 0 2 3"}));
}

TEST_F(SearchTest, ReplacingAll) {
  struct Case {
    const char16_t *text, *find, *with, *result;
    int32_t count;
  } cases[] = {
      {u"a a a", u"a", u"aa", u"aa aa aa", 3},  // the inserted text is not searched again
      {u"x\r\ny\r\nx", u"x", u"", u"\r\ny\r\n", 2},
      {u"ab\r\ncd", u"b\r\nc", u"-", u"a-d", 1},
      {u"日本語 日本", u"日本", u"にほん", u"にほん語 にほん", 2},
  };
  for (const Case& c : cases) {
    PaintEdit& e = MakeSearch(c.text);
    e.FindChange(c.find, c.with, true, false, true);
    EXPECT_EQ(e.Text(), c.result) << std::u16string(c.find).size();
    // The "end" event stands alone: replacements fire no hit events of their own.
    EXPECT_EQ(Take(), (Events{"end " + std::to_string(c.count)}));
  }
}

TEST_F(SearchTest, ReplacingWithinASelectionLeavesWhatFollowsIt) {
  PaintEdit& e = MakeSearch(u"abab\r\nabab\r\nabab");
  // Covers "bab" of row 0 and "aba" of row 1, so the last "ab" of row 1, columns 2 to 4, sticks
  // out by one unit. Once "X" has shortened that row, this "ab" sits at 1 to 3, and would be taken
  // too if the selection's end stayed at column 3.
  e.SetSelLine(1, 0, 3, 1);
  e.FindChange(u"ab", u"X", false, false, false);
  EXPECT_EQ(e.Text(), u"abX\r\nXab\r\nabab");
  EXPECT_EQ(Take(), (Events{"end 2"}));
}

TEST_F(SearchTest, ConfirmationRefusesSkipsOrAborts) {
  PaintEdit& e = MakeSearch(u"x x x x");
  std::vector<int32_t> asked;
  int32_t abortAt = -1;
  bool refuse = true;
  e.OnFindChange = [&](TObject*, const String&, const String&, int32_t x, int32_t, int32_t, int32_t count, bool& change,
                       bool&, bool& abort) {
    asked.push_back(x);
    change = !refuse;
    // The count holds the replacements already made, so 2 matches at the third question. Abort
    // outweighs change, which is true there as well.
    if (count == abortAt) abort = true;
  };
  e.FindChange(u"x", u"yy", true, true, true);
  EXPECT_EQ(e.Text(), u"x x x x");
  EXPECT_EQ(asked, (std::vector<int32_t>{0, 2, 4, 6}));
  EXPECT_EQ(Take(), (Events{"end 0"}));
  refuse = false;
  abortAt = 2;
  asked.clear();
  e.FindChange(u"x", u"yy", true, true, true);
  EXPECT_EQ(e.Text(), u"yy yy x x");  // the third was asked, aborted and left
  // Each "yy" is one unit longer than "x", which shifts the later hits from 2 and 4 to 3 and 6.
  EXPECT_EQ(asked, (std::vector<int32_t>{0, 3, 6}));
  EXPECT_EQ(Take(), (Events{"end 2"}));
}

TEST_F(SearchTest, EveryReplacementIsOneUndoStep) {
  String text;
  for (int i = 0; i < 40; ++i) text += u"one two one\r\n";
  PaintEdit& e = MakeSearch(text);
  e.FindChange(u"one", u"three", true, false, true);
  ASSERT_EQ(Take(), (Events{"end 80"}));
  ASSERT_NE(e.Text(), text);
  // 40 lines with two hits each make 80 replacements, hence 80 undos.
  for (int i = 0; i < 80; ++i) e.Undo();
  EXPECT_EQ(e.Text(), text);
}

TEST_F(SearchTest, TheHitShowsInItsColourUntilTheCaretMoves) {
  PaintEdit& e = MakeSearch(u"abc abc");
  const TColor hit = 0x00FFFF;
  e.FindInit(u"abc");
  e.FindStart();
  e.FindDown();
  e.SetFindHitFocus(hit);
  // The top pixel row of the cell shows the background colour, clear of the glyph. Only the latest
  // hit, at column 4, is coloured, not the earlier one at column 0.
  EXPECT_EQ(Px(kLeft + 4 * 8 + 4, RowTop(0)), hit);
  EXPECT_NE(Px(kLeft + 4, RowTop(0)), hit);
  e.CurSet(1, 0, crNormal);
  EXPECT_NE(Px(kLeft + 4 * 8 + 4, RowTop(0)), hit);
  EXPECT_EQ(e.SearchParam().csellength, 0);
  EXPECT_TRUE(e.SearchParam().ChangeFindSt);
}

TEST_F(SearchTest, EscapeTakesTheShownHitAway) {
  PaintEdit& e = MakeSearch(u"ab cd\r\nef");
  const TColor hit = 0x00FFFF;
  e.FindInit(u"cd");
  e.FindStart();
  e.SetFindHitFocus(hit);
  ASSERT_EQ(Px(kLeft + 3 * 8 + 4, RowTop(0)), hit);
  e.Escape();
  EXPECT_NE(Px(kLeft + 3 * 8 + 4, RowTop(0)), hit);
  // Moving to the other row and back must not bring the colour up again.
  e.CurSet(1, 1, crNormal);
  e.CurSet(0, 0, crNormal);
  EXPECT_NE(Px(kLeft + 3 * 8 + 4, RowTop(0)), hit) << "for good";
  EXPECT_EQ(e.SearchParam().csellength, 0);
}

}  // namespace
}  // namespace qw::test
