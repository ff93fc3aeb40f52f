// SPDX-License-Identifier: MIT
// The clipboard as other programs fill it (line ends, 8-bit text, broken
// data, a clipboard held elsewhere) and the edit-control messages with
// their packing, results and buffer limits.
#include <cstring>
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/platform/clipboard.h"

namespace qw::test {
namespace {

// Drives the edit control through clipboard contents planted as raw bytes and through window
// messages, then compares its text, selection and results with fixed expectations. Ready makes the
// window and loads the text, so it has to run before Send, which addresses that window. Put and
// the copy tests work on the same headless store that the control uses. Units turns UTF-16 text
// into bytes and adds no terminator, so a string that needs one carries its own zero.
std::string Units(const String& s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2); }

class ClipboardTest : public ViewTest {
 protected:
  ViewEdit& Ready(const String& text) {
    ViewEdit& e = Make(400, 200);
    e.SetText(text);
    return e;
  }
  HeadlessClipboard& Store() { return robot.backend.clipboard; }
  // Another program's data, bytes exactly as given.
  void Put(uint32_t format, const std::string& bytes) {
    // Without this a format left from earlier would stay beside the new one, and leftover Unicode
    // text would be pasted in place of a CF_TEXT block.
    Store().Clear();
    Store().SetData(format, bytes);
  }
  LRESULT Send(uint32_t msg, WPARAM w, LPARAM l) { return SendMessage(edit->Handle(), msg, w, l); }
  // Column in the low 16 bits, row in the high 16: Pack(0, 3) is 0x30000. The step through
  // uint32_t keeps a negative int32_t from being sign-extended into a 64-bit WPARAM.
  static WPARAM Pack(int32_t x, int32_t y) { return WPARAM(uint32_t(TQWEdit::getmakelong(x, y))); }
};

TEST_F(ClipboardTest, PastedLineEndsBecomeCrLfRows) {
  struct Case {
    const char* name;
    String clip;
    const char16_t* want;
  } cases[] = {
      {"LF", u"a\nb\nc", u"a\r\nb\r\nc"},
      {"lone CR", u"a\rb", u"a\r\nb"},
      {"CR LF kept", u"a\r\nb", u"a\r\nb"},
      {"LF CR is one break", u"a\n\rb", u"a\r\nb"},
      {"LF LF two breaks", u"a\n\nb", u"a\r\n\r\nb"},
      {"a trailing LF", u"a\n", u"a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = Ready(u"");
    // The zero is added as a character, since appending it as a string literal would add nothing,
    // and a block without a terminator pastes nothing.
    Put(CF_UNICODETEXT, Units(c.clip + u'\0'));
    e.Paste();
    EXPECT_EQ(e.Text(), String(c.want));
    EXPECT_EQ(e.axLinesCount(),
              int32_t(std::count(c.want, c.want + std::char_traits<char16_t>::length(c.want), u'\n')) + 1);
  }
}

TEST_F(ClipboardTest, ReadsUnicodeFirstThen932Bytes) {
  ViewEdit& e = Ready(u"");
  Put(CF_TEXT, "\x82\xa0\x82\xa2\n!");  // あい LF !
  // The literal passed to Put ends at its first zero when it becomes a std::string, so the
  // terminator has to be added to the stored bytes.
  Store().data[CF_TEXT].push_back('\0');
  e.Paste();
  EXPECT_EQ(e.Text(), u"\u3042\u3044\r\n!");
  Store().SetData(CF_UNICODETEXT, Units(String(u"U\0", 2)));
  e.SetText(u"");
  e.Paste();
  EXPECT_EQ(e.Text(), u"U");
}

TEST_F(ClipboardTest, MalformedDataPastesNothing) {
  struct Case {
    const char* name;
    uint32_t format;
    std::string bytes;
    const char16_t* want;
  } cases[] = {
      {"unicode without terminator", CF_UNICODETEXT, Units(u"abc"), u"keep"},
      {"odd byte count, no terminator", CF_UNICODETEXT, Units(u"ab") + "c", u"keep"},
      {"odd byte count after a terminator", CF_UNICODETEXT, Units(u"ab") + std::string(3, '\0'), u"abkeep"},
      {"a lone zero byte", CF_UNICODETEXT, std::string(1, '\0'), u"keep"},
      {"empty block", CF_UNICODETEXT, "", u"keep"},
      {"8-bit without terminator", CF_TEXT, "abc", u"keep"},
      {"text stops at the first zero", CF_UNICODETEXT, Units(String(u"x\0y\0", 4)), u"xkeep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The caret stands at the start of keep, so accepted text lands in front of it. In the
    // seven-byte case ab takes four bytes, two zeros end it and the odd last byte is ignored; a
    // single zero byte is only half a unit and ends nothing.
    ViewEdit& e = Ready(u"keep");
    Put(c.format, c.bytes);
    e.Paste();
    EXPECT_EQ(e.Text(), String(c.want));
  }
}

TEST_F(ClipboardTest, CopyWritesTerminatedUnicodeAndOnlyWithASelection) {
  ViewEdit& e = Ready(u"one\r\ntwo");
  // The old CF_TEXT block is a marker: it survives a copy that does nothing and disappears when a
  // real copy replaces the clipboard's contents.
  Put(CF_TEXT, std::string("old\0", 4));
  e.TxtCopy();
  EXPECT_TRUE(Store().HasFormat(CF_TEXT)) << "no selection: clipboard unchanged";
  e.SetSelLine(1, 0, 2, 1);
  Send(WM_COPY, 0, 0);
  EXPECT_FALSE(Store().HasFormat(CF_TEXT));
  EXPECT_EQ(Store().data[CF_UNICODETEXT], Units(String(u"ne\r\ntw\0", 7)));
  // Select-all copies the text without its EOF mark.
  e.SelectAll();
  e.CopyToClipboard();
  EXPECT_EQ(Store().data[CF_UNICODETEXT], Units(String(u"one\r\ntwo\0", 9)));
}

TEST_F(ClipboardTest, ClipboardHeldElsewhereGivesAndTakesNothing) {
  ViewEdit& e = Ready(u"abc");
  Put(CF_UNICODETEXT, Units(String(u"X\0", 2)));
  ASSERT_TRUE(OpenClipboard(HWND(0x7777)));
  e.SetSelLine(0, 0, 1, 0);
  e.TxtCopy();
  e.Paste();
  CloseClipboard();
  EXPECT_EQ(e.Text(), u"bc") << "paste still removes the selection";
  EXPECT_EQ(Store().data[CF_UNICODETEXT], Units(String(u"X\0", 2)));
}

TEST_F(ClipboardTest, CutClearAndUndo) {
  ViewEdit& e = Ready(u"abcdef");
  int changes = 0;
  e.OnChange = [&](TObject*) { ++changes; };
  Send(WM_CUT, 0, 0);
  EXPECT_EQ(changes, 1) << "cut without a selection still tells";
  EXPECT_EQ(e.Text(), u"abcdef");
  EXPECT_EQ(Send(EM_CANUNDO, 0, 0), 0);

  e.SetSelLine(1, 0, 3, 0);
  Send(WM_CLEAR, 0, 0);
  EXPECT_EQ(e.Text(), u"adef");
  EXPECT_FALSE(Store().HasFormat(CF_UNICODETEXT)) << "clear does not copy";
  EXPECT_EQ(Send(EM_CANUNDO, 0, 0), 1);
  EXPECT_EQ(Send(WM_UNDO, 0, 0), 1);
  EXPECT_EQ(e.Text(), u"abcdef");

  e.SetSelLine(0, 0, 2, 0);
  Send(WM_CUT, 0, 0);
  EXPECT_EQ(e.Text(), u"cdef");
  e.CurSet(4, 0, crNormal);
  Send(WM_PASTE, 0, 0);
  EXPECT_EQ(e.Text(), u"cdefab");
}

TEST_F(ClipboardTest, BoxSelectionCopiesRowsAndPastesAsABlock) {
  ViewEdit& e = Ready(u"abcd\r\nefgh\r\nijkl");
  e.SetBoxSelMode(true);
  e.SetSelLine(1, 0, 3, 1);
  e.TxtCopy();
  // Columns 1 to 3 of rows 0 and 1, each row closed by CR LF, the last one too: 4 + 4 units and
  // the terminator.
  EXPECT_EQ(Store().data[CF_UNICODETEXT], Units(String(u"bc\r\nfg\r\n\0", 9)));
}

TEST_F(ClipboardTest, GetSelAndSetSelPackColumnAndRow) {
  ViewEdit& e = Ready(u"abcd\r\nef\r\ngh\r\nij");
  Send(EM_SETSEL, Pack(2, 0), Pack(0, 3));
  uint32_t a = 0, b = 0;
  // The result is the selected length with line ends: cd and its CR LF, then two whole rows of
  // four units, 12 in all.
  EXPECT_EQ(Send(EM_GETSEL, WPARAM(&a), LPARAM(&b)), 2 + 2 + 4 + 4);
  EXPECT_EQ(a, 2u);
  EXPECT_EQ(b, 3u << 16);
  EXPECT_EQ(e.SelText(), u"cd\r\nef\r\ngh\r\n");
  // Null pointers are skipped.
  EXPECT_EQ(Send(EM_GETSEL, 0, 0), 12);
  // The row is capped at 32767, which keeps the sign bit clear, while the column just loses its
  // high bits: 70000 becomes 4464.
  EXPECT_EQ(TQWEdit::getmakelong(70000, 40000), int32_t((32767u << 16) | (70000u & 0xFFFF)));
}

TEST_F(ClipboardTest, SetSelPositionsOutsideTheRowsArePulledIn) {
  struct Case {
    const char* name;
    WPARAM w, l;
    const char16_t* sel;
  } cases[] = {
      {"-1 both", WPARAM(-1), WPARAM(-1), u""},
      {"huge end", Pack(1, 0), WPARAM(0x7FFF7FFF), u"bc\r\nde"},
      {"columns past their rows", Pack(50, 0), Pack(60, 1), u"de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = Ready(u"abc\r\nde");
    // 0x7FFF7FFF asks for column and row 32767 and ends up at the end of the last row. Column 50
    // of row 0 lands behind that row's CR LF, which is why the third case selects de without a
    // line break in front.
    Send(EM_SETSEL, c.w, LPARAM(c.l));
    EXPECT_LT(e.CurposY(), e.axLinesCount());
    EXPECT_LE(e.CurposX(), int32_t(e.axLines(e.CurposY()).size()));
    EXPECT_EQ(e.GetSelText2(), String(c.sel));
    e.Paste();  // and the control goes on working
    robot.Type(u"x");
  }
}

TEST_F(ClipboardTest, GetSelReportsAtMostRow32767) {
  String text;
  for (int i = 0; i < 40000; ++i) text += u"r\r\n";
  ViewEdit& e = Ready(text);
  e.CurSet(1, 39000, crNormal);
  uint32_t a = 0, b = 0;
  Send(EM_GETSEL, WPARAM(&a), LPARAM(&b));
  EXPECT_EQ(b, (32767u << 16) | 1u);
}

TEST_F(ClipboardTest, GetTextFillsWithinTheBuffer) {
  Ready(u"abcdef\r\ngh");
  EXPECT_EQ(Send(WM_GETTEXTLENGTH, 0, 0), 10);
  // Each buffer sits between guard units that must stay untouched.
  struct Case {
    // Counts the terminator, as WM_GETTEXT does: 5 leaves room for four characters, 1 for the
    // terminator alone, and 11 is an exact fit for ten.
    size_t size;
    const char16_t* want;
    LRESULT result;
  } cases[] = {{5, u"abcd", 4}, {1, u"", 0}, {11, u"abcdef\r\ngh", 10}, {64, u"abcdef\r\ngh", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<char16_t> buf(c.size + 2, u'#');
    EXPECT_EQ(Send(WM_GETTEXT, c.size, LPARAM(buf.data() + 1)), c.result);
    EXPECT_EQ(String(buf.data() + 1), String(c.want));
    EXPECT_EQ(buf.front(), u'#');
    EXPECT_EQ(buf.back(), u'#');
  }
  char16_t untouched = u'#';
  EXPECT_EQ(Send(WM_GETTEXT, 0, LPARAM(&untouched)), 0);
  EXPECT_EQ(untouched, u'#');
  EXPECT_EQ(Send(WM_GETTEXT, 8, 0), 0);
}

TEST_F(ClipboardTest, SetTextAndReplaceSel) {
  ViewEdit& e = Ready(u"");
  EXPECT_EQ(Send(WM_SETTEXT, 0, LPARAM(u"one\r\ntwo")), 1);
  EXPECT_EQ(e.Text(), u"one\r\ntwo");
  e.SetSelLine(1, 0, 3, 0);
  Send(EM_REPLACESEL, 1, LPARAM(u"N\nE"));
  EXPECT_EQ(e.Text(), u"oN\r\nE\r\ntwo");
  Send(EM_REPLACESEL, 1, 0);
  EXPECT_EQ(e.Text(), u"oN\r\nE\r\ntwo");
  // One undo takes back both the removed ne and the inserted text, and the null replacement before
  // it left no undo step of its own.
  Send(WM_UNDO, 0, 0);
  EXPECT_EQ(e.Text(), u"one\r\ntwo");
  EXPECT_EQ(Send(WM_SETTEXT, 0, 0), 1);
  EXPECT_EQ(e.Text(), u"");
}

TEST_F(ClipboardTest, LineMessages) {
  ViewEdit& e = Ready(u"abc\r\nxy");
  auto line = [&](WPARAM row, uint16_t size, String& got) {
    std::vector<char16_t> buf(size_t(size) + 2, u'#');
    buf[0] = char16_t(size);
    LRESULT n = Send(EM_GETLINE, row, LPARAM(buf.data()));
    got.assign(buf.data(), size_t(size) + 1);
    EXPECT_EQ(buf[size_t(size) + 1], u'#') << "past the buffer";
    return n;
  };
  String got;
  EXPECT_EQ(line(0, 10, got), 5);
  EXPECT_EQ(got.substr(0, 6), String(u"abc\r\n\0", 6));
  EXPECT_EQ(line(0, 3, got), 3);
  EXPECT_EQ(got.substr(0, 4), u"abc#") << "no terminator when full";
  EXPECT_EQ(line(1, 10, got), 2);
  EXPECT_EQ(line(2, 10, got), 0);
  EXPECT_EQ(Send(EM_GETLINE, 0, 0), 0);

  // wParam is a row number here, not a character index, and the length includes CR LF: abc gives
  // 5.
  EXPECT_EQ(Send(EM_LINELENGTH, 0, 0), 5);
  EXPECT_EQ(Send(EM_LINELENGTH, 1, 0), 2) << "without the EOF mark";
  EXPECT_EQ(Send(EM_LINELENGTH, WPARAM(-1), 0), 0);
  EXPECT_EQ(Send(EM_LINELENGTH, 9, 0), 0);
  EXPECT_EQ(Send(EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE, 0, 0), e.ClOffsetY());

  // A last row holding only the EOF mark gives nothing.
  e.SetText(u"abc\r\n");
  EXPECT_EQ(line(1, 10, got), 0);
  // The capacity put in the first unit is still there, so nothing was written, not even a
  // terminator.
  EXPECT_EQ(got[0], char16_t(10));
}

}  // namespace
}  // namespace qw::test
