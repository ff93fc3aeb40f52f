// SPDX-License-Identifier: MIT
// The IME through the headless input method: results inserted once,
// completion on a press, the composition window at the caret, status, and
// reconversion with MeCab's readings.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/MS_IME.h"
#include "qw/platform/ime.h"
#include "qw/platform/ime_composition.h"

namespace qw::test {
namespace {

// Plays compositions and IME messages against a focused edit control, then compares its text,
// caret and selection with what the headless input method recorded. That method's state, its call
// log and the dictionary setting live outside the fixture, so they are reset before and after each
// test. Open() prepares the control and empties the log last; Calls() then shows what the test
// itself set off, while Log() also keeps the composition window's entries. The later tests go from
// plain composition through document feed and reconversion down to the Imm functions themselves.
class ImeTest : public ViewTest {
 protected:
  void SetUp() override {
    ResetImmState();
    SetMSIMEDictionary("");
  }
  void TearDown() override {
    // The base class goes first, so that anything its teardown does to the input method is wiped
    // by the reset after it.
    ViewTest::TearDown();
    ResetImmState();
    // One test points the dictionary at a path of its own; setting it again here keeps that from
    // reaching the next test.
    SetMSIMEDictionary("");
  }
  ViewEdit& Open(const String& text) {
    ViewEdit& e = Make(300, 120);
    // Without wrapping, a row is a line of the text, so the rows and columns in the tests hold
    // whatever the width.
    e.SetWordWrap(false);
    e.SetText(text);
    robot.Focus(e);
    // Cleared last, because setting the text and taking the focus may log calls of their own.
    ClearImmCallLog();
    return e;
  }
  std::vector<std::string> Log() {
    std::vector<std::string> out;
    for (const String& s : ImmCallLog()) out.push_back(Utf16ToUtf8(s));
    return out;
  }
  // The calls other than the composition window's, which follow every
  // caret placement.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    // A search backwards from position 0 can match only at the start, so this drops entries by
    // their prefix.
    for (const std::string& s : Log())
      if (s.rfind("ImmSetCompositionWindow", 0) != 0 && s.rfind("ImmSetCompositionFontW", 0) != 0) out.push_back(s);
    return out;
  }
  bool Composing() { return CurrentImeComposition().composing; }
};

TEST_F(ImeTest, ResultIsInsertedOnceReplacingTheSelectionAsOneUndoStep) {
  ViewEdit& e = Open(u"abcdef");
  int changing = 0, changed = 0;
  e.OnIMEChanging = [&](TObject*) { ++changing; };
  e.OnIMEChanged = [&](TObject*) { ++changed; };
  // Columns 1 to 4 are bcd. Two characters take their place, which puts the caret at 1 + 2 = 3.
  e.SetSelLine(1, 0, 4, 0);
  robot.CompositionStart();
  EXPECT_TRUE(e.IMEChangingF());
  robot.CompositionUpdate(u"にほん");
  EXPECT_EQ(e.Text(), u"abcdef");  // the IME draws the composition itself
  robot.CompositionCommit(u"日本");
  robot.CompositionEnd();
  EXPECT_FALSE(e.IMEChangingF());
  EXPECT_EQ(e.Text(), u"a日本ef");
  EXPECT_EQ(e.CurposX(), 3);
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
  // A single undo must both take 日本 out and put bcd back.
  e.Undo();
  EXPECT_EQ(e.Text(), u"abcdef");
}

TEST_F(ImeTest, ReadOnlyDiscardsTheResult) {
  ViewEdit& e = Open(u"abc");
  e.SetReadOnly(true);
  robot.Compose(u"かな", u"仮名");
  EXPECT_EQ(e.Text(), u"abc");
}

TEST_F(ImeTest, PressDuringACompositionCommitsItBeforeTheCaretMoves) {
  ViewEdit& e = Open(u"abcdef");
  e.CurSet(1, 0, crNormal);
  robot.CompositionStart();
  robot.CompositionUpdate(u"かな");
  // The press is 42 pixels into the row. Once かな is in, a ends at 8, か at 24, な at 40, so the
  // nearest boundary is column 3. Against the old text the same pixel would be column 5, so the
  // caret also tells which came first, the commit or the move.
  robot.MouseDown(e, e.TextLeft() + 8 * 5 + 2, e.TopMargin() + 3);
  robot.MouseUp(e, e.TextLeft() + 8 * 5 + 2, e.TopMargin() + 3);
  EXPECT_FALSE(Composing());
  EXPECT_EQ(e.Text(), u"aかなbcdef");
  EXPECT_EQ(e.CurposX(), 3);  // half-width cells: か and な take two each
  // First in the log: nothing but composition window calls may come before the completion.
  EXPECT_EQ(Calls().front(), "ImmNotifyIME NI_COMPOSITIONSTR CPS_COMPLETE");
}

TEST_F(ImeTest, CompositionWindowFollowsTheCaretInTheControlsFont) {
  ViewEdit& e = Open(u"abcdef\r\nxyz");
  e.CurSet(2, 1, crNormal);
  // Two half-width cells of 8 pixels across, one row down.
  TPoint want{e.TextLeft() + 16, e.TopMargin() + e.LineHeight()};
  COMPOSITIONFORM cf;
  HIMC c = ImmGetContext(e.Handle());
  ASSERT_NE(c, 0u);
  ASSERT_TRUE(ImmGetCompositionWindow(c, &cf));
  EXPECT_EQ(cf.dwStyle, CFS_POINT);
  EXPECT_EQ(cf.ptCurrentPos, want);
  TPoint backend;
  ASSERT_TRUE(GetCompositionPoint(e.Handle(), backend));
  EXPECT_EQ(backend, want);
  LOGFONTW lf;
  ASSERT_TRUE(GetCompositionFont(e.Handle(), lf));
  EXPECT_EQ(FaceName(lf), FaceName(e.LogFont()));
  EXPECT_EQ(lf.lfHeight, e.LogFont().lfHeight);
  ImmReleaseContext(e.Handle(), c);
  // Without the focus the window is left where it was.
  robot.Blur(e);
  ClearImmCallLog();
  e.CurSet(0, 0, crNormal);
  // Log() and not Calls(): the entries that must be missing here are the very ones Calls() filters
  // out.
  EXPECT_TRUE(Log().empty());
}

TEST_F(ImeTest, StatusAndImeModeOnFocus) {
  ViewEdit& e = Open(u"");
  e.SetImeStatus(IME_CMODE_NATIVE | IME_CMODE_KATAKANA, IME_SMODE_PHRASEPREDICT, true);
  uint32_t conv = 0, sent = 0;
  EXPECT_TRUE(e.GetImeStatus(conv, sent));
  EXPECT_EQ(conv, IME_CMODE_NATIVE | IME_CMODE_KATAKANA);
  EXPECT_EQ(sent, IME_SMODE_PHRASEPREDICT);
  // The mode is changed while the control is blurred, so it is the focus that follows which has to
  // apply it.
  robot.Blur(e);
  e.SetImeMode(imClose);
  robot.Focus(e);
  EXPECT_FALSE(e.GetImeStatus(conv, sent));
  robot.Blur(e);
  e.SetImeMode(imHira);
  robot.Focus(e);
  EXPECT_TRUE(e.GetImeStatus(conv, sent));
  // The katakana flag set by hand above is gone: the mode replaces the conversion status and does
  // not add to it.
  EXPECT_EQ(conv, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE);
  // No input method: every call is skipped.
  robot.backend.ime.available = false;
  EXPECT_FALSE(e.GetImeStatus(conv, sent));
  e.IMECOMPLETE();
  robot.backend.ime.available = true;
}

// The text around the caret as a host's input method reads it: the
// caret's line without its end, the caret, and the selection's other end
// (the line's start or end when the selection runs on beyond the line).
TEST_F(ImeTest, DocumentFeedGivesTheCaretsLineAndTheSelectionsOtherEnd) {
  ViewEdit& e = Open(u"abc\r\nかきくけ\r\ndef");
  // Filled in beforehand, so that a refused request can be seen to leave the text alone.
  SurroundingText s{u"unchanged", 7, 7};
  // Off by default: the request is answered 0 and nothing is read.
  e.CurSet(2, 1, crNormal);
  EXPECT_EQ(SendMessage(e.Handle(), WM_IME_REQUEST, IMR_DOCUMENTFEED, 0), 0);
  EXPECT_FALSE(RequestSurroundingText(e.Handle(), s));
  EXPECT_EQ(s.text, u"unchanged");

  e.SetIMEDocumentFeed(true);
  // Both cursor and anchor are columns in the caret's line. An end of the selection in an earlier
  // line counts as 0, one in a later line as the length of the caret's line.
  struct Case {
    const char* what;
    std::function<void()> select;
    String text;
    int32_t cursor, anchor;
  } cases[] = {
      {"caret only", [&] { e.CurSet(2, 1, crNormal); }, u"かきくけ", 2, 2},
      {"caret at the line's end", [&] { e.CurSet(4, 1, crNormal); }, u"かきくけ", 4, 4},
      {"forwards in the line", [&] { e.SetSelLine(1, 1, 3, 1); }, u"かきくけ", 3, 1},
      {"backwards in the line",
       [&] {
         // From column 3 two steps left with Shift bring the caret to 1 and leave the other end at
         // 3, so the anchor is the larger of the two.
         e.CurSet(3, 1, crNormal);
         robot.Key(VK_LEFT, {ssShift});
         robot.Key(VK_LEFT, {ssShift});
       },
       u"かきくけ", 1, 3},
      {"from the line before", [&] { e.SetSelLine(1, 0, 2, 1); }, u"かきくけ", 2, 0},
      {"on into the line after",
       [&] {
         e.CurSet(1, 1, crNormal);  // 16 pixels in: column 2 above
         // The caret is now in row 0 while the other end stays in row 1, so the anchor is held at
         // the end of abc, 3.
         robot.Key(VK_UP, {ssShift});
       },
       u"abc", 2, 3},
      {"the last line, no line end", [&] { e.CurSet(1, 2, crNormal); }, u"def", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.select();
    SurroundingText got;
    ASSERT_TRUE(RequestSurroundingText(e.Handle(), got));
    EXPECT_EQ(got.text, c.text);
    EXPECT_EQ(got.cursor, c.cursor);
    EXPECT_EQ(got.anchor, c.anchor);
  }
}

// The answer is a RECONVERTSTRING: sized first, then written only into a
// buffer its size says is large enough.
TEST_F(ImeTest, DocumentFeedWritesNoMoreThanTheBufferHolds) {
  ViewEdit& e = Open(u"あいう");
  e.SetIMEDocumentFeed(true);
  e.SetSelLine(0, 0, 2, 0);
  const LRESULT need = SendMessage(e.Handle(), WM_IME_REQUEST, IMR_DOCUMENTFEED, 0);
  ASSERT_EQ(need, LRESULT(sizeof(RECONVERTSTRING) + 4 * sizeof(char16_t)));  // with a terminator
  // Eight bytes more than needed, all 0xAB, so that a write beyond the stated size shows.
  std::vector<unsigned char> buf(size_t(need) + 8, 0xAB);
  auto* rs = reinterpret_cast<RECONVERTSTRING*>(buf.data());
  // One byte short: the answer must be 0 and the text area must keep its filler.
  rs->dwSize = uint32_t(need) - 1;
  EXPECT_EQ(SendMessage(e.Handle(), WM_IME_REQUEST, IMR_DOCUMENTFEED, LPARAM(rs)), 0);
  EXPECT_EQ(buf[sizeof(RECONVERTSTRING)], 0xAB);
  rs->dwSize = uint32_t(need);
  EXPECT_EQ(SendMessage(e.Handle(), WM_IME_REQUEST, IMR_DOCUMENTFEED, LPARAM(rs)), need);
  EXPECT_EQ(rs->dwStrLen, 3u);
  EXPECT_EQ(rs->dwStrOffset, sizeof(RECONVERTSTRING));
  // Offsets count bytes from the start of the string, lengths count characters: the selected あい is
  // offset 0, length 2, and the caret behind it is at 2 * 2 = 4 bytes.
  EXPECT_EQ(rs->dwCompStrOffset, 0u);
  EXPECT_EQ(rs->dwCompStrLen, 2u);
  EXPECT_EQ(rs->dwTargetStrOffset, 2 * sizeof(char16_t));
  String text(reinterpret_cast<const char16_t*>(buf.data() + rs->dwStrOffset), 4);
  // The explicit length of 4 keeps the terminator in the comparison.
  EXPECT_EQ(text, String(u"あいう\0", 4));
  EXPECT_EQ(buf[size_t(need)], 0xAB);
  // The selection was not touched by the requests.
  EXPECT_EQ(e.SelText(), u"あい");
}

TEST_F(ImeTest, ReconversionHandsTheReadingOverAndTheCommitReplacesTheSelection) {
  ViewEdit& e = Open(u"この漢字を");
  e.SetSelLine(2, 0, 4, 0);  // made forwards: the caret moves to the start
  SendMessage(e.Handle(), WM_IME_REQUEST, IMR_RECONVERTSTRING, 0);
  EXPECT_EQ(e.CurposX(), 2);
  EXPECT_EQ(e.SelText(), u"漢字");
  // The order matters: the input method is opened and its mode set before the reading goes in, and
  // the candidate list can open only on a converted string.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"ImmSetOpenStatus 1", "ImmSetConversionStatus 0x0 0x0",
                                      "ImmSetCompositionStringW SCS_SETSTR かんじ",
                                      "ImmNotifyIME NI_COMPOSITIONSTR CPS_CONVERT", "ImmNotifyIME NI_OPENCANDIDATE"}));
  EXPECT_TRUE(Composing());
  EXPECT_TRUE(ImeCandidateListOpen());
  EXPECT_EQ(CurrentImeComposition().text, u"かんじ");
  // 漢字 is still selected at this point, so the result takes its place.
  robot.CompositionCommit(u"幹事");
  robot.CompositionEnd();
  EXPECT_EQ(e.Text(), u"この幹事を");
  EXPECT_FALSE(ImeCandidateListOpen());
}

