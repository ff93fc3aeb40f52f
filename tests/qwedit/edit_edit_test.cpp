// SPDX-License-Identifier: MIT
// Insertion and deletion: the row replacement, stream and box insertion
// and deletion, typing, pasting and the range and row replacements, on the
// fixed-cell engine.
#include "caret_view_fixture.h"

namespace qw::test {
namespace {

// Exercises edits made by program calls on one control and compares the outcome with literal text.
// A typical test sets the text, puts the caret or a selection in place, makes one edit and then
// reads the state back. Rows() shows how the text is split on screen, with line ends and the EOF
// mark, while Text() gives the same content without wrap breaks or the mark. Box, overwrite and
// wrap modes stay on in the shared control until changed, so a later step in a test runs under the
// modes set before it. Undo and redo checks depend on the edits just made.
const String kPair = u"\U00020BB7";  // 𠮷, two units

class EditEditTest : public CaretViewTest {
 protected:
  // Wrapped lines come back as several rows, and only the row that ends a line carries CR LF.
  std::vector<String> Rows() {
    std::vector<String> r;
    for (int32_t i = 0; i < edit->axLinesCount(); ++i) r.push_back(edit->axLines(i));
    return r;
  }
  void Caret(int32_t x, int32_t y) {
    EXPECT_EQ(edit->CurposX(), x);
    EXPECT_EQ(edit->CurposY(), y);
  }
};

TEST_F(EditEditTest, ReplaceTextReportsTheRowsItChanged) {
  struct Case {
    const char* name;
    TPoint from, to;
    String text;
    std::vector<String> rows;
    // first and last are inclusive row indexes after the edit, and added is the net change in row
    // count. Splitting "def" at x 1 turns row 1 into rows 1 and 2, hence 1, 2 and +1; joining
    // three rows into one gives -2.
    int32_t first, last, added;
    TPoint end;
  } cases[] = {
      {"within a row", {1, 0}, {2, 0}, u"XY", {u"aXYc\r\n", u"def\r\n", u"gh" + kEOFRow}, 0, 0, 0, {3, 0}},
      {"a line break in",
       {1, 1},
       {1, 1},
       u"1\r\n2",
       {u"abc\r\n", u"d1\r\n", u"2ef\r\n", u"gh" + kEOFRow},
       1,
       2,
       1,
       {1, 2}},
      {"across rows", {2, 0}, {1, 2}, u"", {u"abh" + kEOFRow}, 0, 0, -2, {2, 0}},
      {"a line break out", {3, 0}, {5, 0}, u"", {u"abcdef\r\n", u"gh" + kEOFRow}, 0, 0, -1, {3, 0}},
      {"the EOF mark stays", {0, 2}, {9, 2}, u"z", {u"abc\r\n", u"def\r\n", u"z" + kEOFRow}, 2, 2, 0, {1, 2}},
      {"ending with a line break",
       {0, 0},
       {0, 0},
       u"new\r\n",
       {u"new\r\n", u"abc\r\n", u"def\r\n", u"gh" + kEOFRow},
       0,
       1,
       1,
       {0, 1}},
  };
  // An x may count the line end too: in "abc" plus CR LF, x 5 lies past the break, so cutting 3 to
  // 5 joins the next row. On the last row x 9 is far past "gh", yet the EOF mark survives.
  for (const Case& c : cases) {
    edit->SetText(u"abc\r\ndef\r\ngh");
    TQWEdit::TRowChange ch = edit->ReplaceText(c.from.X, c.from.Y, c.to.X, c.to.Y, c.text);
    EXPECT_EQ(Rows(), c.rows) << c.name;
    EXPECT_EQ(ch.first, c.first) << c.name;
    EXPECT_EQ(ch.last, c.last) << c.name;
    EXPECT_EQ(ch.added, c.added) << c.name;
    EXPECT_EQ(ch.endX, c.end.X) << c.name;
    EXPECT_EQ(ch.endY, c.end.Y) << c.name;
  }
}

TEST_F(EditEditTest, PastedLineEndsBecomeRowsAndU0000DoesNotCutTheText) {
  edit->SetText(u"ab");
  edit->CurSet(1, 0, crNormal);
  // LF, CR and CR LF each count as one break, so the four pieces make four rows and "b" ends up
  // behind the "4".
  edit->TextPaste(u"1\n2\r3\r\n4");
  EXPECT_EQ(Rows(), (std::vector<String>{u"a1\r\n", u"2\r\n", u"3\r\n", u"4b" + kEOFRow}));
  Caret(1, 3);
  // The explicit length is needed: built from the bare literal, the string would end at U+0000 and
  // the test would prove nothing.
  edit->TextPaste(String(u"x\0y", 3));
  EXPECT_EQ(edit->Text(), u"a1\r\n2\r\n3\r\n4x\uFFFDyb");
}

TEST_F(EditEditTest, InsertingALineBreakInsideARowSplitsIt) {
  edit->SetText(u"ab\r\ncd");
  edit->CurSet(1, 0, crNormal);
  edit->SetSelText(u"x\r\ny", true, false);
  EXPECT_EQ(Rows(), (std::vector<String>{u"ax\r\n", u"yb\r\n", u"cd" + kEOFRow}));
  Caret(1, 1);
}

TEST_F(EditEditTest, DeletingSelectionsJoinsWhatIsLeft) {
  edit->SetText(u"r0\r\nrow1\r\nrow2\r\nrow3\r\nrow4\r\nrow5\r\nr6");
  // From x 2 on row 2 to x 1 on row 5: "ro" is left of the first row and "ow5" of the last, which
  // join as "roow5".
  edit->SetSelLine(2, 2, 1, 5);
  edit->DelSelText(true, false);
  EXPECT_EQ(Rows(), (std::vector<String>{u"r0\r\n", u"row1\r\n", u"roow5\r\n", u"r6" + kEOFRow}));
  Caret(2, 2);
  // A whole row with its line break goes; an empty selection changes nothing.
  edit->SetSelLine(0, 1, 0, 2);
  edit->DelSelText(true, false);
  EXPECT_EQ(Rows(), (std::vector<String>{u"r0\r\n", u"roow5\r\n", u"r6" + kEOFRow}));
  edit->SetText(u"a\r\n\r\nb");
  // Start and end are the same point, on the empty row, so neither the text nor the modified flag
  // may change.
  edit->SetSelLine(0, 1, 0, 1);
  edit->DelSelText(true, false);
  EXPECT_EQ(edit->Text(), u"a\r\n\r\nb");
  EXPECT_FALSE(edit->modified());
}

TEST_F(EditEditTest, OverwriteTypingReplacesAsManyAsTyped) {
  struct Case {
    const char* name;
    String text;
    TPoint at;
    String typed;
    String result;
  } cases[] = {
      {"in the middle", u"abcd", {1, 0}, u"XY", u"aXYd"},
      {"at a line end it inserts", u"ab\r\ncd", {2, 0}, u"X", u"abX\r\ncd"},
      {"at the end of the text it inserts", u"ab", {2, 0}, u"XY", u"abXY"},
      {"a pair goes whole", u"a" + kPair + u"b", {1, 0}, u"X", u"aXb"},
      {"past the line's end it stops there", u"abc\r\nd", {2, 0}, u"XYZ", u"abXYZ\r\nd"},
  };
  for (const Case& c : cases) {
    edit->SetText(c.text);
    edit->Setinsmode(false);
    edit->CurSet(c.at.X, c.at.Y, crNormal);
    edit->TextWrite(c.typed);
    EXPECT_EQ(edit->Text(), c.result) << c.name;
    // The typed characters and those they replaced must come back in a single step, or the first
    // undo would leave a half-restored text.
    edit->Undo();
    EXPECT_EQ(edit->Text(), c.text) << c.name << ": one undo";
    edit->Redo();
    EXPECT_EQ(edit->Text(), c.result) << c.name << ": redo";
  }
}

TEST_F(EditEditTest, TypingOverASelectionIsOneUndoStep) {
  edit->SetText(u"hello world");
  edit->SetSelLine(0, 0, 5, 0);
  // Removing "hello" and inserting "J" are two changes to the text but must be recorded as one.
  edit->TextWrite(u"J");
  EXPECT_EQ(edit->Text(), u"J world");
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"hello world");
}

TEST_F(EditEditTest, BoxInsertionPadsShortRowsAndAddsRowsAtTheEnd) {
  edit->SetText(u"abcd\r\nx\r\nefgh");
  edit->SetBoxSelMode(true);
  edit->CurSet(2, 0, crNormal);
  // Four lines go in at column 2 of three rows. "x" is one cell wide and gets one space of
  // padding; the fourth line needs a new row with two.
  edit->TextPaste(u"12\r\n34\r\n56\r\n78");
  EXPECT_EQ(Rows(), (std::vector<String>{u"ab12cd\r\n", u"x 34\r\n", u"ef56gh\r\n", u"  78" + kEOFRow}));
  // The padding and the added row have to go along with the pasted block.
  edit->Undo();
  EXPECT_EQ(Rows(), (std::vector<String>{u"abcd\r\n", u"x\r\n", u"efgh" + kEOFRow}));
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"ab12cd\r\nx 34\r\nef56gh\r\n  78");

