// SPDX-License-Identifier: MIT
// Caret movement commands on the fixed-cell engine.
#include <functional>

#include "caret_view_fixture.h"

namespace qw::test {
namespace {

const String kPair = u"\U00020BB7";  // 𠮷, two units

class MoveTest : public CaretViewTest {
 protected:
  // Word wrap at 10 half-width columns (80 pixels).
  void Wrap10(const String& text) {
    edit->SetWordWrap(true);
    edit->SetColumn(10);
    edit->SetText(text);
  }
};

struct Step {
  const char* name;
  String text;
  bool wrap;
  TPoint from;
  std::function<void(TQWEdit&)> move;
  TPoint to;
};

void Right(TQWEdit& e) { e.MoveRightCur(singlestep, false); }
void Left(TQWEdit& e) { e.MoveLeftCur(singlestep, false); }
void WordRight(TQWEdit& e) { e.MoveRightCur(wordstep, false); }
void WordLeft(TQWEdit& e) { e.MoveLeftCur(wordstep, false); }

TEST_F(MoveTest, CharacterAndWordMoves) {
  const Step steps[] = {
      {"right at the end of the text", u"ab\r\ncd", false, {2, 1}, Right, {2, 1}},
      {"left at the start", u"ab", false, {0, 0}, Left, {0, 0}},
      {"right at a line end", u"ab\r\ncd", false, {2, 0}, Right, {0, 1}},
      {"left at a line start", u"ab\r\ncd", false, {0, 1}, Left, {2, 0}},
      {"right to the end of a continuation row", u"aaaaaaaaaabb", true, {9, 0}, Right, {0, 1}},
      {"left into a continuation row", u"aaaaaaaaaabb", true, {0, 1}, Left, {9, 0}},
      {"left into a row ending in a pair", u"aaaaaaaa" + kPair + u"b", true, {0, 1}, Left, {8, 0}},
      {"right over a pair", u"a" + kPair + u"b", false, {1, 0}, Right, {3, 0}},
      {"left over a pair", u"a" + kPair + u"b", false, {3, 0}, Left, {1, 0}},
      {"right over a tab", u"a\tb", false, {1, 0}, Right, {2, 0}},
      {"word: up to the space", u"abc def", false, {0, 0}, WordRight, {3, 0}},
      {"word: over the space", u"abc def", false, {3, 0}, WordRight, {4, 0}},
      {"word: letters, digits and dots are one", u"ab1.c d", false, {0, 0}, WordRight, {5, 0}},
      {"word: hiragana up to kanji", u"ひらがな漢字", false, {0, 0}, WordRight, {4, 0}},
      {"word: katakana with the long mark", u"カーソルを", false, {0, 0}, WordRight, {4, 0}},
      {"word: a tab is stepped over", u"ab\tcd", false, {2, 0}, WordRight, {3, 0}},
      {"word: stops before the tab", u"ab\tcd", false, {0, 0}, WordRight, {2, 0}},
      {"word: the line end", u"ab\r\ncd", false, {2, 0}, WordRight, {0, 1}},
      {"word: the end of the text", u"ab\r\ncd", false, {2, 1}, WordRight, {2, 1}},
      {"word: stops before the EOF mark", u"ab\r\ncd", false, {0, 1}, WordRight, {2, 1}},
      {"word: across a wrap point", u"aaaaaaaaaabbb cc", true, {0, 0}, WordRight, {3, 1}},
      {"word left: to the word's start", u"abc def", false, {6, 0}, WordLeft, {4, 0}},
      {"word left: back across a wrap point", u"aaaaaaaaaabbb", true, {2, 1}, WordLeft, {0, 0}},
      {"word left: a word starting at the wrap point", u"aaaaaaaaa bbbb", true, {3, 1}, WordLeft, {0, 1}},
      {"word left: back across several wrap points", String(35, u'a') + u" b", true, {5, 3}, WordLeft, {0, 0}},
      {"word: across several wrap points", String(35, u'a') + u" b", true, {2, 0}, WordRight, {5, 3}},
      {"word left: a pair is one character", u"a" + kPair + kPair, false, {5, 0}, WordLeft, {1, 0}},
      {"word left at a line start", u"ab\r\ncd", false, {0, 1}, WordLeft, {2, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.wrap)
      Wrap10(s.text);
    else {
      edit->SetWordWrap(false);
      edit->SetText(s.text);
    }
    Put(s.from.X, s.from.Y);
    ASSERT_EQ(Caret(), s.from);
    s.move(*edit);
    EXPECT_EQ(Caret(), s.to);
    // The caret's pixel x always matches its column.
    EXPECT_EQ(edit->CaretPixX(), edit->GetCurPostoPix(s.to.X, s.to.Y).X - edit->TextLeft());
  }
}

TEST_F(MoveTest, FreeCaretRightGoesIntoVirtualSpaceUpToTheLimit) {
  edit->SetText(u"ab\r\ncd");
  edit->SetFreeCaretMode(true);
  Put(2, 0);
  int32_t limit = edit->GetFcurposxLimit();
  ASSERT_GT(limit, 10);
  for (int i = 0; i < limit + 5; ++i) edit->MoveRightCur(singlestep, false);
  EXPECT_EQ(Caret(), (TPoint{limit - 1, 0}));
  EXPECT_EQ(edit->CaretPixX(), (limit - 1) * 8);
  // Back out of virtual space one column at a time.
  edit->MoveLeftCur(singlestep, false);
  EXPECT_EQ(Caret(), (TPoint{limit - 2, 0}));
}

TEST_F(MoveTest, HorizontalMovesScrollTheViewSideways) {
  edit->SetText(String(100, u'a') + u"\r\nb");
  Put(45, 0);  // 360 pixels: within the 400-pixel area less xlimit
  EXPECT_EQ(edit->ClOffsetX(), 0);
  for (int i = 0; i < 5; ++i) edit->MoveRightCur(singlestep, false);
  // At 50 (400 px) the caret passed the right edge less xlimit: one step
  // of SCxofs (80) brings it back in.
  EXPECT_EQ(edit->ClOffsetX(), 80);
  EXPECT_EQ(edit->CaretPixX(), 50 * 8 - 80);
  // End: the caret xlimit pixels left of the right edge; Home: back to 0.
  edit->MoveLineEnd();
  EXPECT_EQ(edit->ClOffsetX(), 800 + 10 - 400);
  EXPECT_EQ(edit->CaretPixX(), 400 - 10);
  edit->MoveLinetop();
  EXPECT_EQ(edit->ClOffsetX(), 0);
  EXPECT_EQ(Caret(), (TPoint{0, 0}));
  // Right at the end of the long row: to column 0 below, scrolled fully left.
  edit->MoveLineEnd();
  edit->MoveRightCur(singlestep, false);
  EXPECT_EQ(Caret(), (TPoint{0, 1}));
  EXPECT_EQ(edit->ClOffsetX(), 0);
  // And back: Left from there shows the long row's end again.
  edit->MoveLeftCur(singlestep, false);
  EXPECT_EQ(Caret(), (TPoint{100, 0}));
  EXPECT_EQ(edit->ClOffsetX(), 410);
}

TEST_F(MoveTest, UpAndDownKeepTheGoalPixelX) {
  edit->SetText(u"aaaaaaaaaa\r\naa\r\naaaaaaaaaa\r\nああああ\r\naaaaaaaaaa");
  Put(8, 0);
  edit->MoveUPDOWN(1);
  EXPECT_EQ(Caret(), (TPoint{2, 1}));  // the short line's end
  edit->MoveUPDOWN(1);
  EXPECT_EQ(Caret(), (TPoint{8, 2}));  // back at the first pixel x
  edit->MoveUPDOWN(1);
  EXPECT_EQ(Caret(), (TPoint{4, 3}));  // 64 pixels into full-width text
  edit->MoveUPDOWN(-1);
  edit->MoveUPDOWN(-1);
  edit->MoveUPDOWN(-1);
  EXPECT_EQ(Caret(), (TPoint{8, 0}));
  EXPECT_EQ(edit->Remembered(), 8);
  // Up on row 0 and Down on the last row stay.
  edit->MoveUPDOWN(-1);
  EXPECT_EQ(Caret(), (TPoint{8, 0}));
}

TEST_F(MoveTest, AGoalColumnOfTheSameNumberOnAnotherRowIsANewGoal) {
  edit->SetText(u"ああああ\r\naaaaaaaaaa\r\naaaaaaaaaa");
  Put(2, 0);            // 32 pixels, remembered column 2
  edit->MoveUPDOWN(1);  // (4, 1)
  ASSERT_EQ(Caret(), (TPoint{4, 1}));
  edit->MoveLeftCur(singlestep, false);
  edit->MoveLeftCur(singlestep, false);  // (2, 1): remembered column 2 again
  edit->MoveUPDOWN(1);
  EXPECT_EQ(Caret(), (TPoint{2, 2}));
}

TEST_F(MoveTest, DownAtTheBottomMarginScrollsAndAcceleratesFromTheFifthRepeat) {
  edit->SetText(Numbered(100));
  ASSERT_EQ(edit->ClLineCount(), 20);
  ASSERT_EQ(edit->ScYofs(), 5);
  for (int i = 0; i < 15; ++i) edit->MoveUPDOWN(1);
  EXPECT_EQ(Caret(), (TPoint{0, 15}));
  EXPECT_EQ(edit->ClOffsetY(), 0);
  // Within the margin: the view and the caret move together, one row for
  // four repeats, then ScrollStep (2) rows each.
  const int32_t tops[] = {1, 2, 3, 4, 6, 8, 10};
  for (int32_t top : tops) {
    edit->MoveUPDOWN(1);
    EXPECT_EQ(edit->ClOffsetY(), top);
    EXPECT_EQ(edit->CurposY(), top + 15);
  }
  EXPECT_EQ(edit->KeyRepeat(), 7);
  // Up: the view moves only when the caret reaches the top margin; the
  // count starts again in the other direction.
  for (int i = 0; i < 11; ++i) edit->MoveUPDOWN(-1);
  EXPECT_EQ(Caret(), (TPoint{0, 14}));
  EXPECT_EQ(edit->ClOffsetY(), 10);
  edit->MoveUPDOWN(-1);
  EXPECT_EQ(edit->ClOffsetY(), 9);
  EXPECT_EQ(edit->CurposY(), 13);
  EXPECT_EQ(edit->KeyRepeat(), -1);
}

TEST_F(MoveTest, PagesMoveTheViewAndTheCaretAndStopAtTheEnds) {
  edit->SetText(Numbered(100));
  Put(0, 3);
  edit->MovePage(1);
  EXPECT_EQ(edit->ClOffsetY(), 20);
  EXPECT_EQ(edit->CurposY(), 23);
  for (int i = 0; i < 5; ++i) edit->MovePage(1);
  EXPECT_EQ(edit->ClOffsetY(), 84);  // iVscrollMax
  EXPECT_EQ(edit->CurposY(), 99);    // the caret went on alone
  for (int i = 0; i < 6; ++i) edit->MovePage(-1);
  EXPECT_EQ(edit->ClOffsetY(), 0);
  EXPECT_EQ(edit->CurposY(), 0);
}

TEST_F(MoveTest, TextStartAndEndWithAndWithoutShift) {
  edit->SetText(Numbered(100) + u"xyz");
  Put(1, 50);
  edit->SetEnd();
  EXPECT_EQ(Caret(), (TPoint{5, 99}));
  EXPECT_EQ(edit->ClOffsetY(), 84);
  EXPECT_FALSE(edit->Selmode());
  edit->SetHome();
  EXPECT_EQ(Caret(), (TPoint{0, 0}));
  EXPECT_EQ(edit->ClOffsetY(), 0);
  // Shift + Ctrl+End selects from the caret to the end of the text.
  Put(1, 50);
  SetKeyDown(VK_SHIFT, true);
  edit->SetEnd();
  SetKeyDown(VK_SHIFT, false);
  EXPECT_TRUE(edit->Selmode());
  EXPECT_EQ((TPoint{edit->GCurposX(), edit->GCurposY()}), (TPoint{1, 50}));
  EXPECT_EQ((TPoint{edit->ECurposX(), edit->ECurposY()}), (TPoint{5, 99}));
  // Ctrl+Home without Shift drops it.
  edit->SetHome();
  EXPECT_FALSE(edit->Selmode());
  EXPECT_EQ((TPoint{edit->GCurposX(), edit->GCurposY()}), (TPoint{0, 0}));
}

TEST_F(MoveTest, SelectingMovesAndWordSel) {
  edit->SetText(u"abcdef ghi");
  Put(2, 0);
  for (int i = 0; i < 3; ++i) edit->MoveRightCur(singlestep, true);
  EXPECT_TRUE(edit->Selmode());
  EXPECT_EQ(edit->GCurposX(), 2);
  EXPECT_EQ(edit->ECurposX(), 5);
  // A move without select (and without Shift) drops it.
  edit->MoveLeftCur(singlestep, false);
  EXPECT_FALSE(edit->Selmode());
  EXPECT_EQ(edit->GCurposX(), 4);
  // Shift held extends as the select argument does.
  SetKeyDown(VK_SHIFT, true);
  edit->MoveLeftCur(singlestep, false);
  SetKeyDown(VK_SHIFT, false);
  EXPECT_TRUE(edit->Selmode());
  EXPECT_EQ(edit->ECurposX(), 3);

  int changes = 0;
  edit->OnSelectionChange = [&](TObject*) { ++changes; };
  Put(8, 0);
  changes = 0;
  edit->WordSel();
  EXPECT_TRUE(edit->Selmode());
  EXPECT_EQ(edit->GCurposX(), 7);
  EXPECT_EQ(edit->ECurposX(), 10);
  EXPECT_GT(changes, 0);
}

TEST_F(MoveTest, WordSelAtALinesStartTakesItsFirstWord) {
  edit->SetText(u"one two\r\nthree four\r\n\r\nfive");
  struct Case {
    int32_t x, y;
    String word;
  } cases[] = {{0, 1, u"three"}, {0, 0, u"one"}, {1, 1, u"three"}, {0, 3, u"five"}, {5, 1, u"three"}};
  for (const Case& c : cases) {
    Put(c.x, c.y);
    edit->WordSel();
    EXPECT_EQ(edit->GetSelText(), c.word) << c.x << "," << c.y;
  }
}

TEST_F(MoveTest, SelectingAcrossALineEndOfAScrolledRowFollowsTheCaret) {
  edit->SetText(String(100, u'a') + u"\r\nb");
  Put(100, 0);
  ASSERT_GT(edit->ClOffsetX(), 0);
  edit->MoveRightCur(singlestep, true);
  EXPECT_EQ((TPoint{edit->ECurposX(), edit->ECurposY()}), (TPoint{0, 1}));
  // And a plain move then drops the selection.
  edit->MoveLeftCur(singlestep, true);
  edit->MoveRightCur(singlestep, false);
  EXPECT_FALSE(edit->Selmode());
}

TEST_F(MoveTest, CaretScrollFixBringsTheCaretBackBeforeMoving) {
  edit->SetText(Numbered(100));
  edit->SetCaretScrollFix(true);
  Put(0, 2);
  for (int i = 0; i < 30; ++i) VScroll(SB_LINEDOWN);
  EXPECT_EQ(edit->ClOffsetY(), 30);
  EXPECT_EQ(edit->CurposY(), 2);  // left behind, out of view
  edit->MoveRightCur(singlestep, false);
  EXPECT_EQ(Caret(), (TPoint{1, 2}));
  EXPECT_LE(edit->ClOffsetY(), 2);
}

}  // namespace
}  // namespace qw::test
