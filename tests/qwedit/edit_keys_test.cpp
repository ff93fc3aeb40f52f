// SPDX-License-Identifier: MIT
// Keys and typed characters as the user presses them (through the input
// edge): the key-down table with its modifiers, what read-only refuses,
// what is never typed, and where the application's key events come.
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/platform/clipboard.h"
#include "qw/qwedit/edit_script.h"

namespace qw::test {
namespace {

// Presses keys and sends characters to a focused control through the robot, then reads back the
// text, the caret, the clipboard and the events raised. Ready() sets the text, the focus and the
// caret in that order, and table tests call it for each case so that none starts from what the
// last one left. Clip() and SetClip() go straight to the backend's clipboard, so a test sees what
// a copy key put there and plants what a paste key will find. Where the order of the message queue
// matters, tests send window messages themselves.
class KeysTest : public ViewTest {
 protected:
  ViewEdit& Ready(const String& text, int32_t x, int32_t y) {
    ViewEdit& e = Make(400, 200);
    e.SetText(text);
    robot.Focus(e);
    e.CurSet(x, y, crNormal);
    return e;
  }
  String Clip() {
    std::string b;
    // The marker tells a clipboard without text from one holding an empty string.
    if (!robot.backend.clipboard.GetData(CF_UNICODETEXT, b)) return u"<none>";
    String s(b.size() / 2, u'\0');
    // The data comes as bytes, two to a unit; half a unit at the end would be left behind.
    b.copy(reinterpret_cast<char*>(s.data()), s.size() * 2);
    // Cut at the terminator stored with the text; if there is none, the whole string is returned.
    return s.substr(0, s.find(u'\0'));
  }
  void SetClip(const String& s) {
    // Emptied first, so that no other format from an earlier copy stays beside the new text.
    robot.backend.clipboard.Clear();
    robot.backend.clipboard.SetData(CF_UNICODETEXT,
                                    std::string(reinterpret_cast<const char*>(s.c_str()), (s.size() + 1) * 2));
  }
};

// Each case a script as qwnote runs it too: the text with its caret
// marked, one key, the text and caret it leaves.
TEST_F(KeysTest, KeyTableEditsAndMoves) {
  // In a script | is the caret. A single \n in these literals ends a script line, while \\n
  // reaches the script as a backslash and an n and stands for a line break inside the text.
  struct Case {
    const char* name;
    const char* script;
  } cases[] = {
      {"backspace", "marked ab|c\nkey BACK\nexpect a|c"},
      {"shift+backspace does nothing", "marked ab|c\nkey BACK shift\nexpect ab|c"},
      {"ctrl+backspace to the word's start", "marked abc def|\nkey BACK ctrl\nexpect abc |"},
      {"delete", "marked a|bc\nkey DELETE\nexpect a|c"},
      {"ctrl+delete to the word's end", "marked |abc def\nkey DELETE ctrl\nexpect \"| def\""},
      {"return", "marked a|b\nkey RETURN\nexpect a\\n|b"},
      {"tab", "marked a|b\nkey TAB\nexpect a\\t|b"},
      {"shift+tab still a tab", "marked a|b\nkey TAB shift\nexpect a\\t|b"},
      {"ctrl+tab still a tab", "marked a|b\nkey TAB ctrl\nexpect a\\t|b"},
      {"left", "marked ab|c\nkey LEFT\nexpect a|bc"},
      {"right", "marked a|bc\nkey RIGHT\nexpect ab|c"},
      {"ctrl+right to the word's end", "marked |abc def\nkey RIGHT ctrl\nexpect abc| def"},
      {"ctrl+left a word", "marked abc def|\nkey LEFT ctrl\nexpect abc |def"},
      {"home", "marked abc\\nde|f\nkey HOME\nexpect abc\\n|def"},
      {"end", "marked a|bc\\ndef\nkey END\nexpect abc|\\ndef"},
      {"ctrl+home the text's start", "marked abc\\nde|f\nkey HOME ctrl\nexpect |abc\\ndef"},
      {"ctrl+end the text's end", "marked a|bc\\ndef\nkey END ctrl\nexpect abc\\ndef|"},
      {"up", "marked abc\\nde|f\nkey UP\nexpect ab|c\\ndef"},
      {"down", "marked ab|c\\ndef\nkey DOWN\nexpect abc\\nde|f"},
      {"ctrl+up like up", "marked abc\\nde|f\nkey UP ctrl\nexpect ab|c\\ndef"},
      {"ctrl+down like down", "marked ab|c\\ndef\nkey DOWN ctrl\nexpect abc\\nde|f"},
      {"ctrl+comma the line's start", "marked ab|c\nkey OEM_COMMA ctrl\nexpect |abc"},
      {"ctrl+period the line's end", "marked a|bc\nkey OEM_PERIOD ctrl\nexpect abc|"},
      {"a plain letter key types nothing", "marked a|bc\nkey Q\nexpect a|bc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts empty, since the script's own marked line supplies the text and the caret.
    ViewEdit& e = Ready(u"", 0, 0);
    std::string out, message;
    // The comparing is done by the script's expect line; on failure the message says what
    // differed.
    EXPECT_EQ(RunEditScript(e, robot.driver, c.script, out, message), EditScriptResult::kOk) << message;
  }
}

TEST_F(KeysTest, ShiftExtendsTheSelectionAndCtrlAChoosesAll) {
  ViewEdit& e = Ready(u"", 0, 0);
  std::string out, message;
  // Brackets mark the selection. From column 1, Right and Down with Shift reach column 2 of the
  // second row, which selects bc, the line break and de. Left without Shift then steps from that
  // caret to column 1 and drops the selection; it does not jump to the selection's start.
  EXPECT_EQ(RunEditScript(e, robot.driver, R"(
    marked a|bc\ndef
    key RIGHT shift
    key DOWN shift
    expect a[bc\nde]f
    key LEFT
    expect abc\nd|ef
    key A ctrl
    print marked
  )",
                          out, message),
            EditScriptResult::kOk)
      << message;
  // The script writes the line break as \n, but the control hands it out as CR LF.
  EXPECT_EQ(e.SelText(), u"abc\r\ndef");
}

TEST_F(KeysTest, ClipboardKeys) {
  ViewEdit& e = Ready(u"hello world", 0, 0);
  e.SetSelLine(0, 0, 5, 0);
  robot.Key('C', {ssCtrl});
  EXPECT_EQ(Clip(), u"hello");
  EXPECT_EQ(e.Text(), u"hello world");

  e.SetSelLine(5, 0, 11, 0);
  robot.Key('X', {ssCtrl});
  EXPECT_EQ(Clip(), u" world");
  EXPECT_EQ(e.Text(), u"hello");

  robot.Key(VK_HOME);
  robot.Key('V', {ssCtrl});
  EXPECT_EQ(e.Text(), u" worldhello");

  // Takes back the paste alone; the cut before it is a step of its own, so the text is hello and
  // not hello world.
  robot.Key('Z', {ssCtrl});
  EXPECT_EQ(e.Text(), u"hello");

  // Shift+Delete cuts, Shift+Insert pastes, Ctrl+Insert copies.
  e.SetSelLine(0, 0, 2, 0);
  robot.Key(VK_DELETE, {ssShift});
  EXPECT_EQ(e.Text(), u"llo");
  EXPECT_EQ(Clip(), u"he");
  robot.Key(VK_END);
  robot.Key(VK_INSERT, {ssShift});
  EXPECT_EQ(e.Text(), u"llohe");
  e.SetSelLine(0, 0, 3, 0);
  robot.Key(VK_INSERT, {ssCtrl});
  EXPECT_EQ(Clip(), u"llo");
  EXPECT_EQ(e.Text(), u"llohe");

  // Ctrl+Shift+Insert copies and then pastes: the selection over itself.
  SetClip(u"zz");
  e.SetSelLine(3, 0, 5, 0);
  robot.Key(VK_INSERT, {ssCtrl, ssShift});
  EXPECT_EQ(Clip(), u"he");
  EXPECT_EQ(e.Text(), u"llohe");
  // The text is the same as before, so the dropped selection is the sign that the paste took
  // place.
  EXPECT_FALSE(e.Selmode());
}

TEST_F(KeysTest, ReadOnlyRefusesEditingKeysOnly) {
  ViewEdit& e = Ready(u"abc def\r\nxyz", 3, 0);
  e.SetReadOnly(true);
  SetClip(u"PASTE");
  int insToggles = 0;
  // Insert is among the refused keys, so the mode must stay and its event must not be raised.
  e.OnChangeInsMode = [&](TObject*, bool) { ++insToggles; };
  struct Refused {
    int32_t vk;
    TShiftState mods;
  } refused[] = {{VK_BACK, {}},       {VK_DELETE, {}},       {VK_RETURN, {}},        {VK_TAB, {}},
                 {VK_INSERT, {}},     {'V', {ssCtrl}},       {'X', {ssCtrl}},        {'Z', {ssCtrl}},
                 {VK_BACK, {ssCtrl}}, {VK_DELETE, {ssCtrl}}, {VK_DELETE, {ssShift}}, {VK_INSERT, {ssShift}}};
  // Gives the cutting and deleting keys something to remove; with no selection some of them could
  // pass by having nothing to do.
  e.SetSelLine(0, 0, 2, 0);
  for (const Refused& r : refused) robot.Key(r.vk, r.mods);
  robot.Type(u"typed");
  EXPECT_EQ(e.Text(), u"abc def\r\nxyz");
  EXPECT_TRUE(e.insmode());
  EXPECT_EQ(insToggles, 0);

  // Copying, choosing and moving still work.
  robot.Key('C', {ssCtrl});
  // Getting ab shows two things: the selection outlived all the refused keys, and copying still
  // replaces what was on the clipboard.
  EXPECT_EQ(Clip(), u"ab");
  robot.Key('A', {ssCtrl});
  EXPECT_TRUE(e.Selmode());
  robot.Key(VK_ESCAPE);
  robot.Key(VK_DOWN);
  EXPECT_EQ(e.CurposY(), 1);
  robot.Key(VK_END);
  EXPECT_EQ(e.CurposX(), 3);
}

TEST_F(KeysTest, InsertTogglesTheModeAndTellsTheNewValue) {
  ViewEdit& e = Ready(u"abc", 0, 0);
  std::vector<bool> told;
  e.OnChangeInsMode = [&](TObject*, bool v) { told.push_back(v); };
  robot.Key(VK_INSERT);
  EXPECT_FALSE(e.insmode());
  // In overwrite mode X takes the place of a, where insert mode would give Xabc.
  robot.Type(u"X");
  EXPECT_EQ(e.Text(), u"Xbc");
  robot.Key(VK_INSERT);
  EXPECT_TRUE(e.insmode());
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(KeysTest, WhatIsTypedAndWhatIsNot) {
  struct Case {
    const char* name;
    // Held as UTF-32, so that the character beyond the BMP is handed to the robot as one code
    // point.
    std::u32string chars;
    TShiftState mods;
    const char16_t* want;
  } cases[] = {
      {"ASCII", U"a Z~", {}, u"a Z~"},
      {"Latin-1 letters and signs", U"\u00E9\u00A0\u00FF", {}, u"\u00E9\u00A0\u00FF"},
      {"control characters and DEL", U"\u0008\u0009\u000D\u001B\u007F", {}, u""},
      {"Greek and Cyrillic", U"\u03B1\u0416", {}, u""},
      {"kana (the IME's)", U"\u3042", {}, u""},
      {"a pair beyond the BMP", U"\U0001F600", {}, u""},
      {"ctrl+letter", U"a", {ssCtrl}, u""},
      {"alt+letter", U"a", {ssAlt}, u""},
      {"a C1 control alone", U"\u0085", {}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = Ready(u"", 0, 0);
    // One character at a time with nothing queued behind it, which is why 0x85, a lead byte in
    // code page 932, finds no trail and is dropped.
    for (char32_t ch : c.chars) robot.Char(ch, c.mods);
    EXPECT_EQ(e.Text(), String(c.want));
  }
}

TEST_F(KeysTest, LoneSurrogatesThroughWmCharLeaveTheTextWhole) {
  ViewEdit& e = Ready(u"ab", 1, 0);
  // The first two would form a valid pair if joined, and the last two come in the wrong order;
  // neither may leave half a character in the text.
  for (WPARAM unit : {WPARAM(0xD83D), WPARAM(0xDE00), WPARAM(0xDC00), WPARAM(0xD800)})
    SendMessage(e.Handle(), WM_CHAR, unit, 1);
  EXPECT_EQ(e.Text(), u"ab");
  EXPECT_EQ(e.CurposX(), 1);
}

TEST_F(KeysTest, LeadByteTakesTheTrailWaitingBehindIt) {
  ViewEdit& e = Ready(u"", 0, 0);
  const HWND h = e.Handle();
  // 0x82 0xA0 is あ in code page 932, sent as two WM_CHAR.
  PostMessage(h, WM_CHAR, 0xA0, 1);
  SendMessage(h, WM_CHAR, 0x82, 1);
  EXPECT_EQ(e.Text(), u"\u3042");
  MSG left;
  EXPECT_FALSE(PeekMessage(left, h, WM_CHAR, WM_CHAR, PM_NOREMOVE)) << "the trail byte was taken";

  // Nothing waiting, or something else first: the lead byte alone is dropped.
  SendMessage(h, WM_CHAR, 0x82, 1);
  // The key-up now stands in front of the trail, so the next message is not a character and the
  // lead byte may not reach past it.
  PostMessage(h, WM_KEYUP, VK_SHIFT, 0);
  PostMessage(h, WM_CHAR, 0xA0, 1);
  SendMessage(h, WM_CHAR, 0x82, 1);
  EXPECT_EQ(e.Text(), u"\u3042");
  // A trail out of range stays queued and is typed on its own.
  robot.Process();
  // Typed alone, 0xA0 is the no-break space of Latin-1.
  EXPECT_EQ(e.Text(), u"\u3042\u00A0");
  // 0x20 is below 0x40, where trail bytes begin in code page 932, so it stays in the queue and is
  // typed as a space.
  PostMessage(h, WM_CHAR, 0x20, 1);
  SendMessage(h, WM_CHAR, 0x82, 1);
  robot.Process();
  EXPECT_EQ(e.Text(), u"\u3042\u00A0 ");
}

TEST_F(KeysTest, ApplicationKeyEventsComeFirstAndCanSuppress) {
  ViewEdit& e = Ready(u"abc", 1, 0);
  std::vector<std::string> seen;
  e.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState s) {
    // Noted before the key is cleared, so the list shows the code that arrived.
    seen.push_back("down " + std::to_string(key) + (s.Contains(ssCtrl) ? " ctrl" : ""));
    if (key == VK_DELETE) key = 0;
    // The command has not run yet.
    if (key == VK_BACK) {
      EXPECT_EQ(e.Text(), u"aYbc");
    }
  };
  e.OnKeyPress = [&](TObject*, char16_t& ch) {
    seen.push_back(std::string("press ") + char(ch));
    // Setting the character to 0 drops it; setting another one types that instead, so xy leaves
    // only Y.
    if (ch == u'x') ch = 0;
    if (ch == u'y') ch = u'Y';
  };
  e.OnKeyUp = [&](TObject*, uint16_t& key, TShiftState) { seen.push_back("up " + std::to_string(key)); };

  robot.Key(VK_DELETE);
  EXPECT_EQ(e.Text(), u"abc") << "cleared key";
  robot.Type(u"xy");
  EXPECT_EQ(e.Text(), u"aYbc");
  robot.Key(VK_BACK);
  EXPECT_EQ(e.Text(), u"abc");
  robot.Char(U'z', {ssAlt});  // WM_SYSCHAR: no OnKeyPress
  // Delete is 46 and Backspace 8. The suppressed Delete still gets its key-up, and the z typed
  // with Alt leaves no entry at all.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 46", "up 46", "press x", "press y", "down 8", "up 8"}));
}

TEST_F(KeysTest, KeyUpEndsTheRepeatCount) {
  String text;
  for (int i = 0; i < 100; ++i) text += u"row\r\n";
  ViewEdit& e = Ready(text, 0, 0);
  // Held down past the bottom of the view, the key counts the rows it scrolled.
  for (int i = 0; i < 30; ++i) robot.KeyDown(VK_DOWN, {}, 0, 1);
  EXPECT_GT(e.KeyRepeatRows(), 5);
  // Already false although the key has not been released; only the row count lasts until the
  // key-up.
  EXPECT_FALSE(e.KeyDownActive());
  robot.KeyUp(VK_DOWN);
  EXPECT_EQ(e.KeyRepeatRows(), 0);
}

TEST_F(KeysTest, PageKeysAndTheViewComingBackToTheCaret) {
  String text;
  for (int i = 0; i < 100; ++i) text += u"row\r\n";
  ViewEdit& e = Ready(text, 0, 0);
  robot.Key(VK_NEXT);
  // The page's height depends on the font and the view, so the test asks only for more than five
  // rows and for Page Up to undo the move.
  const int32_t page = e.CurposY();
  EXPECT_GT(page, 5);
  EXPECT_GT(e.ClOffsetY(), 0);
  robot.Key(VK_PRIOR);
  EXPECT_EQ(e.CurposY(), 0);

  // With CaretScrollFix the view may leave the caret; Alt brings it back,
  // and so does Ctrl (a key code below 32 with Ctrl held).
  e.SetCaretScrollFix(true);
  for (int32_t key : {VK_MENU, VK_CONTROL}) {
    SCOPED_TRACE(key);
    // Scrolling by message moves the view and leaves the caret in row 0, now out of sight.
    SendMessage(e.Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessage(e.Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_GT(e.ClOffsetY(), 0);
    robot.KeyDown(key, key == VK_MENU ? TShiftState{ssAlt} : TShiftState{ssCtrl});
    robot.KeyUp(key);
    EXPECT_EQ(e.ClOffsetY(), 0);
    // Still row 0: the view went to the caret, not the caret to the view.
    EXPECT_EQ(e.CurposY(), 0);
  }
}

}  // namespace
}  // namespace qw::test
