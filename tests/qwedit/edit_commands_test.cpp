// SPDX-License-Identifier: MIT
// The editing commands in a window on the fixed-cell engine: the text and
// caret they leave, the events they fire, and that undoing all of it gives
// the text back exactly (and redoing it the edited text).
#include <string>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

// Runs editing commands on an edit control and compares the text, caret, change events and undo
// history with expected values, mostly taken from tables. Ready builds an unwrapped control with
// its caret placed; tests that need wrapping call Make or turn wrapping on afterwards. The command
// then runs directly, through a member pointer or a lambda, or as keys that robot sends to the
// focused control. ExpectHistoryRoundTrip comes last where it is used, because it empties the undo
// list and fills it again. Caret columns count UTF-16 units, while SetColumn, MoveStr and tab
// stops count display cells.
class CommandTest : public ViewTest {
 protected:
  ViewEdit& Ready(const String& text, int32_t x, int32_t y) {
    ViewEdit& e = Make(400, 200);
    e.SetWordWrap(false);
    e.SetText(text);
    // The caret goes in after the text, so x and y refer to the rows of the new text.
    e.CurSet(x, y, crNormal);
    return e;
  }
  // Undo everything, then redo everything.
  void ExpectHistoryRoundTrip(ViewEdit& e, const String& before, const String& after) {
    while (e.UndoHistory().Count() > 0) e.Undo();
    // Getting exactly `before` from an empty undo list also means that setting the text in Ready
    // left no step of its own. For a command that changes nothing both loops stay idle, so
    // `before` and `after` must be the same text.
    EXPECT_EQ(e.Text(), before) << "undone";
    while (e.RedoHistory().Count() > 0) e.Redo();
    EXPECT_EQ(e.Text(), after) << "redone";
  }
};