  // On the last row: every line break added is undone with the block.
  for (bool wrap : {false, true}) {
    edit->SetWordWrap(wrap);
    edit->SetText(u"ab\r\ncd");
    edit->CurSet(1, 1, crNormal);
    // Box mode is still on from above. The final line break adds no row of its own: the text ends
    // with " 3".
    edit->TextPaste(u"1\n2\n3\n");
    EXPECT_EQ(edit->Text(), u"ab\r\nc1d\r\n 2\r\n 3") << wrap;
    edit->Undo();
    EXPECT_EQ(edit->Text(), u"ab\r\ncd") << wrap;
    EXPECT_FALSE(edit->modified());
    edit->Redo();
    EXPECT_EQ(edit->Text(), u"ab\r\nc1d\r\n 2\r\n 3") << wrap;
  }
}

TEST_F(EditEditTest, BoxOverwriteTakesTheFirstLinesWidthOffEveryRow) {
  edit->SetText(u"abcdef\r\nあいう\r\nxy");
  edit->SetBoxSelMode(true);
  edit->Setinsmode(false);
  edit->CurSet(1, 0, crNormal);
  // The first line is two cells wide, so two cells go from column 1 on. In the second row that
  // column falls inside the full-width あ, which goes whole while い stays; the third row has only
  // "y" to give.
  edit->TextPaste(u"12\r\n34\r\n56");
  EXPECT_EQ(edit->Text(), u"a12def\r\n34いう\r\nx56");
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"abcdef\r\nあいう\r\nxy");
}