TEST_F(ImeTest, CancelledReconversionLeavesTheTextAndABackwardSelectionsCaret) {
  ViewEdit& e = Open(u"この漢字を");
  e.SetSelLine(4, 0, 2, 0);  // made backwards: the caret is at the start already
  e.IMEReConvert();
  EXPECT_EQ(e.CurposX(), 2);
  ASSERT_TRUE(Composing());
  HIMC c = ImmGetContext(e.Handle());
  // Cancelled through Imm, not through the control, as an input method would do it.
  EXPECT_TRUE(ImmNotifyIME(c, NI_COMPOSITIONSTR, CPS_CANCEL, 0));
  ImmReleaseContext(e.Handle(), c);
  EXPECT_FALSE(Composing());
  EXPECT_EQ(e.Text(), u"この漢字を");
  EXPECT_EQ(e.SelText(), u"漢字");
}

TEST_F(ImeTest, ReconversionOnlyDropsOtherSelections) {
  struct Case {
    const char* name;
    int32_t x1, y1, x2, y2;
    bool box;
  };
  for (const Case c :
       {Case{"two rows", 1, 0, 1, 1, false}, Case{"box", 0, 0, 2, 1, true}, Case{"none", 1, 0, 1, 0, false}}) {
    ViewEdit& e = Open(u"漢字\r\n漢字");
    e.SetBoxSelMode(c.box);
    // The case with equal ends makes no selection at all, so there is nothing to assert before
    // reconverting.
    if (c.x1 != c.x2 || c.y1 != c.y2) {
      e.SetSelLine(c.x1, c.y1, c.x2, c.y2);
      ASSERT_TRUE(e.Selmode()) << c.name;
    }
    e.IMEReConvert();
    EXPECT_FALSE(e.Selmode()) << c.name;
    EXPECT_FALSE(Composing()) << c.name;
    EXPECT_EQ(e.Text(), u"漢字\r\n漢字") << c.name;
  }
}