TEST_F(CommandTest, KeysLeaveTextCaretAndEvents) {
  struct Case {
    const char* name;
    const char16_t* text;
    // Columns are UTF-16 units: in "a\U0001F600b" the pair fills columns 1 and 2, so the caret
    // behind it stands at 3, and Backspace there moves it back by two, to 1.
    int32_t x, y;
    void (TQWEdit::*run)();
    const char16_t* want;
    int32_t wx, wy;
    // Expected number of OnChange calls. A key command that finds nothing to delete must give 0,
    // not an event without a change.
    int changes;
  } cases[] = {
      {"delete", u"abc", 1, 0, &TQWEdit::DeleteKey, u"ac", 1, 0, 1},
      {"delete joins at a line end", u"ab\r\ncd", 2, 0, &TQWEdit::DeleteKey, u"abcd", 2, 0, 1},
      {"delete takes a surrogate pair whole", u"a\U0001F600b", 1, 0, &TQWEdit::DeleteKey, u"ab", 1, 0, 1},
      {"delete at the end does nothing", u"ab", 2, 0, &TQWEdit::DeleteKey, u"ab", 2, 0, 0},
      {"backspace", u"abc", 2, 0, &TQWEdit::BackKey, u"ac", 1, 0, 1},
      {"backspace at the start does nothing", u"ab", 0, 0, &TQWEdit::BackKey, u"ab", 0, 0, 0},
      {"backspace joins at a row start", u"ab\r\ncd", 0, 1, &TQWEdit::BackKey, u"abcd", 2, 0, 1},
      {"backspace takes a surrogate pair whole", u"a\U0001F600b", 3, 0, &TQWEdit::BackKey, u"ab", 1, 0, 1},
      {"worddel to the word's end", u"abc def", 0, 0, &TQWEdit::WordDel, u" def", 0, 0, 1},
      {"worddel on a tab deletes it", u"\tab", 0, 0, &TQWEdit::WordDel, u"ab", 0, 0, 1},
      {"worddel at a line end joins", u"ab\r\ncd", 2, 0, &TQWEdit::WordDel, u"abcd", 2, 0, 1},
      {"wordbak to the word's start", u"abc def", 7, 0, &TQWEdit::WordBak, u"abc ", 4, 0, 1},
      {"wordbak after a tab deletes it", u"a\tb", 2, 0, &TQWEdit::WordBak, u"ab", 1, 0, 1},
      {"wordbak at a row start joins", u"ab\r\ncd", 0, 1, &TQWEdit::WordBak, u"abcd", 2, 0, 1},
      {"return", u"ab", 1, 0, &TQWEdit::PushReturn, u"a\r\nb", 0, 1, 1},
      {"tab", u"ab", 1, 0, &TQWEdit::TabOut, u"a\tb", 2, 0, 1},
      // The public line commands tell nothing: the application called them.
      {"linedeltop", u"abcdef\r\nx", 2, 0, &TQWEdit::LineDelTop, u"cdef\r\nx", 0, 0, 0},
      {"linedelend keeps the line end", u"abcdef\r\nx", 2, 0, &TQWEdit::LineDelEnd, u"ab\r\nx", 2, 0, 0},
      {"linedelend at the end does nothing", u"ab\r\nx", 2, 0, &TQWEdit::LineDelEnd, u"ab\r\nx", 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = Ready(c.text, c.x, c.y);
    int changes = 0;
    // Hooked up after Ready, so nothing fired while the control is being set up is counted.
    e.OnChange = [&](TObject*) { ++changes; };
    (e.*c.run)();
    EXPECT_EQ(e.Text(), String(c.want));
    EXPECT_EQ(std::pair(e.CurposX(), e.CurposY()), std::pair(c.wx, c.wy));
    // Checked before the history round trip, so that events from undoing and redoing cannot blur
    // the count.
    EXPECT_EQ(changes, c.changes);
    EXPECT_FALSE(e.Selmode());
    ExpectHistoryRoundTrip(e, c.text, c.want);
  }
}

// With a selection, the deleting commands remove just the selection and stop: LineDelTop leaves
// the "a" before it, giving "af". Return and Tab remove it and then insert, yet the two edits
// together fire OnChange once.
TEST_F(CommandTest, ASelectionGoesFirst) {
  struct Case {
    const char* name;
    void (TQWEdit::*run)();
    const char16_t* want;
    // One event unless the row says otherwise; only linedeltop overrides it with 0, being a line
    // command that the application calls.
    int changes = 1;
  } cases[] = {
      {"delete", &TQWEdit::DeleteKey, u"af\r\ng"},         {"backspace", &TQWEdit::BackKey, u"af\r\ng"},
      {"worddel", &TQWEdit::WordDel, u"af\r\ng"},          {"wordbak", &TQWEdit::WordBak, u"af\r\ng"},
      {"return", &TQWEdit::PushReturn, u"a\r\nf\r\ng"},    {"tab", &TQWEdit::TabOut, u"a\tf\r\ng"},
      {"linedeltop", &TQWEdit::LineDelTop, u"af\r\ng", 0},
  };
  const String text = u"abc\r\ndef\r\ng";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = Ready(text, 0, 0);
    e.SetSelLine(1, 0, 2, 1);  // "bc", the line break, "de"
    int changes = 0;
    e.OnChange = [&](TObject*) { ++changes; };
    (e.*c.run)();
    EXPECT_EQ(e.Text(), String(c.want));
    EXPECT_EQ(changes, c.changes);
    ExpectHistoryRoundTrip(e, text, c.want);
  }
}