TEST_F(EditEditTest, BoxDeletionTakesThePieceOfEveryRow) {
  edit->SetText(u"abcdef\r\nghijkl\r\nmn");
  edit->SetBoxSelMode(true);
  edit->SetBoxColumFix(true);
  // Columns 1 to 3 of rows 0 to 2. The last row is only two characters long, so it loses just "n".
  edit->SetSelLine(1, 0, 3, 2);
  edit->DelSelText(true, true);
  EXPECT_EQ(edit->Text(), u"adef\r\ngjkl\r\nm");
  Caret(1, 0);
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"abcdef\r\nghijkl\r\nmn");
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"adef\r\ngjkl\r\nm");
}

TEST_F(EditEditTest, PrintTextReplacesRangesOrOnlyInserts) {
  struct Case {
    const char* name;
    int32_t x1, y1, x2, y2;
    String result;
  } cases[] = {
      {"a range", 1, 0, 2, 1, u"aXf\r\ngh"},
      {"x2 -1: through the line break", 1, 0, -1, 0, u"aXdef\r\ngh"},
      {"x2 -1 on the last row: up to the EOF mark", 0, 1, -1, 2, u"abc\r\nX"},
      {"y2 -1: insert only", 1, 1, 0, -1, u"abc\r\ndXef\r\ngh"},
  };
  for (const Case& c : cases) {
    edit->SetText(u"abc\r\ndef\r\ngh");
    // The second position is exclusive: from (1, 0) to (2, 1) removes "bc", the line break and
    // "de", leaving "a" and "f" around the X.
    edit->PrintText(u"X", c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(edit->Text(), c.result) << c.name;
  }
}

TEST_F(EditEditTest, PrintText2ReplacesWholeRows) {
  edit->SetText(u"r0\r\nr1\r\nr2\r\nr3");
  // Both indexes are inclusive rows, held in variables because the call writes the range to
  // repaint back into i2.
  int32_t i1 = 1, i2 = 2;
  edit->PrintText2(u"A\r\nB\r\n", i1, i2);
  EXPECT_EQ(edit->Text(), u"r0\r\nA\r\nB\r\nr3");
  EXPECT_EQ(i2, 2) << "as many rows: the caller repaints rows 1 … 2";
  i1 = 0;
  // -1 means that no row is replaced: the text goes in before row i1.
  i2 = -1;
  edit->PrintText2(u"top\r\n", i1, i2);
  EXPECT_EQ(edit->Text(), u"top\r\nr0\r\nA\r\nB\r\nr3");
  EXPECT_EQ(i2, edit->axLinesCount() - 1) << "rows added: down to the last row on screen";
}

TEST_F(EditEditTest, PrintText2RangesAndWhatTheyReturn) {
  const String text = u"r0\r\nr1\r\nr2";
  struct Case {
    const char* name;
    int32_t i1, i2;
    String str, want;
    int32_t wantI2;
    int changes;
  } cases[] = {
      {"through the last row, no end code", 1, 2, u"A\r\nB", u"r0\r\nA\r\nB", 2, 1},
      {"all three rows", 0, 2, u"x\r\ny\r\nz", u"x\r\ny\r\nz", 2, 1},
      {"past the last row", 1, INT32_MAX, u"A\r\nB", u"r0\r\nA\r\nB", 2, 1},
      {"index1 far below 0", INT32_MIN, 0, u"A\r\n", u"A\r\nr1\r\nr2", 0, 1},
      // A bad range changes nothing (-1 alone means: insert before index1).
      {"index2 -2", 2, -2, u"A\r\n", text, -2, 0},
      {"index2 INT32_MIN", 1, INT32_MIN, u"A\r\n", text, INT32_MIN, 0},
      {"index2 before index1", 2, 0, u"A\r\n", text, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText(text);
    int changes = 0;
    // Hooked up after SetText, so that only events from PrintText2 are counted.
    edit->OnChange = [&](TObject*) { ++changes; };
    int32_t i1 = c.i1, i2 = c.i2;
    edit->PrintText2(c.str, i1, i2);
    EXPECT_EQ(edit->Text(), c.want);
    EXPECT_EQ(i2, c.wantI2);
    EXPECT_EQ(changes, c.changes);
    // The handler refers to a counter local to this pass, so it must be gone before the next
    // SetText can call it.
    edit->OnChange = nullptr;
  }
}

TEST_F(EditEditTest, AssigningSelTextReplacesTheSelectionOrInserts) {
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  edit->SetText(u"abc");
  edit->SetSelLine(0, 0, 2, 0);
  edit->SetSelTextValue(u"");
  EXPECT_EQ(edit->Text(), u"c");
  // Drops the events of the calls above. The second empty assignment finds no selection and leaves
  // the text alone, yet still reports one change.
  changes = 0;
  edit->SetSelTextValue(u"");
  EXPECT_EQ(edit->Text(), u"c");
  EXPECT_EQ(changes, 1);
}

TEST_F(EditEditTest, ApplicationEditsWorkOnAReadOnlyControl) {
  edit->SetReadOnly(true);
  edit->SetText(u"ab");
  edit->CurSet(1, 0, crNormal);
  edit->TextWrite(u"x");
  edit->TextPaste(u"y");
  EXPECT_EQ(edit->Text(), u"axyb");
  // Undo works on a read-only control as well, and takes back only the paste, since the typing
  // before it is a step of its own.
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"axb");
}

TEST_F(EditEditTest, EditsInAWrappedLineKeepItWrapped) {
  edit->SetWordWrap(true);
  edit->SetColumn(10);
  edit->SetText(u"aaaaaaaaaabbbbbbbbbb\r\nc");
  edit->CurSet(2, 0, crNormal);
  edit->TextWrite(u"XYZ");
  // The line now has 23 characters and is refilled from the edit on: rows of 10, 10 and 3.
  EXPECT_EQ(Rows(), (std::vector<String>{u"aaXYZaaaaa", u"aaabbbbbbb", u"bbb\r\n", u"c" + kEOFRow}));
  Caret(5, 0);
  // Positions are in screen rows: offset 1 to offset 18 of the line, so 17 of its 23 characters go
  // and "a" and five "b" fit one row.
  edit->SetSelLine(1, 0, 8, 1);
  edit->DelSelText(true, false);
  EXPECT_EQ(Rows(), (std::vector<String>{u"abbbbb\r\n", u"c" + kEOFRow}));
  Caret(1, 0);
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"aaXYZaaaaaaaabbbbbbbbbb\r\nc");
}

TEST_F(EditEditTest, ALargePasteIntoWrappedTextIsWrappedWhole) {
  edit->SetWordWrap(true);
  edit->SetColumn(10);
  edit->SetText(u"head\r\ntail");
  String block;
  for (int i = 0; i < 5000; ++i) block += u"aaaaaaaaaabbbbb\r\n";  // two rows each
  edit->CurSet(0, 1, crNormal);
  edit->TextPaste(block);
  EXPECT_EQ(edit->Text(), u"head\r\n" + block + u"tail");
  // Two original rows plus 10000 pasted ones. "tail" is thus row 10001, where the caret must stand
  // after the paste.
  ASSERT_EQ(edit->axLinesCount(), 2 + 2 * 5000);
  EXPECT_EQ(edit->axLines(1), u"aaaaaaaaaa");
  EXPECT_EQ(edit->axLines(2), u"bbbbb\r\n");
  Caret(0, 10001);
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"head\r\ntail");
}

}  // namespace
}  // namespace qw::test
