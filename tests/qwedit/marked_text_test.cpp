// SPDX-License-Identifier: MIT
// Text with its caret and selection marked, and the edit scripts written
// with it.
#include <string>

#include "edit_window_fixture.h"
#include "qw/qwedit/edit_script.h"
#include "qw/qwedit/marked_text.h"

namespace qw::test {
namespace {

// Covers a notation in which | is the caret and [ ] encloses the selection, first as plain
// strings, then set on and read from an edit control, and last in scripts run line by line.
// Parsing and formatting undo each other, except that the writer has one spelling for each state:
// it leaves out a caret at the selection's end and writes an empty selection as a bare caret. A
// backslash makes a mark or another backslash ordinary text.
TEST(MarkedText, ParsesTheMarksAndWritesThemBack) {
  struct Case {
    const char16_t* marked;
    // The text without marks, then the caret, then the selection's other end, so a[|bc]d gives 1,
    // 3 and a[bc]d gives 3, 1.
    MarkedText want;
    const char16_t* written;  // null: as marked
  } cases[] = {
      {u"ab|c", {u"abc", 2, 2}, nullptr},
      {u"abc", {u"abc", 3, 3}, u"abc|"},
      {u"", {u"", 0, 0}, u"|"},
      {u"a[bc]d", {u"abcd", 3, 1}, nullptr},
      {u"a[bc|]d", {u"abcd", 3, 1}, u"a[bc]d"},
      {u"a[|bc]d", {u"abcd", 1, 3}, nullptr},
      {u"[ab\ncd]", {u"ab\ncd", 5, 0}, nullptr},
      {u"a[]b", {u"ab", 1, 1}, u"a|b"},
      {u"a\\|b\\[c\\]\\\\|", {u"a|b[c]\\", 7, 7}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.marked));
    MarkedText m;
    ASSERT_TRUE(ParseMarkedText(c.marked, m));
    EXPECT_EQ(m, c.want);
    EXPECT_EQ(FormatMarkedText(m), String(c.written ? c.written : c.marked));
  }
}

TEST(MarkedText, RefusesMarksThatMakeNoOneCaret) {
  // A caret may stand only at either end of a selection, so one inside or outside the brackets is
  // refused, as are unpaired or nested brackets.
  for (const char16_t* bad : {u"a|b|c", u"a[b", u"a]b[c", u"a[b]c]", u"a[[b]", u"a[b|c]d", u"|a[b]"}) {
    // Filled beforehand to show that a refused parse leaves the caller's text alone.
    MarkedText m{u"kept", 1, 1};
    std::string why;
    EXPECT_FALSE(ParseMarkedText(bad, m, &why)) << Utf16ToUtf8(bad);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(m.text, u"kept");
  }
}

class MarkedEditTest : public ViewTest {};

// Wrapped rows are one line in the marked text; a position at a wrap point
// is the start of the row after it, one behind a line break the start of
// the next line.
TEST_F(MarkedEditTest, ControlsTextCaretAndSelectionRoundTrip) {
  ViewEdit& e = Make(300, 120);
  e.SetWordWrap(true);
  // With ten columns the twelve letters of the first case wrap into rows of ten and two.
  e.SetColumn(10);
  for (const char16_t* marked :
       {u"aaaaaaaaaa|bb", u"aaaaa[aaaaabb\nc]d", u"x\n[|yyyyyyyyyyyyyy]\nz", u"|", u"ab\n|", u"日本[|語]"}) {
    SCOPED_TRACE(Utf16ToUtf8(marked));
    ASSERT_TRUE(SetMarkedText(e, marked));
    EXPECT_EQ(MarkedTextOf(e), String(marked));
  }
  ASSERT_TRUE(SetMarkedText(e, u"aaaaaaaaaa|bb"));
  EXPECT_EQ(e.Text(), u"aaaaaaaaaabb");
  // Offset 10 is both the end of row 0 and the start of row 1; the control must choose the latter.
  EXPECT_EQ((TPoint{e.CurposX(), e.CurposY()}), (TPoint{0, 1}));
  // A plain \n in the marked text becomes CR LF in the control, yet reads back as \n.
  ASSERT_TRUE(SetMarkedText(e, u"ab\nc|d"));
  EXPECT_EQ(e.Text(), u"ab\r\ncd");
  EXPECT_EQ((TPoint{e.CurposX(), e.CurposY()}), (TPoint{1, 1}));
}

TEST_F(MarkedEditTest, ScriptsSayWhichLineFailedAndWhy) {
  ViewEdit& e = Make(300, 120);
  robot.Focus(e);
  struct Case {
    const char* script;
    // kFailed is for an expectation that did not hold, kBad for a line that cannot be understood.
    EditScriptResult result;
    const char* message;
  } cases[] = {
      {"# typed over a selection\nmarked a[bc]d\ntype xy\nexpect axy|d", EditScriptResult::kOk, ""},
      {"marked ab|c\n\nkey RIGHT\nexpect ab|c", EditScriptResult::kFailed, "line 4: expected ab|c, got abc|"},
      {"marked a|b|c", EditScriptResult::kBad, "line 1: marked: more than one caret |"},
      {"key NOSUCHKEY", EditScriptResult::kBad, "line 1: usage: key NAME"},
      {"key LEFT meta", EditScriptResult::kBad, "line 1: unknown modifier meta"},
      {"marked ab|\nfly away", EditScriptResult::kBad, "line 2: unknown command fly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string out, message;
    EXPECT_EQ(RunEditScript(e, robot.driver, c.script, out, message), c.result);
    EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message);
  }
}

}  // namespace
}  // namespace qw::test