// The new row starts with the white space that stood before the caret, not with the row's whole
// indent. With the caret at 1 in "  \tx", one space stays above and one is copied; the copy joins
// the remaining " \tx", so the second row reads "  \tx" again with the caret at 1.
TEST_F(CommandTest, ReturnCopiesTheIndentBeforeTheCaret) {
  struct Case {
    const char* name;
    const char16_t* text;
    int32_t x;
    const char16_t* want;
    int32_t wx;
  } cases[] = {
      {"spaces and a tab", u"  \tx", 4, u"  \tx\r\n  \t", 3},
      {"the caret inside the indent", u"  \tx", 1, u" \r\n  \tx", 1},
      {"U+3000 is not indent", u"\u3000a", 2, u"\u3000a\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = Ready(c.text, c.x, 0);
    e.SetAutoIndent(true);
    e.PushReturn();
    EXPECT_EQ(e.Text(), String(c.want));
    // The caret lands behind the copied indent, so its column equals the indent's length in units:
    // 3 for two spaces and a tab.
    EXPECT_EQ(std::pair(e.CurposX(), e.CurposY()), std::pair(c.wx, 1));
    // Line break and indent are one step.
    e.Undo();
    EXPECT_EQ(e.Text(), String(c.text));
  }
}

// Line commands work on the logical line, not on the display row. The 25 characters wrap at 10
// into rows of 10, 10 and 5, and LineDelEnd from column 3 of the first row clears the rest of all
// three while keeping the line break.
TEST_F(CommandTest, LineDeletionCoversTheWrappedParagraph) {
  ViewEdit& e = Make(400, 200);
  e.SetWordWrap(true);
  e.SetColumn(10);
  const String para = u"0123456789abcdefghijKLMNO";
  e.SetText(para + u"\r\nnext");
  // Three paragraph rows and "next" make four. Without that wrapping the caret positions below
  // would name other characters.
  ASSERT_GE(e.axLinesCount(), 4);
  e.CurSet(3, 0, crNormal);
  e.LineDelEnd();
  EXPECT_EQ(e.Text(), u"012\r\nnext");
  e.Undo();
  EXPECT_EQ(e.Text(), para + u"\r\nnext");
  // From the middle of the second row back to the paragraph's start.
  e.CurSet(4, 1, crNormal);
  // Row 1 holds "abcdefghij", so column 4 is logical column 14: the ten characters of row 0 go as
  // well as "abcd".
  e.LineDelTop();
  EXPECT_EQ(e.Text(), para.substr(para.find(u'e')) + u"\r\nnext");
}

// A wrapped row ends without a line break in the text, so there is nothing to join: Delete must
// take "a" from the next row, and WordDel the whole of "abc".
TEST_F(CommandTest, DeleteAtTheEndOfAWrappedRowTakesTheNextCharacter) {
  for (auto run : {&TQWEdit::DeleteKey, &TQWEdit::WordDel}) {
    ViewEdit& e = Make(400, 200);
    e.SetWordWrap(true);
    e.SetColumn(10);
    e.SetText(u"0123456789abc def");
    ASSERT_EQ(e.axLines(0), u"0123456789");
    e.CurSet(10, 0, crNormal);  // the end of the row, before "a"
    (e.*run)();
    EXPECT_EQ(e.Text(), run == &TQWEdit::DeleteKey ? u"0123456789bc def" : u"0123456789 def");
  }
}

TEST_F(CommandTest, RangeCommandsTransformEachRow) {
  // Five characters but ten cells, so the alignment cases fail if padding is worked out from the
  // character count: to 20 cells, right alignment needs 10 spaces and centring 5.
  const String full5 = u"\u3042\u3044\u3046\u3048\u304a";  // five full-width characters
  struct Case {
    const char* name;
    String text;
    // First and last row, both included. Out-of-range values are clamped, so -3 to 99 covers the
    // whole text, while a reversed range does nothing.
    int32_t i1, i2;
    // The indices go in by reference because the commands write back through them.
    std::function<void(TQWEdit&, int32_t&, int32_t&)> run;
    String want;
  } cases[] = {
      {"trim right", u" a \t\r\n b \u3000\r\nc ", 0, 2,
       [](TQWEdit& e, int32_t& a, int32_t& b) { e.QWTrimRight(a, b, true); }, u" a\r\n b\r\nc"},
      {"trim left, U+3000 kept when narrow", u"\u3000 a\r\n \tb", 0, 1,
       [](TQWEdit& e, int32_t& a, int32_t& b) { e.QWTrimLeft(a, b, false); }, u"\u3000 a\r\nb"},
      {"trim both, white space alone leaves an empty line", u" x \r\n \u3000\t\r\ny", 0, 1,
       [](TQWEdit& e, int32_t& a, int32_t& b) { e.QWTrim(a, b, true); }, u"x\r\n\r\ny"},
      {"only the rows named", u" a\r\n b\r\n c", 1, 1,
       [](TQWEdit& e, int32_t& a, int32_t& b) { e.QWTrimLeft(a, b, true); }, u" a\r\nb\r\n c"},
      {"index2 < index1 changes nothing", u" a\r\n b", 1, 0,
       [](TQWEdit& e, int32_t& a, int32_t& b) { e.QWTrimLeft(a, b, true); }, u" a\r\n b"},
      {"indices clamped", u" a\r\n b", -3, 99, [](TQWEdit& e, int32_t& a, int32_t& b) { e.QWTrimLeft(a, b, true); },
       u"a\r\nb"},
      {"align right", full5 + u"\r\n", 0, 0, [](TQWEdit& e, int32_t& a, int32_t& b) { e.MoveStr(a, b, msRight, 20); },
       String(10, u' ') + full5 + u"\r\n"},
      {"align centre", u"  " + full5, 0, 0, [](TQWEdit& e, int32_t& a, int32_t& b) { e.MoveStr(a, b, msCenter, 20); },
       String(5, u' ') + full5},
      {"align left, wider than the column, empty row", u"  abc\r\n abcdefghijkl\r\n   ", 0, 9,
       [](TQWEdit& e, int32_t& a, int32_t& b) { e.MoveStr(a, b, msLeft, 5); }, u"abc\r\nabcdefghijkl\r\n"},
      {"align right, wider than the column", u"abcdef", 0, 0,
       [](TQWEdit& e, int32_t& a, int32_t& b) { e.MoveStr(a, b, msRight, 4); }, u"abcdef"},
      {"tabs to spaces", u"a\tb\r\n\u3042\tc", 0, 1,
       [](TQWEdit& e, int32_t& a, int32_t& b) {
         // Stops lie four cells apart, so a tab's width depends on what precedes it: three spaces
         // after "a", but two after the full-width character, which already fills two cells.
         e.SetTabCount(4);
         e.LineTabtoSpc(a, b);
       },
       u"a   b\r\n\u3042  c"},
  };
  // The second pass wraps at 10 cells and expects the same text, since wrapped rows must not put
  // line breaks into the result.
  for (bool wrap : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (wrap ? " (wrap)" : ""));
      ViewEdit& e = Ready(c.text, 0, 0);
      if (wrap) {
        e.SetWordWrap(true);
        e.SetColumn(10);
      }
      // Fresh copies, because the command may change them and the case is used again in the
      // wrapped pass.
      int32_t i1 = c.i1, i2 = c.i2;
      c.run(e, i1, i2);
      EXPECT_EQ(e.Text(), c.want);
      ExpectHistoryRoundTrip(e, c.text, c.want);
    }
  }
}

