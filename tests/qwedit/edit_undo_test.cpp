// SPDX-License-Identifier: MIT
// The undo log and undo and redo of the control: records, paired steps,
// the budget, modified and CanRedo with their events, and box records.
#include "caret_view_fixture.h"

namespace qw::test {
namespace {

TEST(UndoLog, NewestFirstOldestDroppedSizeFollows) {
  TUndoLog log;
  log.Push({uaInsert, 1, 2, u"abc"});
  log.Push({uaDelete, 3, 4, u"de"});
  ASSERT_EQ(log.Count(), 2);
  // The size counts UTF-16 units of recorded text, not records: 3 for "abc" plus 2 for "de".
  EXPECT_EQ(log.Size(), 5);
  EXPECT_EQ(log[0].Line, u"de");
  EXPECT_EQ(log[1].Line, u"abc");
  // The return value is the size of the record dropped, here the 3 units of "abc", which leaves 2.
  EXPECT_EQ(log.DropOldest(), 3);
  EXPECT_EQ(log.Count(), 1);
  EXPECT_EQ(log.Size(), 2);
  TUndoRecord r = log.PopHead();
  EXPECT_EQ(r.Action, uaDelete);
  EXPECT_EQ(r.Posx, 3);
  EXPECT_EQ(r.posy, 4);
  EXPECT_TRUE(log.Empty());
  EXPECT_EQ(log.Size(), 0);
}

// Records what the two events report, in order, so a test can check how often they fire as well as
// the final state.
class UndoTest : public CaretViewTest {
 protected:
  void SetUp() override {
    CaretViewTest::SetUp();
    edit->OnChangeModify = [this](TObject*, bool m) { modifyEvents.push_back(m); };
    edit->OnChangeRedoMode = [this](TObject*, bool r) { redoEvents.push_back(r); };
  }
  // One TextWrite per UTF-16 unit, so each makes its own undo record. Text outside the BMP would
  // be split into lone surrogates.
  void Type(const String& s) {
    for (char16_t c : s) edit->TextWrite(String(1, c));
  }
  std::vector<bool> modifyEvents, redoEvents;
};

TEST_F(UndoTest, EachTypedCharacterIsOneStepAndUndoingAllIsNotModified) {
  edit->SetText(u"ab");
  edit->CurSet(1, 0, crNormal);
  // Events raised during the setup must not count in the comparisons below.
  modifyEvents.clear();
  redoEvents.clear();
  Type(u"xyz");
  EXPECT_EQ(edit->UndoHistory().Count(), 3);
  // Three writes but one event: it fires when the state changes, not at each edit.
  EXPECT_EQ(modifyEvents, std::vector<bool>{true});
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"axyb");
  EXPECT_TRUE(edit->CanRedo());
  edit->Undo();
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"ab");
  EXPECT_FALSE(edit->modified());
  EXPECT_EQ(modifyEvents, (std::vector<bool>{true, false}));
  edit->Redo();
  edit->Redo();
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"axyzb");
  EXPECT_FALSE(edit->CanRedo());
  // The first undo gives something to redo and the third redo uses up the last of it; the steps
  // between raise nothing.
  EXPECT_EQ(redoEvents, (std::vector<bool>{true, false}));
}

TEST_F(UndoTest, APasteOverASelectionIsUndoneAndRedoneAsOne) {
  edit->SetText(u"hello world");
  edit->SetSelLine(0, 0, 5, 0);
  edit->TextPaste(u"bye\r\nnow");
  EXPECT_EQ(edit->Text(), u"bye\r\nnow world");
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"hello world");
  // Deleting "hello" and inserting the pasted text are separate records, yet the single Undo moved
  // both.
  EXPECT_EQ(edit->RedoHistory().Count(), 2);
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"bye\r\nnow world");
  EXPECT_EQ(edit->UndoHistory().Count(), 2);
}

TEST_F(UndoTest, StepsUndoneOneByOneAreRedoneOneByOne) {
  // Two separate undos leave two records at the same place in the redo
  // list: an overwrite (itself a pair) and, above it, a deleted line end.
  // Redo gives back the line end alone, not the overwrite with it.
  edit->SetText(u"\r\n");
  Put(0, 1);
  edit->PushReturn();
  Put(0, 1);
  // Removes the line end just pushed, so the overwrite that follows is recorded at the same place,
  // column 0 of row 1.
  edit->DeleteKey();
  edit->Setinsmode(false);
  edit->TextWrite(u"漢字");
  ASSERT_EQ(edit->Text(), u"\r\n漢字");
  edit->Undo();
  ASSERT_EQ(edit->Text(), u"\r\n");
  edit->Undo();
  ASSERT_EQ(edit->Text(), u"\r\n\r\n");
  edit->Redo();
  // The line end is deleted again and the two characters are still absent, so the pair above
  // stayed in the redo list.
  EXPECT_EQ(edit->Text(), u"\r\n");
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"\r\n漢字");
  // And the overwrite still undoes as one step.
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"\r\n");
}

