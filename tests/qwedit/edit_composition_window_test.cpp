// SPDX-License-Identifier: MIT
// The control under the composition window: drawn at the caret in the
// control's font, moving when the caret does, and the text rows under it
// as they were once the composition is committed or cancelled.
#include <algorithm>

#include "caret_view_fixture.h"
#include "qw/platform/ime.h"
#include "qw/platform/ime_composition.h"

namespace qw::test {
namespace {

class CompositionOverEdit : public CaretViewTest {
 protected:
  void SetUp() override {
    CaretViewTest::SetUp();
    edit->SetText(Numbered(8));
    edit->SetFocus();
    Put(1, 2);
  }
  void TearDown() override {
    if (CurrentImeComposition().composing) robot.CompositionEnd();
    CaretViewTest::TearDown();
  }
  TRect Shown() {
    TRect r{-1, -1, -1, -1};
    GetCompositionWindowRect(edit->Handle(), r);
    return r;
  }
  // The frame's pixel rows [top, bottom).
  static std::vector<uint32_t> Rows(const PixelBuffer& p, int32_t top, int32_t bottom) {
    return std::vector<uint32_t>(p.Row(top), p.Row(top) + size_t(p.Width()) * size_t(bottom - top));
  }
};

TEST_F(CompositionOverEdit, DrawnAtTheCaretInTheControlsFontAndFollowingIt) {
  robot.CompositionStart();
  robot.CompositionUpdate(u"にほんご", -1, std::u16string(4, char16_t(ATTR_INPUT)));
  // Caret (1, 2): x 10 + 8, y 4 + 2 rows of 18; the font's 16 px cells.
  EXPECT_EQ(Shown(), (TRect{18, 40, 18 + 4 * 16 + 1, 40 + 16}));
  Put(0, 3);
  EXPECT_EQ((TPoint{Shown().Left, Shown().Top}), (TPoint{10, 58}))
      << "the caret moved and took the composition window along";
  edit->Font().SetHeight(-24);
  edit->ReDesign();  // hands the input method the new font
  EXPECT_EQ(Shown().Height(), 24) << "in the control's font";
}

TEST_F(CompositionOverEdit, RowsUnderItAsBeforeAfterCancelAndCommit) {
  const PixelBuffer before = robot.Shot(*edit);
  // Wider than the text area: the second line lies over row 3.
  robot.CompositionStart();
  robot.CompositionUpdate(String(30, u'あ'), -1, std::u16string(30, char16_t(ATTR_TARGET_CONVERTED)));
  ASSERT_EQ(Shown().Bottom, 40 + 2 * 16);
  const PixelBuffer& composing = robot.Shot(*edit);
  EXPECT_NE(Rows(composing, 58, 76), Rows(before, 58, 76)) << "row 3 is covered";
  robot.CompositionEnd();
  EXPECT_EQ(Rows(robot.Shot(*edit), 0, before.Height()), Rows(before, 0, before.Height()));

  robot.CompositionStart();
  robot.CompositionUpdate(String(30, u'あ'));
  robot.CompositionCommit(u"亜");
  robot.CompositionEnd();
  // Whatever the commit did to the caret's row, every other row is as it was.
  const PixelBuffer& after = robot.Shot(*edit);
  EXPECT_EQ(Rows(after, 0, 40), Rows(before, 0, 40));
  EXPECT_EQ(Rows(after, 58, before.Height()), Rows(before, 58, before.Height()));
}

// Pixels of row 0 in [x0, x1) that are not the background.
int Ink(const PixelBuffer& p, int32_t x0, int32_t x1) {
  int n = 0;
  for (int32_t y = 4; y < 20; ++y)
    for (int32_t x = x0; x < x1; ++x) n += ColorOf(p.Row(y)[x]) != clWhite;
  return n;
}

// "abcdef", the caret after "ab" (x 26) and "かな" composed (32 px): in
// the line, "cdef" follows the composition and its caret (x 59 … 91); without the
// option the composition window covers "cd" and nothing is beyond it.
TEST_F(CompositionOverEdit, InLineTheRestOfTheRowMovesRightUntilTheEnd) {
  for (bool inline_ : {false, true}) {
    SCOPED_TRACE(inline_);
    edit->SetInlineComposition(inline_);
    edit->SetText(u"abcdef\r\nxyz");
    Put(2, 0);
    const PixelBuffer before = robot.Shot(*edit);
    robot.CompositionStart();
    robot.CompositionUpdate(u"かな", -1, std::u16string(2, char16_t(ATTR_INPUT)));
    const PixelBuffer& composing = robot.Shot(*edit);
    EXPECT_EQ(Ink(composing, 60, 90) > Ink(before, 60, 90), inline_);
    if (inline_) {
      // The moved text is the text that was there: "cdef" drawn 33 px on,
      // past the composition's caret (but for the control caret's two
      // columns before it).
      for (int32_t y = 4; y < 20; ++y)
        for (int32_t x = 28; x < 58; ++x) ASSERT_EQ(composing.Row(y)[x + 33], before.Row(y)[x]) << x << ", " << y;
    }
    EXPECT_EQ(edit->Text(), u"abcdef\r\nxyz") << "nothing stored while composing";
    robot.CompositionEnd();
    EXPECT_EQ(Rows(robot.Shot(*edit), 0, before.Height()), Rows(before, 0, before.Height()));
    EXPECT_TRUE(GetCompositionTail(edit->Handle()).empty());
  }
}

// Reconverting "cd" (selected, the caret at its start): the composition
// takes its place and "ef" follows it, drawn once.
TEST_F(CompositionOverEdit, InLineAReconvertedWordIsNotDrawnTwice) {
  edit->SetInlineComposition(true);
  edit->SetText(u"abcdef\r\nxyz");
  edit->SetSelLine(4, 0, 2, 0);
  const PixelBuffer before = robot.Shot(*edit);
  robot.CompositionStart();
  robot.CompositionUpdate(u"シー", -1, std::u16string(2, char16_t(ATTR_TARGET_CONVERTED)));
  EXPECT_EQ(GetCompositionTail(edit->Handle()), u"ef");
  const PixelBuffer& composing = robot.Shot(*edit);
  EXPECT_GT(Ink(composing, 60, 74), Ink(before, 60, 74));
  EXPECT_EQ(Ink(composing, 75, 120), Ink(before, 75, 120));
  robot.CompositionEnd();
}

}  // namespace
}  // namespace qw::test
