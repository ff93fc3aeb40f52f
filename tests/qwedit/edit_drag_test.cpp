// SPDX-License-Identifier: MIT
// Drag and drop through the input edge: OLE drags of the selection within
// a control, between two controls and to other programs, drops of text
// and files from outside, and the platform drag of dmAutomatic.
#include <cstring>
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/OLE_DDctrls.h"
#include "qw/platform/clipboard.h"

namespace qw::test {
namespace {

class DragTest : public ViewTest {
 protected:
  ViewEdit& Open(ViewEdit& e, const String& text, TQWDragMode mode) {
    e.SetWordWrap(false);
    e.SetDragMode(mode);
    e.RecreateWnd();
    e.HandleNeeded();
    e.SetText(text);
    return e;
  }
  // The first control at the left, a second one at the right.
  ViewEdit& One(const String& text, TQWDragMode mode = dmOLEAuto) {
    edit = std::make_unique<ViewEdit>(nullptr);
    robot.Place(*edit, 0, 0, 300, 120);
    Open(*edit, text, mode);
    robot.Focus(*edit);
    return *edit;
  }
  ViewEdit& Two(const String& text, TQWDragMode mode = dmOLEAuto) {
    other = std::make_unique<ViewEdit>(nullptr);
    robot.Place(*other, 320, 0, 300, 120);
    return Open(*other, text, mode);
  }
  void TearDown() override {
    other.reset();
    ViewTest::TearDown();
  }
  String Text(TQWEdit& e) { return e.GetText(); }
  void Step(TWinControl& c, int32_t col, int32_t row, bool left = true, InputModifiers m = {}, bool esc = false) {
    DragStep s;
    s.hwnd = c.Handle();
    s.x = X(col);
    s.y = Y(row);
    s.left = left;
    s.mods = m;
    s.escape = esc;
    robot.backend.drag.plan.push_back(s);
  }
  // An OLE drag of the selection: the press at (col, row) of the source
  // starts it and plays the planned steps.
  void Press(TWinControl& c, int32_t col, int32_t row) { robot.MouseDown(c, X(col), Y(row)); }
  void Undo(TQWEdit& e, int n) {
    for (int i = 0; i < n; ++i) e.Undo();
  }