TEST_F(CommandTest, ARangeToTheLastRowReturnsTheLastRow) {
  ViewEdit& e = Ready(u"a \r\nb \r\nc ", 0, 0);
  int32_t i1 = 0, i2 = 2;
  e.QWTrimRight(i1, i2, true);
  EXPECT_EQ(e.Text(), u"a\r\nb\r\nc");
  // The last row has no line break after it, and the index handed back must still name that row,
  // neither one more nor one less.
  EXPECT_EQ(i2, 2);
}

// An application's caret past a row's end (free caret mode) or before its
// start: every character and word command and the selecting moves act
// within the text and never read past it.
TEST_F(CommandTest, KeysAtACaretOutsideTheRowsText) {
  struct Key {
    const char* name;
    int32_t vk;
    TShiftState shift;
  } keys[] = {
      {"ctrl+backspace", VK_BACK, {ssCtrl}},
      {"ctrl+delete", VK_DELETE, {ssCtrl}},
      {"backspace", VK_BACK, {}},
      {"delete", VK_DELETE, {}},
      {"shift+ctrl+left", VK_LEFT, {ssShift, ssCtrl}},
      {"shift+ctrl+right", VK_RIGHT, {ssShift, ssCtrl}},
      {"shift+left", VK_LEFT, {ssShift}},
      {"shift+right", VK_RIGHT, {ssShift}},
      {"ctrl+left", VK_LEFT, {ssCtrl}},
      {"ctrl+right", VK_RIGHT, {ssCtrl}},
  };
  const String text = u"a\r\nb";
  for (const Key& k : keys) {
    // Row 0 holds one character and the whole text four units, so column 2 is just past the row,
    // while 5, 12 and 100 lie beyond the end of the entire text.
    for (int32_t col : {2, 5, 12, 100}) {
      SCOPED_TRACE(std::string(k.name) + " at column " + std::to_string(col));
      ViewEdit& e = Ready(text, 0, 0);
      e.SetFreeCaretMode(true);
      // Key names no control, so the one under test must have the focus first.
      robot.Focus(e);
      e.CurSet(col, 0, crNormal);
      robot.Key(k.vk, k.shift);
      EXPECT_TRUE(robot.Boxes().empty());
      if (k.vk == VK_BACK || k.vk == VK_DELETE) {
        EXPECT_EQ(e.Text(), text) << "nothing but virtual space there";
      }
      // Ctrl+Backspace crosses the virtual space and stops at column 1, behind "a", without
      // deleting it.
      if (k.vk == VK_BACK && k.shift == TShiftState{ssCtrl}) {
        EXPECT_EQ(std::pair(e.CurposX(), e.CurposY()), std::pair(1, 0)) << "back to the row's end";
      }
    }
  }
  // At column 0 Backspace still joins the row to the one above.
  {
    ViewEdit& e = Ready(text, 0, 0);
    e.SetFreeCaretMode(true);
    robot.Focus(e);
    e.CurSet(0, 1, crNormal);
    robot.Key(VK_BACK);
    EXPECT_EQ(e.Text(), u"ab");
  }
  // A negative column an application placed reads as column 0.
  for (const Key& k : keys) {
    SCOPED_TRACE(std::string(k.name) + " at column -2");
    ViewEdit& e = Ready(u"ab\r\ncd", 0, 0);
    robot.Focus(e);
    // The second point is where the caret ends up, here column -2 of row 1. ResetSel then drops
    // the selection, so the key meets a bare caret.
    e.SetSelLine(0, 1, -2, 1);
    e.ResetSel();
    robot.Key(k.vk, k.shift);
    EXPECT_TRUE(robot.Boxes().empty());
    // The text is not compared here, because at column 0 the deleting keys have real characters or
    // a line break to act on.
    EXPECT_GE(e.CurposX(), 0);
  }
}