TEST_F(UndoTest, ANewChangeAfterAnUndoDropsWhatCouldBeRedone) {
  // The redo state has to be kept up even with no handler to tell.
  edit->OnChangeRedoMode = nullptr;
  edit->SetText(u"ab");
  edit->CurSet(2, 0, crNormal);
  Type(u"c");
  edit->Undo();
  ASSERT_TRUE(edit->CanRedo());
  Type(u"d");
  EXPECT_FALSE(edit->CanRedo());
  EXPECT_TRUE(edit->RedoHistory().Empty());
}

TEST_F(UndoTest, TheBudgetDropsTheOldestRecords) {
  edit->SetText(u"");
  edit->SetUndoBuf(10);
  for (const char16_t* s : {u"1111", u"2222", u"3333"}) edit->TextPaste(s);
  // Three pastes of 4 units make 12, over the budget of 10, so "1111" loses its record and 8 units
  // remain.
  EXPECT_EQ(edit->UndoHistory().Count(), 2);
  EXPECT_TRUE(edit->UndoFailed());
  edit->Undo();
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"1111") << "what is left is undone exactly";
  EXPECT_TRUE(edit->modified()) << "history was lost";
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"1111");

  // Longer than the whole budget: nothing is recorded, nothing undone.
  edit->TextPaste(u"abcdefghijk");
  EXPECT_TRUE(edit->UndoHistory().Empty());
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"1111abcdefghijk");
}

TEST_F(UndoTest, NoBudgetNoUndo) {
  edit->SetText(u"ab");
  edit->CurSet(2, 0, crNormal);
  Type(u"c");
  // The record of "c" was made under the earlier budget, and Undo still leaves the text alone.
  edit->SetUndoBuf(0);
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"abc");
}

TEST_F(UndoTest, SwitchingRecordingOffForgetsTheHistory) {
  edit->SetText(u"ab");
  edit->CurSet(2, 0, crNormal);
  Type(u"cd");
  // Leaves a record in each list, "c" to undo and "d" to redo, so both have something to forget.
  edit->Undo();
  edit->SetUndoRec(false);
  EXPECT_TRUE(edit->UndoHistory().Empty());
  EXPECT_TRUE(edit->RedoHistory().Empty());
  EXPECT_FALSE(edit->CanRedo());
  Type(u"e");
  // A change counts as a modification even while nothing is recorded.
  EXPECT_TRUE(edit->modified());
  edit->SetUndoRec(true);
  edit->Undo();
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"abce") << "no stale record is applied";
}

TEST_F(UndoTest, ClearingTheHistoryMakesTheTextUnmodified) {
  edit->SetText(u"ab");
  edit->TextWrite(u"x");
  edit->Undo();
  edit->ClearUndoRecord();
  EXPECT_FALSE(edit->modified());
  EXPECT_FALSE(edit->CanRedo());
  EXPECT_FALSE(edit->UndoFailed());
  EXPECT_TRUE(edit->UndoHistory().Empty() && edit->RedoHistory().Empty());
}

TEST_F(UndoTest, BoxRecordStringsParseOrFailWithTheirCode) {
  String s = u"1,2,3,a,b"
             u"10,0,2,\r\n",
         collected, text;
  int32_t x, y;
  ASSERT_TRUE(edit->EncodeBoxStatus(s, collected, x, y, text));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(text, u"a,b");
  ASSERT_TRUE(edit->EncodeBoxStatus(s, collected, x, y, text));
  EXPECT_EQ(text, u"\r\n");
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(collected,
            u"10,0,2,\r\n"
            u"1,2,3,a,b")
      << "taken records collect in reverse";

  for (const char16_t* bad : {u"1,x,3,abc", u"1,2,9,ab", u"1,2", u",2,1,a"}) {
    s = bad;
    EXPECT_FALSE(edit->EncodeBoxStatus(s, collected, x, y, text)) << Utf16ToUtf8(bad);
    EXPECT_TRUE(s.empty() && text.empty() && x == 0 && y == 0);
  }
  ASSERT_FALSE(robot.Boxes().empty());
  EXPECT_EQ(robot.Boxes().back().text, u"Error:OC010_BoxUndo");
}

TEST_F(UndoTest, WrappedTextKeepsRecordsInLogicalPositions) {
  edit->SetWordWrap(true);
  edit->SetColumn(10);
  edit->SetText(u"aaaaaaaaaabbbbbbbbbb");
  // Row 1, column 3 at 10 columns a row is unit 13 of the logical line. At 15 columns that unit
  // lies in row 0, and at 12 in row 1, column 1, so a record kept by row would miss it.
  edit->CurSet(3, 1, crNormal);
  edit->TextWrite(u"X");
  edit->SetColumn(15);
  edit->SetWordWrap(false);
  edit->SetWordWrap(true);
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"aaaaaaaaaabbbbbbbbbb");
  edit->SetColumn(12);
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"aaaaaaaaaabbbXbbbbbbb");
}

}  // namespace
}  // namespace qw::test
