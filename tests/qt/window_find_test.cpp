// SPDX-License-Identifier: MIT
// The window's find bar: its options one by one, stepping with "n of m"
// and the wrap notice, the replacements and their one undo step, what a
// bad pattern says, the hits highlighted on screen; and typing undone by
// bursts in the window.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include "window_find.h"
#include "window_fixture.h"

namespace qw {
namespace {

// Works qwnote's find bar as a user would, through its named fields and boxes and the window's
// actions, and checks the bar's message, the selection, the caret and the text. Search brings the
// window to a known start, and the tests then step, replace or change the pattern. The fixture is
// a template over the window's input: most tests run with the recording one, while the highlight
// test uses the live one. The last test leaves the bar alone and checks how typing is undone.
template <class Input>
class FindBarFixture : public WindowFixture<Input> {
 protected:
  using Base = WindowFixture<Input>;
  qwnote::FindBar& Bar() { return Base::window->Finder(); }
  // Finds the field by its object name; findChild gives null for a name the bar does not have.
  QLineEdit* Field(const char* name) { return Bar().template findChild<QLineEdit*>(QString::fromLatin1(name)); }
  QCheckBox* Box(const char* name) { return Bar().template findChild<QCheckBox*>(QString::fromLatin1(name)); }
  // Opens the bar on `text` with the caret at its top and types `pattern`.
  void Search(const String& text, const QString& pattern, const char* option = nullptr) {
    TQWEdit& e = Base::window->Edit();
    e.SetText(text);
    // The search starts at the caret, so the first hit is the first one in the text.
    e.CurSet(0, 0, crNormal);
    Base::Settle();
    Base::Action("Find…")->trigger();
    // Rows in a row may share a pattern, and setText with the text already there emits no
    // textChanged. Clearing first makes the pattern below a change each time.
    Field("find")->clear();
    // Unchecks what an earlier search left on, so at most one option is set. The replace boxes,
    // in_selection and ask_each, are not touched.
    for (const char* o : {"match_case", "whole_word", "regex", "ignore_width", "ignore_kana"})
      Box(o)->setChecked(option && QLatin1String(o) == QLatin1String(option));
    // Comes after the boxes, so the pattern is searched with its option already in place.
    Field("find")->setText(pattern);
    Base::Settle();
  }
  String Selected() { return Base::window->Edit().SelText(); }
};
using FindBarTest = FindBarFixture<test::RecordingInput>;
using LiveFindBarTest = FindBarFixture<LiveInput>;

TEST_F(FindBarTest, EachOptionOfTheMatcherChangesWhatIsFound) {
  struct Case {
    const char* option;  // nullptr: none
    const char16_t* text;
    const char* pattern;
    const char16_t* first;  // the hit selected first
    int count;
  };
  // The rows go in pairs, the same text and pattern without and with the option, so that the
  // option alone explains the difference. With whole_word, "cat" drops from 4 hits to 2: concat
  // and cat_s fall out, so an underscore counts as part of a word, but the full stop in "cat."
  // does not.
  const Case cases[] = {
      {nullptr, u"Apple apple APPLE", "apple", u"Apple", 3},
      {"match_case", u"Apple apple APPLE", "apple", u"apple", 1},
      {nullptr, u"concat cat cat_s cat.", "cat", u"cat", 4},
      {"whole_word", u"concat cat cat_s cat.", "cat", u"cat", 2},
      {nullptr, u"a1 b22 c333", "[0-9]+", nullptr, 0},
      {"regex", u"a1 b22 c333", "[0-9]+", u"1", 3},
      {nullptr, u"ﾆﾎﾝ と ニホン", "ニホン", u"ニホン", 1},
      {"ignore_width", u"ﾆﾎﾝ と ニホン", "ニホン", u"ﾆﾎﾝ", 2},
      {nullptr, u"にほん と ニホン", "ニホン", u"ニホン", 1},
      {"ignore_kana", u"にほん と ニホン", "ニホン", u"にほん", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option ? c.option : "no option") + " / " + c.pattern);
    Search(c.text, QString::fromUtf8(c.pattern), c.option);
    // These rows have no first hit (nullptr), so they must leave the loop body before the
    // comparison with it.
    if (c.count == 0) {
      EXPECT_EQ(Bar().Message(), "Not found");
      EXPECT_FALSE(window->Edit().Selmode());
      continue;
    }
    EXPECT_EQ(Selected(), c.first);
    EXPECT_EQ(Bar().Message(), QStringLiteral("1 of %1").arg(c.count));
  }
}

TEST_F(FindBarTest, StepsCountTheHitsAndTheWrapNoticeClears) {
  // The hits are at column 0 of the first line, column 4 of the second and column 0 of the third.
  Search(u"cat dog\r\ndog cat\r\ncat\r\n", "cat");
  EXPECT_EQ(Bar().Message(), "1 of 3");
  // The search goes on from the caret, not from the top.
  window->Edit().CurSet(2, 1, crNormal);
  Action("Find Next")->trigger();
  EXPECT_EQ(Bar().Message(), "2 of 3");
  EXPECT_EQ(window->Edit().CurposY(), 1);
  Action("Find Next")->trigger();
  EXPECT_EQ(Bar().Message(), "3 of 3");
  Action("Find Next")->trigger();
  // The notice belongs to the step that wrapped; the next step shows the plain count again.
  EXPECT_EQ(Bar().Message(), QStringLiteral("1 of 3 — wrapped to the top"));
  EXPECT_EQ(window->Edit().CurposY(), 0);
  Action("Find Next")->trigger();
  EXPECT_EQ(Bar().Message(), "2 of 3");
  Action("Find Previous")->trigger();
  EXPECT_EQ(Bar().Message(), "1 of 3");
  Action("Find Previous")->trigger();
  EXPECT_EQ(Bar().Message(), QStringLiteral("3 of 3 — wrapped to the bottom"));
  // The status bar follows the caret to the hit.
  EXPECT_TRUE(window->StatusFields()[0].startsWith("Ln 3,"));
}

TEST_F(FindBarTest, TypingNarrowsTheSearchWhereItBegan) {
  Search(u"ab abc abcd\r\n", "a");
  EXPECT_EQ(Bar().Message(), "1 of 3");
  // The message is read without settling first, so the search has to run within the text change
  // itself. The hits are now at 3 and 7, and the one at 3 is the first from where the search
  // began.
  Field("find")->setText("abc");
  EXPECT_EQ(Bar().Message(), "1 of 2");
  EXPECT_EQ(window->Edit().CurposX(), 6);  // the hit "abc" at 3, selected up to its end
  Field("find")->setText("abcd");
  EXPECT_EQ(Bar().Message(), "1 of 1");
  EXPECT_EQ(Selected(), u"abcd");
}

TEST_F(FindBarTest, ReplaceAllIsOneUndoStep) {
  Search(u"猫と犬と猫\r\n猫\r\n", "猫");
  Action("Replace…")->trigger();
  Field("replace_with")->setText("狐");
  Bar().ReplaceAll();
  EXPECT_EQ(window->Edit().Text(), u"狐と犬と狐\r\n狐\r\n");
  EXPECT_EQ(Bar().Message(), "3 replaced");
  Action("Undo")->trigger();
  EXPECT_EQ(window->Edit().Text(), u"猫と犬と猫\r\n猫\r\n");
  // Undo goes back to the unmodified state as well as to the old text.
  EXPECT_FALSE(window->Edit().modified());
  Action("Redo")->trigger();
  EXPECT_EQ(window->Edit().Text(), u"狐と犬と狐\r\n狐\r\n");
}

TEST_F(FindBarTest, ReplaceTakesTheSelectedHitAndGoesToTheNext) {
  Search(u"a-a-a\r\n", "a");
  Action("Replace…")->trigger();
  Field("replace_with")->setText("bb");
  Bar().ReplaceOne();  // the first hit was selected by the search
  EXPECT_EQ(window->Edit().Text(), u"bb-a-a\r\n");
  // The next "a" begins at 3, after "bb-". The message counts the hits that are left, now two, and
  // not the original three.
  EXPECT_EQ(window->Edit().GCurposX(), 3);
  EXPECT_EQ(Bar().Message(), QStringLiteral("1 of 2 — 1 replaced"));
  Bar().ReplaceOne();
  EXPECT_EQ(window->Edit().Text(), u"bb-bb-a\r\n");
  // Replacements made one by one are undone one by one: the first "bb" stays.
  Action("Undo")->trigger();
  EXPECT_EQ(window->Edit().Text(), u"bb-a-a\r\n");
}

TEST_F(FindBarTest, AReadOnlyTextIsNotReplacedAndTheBarSaysWhy) {
  Search(u"a a\r\n", "a");
  // Set after the search, since Search itself sets the text.
  window->Edit().SetReadOnly(true);
  Action("Replace…")->trigger();
  Field("replace_with")->setText("b");
  Bar().ReplaceAll();
  EXPECT_EQ(window->Edit().Text(), u"a a\r\n");
  EXPECT_EQ(Bar().Message(), "The text is read-only");
  window->Edit().SetReadOnly(false);
}

TEST_F(FindBarTest, ReplaceAllInTheSelectionOnly) {
  Search(u"x x\r\nx x\r\nx x\r\n", "x");
  Action("Replace…")->trigger();
  // Selects columns 0 to 3 of the second line, which is all of "x x". It comes before the box is
  // checked and takes the place of the hit that the search selected.
  window->Edit().SetSelLine(0, 1, 3, 1);
  Box("in_selection")->setChecked(true);
  Field("replace_with")->setText("y");
  Bar().ReplaceAll();
  EXPECT_EQ(window->Edit().Text(), u"x x\r\ny y\r\nx x\r\n");
  // The box clears itself after the run, so the next replacement is not limited by it.
  EXPECT_FALSE(Box("in_selection")->isChecked());
}

TEST_F(FindBarTest, AskEachGoesThroughTheConfirmationEvent) {
  Search(u"a a a a\r\n", "a");
  Action("Replace…")->trigger();
  Field("replace_with")->setText("b");
  Box("ask_each")->setChecked(true);
  // One answer per question, given before ReplaceAll starts asking. Yes replaces the first "a", No
  // passes over the second and Cancel stops at the third, so the fourth is not asked about: three
  // boxes, one replacement.
  AnswerDialogs({Click("Yes"), Click("No"), Click("Cancel")});
  Bar().ReplaceAll();
  Settle();
  EXPECT_EQ(window->Edit().Text(), u"b a a a\r\n");
  EXPECT_EQ(box_texts.size(), 3);
  EXPECT_EQ(Bar().Message(), "1 replaced");
}

TEST_F(FindBarTest, ABadRegularExpressionSaysWhatIsWrongAndEscapeCloses) {
  Search(u"(a) b\r\n", "(a", "regex");
  // The pattern has two characters; character 3 is the place just past its end, where the closing
  // parenthesis is missed.
  EXPECT_EQ(Bar().Message(), "Regular expression: a parenthesis is not closed or not opened (at character 3)");
  EXPECT_FALSE(window->Edit().Selmode());
  Field("find")->setText("\\(a\\)");
  EXPECT_EQ(Bar().Message(), "1 of 1");
  EXPECT_EQ(Selected(), u"(a)");
  auto* dock = window->findChild<QToolBar*>("FindBarDock");
  ASSERT_NE(dock, nullptr);
  EXPECT_TRUE(dock->isVisible());
  // The key goes to the field, where the focus is while typing a pattern, and must still close the
  // whole bar.
  QTest::keyClick(Field("find"), Qt::Key_Escape);
  EXPECT_FALSE(dock->isVisible());
}

// Every hit on screen in the other hits' colour, the current one in the
// hit colour; none once the bar is closed.
TEST_F(LiveFindBarTest, HitsOnScreenAreHighlighted) {
  // Counts the pixels of exactly this colour in the host's painted image, so whatever changes the
  // highlights must be painted before it is called.
  auto pixels = [this](TColor c) {
    const PixelBuffer& img = *window->Host().Image();
    int n = 0;
    for (int32_t y = 0; y < img.Height(); ++y)
      for (int32_t x = 0; x < img.Width(); ++x) n += ColorOf(img.At(x, y)) == c;
    return n;
  };
  // Three hits: the first is the current one, and the other two give the pixels in the other
  // colour.
  Search(u"ab cd ab\r\ncd ab\r\n", "ab");
  window->Host().update();
  Settle();
  const int others = pixels(qwnote::FindBar::kOtherHits);
  EXPECT_GT(others, 0);
  EXPECT_GT(pixels(qwnote::FindBar::kHitColor), 0);
  // The count of the other hits' pixels follows the hits.
  Field("find")->setText("cd");
  Settle();
  EXPECT_GT(pixels(qwnote::FindBar::kOtherHits), 0);
  Bar().Close();
  Settle();
  EXPECT_EQ(pixels(qwnote::FindBar::kOtherHits), 0);
  EXPECT_EQ(pixels(qwnote::FindBar::kHitColor), 0);
}

// qwnote turns typing bursts on: a word typed goes at one Ctrl+Z.
TEST_F(LiveWindowTest, TypingIsUndoneByBursts) {
  window->Host().setFocus();
  Settle();
  // The expected undo steps are "world" and then "hello ": the space belongs to the burst before
  // it.
  QTest::keyClicks(&window->Host(), "hello world");
  Settle();
  EXPECT_EQ(window->Edit().Text(), u"hello world");
  QTest::keyClick(&window->Host(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(window->Edit().Text(), u"hello ");
  QTest::keyClick(&window->Host(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(window->Edit().Text(), u"");
}

}  // namespace
}  // namespace qw