// Typing past a row's end in free caret mode pads the row with spaces up
// to the caret, on any row, inserting or overwriting.
TEST_F(CommandTest, TypingPastARowsEndPadsUpToTheCaret) {
  struct Case {
    const char* name;
    int32_t x, y;
    String want;
  } cases[] = {
      {"a middle row", 10, 1, u"ab\r\ncd        Z\r\nxy"},
      {"the last row", 5, 2, u"ab\r\ncd\r\nxy   Z"},
      {"just past the end", 3, 0, u"ab Z\r\ncd\r\nxy"},
  };
  // Overwriting must give the same result, as there is no character under the caret to replace;
  // the line break after the row has to survive.
  for (bool overwrite : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (overwrite ? " (overwrite)" : ""));
      ViewEdit& e = Ready(u"ab\r\ncd\r\nxy", 0, 0);
      e.SetFreeCaretMode(true);
      e.Setinsmode(!overwrite);
      robot.Focus(e);
      e.CurSet(c.x, c.y, crNormal);
      robot.Type(u"Z");
      EXPECT_EQ(e.Text(), c.want);
      EXPECT_EQ(std::pair(e.CurposX(), e.CurposY()), std::pair(c.x + 1, c.y));
      // Undoing must take away the padding too, not just the typed character.
      ExpectHistoryRoundTrip(e, u"ab\r\ncd\r\nxy", c.want);
    }
  }
}

TEST_F(CommandTest, UndoingABoxDeletionPutsTheCaretAfterTheLastPiece) {
  ViewEdit& e = Ready(u"abcdef\r\nghijkl\r\nmnopqr", 0, 0);
  e.SetBoxSelMode(true);
  e.SetBoxColumFix(true);
  // In box mode this is columns 1 to 3 on each of rows 0 to 2, so the pieces "bc", "hi" and "no"
  // go and the line breaks stay. The caret falls to the box's top left corner, (1, 0).
  e.SetSelLine(1, 0, 3, 2);
  e.DeleteKey();
  ASSERT_EQ(e.Text(), u"adef\r\ngjkl\r\nmpqr");
  EXPECT_EQ(std::pair(e.CurposX(), e.CurposY()), std::pair(1, 0));
  e.Undo();
  EXPECT_EQ(e.Text(), u"abcdef\r\nghijkl\r\nmnopqr");
  EXPECT_EQ(std::pair(e.CurposX(), e.CurposY()), std::pair(3, 2)) << "after the bottom row's piece";
}

TEST_F(CommandTest, RangeCommandOnAWrappedTextTakesWholeLines) {
  ViewEdit& e = Make(400, 200);
  e.SetWordWrap(true);
  e.SetColumn(10);
  e.SetText(u"   0123456789abcdefghij  \r\n  x");
  ASSERT_GE(e.axLinesCount(), 4);
  // Row 2 is the third row of the first line: the whole line is trimmed.
  int32_t i1 = 2, i2 = 2;
  e.QWTrim(i1, i2, true);
  EXPECT_EQ(e.Text(), u"0123456789abcdefghij\r\n  x");
  EXPECT_EQ(i1, 0);  // a logical line index
  // Trimming cuts the line from 25 to 20 characters, so it has to be wrapped afresh. Rows left
  // from the old layout could be too wide; the loop checks each row but the last against the 10
  // cells.
  for (int32_t r = 0; r + 1 < e.axLinesCount(); ++r) EXPECT_LE(DisplayCharLen(DelEndCode(e.axLines(r))), 10) << r;
}

}  // namespace
}  // namespace qw::test
