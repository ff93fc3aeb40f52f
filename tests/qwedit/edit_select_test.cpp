// SPDX-License-Identifier: MIT
// The selection model: reading, setting and extending selections, stream
// and box, on the fixed-cell engine (8-pixel half-width, 16-pixel
// full-width characters).
#include <functional>

#include "caret_view_fixture.h"

namespace qw::test {
namespace {

// Adds to the caret fixture a count of selection notices and a one-string form of the selection,
// so that a test can check both ends and whether anything is selected with one comparison.
class SelectTest : public CaretViewTest {
 protected:
  // The base goes first: this class makes no control of its own, and the handler needs the one in
  // `edit`.
  void SetUp() override {
    CaretViewTest::SetUp();
    edit->OnSelectionChange = [this](TObject*) { ++selectionChanges; };
  }
  // The ends are printed even when GetSelLine returns false, with " none" added, so tests also pin
  // what is reported without a selection: a caret at column 2 of row 0 reads "2,0-2,0 none".
  std::string Sel() {
    int32_t x1, y1, x2, y2;
    bool any = edit->GetSelLine(x1, y1, x2, y2);
    return std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," + std::to_string(y2) +
           (any ? "" : " none");
  }
  int selectionChanges = 0;
};

TEST_F(SelectTest, SelectAllTakesTheWholeTextButNotTheEOFMark) {
  edit->SelectAll();
  EXPECT_EQ(Sel(), "0,0-0,0 none") << "an empty text selects nothing";
  EXPECT_EQ(selectionChanges, 0);

  edit->SetText(u"ab\r\ncd");
  edit->SetBoxSelMode(true);
  edit->CurSet(1, 0, crNormal);
  // Zeroed after the set-up calls, so that the count of 1 below belongs to SelectAll alone.
  selectionChanges = 0;
  edit->SelectAll();
  EXPECT_EQ(edit->SelText(), u"ab\r\ncd");
  EXPECT_FALSE(edit->BoxSelMode());
  EXPECT_EQ(edit->CurposX(), 1);
  EXPECT_EQ(edit->CurposY(), 0);
  EXPECT_EQ(Sel(), "0,0-2,1");
  EXPECT_EQ(selectionChanges, 1);
}

TEST_F(SelectTest, SelLengthCountsEveryUnitFromTheCaret) {
  struct Case {
    const char* name;
    TPoint caret;
    int32_t n;
    String selected;
    TPoint end;
  } cases[] = {
      {"across a line break", {1, 0}, 4, u"b\r\nc", {1, 1}},
      {"zero selects nothing", {1, 0}, 0, u"", {1, 0}},
      {"forwards at the end of the text", {2, 1}, 3, u"", {2, 1}},
      {"backwards at the start", {0, 0}, -2, u"", {0, 0}},
      {"past the end stops before the EOF mark", {1, 0}, 50, u"b\r\ncd", {2, 1}},
      {"backwards across a line break", {1, 1}, -3, u"\r\nc", {2, 0}},
      {"backwards past the start", {1, 1}, -50, u"ab\r\nc", {0, 0}},
      {"ending on a line break goes to the next row", {0, 0}, 4, u"ab\r\n", {0, 1}},
      // An end never splits CR LF: it takes the line break whole.
      {"backwards from a row start over half a break", {0, 1}, -1, u"\r\n", {2, 0}},
      {"forwards onto half a break", {1, 0}, 2, u"b\r\n", {0, 1}},
  };
  for (const Case& c : cases) {
    edit->SetText(u"ab\r\ncd");
    edit->CurSet(c.caret.X, c.caret.Y, crNormal);
    edit->SetSelLength(c.n);
    EXPECT_EQ(edit->SelText(), c.selected) << c.name;
    EXPECT_EQ(edit->SelLength(), int32_t(c.selected.size())) << c.name;
    EXPECT_EQ(edit->CurposX(), c.end.X) << c.name;
    EXPECT_EQ(edit->CurposY(), c.end.Y) << c.name;
    // Deleting it takes exactly what it counts.
    if (c.selected.empty()) continue;
    const size_t before = edit->Text().size();
    edit->DeleteKey();
    EXPECT_EQ(before - edit->Text().size(), c.selected.size()) << c.name;
  }
}

// A selection whose end came back to its anchor is none: a press there
// places the caret and a drag from it selects.
TEST_F(SelectTest, AnEmptySelectionIsNoSelection) {
  edit->SetText(u"abc\r\ndef");
  robot.Focus(*edit);
  struct Case {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"shift right then left at column 0",
       [&] {
         Put(0, 1);
         robot.Key(VK_RIGHT, {ssShift});
         robot.Key(VK_LEFT, {ssShift});
       }},
      {"EM_SETSEL with equal ends", [&] { Send(EM_SETSEL, WPARAM(0x10000), LPARAM(0x10000)); }},
      {"SetSelLine with equal ends", [&] { edit->SetSelLine(0, 1, 0, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    EXPECT_FALSE(edit->Selmode());
    EXPECT_EQ(Sel(), "0,1-0,1 none");
    EXPECT_FALSE(edit->IsInnerSelect(1, 0)) << "not the row above";
    const int32_t x = 10 + 2, y = 4 + 18 + 3;  // column 0, row 1
    robot.MouseDown(*edit, x, y);
    EXPECT_FALSE(edit->TxtDragF());
    robot.MouseMove(*edit, x + 16, y);
    robot.MouseUp(*edit, x + 16, y);
    EXPECT_EQ(edit->SelText(), u"de");
    edit->ResetSel();
  }
}

TEST_F(SelectTest, SetSelLineAndGetSelLineOrderAndNormalizeTheEnds) {
  edit->SetText(u"abc\r\ndef\r\nghi");
  // Behind a line break is the start of the next row.
  edit->SetSelLine(1, 0, 5, 0);
  EXPECT_EQ(edit->CurposX(), 0);
  EXPECT_EQ(edit->CurposY(), 1);
  // An end at column 0 reads as the full length of the row before.
  EXPECT_EQ(Sel(), "1,0-5,0");
  EXPECT_EQ(edit->SelText(), u"bc\r\n");
  // Made backwards, read forwards.
  edit->SetSelLine(2, 2, 1, 1);
  // GetSelLine sorts the ends, while the caret stays at the second pair given, here (1, 1).
  EXPECT_EQ(Sel(), "1,1-2,2");
  EXPECT_EQ(edit->SelText(), u"ef\r\ngh");
  EXPECT_EQ(edit->CurposX(), 1);
  EXPECT_EQ(edit->CurposY(), 1);
}

TEST_F(SelectTest, WithoutASelectionNothingIsSelectedText) {
  edit->SetText(u"abc");
  edit->CurSet(2, 0, crNormal);
  EXPECT_EQ(edit->SelText(), u"");
  EXPECT_EQ(edit->GetSelText(), u"");
  EXPECT_EQ(Sel(), "2,0-2,0 none");
}

TEST_F(SelectTest, AStreamAcrossAWrappedLineHasNoBreaksAtTheWrapPoints) {
  edit->SetWordWrap(true);
  edit->SetColumn(10);
  edit->SetText(u"aaaaaaaaaabbbbbbbbbbcc\r\nd");
  // 22 characters at column 10 make rows of 10, 10 and 2, and "d" is the fourth, so row 3 below is
  // the second logical line.
  ASSERT_EQ(edit->axLinesCount(), 4);
  edit->SetSelLine(5, 0, 1, 3);
  EXPECT_EQ(edit->SelText(), u"aaaaabbbbbbbbbbcc\r\nd");
}

TEST_F(SelectTest, BoxSelectionsCutTheSameSpanOutOfEveryRow) {
  edit->SetText(u"abcdef\r\nghijkl\r\nmn\r\nopqrst");
  edit->SetBoxSelMode(true);
  edit->SetBoxColumFix(true);
  edit->SetSelLine(1, 0, 4, 3);
  // The right column is exclusive, and a box over several rows closes each row with CR LF, the
  // last one too.
  EXPECT_EQ(edit->SelText(), u"bcd\r\nhij\r\nn\r\npqr\r\n") << "a short row gives what it has";
  edit->SetSelLine(1, 1, 4, 1);
  EXPECT_EQ(edit->SelText(), u"hij") << "one row: no line break";

  // By pixels, a box keeps its screen columns over full-width rows.
  edit->SetText(u"あいうえ\r\nabcdefgh");
  edit->SetBoxColumFix(false);
  // Column 1 of the full-width row is pixel 16 and column 6 of the half-width row is pixel 48;
  // between them lie two full-width or four half-width characters.
  edit->SetSelLine(1, 0, 6, 1);
  EXPECT_EQ(edit->SelText(), u"いう\r\ncdef\r\n");

  // The same box with the view scrolled sideways.
  edit->SetText(u"あいうえ" + String(200, u'x') + u"\r\nabcdefgh" + String(200, u'y'));
  edit->ResetSel();
  for (int i = 0; i < 3; ++i) edit->Perform(WM_HSCROLL, SB_LINERIGHT, 0);
  // Without a real scroll the next check would only repeat the one above.
  ASSERT_GT(edit->ClOffsetX(), 0);
  edit->SetSelLine(1, 0, 6, 1);
  EXPECT_EQ(edit->SelText(), u"いう\r\ncdef\r\n");
}

TEST_F(SelectTest, ChangingBoxModeDropsTheSelectionKeepingItDoesNot) {
  edit->SetText(u"abc\r\ndef");
  edit->SetSelLine(0, 0, 2, 1);
  // The mode is already off, so this call must leave the selection alone.
  edit->SetBoxSelMode(false);
  EXPECT_EQ(edit->SelText(), u"abc\r\nde");
  edit->SetBoxSelMode(true);
  EXPECT_EQ(edit->SelText(), u"");
  EXPECT_EQ(Sel(), "2,1-2,1 none");
}

}  // namespace
}  // namespace qw::test