  std::unique_ptr<ViewEdit> other;
};

TEST_F(DragTest, MovingWithinTheControlThenUndoingGivesTheTextBack) {
  const String original = u"abc\r\nde 日本 fg\r\nhij";
  struct Case {
    const char* name;
    int32_t x1, y1, x2, y2;  // the selection
    int32_t col, row;        // the drop
    String after;
  } cases[] = {
      {"forward in its row", 0, 1, 2, 1, 6, 1, u"abc\r\n 日本de fg\r\nhij"},
      {"back to an earlier row", 3, 1, 5, 1, 1, 0, u"a日本bc\r\nde  fg\r\nhij"},
      {"a whole row one row down", 0, 0, 0, 1, 0, 2, u"de 日本 fg\r\nabc\r\nhij"},
      // Not onto the last row: the rows after the taken line break move up.
      {"a whole row onto a middle row", 0, 0, 0, 1, 0, 1, u"abc\r\nde 日本 fg\r\nhij"},
      {"a whole row past the next one", 0, 0, 0, 1, 1, 2, u"de 日本 fg\r\nhabc\r\nij"},
      {"over rows, dropped after them", 1, 0, 2, 1, 2, 2, u"a 日本 fg\r\nhibc\r\ndej"},
  };
  for (const Case& c : cases) {
    ViewEdit& e = One(original);
    e.SetSelLine(c.x1, c.y1, c.x2, c.y2);
    String selected = e.GetSelText();
    Step(e, c.col, c.row);
    Step(e, c.col, c.row, false);
    int64_t live = TInterfacedObject::LiveCount();
    Press(e, c.x1, c.y1);
    EXPECT_EQ(TInterfacedObject::LiveCount(), live) << c.name << ": every object of the drag is gone";
    EXPECT_EQ(Text(e), c.after) << c.name;
    EXPECT_FALSE(e.Selmode()) << c.name;
    EXPECT_FALSE(e.TxtDragF()) << c.name;
    EXPECT_EQ(TQWEdit::SourceEditor(), nullptr);
    Undo(e, 2);
    EXPECT_EQ(Text(e), original) << c.name;
  }
}

TEST_F(DragTest, CopyWithCtrlOntoItselfReadOnlyOrEscapeLeavesTheSource) {
  const String original = u"abcdef\r\nghij";
  ViewEdit& e = One(original);
  e.SetSelLine(0, 0, 2, 0);
  Step(e, 1, 1, true, {.ctrl = true});
  Step(e, 1, 1, false, {.ctrl = true});
  Press(e, 1, 0);
  EXPECT_EQ(Text(e), u"abcdef\r\ngabhij") << "copied";
  e.Undo();
  EXPECT_EQ(Text(e), original);

  // Onto the selection itself: only deselected.
  e.SetSelLine(1, 0, 4, 0);
  Step(e, 2, 0);
  Step(e, 2, 0, false);
  Press(e, 1, 0);
  EXPECT_EQ(Text(e), original);
  EXPECT_FALSE(e.Selmode());

  // Escape and the right button cancel: text and selection stay.
  for (bool esc : {true, false}) {
    e.SetSelLine(1, 0, 4, 0);
    Step(e, 3, 1);
    DragStep s;
    s.hwnd = e.Handle();
    s.escape = esc;
    s.right = !esc;
    robot.backend.drag.plan.push_back(s);
    Press(e, 2, 0);
    EXPECT_EQ(Text(e), original);
    EXPECT_TRUE(e.Selmode()) << esc;
  }

  // Released just outside the client area, over the control's own band:
  // nothing lands, so nothing leaves.
  e.SetSelLine(1, 0, 4, 0);
  DragStep out;
  out.hwnd = e.Handle();
  out.x = e.ClientWidth() + 2;
  out.y = Y(0);
  robot.backend.drag.plan.push_back(out);
  out.left = false;
  robot.backend.drag.plan.push_back(out);
  Press(e, 2, 0);
  EXPECT_EQ(Text(e), original);

  // A read-only control does not move its own selection.
  e.SetReadOnly(true);
  e.SetSelLine(0, 0, 2, 0);
  Step(e, 1, 1);
  Step(e, 1, 1, false);
  Press(e, 1, 0);
  EXPECT_EQ(Text(e), original);
}

TEST_F(DragTest, BetweenTwoControlsTheSourceLosesTheTextUnlessCtrlIsHeld) {
  ViewEdit& a = One(u"one two");
  ViewEdit& b = Two(u"XY");
  // What the user keeps on the clipboard survives a move.
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  HGLOBAL kept = GlobalAlloc(GHND, 8);
  std::memcpy(GlobalLock(kept), u"kep", 6);
  GlobalUnlock(kept);
  SetClipboardData(CF_UNICODETEXT, kept);
  CloseClipboard();

  int64_t live = TInterfacedObject::LiveCount();
  a.SetSelLine(0, 0, 4, 0);
  Step(a, 2, 0);
  Step(b, 1, 0);
  Step(b, 1, 0, false);
  Press(a, 1, 0);
  EXPECT_EQ(Text(b), u"Xone Y");
  EXPECT_EQ(Text(a), u"two");
  EXPECT_EQ(TInterfacedObject::LiveCount(), live);
  ASSERT_TRUE(OpenClipboard(0));
  HGLOBAL h = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(String(static_cast<const char16_t*>(GlobalLock(h))), u"kep");
  GlobalUnlock(h);
  CloseClipboard();
  a.Undo();
  EXPECT_EQ(Text(a), u"one two") << "the move out is one undoable deletion";

  a.SetSelLine(4, 0, 7, 0);
  Step(b, 0, 0, true, {.ctrl = true});
  Step(b, 0, 0, false, {.ctrl = true});
  Press(a, 5, 0);
  EXPECT_EQ(Text(b), u"twoXone Y");
  EXPECT_EQ(Text(a), u"one two");
  EXPECT_FALSE(a.Selmode()) << "copied elsewhere: the source is deselected";
}

// Another control's drag over this one, or a drop from another program,
// leaves the application's CaretScrollFix as it was.
TEST_F(DragTest, AHoverOrADropFromElsewhereKeepsCaretScrollFix) {
  ViewEdit& a = One(u"one two");
  ViewEdit& b = Two(u"XY");
  b.SetCaretScrollFix(true);
  a.SetSelLine(0, 0, 3, 0);
  Step(b, 1, 0);
  Step(a, 5, 0);  // hovered over b, then dropped back in a
  Step(a, 5, 0, false);
  Press(a, 1, 0);
  EXPECT_TRUE(b.CaretScrollFix()) << "hovered";
  a.SetSelLine(0, 0, 3, 0);
  Step(b, 1, 0);
  Step(b, 1, 0, false);
  Press(a, 1, 0);
  EXPECT_TRUE(b.CaretScrollFix()) << "dropped on";

  DragData d;
  d.has_text = true;
  d.text = u"ZZ";
  for (bool drop : {true, false}) {
    UserInput().DragEnter(b.Handle(), d, X(1), Y(0), {}, DROPEFFECT_COPY);
    UserInput().DragOver(b.Handle(), X(1), Y(0), {}, DROPEFFECT_COPY);
    if (drop)
      UserInput().Drop(b.Handle(), d, X(1), Y(0), {}, DROPEFFECT_COPY);
    else
      UserInput().DragLeave(b.Handle());
    EXPECT_TRUE(b.CaretScrollFix()) << "from outside, dropped " << drop;
  }
  // Its own drag turns it off while it runs and back on after.
  a.SetCaretScrollFix(true);
  a.SetSelLine(0, 0, 3, 0);
  Step(a, 6, 0);
  Step(a, 6, 0, false);
  Press(a, 1, 0);
  EXPECT_TRUE(a.CaretScrollFix());
}

// There is one caret: the control with the focus has it once a drag is
// over, wherever the text hovered, and a control that only took a drop
// shows none.
TEST_F(DragTest, AfterADragOnlyTheFocusedControlShowsACaret) {
  ViewEdit& a = One(u"one two");
  ViewEdit& b = Two(u"XY");
  auto caretAt = [&](ViewEdit& e) {
    TCaretState c = GetCaretState();
    TPoint p = e.GetCurPostoPix(e.CurposX(), e.CurposY());
    return c.owner == e.Handle() && c.Shown() && c.pos == p;
  };
  struct Case {
    const char* what;
    bool esc;
  } cases[] = {{"a copy into the other control", false}, {"a drag cancelled over it", true}};
  for (const Case& c : cases) {
    a.SetSelLine(0, 0, 3, 0);
    Step(a, 2, 0);
    Step(b, 1, 0, true, {.ctrl = true});
    Step(b, 1, 0, c.esc, {.ctrl = true}, c.esc);
    Press(a, 1, 0);
    EXPECT_TRUE(caretAt(a)) << c.what;
  }
  EXPECT_EQ(Text(b), u"XoneY");
  EXPECT_EQ(Text(a), u"one two");
  EXPECT_EQ(a.CurposX(), 3) << "back at the selection's end";
  EXPECT_EQ(a.GetSelText(), u"one");

  // Text dropped from outside on the control without the focus.
  DragData d;
  d.has_text = true;
  d.text = u"z";
  UserInput().DragEnter(b.Handle(), d, X(0), Y(0), {}, DROPEFFECT_COPY);
  UserInput().DragOver(b.Handle(), X(0), Y(0), {}, DROPEFFECT_COPY);
  EXPECT_EQ(GetCaretState().owner, b.Handle()) << "shown while the text hovers";
  UserInput().Drop(b.Handle(), d, X(0), Y(0), {}, DROPEFFECT_COPY);
  robot.Process();
  EXPECT_EQ(Text(b), u"zXoneY");
  EXPECT_TRUE(caretAt(a));
}

// A program outside that takes the drop with the effect it chooses.
class ForeignTarget : public TInterfacedObject, public IDropTarget {
 public:
  HRESULT DragEnter(IDataObject*, uint32_t, TPoint, uint32_t& e) override { return e = answer, S_OK; }
  HRESULT DragOver(uint32_t, TPoint, uint32_t& e) override { return e = answer, S_OK; }
  HRESULT DragLeave() override { return S_OK; }
  HRESULT Drop(IDataObject*, uint32_t, TPoint, uint32_t& e) override { return e = answer, S_OK; }
  uint32_t answer = DROPEFFECT_MOVE;
};

TEST_F(DragTest, ADropElsewhereMovesOnlyWhenTheTargetMovedIt) {
  ViewEdit& a = One(u"keep this");
  TCustomControl plain(nullptr);
  robot.Place(plain, 320, 0, 100, 100);
  auto* t = new ForeignTarget;
  t->AddRef();
  ASSERT_EQ(RegisterDragDrop(plain.Handle(), t), S_OK);
  struct Case {
    uint32_t answer;
    bool registered;
    String after;
  } cases[] = {
      {DROPEFFECT_COPY, true, u"keep this"},
      {DROPEFFECT_NONE, true, u"keep this"},
      {DROPEFFECT_COPY, false, u"keep this"},
      {DROPEFFECT_MOVE, true, u"this"},
  };
  for (const Case& c : cases) {
    if (!c.registered) RevokeDragDrop(plain.Handle());
    t->answer = c.answer;
    a.SetSelLine(0, 0, 5, 0);
    Step(plain, 1, 1);
    Step(plain, 1, 1, false);
    Press(a, 1, 0);
    EXPECT_EQ(Text(a), c.after) << c.answer << " " << c.registered;
    if (!c.registered) RegisterDragDrop(plain.Handle(), t);
  }
  RevokeDragDrop(plain.Handle());
  t->Release();
}

TEST_F(DragTest, TextFromOutsideReplacesTheSelectionItLandsIn) {
  ViewEdit& e = One(u"abcdef\r\nghij");
  int drops = 0;
  e.OnOLEDropText = [&](TObject*) { ++drops; };
  DragData d;
  d.has_text = true;
  d.text = u"外\nX";
  auto drop = [&](int32_t col, int32_t row, InputModifiers m = {}) {
    EXPECT_EQ(UserInput().DragEnter(e.Handle(), d, X(col), Y(row), m, DROPEFFECT_COPY), DROPEFFECT_COPY);
    UserInput().DragOver(e.Handle(), X(col), Y(row), m, DROPEFFECT_COPY);
    return UserInput().Drop(e.Handle(), d, X(col), Y(row), m, DROPEFFECT_COPY);
  };
  int changes = 0;
  e.OnChange = [&](TObject*) { ++changes; };
  e.SetSelLine(1, 0, 4, 0);
  EXPECT_EQ(drop(2, 0), DROPEFFECT_COPY);
  EXPECT_EQ(changes, 2) << "the paste's and the drop's";
  EXPECT_EQ(Text(e), u"a外\r\nXef\r\nghij");
  e.SetSelLine(0, 0, 1, 0);
  drop(2, 2);
  EXPECT_EQ(Text(e), u"a外\r\nXef\r\ngh外\r\nXij") << "the selection elsewhere only deselected";
  EXPECT_EQ(drops, 2);

  // A disabled control refuses; so does one not in the OLE mode.
  e.SetEnabled(false);
  EXPECT_EQ(UserInput().DragEnter(e.Handle(), d, X(0), Y(0), {}, DROPEFFECT_COPY), DROPEFFECT_NONE);
  UserInput().DragLeave(e.Handle());
  e.SetEnabled(true);
  ViewEdit& b = Two(u"b", dmAutomatic);
  EXPECT_EQ(b.DropTarget(), nullptr);
  EXPECT_EQ(UserInput().Drop(b.Handle(), d, X(0), Y(0), {}, DROPEFFECT_COPY), DROPEFFECT_NONE);
  EXPECT_EQ(Text(b), u"b");
}

TEST_F(DragTest, DroppedFilesAreReportedWholeAndInsertNothing) {
  ViewEdit& e = One(u"text");
  std::vector<String> got;
  e.OnOLEDropFiles = [&](TObject*, const String& files) { got.push_back(files); };
  DragData d;
  d.files = {u"/home/u/a b.txt", u"/home/u/日本語.txt"};
  EXPECT_EQ(UserInput().DragEnter(e.Handle(), d, X(1), Y(0), {}, DROPEFFECT_COPY), DROPEFFECT_COPY);
  EXPECT_EQ(UserInput().Drop(e.Handle(), d, X(1), Y(0), {}, DROPEFFECT_COPY), DROPEFFECT_COPY);
  EXPECT_EQ(got, (std::vector<String>{u"/home/u/a b.txt|/home/u/日本語.txt"}));
  EXPECT_EQ(Text(e), u"text");
}

TEST_F(DragTest, ThePlatformDragMovesWithinTheControlAndCancelsElsewhere) {
  const String original = u"abc\r\ndef\r\nghi";
  ViewEdit& e = One(original, dmAutomatic);
  std::vector<std::string> log;
  e.OnStartDrag = [&](TObject*, TObject*&) { log.push_back("start"); };
  e.OnDragDrop = [&](TObject*, TObject*, int32_t, int32_t) { log.push_back("drop"); };
  e.OnEndDrag = [&](TObject*, TObject* target, int32_t, int32_t) {
    log.push_back(target ? "end on it" : "end elsewhere");
  };
  // The whole first row, one row down.
  e.SetSelLine(0, 0, 0, 1);
  robot.MouseDown(e, X(1), Y(0));
  EXPECT_TRUE(e.TxtDragF());
  robot.MouseMove(e, X(0), Y(2));
  robot.MouseUp(e, X(0), Y(2));
  EXPECT_EQ(Text(e), u"def\r\nabc\r\nghi");
  EXPECT_EQ(log, (std::vector<std::string>{"start", "drop", "end on it"}));
  Undo(e, 2);
  EXPECT_EQ(Text(e), original);

  // Onto a middle row, and the application hears of each move over the
  // control before the caret follows it.
  std::vector<int32_t> caretRowAtDragOver;
  e.OnDragOver = [&](TObject*, TObject*, int32_t, int32_t, TDragState, bool&) {
    caretRowAtDragOver.push_back(e.CurposY());
  };
  e.SetSelLine(0, 0, 0, 1);
  robot.MouseDown(e, X(1), Y(0));
  robot.MouseMove(e, X(0), Y(1));
  robot.MouseMove(e, X(0), Y(2));
  robot.MouseUp(e, X(0), Y(2));
  EXPECT_EQ(Text(e), u"def\r\nabc\r\nghi");
  EXPECT_EQ(caretRowAtDragOver, (std::vector<int32_t>{0, 1})) << "the row before each move";
  e.OnDragOver = nullptr;
  Undo(e, 2);
  EXPECT_EQ(Text(e), original);
  e.SetSelLine(0, 0, 0, 1);
  robot.MouseDown(e, X(1), Y(0));
  robot.MouseMove(e, X(0), Y(1));
  robot.MouseUp(e, X(0), Y(1));
  EXPECT_EQ(Text(e), original) << "a whole row dropped just below itself stays";
  EXPECT_FALSE(e.Selmode());
  Undo(e, 2);
  EXPECT_EQ(Text(e), original);

  // With Ctrl held at the drop, a copy.
  e.SetSelLine(0, 0, 2, 0);
  robot.MouseDown(e, X(1), Y(0));
  robot.MouseMove(e, X(1), Y(2), {ssCtrl});
  robot.MouseUp(e, X(1), Y(2), MouseButton::Left, {ssCtrl});
  EXPECT_EQ(Text(e), u"abc\r\ndef\r\ngabhi");
  e.Undo();

  // Released outside the control, or cancelled by Escape or the right
  // button: the text stays where it was, with its selection.
  for (int how = 0; how < 3; ++how) {
    e.SetSelLine(0, 1, 2, 1);
    robot.MouseDown(e, X(1), Y(1));
    robot.MouseMove(e, X(2), Y(2));
    if (how == 0) robot.MouseUp(e, 400, 20);
    if (how == 1) robot.Key(VK_ESCAPE);
    if (how == 2) robot.MouseDown(e, X(2), Y(2), MouseButton::Right);
    EXPECT_EQ(Text(e), original) << how;
    EXPECT_FALSE(e.TxtDragF()) << how;
    EXPECT_TRUE(e.Selmode()) << how;
    EXPECT_EQ(e.CurposY(), 1) << how;
    robot.MouseUp(e, X(2), Y(2));
    EXPECT_EQ(Text(e), original) << how;
  }
}

TEST_F(DragTest, AMoveWithinAWrappedParagraphLandsAtTheSameLogicalPlace) {
  ViewEdit& e = One(u"", dmOLEAuto);
  e.SetColumn(10);
  e.SetWordWrap(true);
  e.SetText(u"0123456789abcdefghij\r\nxyz");
  ASSERT_EQ(e.axLines(1), u"abcdefghij");
  // "01" to after "abc" on the second row (logical column 13).
  e.SetSelLine(0, 0, 2, 0);
  Step(e, 3, 1);
  Step(e, 3, 1, false);
  Press(e, 1, 0);
  EXPECT_EQ(Text(e), u"23456789abc01defghij\r\nxyz");
  e.Undo();
  e.Undo();
  EXPECT_EQ(Text(e), u"0123456789abcdefghij\r\nxyz");
}

}  // namespace
}  // namespace qw::test