TEST_F(ImeTest, ManualModeRaisesTheEventOnly) {
  ViewEdit& e = Open(u"漢字");
  e.SetIMEReconvMode(imrManual);
  int raised = 0;
  e.OnIMEReConvert = [&](TObject*) { ++raised; };
  // Made backwards, with a reading to be found, so only the manual mode keeps the Imm calls away.
  e.SetSelLine(2, 0, 0, 0);
  e.IMEReConvert();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(e.SelText(), u"漢字");
}

TEST_F(ImeTest, WithoutTheDictionaryReconversionDoesNothing) {
  ViewEdit& e = Open(u"漢字");
  SetMSIMEDictionary("/nonexistent/mecab-dictionary");
  e.SetSelLine(2, 0, 0, 0);
  e.IMEReConvert();
  // Not even the open status is touched, and unlike a box or a selection over two rows, this one
  // is kept.
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(Composing());
  EXPECT_EQ(e.SelText(), u"漢字");
}

TEST(ImmTest, CompositionStringIsCopiedWithinTheBuffer) {
  UiRobot robot;
  ResetImmState();
  TQWEdit e(nullptr);
  robot.Place(e, 0, 0, 200, 100);
  robot.Focus(e);
  robot.CompositionStart();
  robot.CompositionUpdate(u"あいう");
  HIMC c = ImmGetContext(e.Handle());
  // Without a buffer the answer is the size in bytes, 3 * 2 = 6, no terminator counted.
  EXPECT_EQ(ImmGetCompositionStringW(c, GCS_COMPSTR, nullptr, 0), 6);
  char16_t buf[4] = {u'x', u'x', u'x', u'x'};
  // The third byte would fall in buf[1], which is therefore not checked; buf[2] must keep its x.
  EXPECT_EQ(ImmGetCompositionStringW(c, GCS_COMPSTR, buf, 3), 3);  // an odd room: no more than asked
  EXPECT_EQ(buf[0], u'あ');
  EXPECT_EQ(buf[2], u'x');
  EXPECT_LT(ImmGetCompositionStringW(c, 0x4000, buf, 8), 0);
  // A byte count that does not end on a unit drops the half unit.
  const char16_t odd[] = u"かな";
  // Three bytes hold one whole unit and a half, so か stays and な is dropped.
  EXPECT_TRUE(ImmSetCompositionStringW(c, SCS_SETSTR, odd, 3, nullptr, 0));
  EXPECT_EQ(CurrentImeComposition().text, u"か");
  // A length without a string is refused.
  EXPECT_FALSE(ImmSetCompositionStringW(c, SCS_SETSTR, nullptr, 4, nullptr, 0));
  ImmReleaseContext(e.Handle(), c);
  EXPECT_EQ(ImmGetContext(HWND(12345)), 0u);
  robot.CompositionEnd();
}

}  // namespace
}  // namespace qw::test
