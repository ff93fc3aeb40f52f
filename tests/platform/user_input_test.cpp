// SPDX-License-Identifier: MIT
// The inbound input edge: each call of IUserInput against the messages
// and keyboard state a Win32 window would see.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "qw/platform/ime_composition.h"
#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

// Drives IUserInput directly, or through the UI robot, and checks the messages that two recording
// windows receive and the keyboard state left behind. The fixture places two windows that differ
// in their class style and gives one the focus. Calls that take a handle go to that window, while
// key, character and composition calls go to whichever window has the focus. Each window logs a
// message before handling it, so messages sent during default handling follow the one that caused
// them. Tests clear the logs after setup, because placing and focusing windows sends messages too.
struct Sent {
  uint32_t msg;
  WPARAM w;
  uint32_t l;  // the low 32 bits, as Win32 packs them
  friend bool operator==(const Sent&, const Sent&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed log comparison prints the fields
// in hex rather than as raw bytes.
void PrintTo(const Sent& s, std::ostream* os) {
  *os << std::hex << "{msg 0x" << s.msg << ", w 0x" << s.w << ", l 0x" << s.l << "}";
}

// Records every message it is sent, then handles it as usual.
class Recorder : public TWinControl {
 public:
  // The style is only stored here; it takes effect in CreateParams when the window is made.
  explicit Recorder(uint32_t class_style) : TWinControl(nullptr), class_style_(class_style) {}
  // The handle goes while the object is still a Recorder. In the base destructor virtual calls
  // would no longer reach this WndProc, and the log would already be gone.
  ~Recorder() override { DestroyHandle(); }
  void WndProc(TMessage& m) override {
    // Logged before the base call, so nested messages come after their cause: a committed
    // composition is followed by its WM_IME_CHAR and WM_CHAR.
    log.push_back({m.Msg, m.WParam, uint32_t(m.LParam)});
    TWinControl::WndProc(m);
  }
  std::vector<Sent> log;

 protected:
  void CreateParams(TCreateParams& p) override {
    TWinControl::CreateParams(p);
    // Assigned rather than or-ed in, so the window passed 0 really lacks CS_DBLCLKS whatever the
    // base class sets.
    p.WindowClass.style = class_style_;
  }

 private:
  uint32_t class_style_;
};

// The members are Shift, Ctrl and Alt, in that order.
constexpr InputModifiers kNone{}, kShift{true, false, false}, kCtrl{false, true, false}, kAlt{false, false, true},
    kCtrlAlt{false, true, true};

class UserInputTest : public ::testing::Test {
 protected:
  UserInputTest() : dbl(CS_DBLCLKS), plain(0) {
    robot.Place(dbl, 10, 20, 100, 80);
    robot.Place(plain, 120, 20, 100, 80);
    // Keys, characters and compositions carry no handle, so the rows of the table test depend on
    // this focus.
    UserInput().FocusIn(dbl.Handle());
  }
  // Declared first, so it is built before the two windows and outlives them; their destructors
  // still destroy handles.
  test::UiRobot robot;
  Recorder dbl, plain;
};

TEST_F(UserInputTest, CallsBecomeMessagesPackedAsWin32DoesThem) {
  using Act = std::function<void(IUserInput&, HWND)>;
  struct Row {
    const char* name;
    Act act;
    std::vector<Sent> sent;
    // Modifiers count as held here when the last call of the row passed them, although no message
    // was sent for them.
    std::vector<int32_t> held;  // keys down afterwards (the others are up)
  };
  // The flags of a composition update; a commit carries GCS_RESULTSTR instead.
  const uint32_t kComp = GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS;
  // Key rows pack lParam as repeat count in the low word, scan code from bit 16, extended key in
  // bit 24, context in bit 29, previous state in bit 30 and transition in bit 31. Scan 0x1E
  // pressed once gives 0x001E0001.
  const Row rows[] = {
      {"key down", [](IUserInput& in, HWND) { in.KeyDown('A', kNone, 0x1E); }, {{WM_KEYDOWN, 'A', 0x001E0001}}, {'A'}},
      {"key up: previous state and transition",
       [](IUserInput& in, HWND) {
         in.KeyDown('A', kNone, 0x1E);
         // A release sets bits 30 and 31, so 0x001E0001 becomes 0xC01E0001.
         in.KeyUp('A', kNone, 0x1E);
       },
       {{WM_KEYDOWN, 'A', 0x001E0001}, {WM_KEYUP, 'A', 0xC01E0001}},
       {}},
      {"auto-repeat keeps the previous state",
       [](IUserInput& in, HWND) {
         in.KeyDown('X', kNone, 0x2D);
         // X is already down, so bit 30 is set, and the repeat count is 3: 0x40000000 + 0x002D0000
         // + 3 = 0x402D0003.
         in.KeyDown('X', kNone, 0x2D, 3);
       },
       {{WM_KEYDOWN, 'X', 0x002D0001}, {WM_KEYDOWN, 'X', 0x402D0003}},
       {'X'}},
      {"extended key with Shift",
       [](IUserInput& in, HWND) { in.KeyDown(VK_LEFT, kShift, 0x4B, 1, true); },
       {{WM_KEYDOWN, WPARAM(VK_LEFT), 0x014B0001}},
       {VK_LEFT, VK_SHIFT}},
      {"Alt makes system keys with the context bit",
       [](IUserInput& in, HWND) {
         in.KeyDown('F', kAlt, 0x21);
         // Bits 29, 30 and 31 together give the leading 0xE. F is up afterwards, but Alt stays
         // down because this call still passes it.
         in.KeyUp('F', kAlt, 0x21);
       },
       {{WM_SYSKEYDOWN, 'F', 0x20210001}, {WM_SYSKEYUP, 'F', 0xE0210001}},
       {VK_MENU}},
      {"Ctrl+Alt stays a plain key",
       [](IUserInput& in, HWND) { in.KeyDown('Q', kCtrlAlt); },
       {{WM_KEYDOWN, 'Q', 0x20000001}},
       {'Q', VK_CONTROL, VK_MENU}},
      {"modifiers not given are released",
       [](IUserInput& in, HWND) {
         // Ctrl enters the keyboard state without a key message of its own, so the log holds B
         // alone.
         in.KeyDown('B', kCtrl);
         in.KeyUp('B', kNone);
       },
       {{WM_KEYDOWN, 'B', 0x00000001}, {WM_KEYUP, 'B', 0xC0000001}},
       {}},
      {"character", [](IUserInput& in, HWND) { in.Character(U'あ', kNone); }, {{WM_CHAR, 0x3042, 1}}, {}},
      {"character beyond the BMP as its pair",
       [](IUserInput& in, HWND) { in.Character(U'😀', kNone); },
       {{WM_CHAR, 0xD83D, 1}, {WM_CHAR, 0xDE00, 1}},
       {}},
      {"character with Alt",
       [](IUserInput& in, HWND) { in.Character(U'x', kAlt); },
       {{WM_SYSCHAR, 'x', 0x20000001}},
       {VK_MENU}},
      {"not a code point: nothing", [](IUserInput& in, HWND) { in.Character(char32_t(0x110000), kNone); }, {}, {}},
      {"left button with Shift, a move while held, release",
       [](IUserInput& in, HWND h) {
         in.MouseDown(h, MouseButton::Left, 3, 4, kShift);
         // The held left button comes from the state the press left, while Shift is gone because
         // this call does not pass it. An x of -2 packs as 0xFFFE.
         in.MouseMove(h, -2, 5, kNone);
         // Coordinates keep their low 16 bits: 70000 is 0x11170 and becomes 0x1170, and -1 becomes
         // 0xFFFF. The button is already up when wParam is built, hence 0.
         in.MouseUp(h, MouseButton::Left, 70000, -1, kNone);
       },
       {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 0x00040003},
        {WM_MOUSEMOVE, MK_LBUTTON, 0x0005FFFE},
        {WM_LBUTTONUP, 0, 0xFFFF1170}},
       {}},
      {"right button with Ctrl",
       [](IUserInput& in, HWND h) { in.MouseDown(h, MouseButton::Right, 1, 2, kCtrl); },
       {{WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, 0x00020001}},
       {VK_RBUTTON, VK_CONTROL}},
      {"middle button",
       [](IUserInput& in, HWND h) { in.MouseUp(h, MouseButton::Middle, 0, 0, kNone); },
       {{WM_MBUTTONUP, 0, 0}},
       {}},
      {"X buttons name themselves in the high word",
       [](IUserInput& in, HWND h) {
         in.MouseDown(h, MouseButton::X2, 1, 1, kNone);
         // The MK_XBUTTON2 bit goes with the release, but the high word still tells which X button
         // it was.
         in.MouseUp(h, MouseButton::X2, 1, 1, kNone);
       },
       {{WM_XBUTTONDOWN, (XBUTTON2 << 16) | MK_XBUTTON2, 0x00010001}, {WM_XBUTTONUP, XBUTTON2 << 16, 0x00010001}},
       {}},
      {"double click",
       [](IUserInput& in, HWND h) { in.MouseDown(h, MouseButton::Left, 5, 6, kNone, true); },
       {{WM_LBUTTONDBLCLK, MK_LBUTTON, 0x00060005}},
       {VK_LBUTTON}},
      {"right double click",
       [](IUserInput& in, HWND h) { in.MouseDown(h, MouseButton::Right, 5, 6, kNone, true); },
       {{WM_RBUTTONDBLCLK, MK_RBUTTON, 0x00060005}},
       {VK_RBUTTON}},
      {"wheel: delta high, keys low, screen point",
       [](IUserInput& in, HWND h) { in.Wheel(h, 1, 2, -120, kCtrl); },
       {{WM_MOUSEWHEEL, 0xFF880000 | MK_CONTROL, 0x0016000B}},
       {VK_CONTROL}},
      {"horizontal wheel",
       [](IUserInput& in, HWND h) { in.Wheel(h, 0, 0, 240, kNone, true); },
       {{WM_MOUSEHWHEEL, 0x00F00000, 0x0014000A}},
       {}},
      {"mouse leave", [](IUserInput& in, HWND h) { in.MouseLeave(h); }, {{WM_MOUSELEAVE, 0, 0}}, {}},
      {"resize through the sizing path",
       [](IUserInput& in, HWND h) { in.Resized(h, 50, 40); },
       {{WM_SIZE, SIZE_RESTORED, 0x00280032}},
       {}},
      {"focus out and in",
       [](IUserInput& in, HWND h) {
         in.FocusOut(h);
         in.FocusOut(h);  // not focused: nothing
         // No window has the focus at this point, so WM_SETFOCUS names 0. It also gives the focus
         // back for the composition row further down.
         in.FocusIn(h);
       },
       {{WM_KILLFOCUS, 0, 0}, {WM_SETFOCUS, 0, 0}},
       {}},
      {"composition: start, update, commit (default handling types it), end",
       [](IUserInput& in, HWND) {
         in.CompositionStarted();
         // wParam carries the last character of the text, な here.
         in.CompositionUpdated({u"かな", u"", -1});
         // The commit message carries 名, the last character of the result. Default handling then
         // sends WM_IME_CHAR for each character, and each of those brings a WM_CHAR.
         in.CompositionCommitted(u"仮名");
         in.CompositionEnded();
       },
       {{WM_IME_STARTCOMPOSITION, 0, 0},
        {WM_IME_COMPOSITION, u'な', kComp},
        {WM_IME_COMPOSITION, u'名', GCS_RESULTSTR},
        {WM_IME_CHAR, u'仮', 1},
        {WM_CHAR, u'仮', 1},
        {WM_IME_CHAR, u'名', 1},
        {WM_CHAR, u'名', 1},
        {WM_IME_ENDCOMPOSITION, 0, 0}},
       {}},
      {"windows that do not exist get nothing",
       [](IUserInput& in, HWND) {
         in.MouseDown(0, MouseButton::Left, 1, 1, kNone);
         in.Wheel(999999, 0, 0, 120, kNone);
         in.FocusIn(999999);
         in.Resized(999999, 1, 1);
       },
       {},
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    uint8_t none[256] = {};
    // Keys left down by one row would change the next: with A still held, the first WM_KEYDOWN of
    // the second row would have bit 30 set.
    SetKeyboardState(none);
    // Undoes the resize row and fixes the origin the wheel rows need: client (1, 2) is screen (11,
    // 22), packed as 0x0016000B. It comes before the clear so that its own WM_SIZE is not counted.
    dbl.SetBounds(10, 20, 100, 80);
    dbl.log.clear();
    r.act(UserInput(), dbl.Handle());
    EXPECT_EQ(dbl.log, r.sent);
    for (int32_t vk : {int32_t('A'), int32_t('B'), int32_t('Q'), int32_t('X'), VK_LEFT, VK_SHIFT, VK_CONTROL, VK_MENU,
                       VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON2}) {
      bool want = std::find(r.held.begin(), r.held.end(), vk) != r.held.end();
      // GetKeyState returns a negative value while a key is down, since the high bit is the down
      // flag.
      EXPECT_EQ(GetKeyState(vk) < 0, want) << "vk 0x" << std::hex << vk;
    }
  }
}

// The focus-change messages name the other window, as SetFocus sends them.
TEST_F(UserInputTest, FocusNamesTheOtherWindow) {
  dbl.log.clear();
  plain.log.clear();
  UserInput().FocusIn(plain.Handle());
  ASSERT_EQ(dbl.log, (std::vector<Sent>{{WM_KILLFOCUS, plain.Handle(), 0}}));
  ASSERT_EQ(plain.log, (std::vector<Sent>{{WM_SETFOCUS, dbl.Handle(), 0}}));
  EXPECT_EQ(GetFocus(), plain.Handle());
}

// Keys go to the focused window only; a class without CS_DBLCLKS sees a
// second press instead of a double click.
TEST_F(UserInputTest, KeysFollowTheFocusAndDoubleClicksTheClass) {
  // The focus moves before the logs are cleared, so the focus messages do not count.
  UserInput().FocusIn(plain.Handle());
  dbl.log.clear();
  plain.log.clear();
  UserInput().KeyDown('K', kNone);
  // The last argument asks for a double click, which this window's class turns into
  // WM_LBUTTONDOWN.
  UserInput().MouseDown(plain.Handle(), MouseButton::Left, 2, 3, kNone, true);
  EXPECT_TRUE(dbl.log.empty());
  EXPECT_EQ(plain.log, (std::vector<Sent>{{WM_KEYDOWN, 'K', 1}, {WM_LBUTTONDOWN, MK_LBUTTON, 0x00030002}}));
}

// The composition is kept for the IME functions to read.
TEST_F(UserInputTest, CompositionStateIsKeptForTheImeFunctions) {
  IUserInput& in = UserInput();
  in.CompositionStarted();
  EXPECT_TRUE(CurrentImeComposition().composing);
  // Fewer attributes than the four characters of text, so the rest are filled with 0.
  in.CompositionUpdated({u"にほんご", u"\x01\x01\x00", 1});
  const ImeComposition& s = CurrentImeComposition();
  EXPECT_EQ(s.text, u"にほんご");
  EXPECT_EQ(s.attributes, (std::u16string{1, 1, 0, 0}));  // short attributes are padded with ATTR_INPUT
  EXPECT_EQ(s.cursor, 1);
  // The text has three units, so a cursor of 99 becomes 3.
  in.CompositionUpdated({u"日本語", u"", 99});
  EXPECT_EQ(CurrentImeComposition().cursor, 3);  // out of range: the end
  in.CompositionCommitted(u"日本語");
  EXPECT_EQ(CurrentImeComposition().result, u"日本語");
  EXPECT_TRUE(CurrentImeComposition().text.empty());
  // Ending clears the composing flag but keeps the result, which can still be read afterwards.
  in.CompositionEnded();
  EXPECT_FALSE(CurrentImeComposition().composing);
  EXPECT_EQ(CurrentImeComposition().result, u"日本語");
}

// The robot presses modifiers around a key as a user does.
TEST_F(UserInputTest, RobotKeyPressesModifiersAroundTheKey) {
  dbl.log.clear();
  robot.Key(VK_HOME, TShiftState{ssShift, ssCtrl});
  std::vector<Sent> keys;
  // Keeps key messages alone and drops lParam, so the test fixes the order of the keys and not
  // their scan codes.
  for (const Sent& s : dbl.log)
    if (s.msg == WM_KEYDOWN || s.msg == WM_KEYUP) keys.push_back({s.msg, s.w, 0});
  EXPECT_EQ(keys, (std::vector<Sent>{{WM_KEYDOWN, WPARAM(VK_SHIFT), 0},
                                     {WM_KEYDOWN, WPARAM(VK_CONTROL), 0},
                                     {WM_KEYDOWN, WPARAM(VK_HOME), 0},
                                     {WM_KEYUP, WPARAM(VK_HOME), 0},
                                     {WM_KEYUP, WPARAM(VK_CONTROL), 0},
                                     {WM_KEYUP, WPARAM(VK_SHIFT), 0}}));
  // Releasing the modifiers must also clear them from the keyboard state, or later keys would see
  // them held.
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
}

// Typed text joins surrogate pairs into one character; a double click is
// the press, the release, the double-click message and a release.
TEST_F(UserInputTest, RobotTypesCodePointsAndDoubleClicks) {
  dbl.log.clear();
  // Three UTF-16 units but two characters: the pair goes in as one code point and comes out as two
  // WM_CHAR messages.
  robot.Type(u"a😀");
  robot.DoubleClick(dbl, 4, 5);
  std::vector<Sent> input;
  // Paint messages are left out, since they depend on repainting and not on the input.
  for (const Sent& s : dbl.log)
    if (s.msg != WM_PAINT && s.msg != WM_ERASEBKGND) input.push_back(s);
  EXPECT_EQ(input, (std::vector<Sent>{{WM_CHAR, 'a', 1},
                                      {WM_CHAR, 0xD83D, 1},
                                      {WM_CHAR, 0xDE00, 1},
                                      {WM_LBUTTONDOWN, MK_LBUTTON, 0x00050004},
                                      {WM_LBUTTONUP, 0, 0x00050004},
                                      {WM_LBUTTONDBLCLK, MK_LBUTTON, 0x00050004},
                                      {WM_LBUTTONUP, 0, 0x00050004}}));
}

}  // namespace
}  // namespace qw
