// SPDX-License-Identifier: MIT
// Undo steps of more than one record: explicit groups, a replace run as
// one step, and typing bursts (each option off keeps one step per record).
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/qwedit/find_matcher.h"

namespace qw::test {
namespace {

class UndoGroupTest : public ViewTest {
 protected:
  ViewEdit& Start(const String& text, bool burst) {
    ViewEdit& e = Open(text, 400, 200);
    e.SetUndoTypingBurst(burst);
    e.CurSet(int32_t(DelEndCode(e.axLines(0)).size()), 0, crNormal);
    return e;
  }
  // The texts that undoing one step at a time goes through.
  std::vector<std::string> UndoAll() {
    std::vector<std::string> seen;
    while (!edit->UndoHistory().Empty()) {
      edit->Undo();
      seen.push_back(Utf16ToUtf8(edit->Text()));
    }
    return seen;
  }
};

using Texts = std::vector<std::string>;

TEST_F(UndoGroupTest, WithoutTheOptionEachTypedCharacterIsAStep) {
  Start(u"", false);
  robot.Type(u"ab c");
  EXPECT_EQ(UndoAll(), (Texts{"ab ", "ab", "a", ""}));
}

TEST_F(UndoGroupTest, ABurstUndoesAtOnceAndASpaceOrLineBreakEndsIt) {
  Start(u"", true);
  robot.Type(u"hello world");
  robot.Key(VK_RETURN);
  robot.Type(u"ok");
  EXPECT_EQ(UndoAll(), (Texts{"hello world\r\n", "hello ", ""}));
  // Redo goes forward by the same steps.
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"hello ");
  edit->Redo();
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"hello world\r\nok");
  EXPECT_FALSE(edit->CanRedo());
}

// Whatever comes between two typed runs starts a new step.
TEST_F(UndoGroupTest, AMoveAPauseOrAnotherCommandStartsANewStep) {
  struct Case {
    const char* name;
    std::function<void()> between;
    Texts undone;
  };
  const Case cases[] = {
      {"caret moved away and back",
       [this] {
         robot.Key(VK_LEFT);
         robot.Key(VK_RIGHT);
       },
       {"ab", ""}},
      {"pause past UndoBurstPause", [this] { robot.Advance(edit->UndoBurstPause() + 1); }, {"ab", ""}},
      {"short pause", [this] { robot.Advance(edit->UndoBurstPause() / 2); }, {""}},
      {"tab", [this] { robot.Key(VK_TAB); }, {"ab\t", "ab", ""}},
      {"escape", [this] { robot.Key(VK_ESCAPE); }, {"ab", ""}},
      {"click at the caret", [this] { robot.Click(*edit, X(2), Y(0)); }, {"ab", ""}},
      {"IME result", [this] { robot.Compose(u"かな", u"仮名"); }, {"ab仮名", "ab", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(u"", true);
    robot.Type(u"ab");
    c.between();
    robot.Type(u"cd");
    EXPECT_EQ(UndoAll(), c.undone);
  }
}

TEST_F(UndoGroupTest, ExplicitGroupsNestAndUndoAsOneStep) {
  ViewEdit& e = Start(u"abc", false);
  e.BeginUndoGroup();
  e.PrintText(u"X", 0, 0, 1, 0);
  e.BeginUndoGroup();  // inner pair: part of the outer group
  e.PrintText(u"Y", 2, 0, 3, 0);
  e.EndUndoGroup();
  e.TextWrite(u"Z");
  e.EndUndoGroup();
  e.TextWrite(u"!");
  EXPECT_EQ(e.Text(), u"XbYZ!");
  EXPECT_EQ(UndoAll(), (Texts{"XbYZ", "abc"}));
  EXPECT_FALSE(e.modified());
  e.Redo();
  EXPECT_EQ(e.Text(), u"XbYZ");
  // A stray end changes nothing.
  e.EndUndoGroup();
  e.Redo();
  EXPECT_EQ(e.Text(), u"XbYZ!");
}

TEST_F(UndoGroupTest, AReplaceRunIsOneStepOnlyWithTheOption) {
  TQWFindMatcher matcher;
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped);
    ViewEdit& e = Start(u"猫と犬\r\n猫と猫\r\n", false);
    e.SetWordWrap(true);
    e.OnFind = matcher.Handler();
    ASSERT_TRUE(matcher.Prepare(u"猫", {}));
    e.SetReplaceUndoGroup(grouped);
    e.FindChange(u"猫", u"狐", true, false, true);
    EXPECT_EQ(e.Text(), u"狐と犬\r\n狐と狐\r\n");
    e.Undo();
    EXPECT_EQ(e.Text(), grouped ? u"猫と犬\r\n猫と猫\r\n" : u"狐と犬\r\n狐と猫\r\n");
    if (!grouped) continue;
    EXPECT_FALSE(e.modified());
    e.Redo();
    EXPECT_EQ(e.Text(), u"狐と犬\r\n狐と狐\r\n");
    // The run's group closed with it: the next change is a step of its own.
    e.TextWrite(u"!");
    e.Undo();
    EXPECT_EQ(e.Text(), u"狐と犬\r\n狐と狐\r\n");
  }
}

}  // namespace
}  // namespace qw::test
