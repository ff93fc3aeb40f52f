// SPDX-License-Identifier: MIT
// Qt events in, IUserInput calls out: keys, buttons, the wheel, input
// method events, focus and touches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTextCharFormat>
#include <QTouchEvent>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "qw/platform/qt.h"
#include "recording_input.h"

namespace qw {
namespace {

using test::RecordingInput;

// Builds Qt events by hand, passes them to a QtInputTranslator and compares the calls that reach a
// RecordingInput, joined with "; ", with the expected text, so a missing, extra or misordered call
// fails the test. The translator carries state from one event to the next (the rest of a wheel
// turn, an open composition, the focus), so the order of events is part of most cases, and the
// table tests take a new recorder and translator for each row. The first part of the touch test
// goes through a shown QwHostWidget instead, so that Qt's own delivery is covered too.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers mods;
  // What Qt says the key typed. It need not agree with the character expected: Ctrl+A and Backtab
  // come with none and still type U+0001 and U+0009, while Delete comes with 7F and types nothing.
  QString text;
  // The whole log for the press: the virtual key in hex, the modifiers held (S, C, A or - for
  // none), the scan code, "ext" for an extended key, then the character if one is typed.
  const char* calls;
};

TEST(QtKeys, PressesBecomeKeyDownAndCharacters) {
  // Qt names a shifted digit by its symbol, so Key_Exclam has to come out as key 31, the digit 1,
  // with "!" only as the character. The last two rows have no virtual key and give a character
  // alone; U+20B9F is two UTF-16 units in the QString but must make one call.
  const KeyCase cases[] = {
      {"letter", Qt::Key_A, Qt::NoModifier, "a", "down 41 - scan 1E; char U+0061 -"},
      {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", "down 41 S scan 1E; char U+0041 S"},
      {"ctrl letter is its control code", Qt::Key_A, Qt::ControlModifier, "", "down 41 C scan 1E; char U+0001 C"},
      {"alt letter", Qt::Key_F, Qt::AltModifier, "f", "down 46 A scan 21; char U+0066 A"},
      {"digit", Qt::Key_0, Qt::NoModifier, "0", "down 30 - scan 0B; char U+0030 -"},
      {"shifted digit is the digit key", Qt::Key_Exclam, Qt::ShiftModifier, "!", "down 31 S scan 02; char U+0021 S"},
      {"return types CR", Qt::Key_Return, Qt::NoModifier, "\r", "down 0D - scan 1C; char U+000D -"},
      {"keypad enter is extended", Qt::Key_Enter, Qt::KeypadModifier, "\r", "down 0D - scan 1C ext; char U+000D -"},
      {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", "down 08 - scan 0E; char U+0008 -"},
      {"shift tab types a tab", Qt::Key_Backtab, Qt::ShiftModifier, "", "down 09 S scan 0F; char U+0009 S"},
      {"delete types nothing", Qt::Key_Delete, Qt::NoModifier, "\x7f", "down 2E - scan 53 ext"},
      {"arrow", Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, "", "down 25 SC scan 4B ext"},
      {"page down", Qt::Key_PageDown, Qt::NoModifier, "", "down 22 - scan 51 ext"},
      {"function key", Qt::Key_F12, Qt::NoModifier, "", "down 7B - scan 58"},
      {"conversion key", Qt::Key_Henkan, Qt::NoModifier, "", "down 1C - scan 79"},
      {"punctuation", Qt::Key_Comma, Qt::NoModifier, ",", "down BC - scan 33; char U+002C -"},
      {"modifier alone", Qt::Key_Shift, Qt::ShiftModifier, "", "down 10 S scan 2A"},
      {"no virtual key: only the character", Qt::Key_yen, Qt::NoModifier, QString(QChar(0xA5)), "char U+00A5 -"},
      {"beyond the BMP is one character", Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(U"\U00020B9F", 1),
       "char U+20B9F -"},
  };
  for (const KeyCase& c : cases) {
    RecordingInput in;
    QtInputTranslator t(in, 0x100);
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
    // True means the event was taken; the character-only rows must return it as well.
    EXPECT_TRUE(t.Translate(e));
    EXPECT_EQ(in.Joined(), c.calls) << c.name;
  }
}

TEST(QtKeys, ReleaseIsKeyUpExceptWhileRepeating) {
  RecordingInput in;
  QtInputTranslator t(in, 0x100);
  // The last argument marks auto-repeat. Qt sends a release and a press for each repeat of a held
  // key; the release must make no call, while the press gives another down and character.
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", true);
  QKeyEvent last(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", false);
  t.Translate(repeat);
  t.Translate(press);
  t.Translate(last);
  // The event still carries ShiftModifier, yet the expected call is "up 10 -", without the S.
  QKeyEvent shift_up(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
  t.Translate(shift_up);  // Shift is no longer held once it is up
  EXPECT_EQ(in.Joined(), "down 41 - scan 1E; char U+0061 -; up 41 -; up 10 -");
}

TEST(QtMouse, ButtonsAtClientPixelsWithRatioAndBorder) {
  RecordingInput in;
  QtInputTranslator t(in, 0x100);
  t.SetGeometry(2.0, 2, 2);  // a 2-pixel edge at twice the density
  // 10.25 × 2 is 20.5, which must come out as device pixel 20, not 21; the 2-pixel edge is taken
  // off after the scaling.
  QPointF p(10.25, 20.5);    // logical pixels: device (20, 41), client (18, 39)
  auto mouse = [&](QEvent::Type type, Qt::MouseButton b, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // The same point serves as local and global position, and b as both the button that changed
    // and the buttons held, even for a release.
    QMouseEvent e(type, p, p, b, b, m);
    return t.Translate(e);
  };
  mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier);
  mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
  mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
  mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::ControlModifier);
  mouse(QEvent::MouseButtonPress, Qt::BackButton);
  mouse(QEvent::MouseButtonPress, Qt::ForwardButton);
  mouse(QEvent::MouseMove, Qt::NoButton);
  // The refused button must also leave no trace in the log, which ends with the move.
  EXPECT_FALSE(mouse(QEvent::MouseButtonPress, Qt::ExtraButton5));  // no such button on Windows
  EXPECT_EQ(in.Joined(),
            "press L 18,39 S; release L 18,39 -; dbl L 18,39 -; press R 18,39 C; press X1 18,39 -; "
            "press X2 18,39 -; move 18,39 -");
}

TEST(QtMouse, WheelDeltasAddUpToWholeNotches) {
  struct Case {
    const char* name;
    std::vector<int> deltas;
    const char* calls;
  };
  // Traced for "rest kept": 100 makes no call, 200 gives 120 and leaves 80, and 80 + 40 gives the
  // second 120. For "turning back", the 100 in hand is dropped at the change of sign, so -100 and
  // -20 make -120; had it been kept, the sum would be -20 and no call. A turn of two notches in
  // one event stays one call of -240.
  const Case cases[] = {
      {"notch", {120}, "wheel 120"},
      {"fine steps", {40, 40, 40, 40}, "wheel 120"},
      {"two at once", {-240}, "wheel -240"},
      {"rest kept", {100, 100, 40}, "wheel 120; wheel 120"},
      {"turning back drops the rest", {100, -100, -20}, "wheel -120"},
  };
  for (const Case& c : cases) {
    RecordingInput in;
    QtInputTranslator t(in, 0x100);
    for (int d : c.deltas) {
      // The delta goes in as the angle delta; the pixel delta before it is left null.
      QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, d), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      t.Translate(e);
    }
    EXPECT_EQ(in.Joined(), c.calls) << c.name;
  }
  RecordingInput in;
  QtInputTranslator t(in, 0x100);
  QWheelEvent left(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(120, 0), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  t.Translate(left);
  EXPECT_EQ(in.Joined(), "hwheel -120");  // Qt's positive x is to the left
}

using ImeEvent = std::unique_ptr<QInputMethodEvent>;

// Makes an event as an input method sends it while composing: the cursor, an underline over the
// whole text and, if highlight_from is not negative, colours over the part being converted. The
// ranges overlap, and the translator has to turn them into one digit per character: 0 throughout
// without a highlight; with one, 1 inside it and 2 outside, so 日本語 with 0, 2 gives [112].
ImeEvent Preedit(const QString& text, int cursor, int highlight_from = -1, int highlight_len = 0) {
  QList<QInputMethodEvent::Attribute> attrs;
  attrs << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1, QVariant());
  QTextCharFormat under;
  under.setFontUnderline(true);
  attrs << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, int(text.size()), under);
  if (highlight_from >= 0) {
    QTextCharFormat hl;
    hl.setBackground(Qt::blue);
    hl.setForeground(Qt::white);
    attrs << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, highlight_from, highlight_len, hl);
  }
  return std::make_unique<QInputMethodEvent>(text, attrs);
}

// The preedit text stays empty, so the event ends a composition as well as committing.
ImeEvent Commit(const QString& text) {
  auto e = std::make_unique<QInputMethodEvent>();
  e->setCommitString(text);
  return e;
}

// Borrows the events; the caller keeps them alive until the call returns.
void Send(QtInputTranslator& t, const std::vector<QInputMethodEvent*>& events) {
  for (QInputMethodEvent* e : events) t.Translate(*e);
}

TEST(QtInputMethod, PreeditConversionAndCommitBecomeOneComposition) {
  RecordingInput in;
  QtInputTranslator t(in, 0x100);
  ImeEvent ni = Preedit(u"に"_qs, 1), nihongo = Preedit(u"にほんご"_qs, 4), converted = Preedit(u"日本語"_qs, 3, 0, 2),
           done = Commit(u"日本語"_qs);
  Send(t, {ni.get(), nihongo.get(), converted.get(), done.get()});
  EXPECT_EQ(in.Joined(),
            "imestart; imeupdate に [0] 1; imeupdate にほんご [0000] 4; imeupdate 日本語 [112] 3; "
            "imecommit 日本語; imeend");
  EXPECT_FALSE(t.Composing());
}

// A direct commit still gets its own start and end, so the receiver sees text only inside a
// composition. An event with both a commit and a new preedit commits first and goes on in the same
// composition, without an imeend between.
TEST(QtInputMethod, CommitWithoutPreeditAndCommitThenNewPreedit) {
  RecordingInput in;
  QtInputTranslator t(in, 0x100);
  ImeEvent direct = Commit(u"。"_qs);
  Send(t, {direct.get()});
  EXPECT_EQ(in.Joined(), "imestart; imecommit 。; imeend");

  // Clears only the log. The translator goes on, with no composition open after the direct commit.
  in.Clear();
  ImeEvent first = Preedit(u"あ"_qs, 1), both = Preedit(u"い"_qs, 1);
  both->setCommitString(u"亜"_qs);
  Send(t, {first.get(), both.get()});
  EXPECT_EQ(in.Joined(), "imestart; imeupdate あ [0] 1; imecommit 亜; imeupdate い [0] 1");
  EXPECT_TRUE(t.Composing());
}

TEST(QtInputMethod, CancelAndFocusLossEndTheComposition) {
  RecordingInput in;
  QtInputTranslator t(in, 0x100);
  ImeEvent a = Preedit(u"か"_qs, 1), b = Preedit(u"き"_qs, 1);
  // No preedit and no commit: this is how a cancel arrives, so imeend comes without an imecommit,
  // and the next preedit starts a new composition.
  QInputMethodEvent cancel;
  Send(t, {a.get(), &cancel, b.get()});
  // The composition of き is still open here; its imeend must come before the focusout.
  QFocusEvent out(QEvent::FocusOut);
  t.Translate(out);
  QInputMethodEvent empty;
  t.Translate(empty);  // nothing left to end
  EXPECT_EQ(in.Joined(), "imestart; imeupdate か [0] 1; imeend; imestart; imeupdate き [0] 1; imeend; focusout");
}

TEST(QtInput, FocusLentToAMenuStaysWithTheWindow) {
  RecordingInput in;
  QtInputTranslator t(in, 0x100);
  QFocusEvent in_tab(QEvent::FocusIn, Qt::TabFocusReason), out_menu(QEvent::FocusOut, Qt::PopupFocusReason),
      back(QEvent::FocusIn, Qt::PopupFocusReason), out_bar(QEvent::FocusOut, Qt::MenuBarFocusReason),
      out_window(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  // Only the first and last events are reported. The loss to the menu bar has no matching return,
  // yet the final loss still gives a focusout, since the window counts as focused until then.
  for (QFocusEvent* e : {&in_tab, &out_menu, &back, &out_bar, &out_window}) t.Translate(*e);
  EXPECT_EQ(in.Joined(), "focusin; focusout");
}

TEST(QtInput, EventsWithoutARowAreLeftToQt) {
  RecordingInput in;
  QtInputTranslator t(in, 0x100);
  QEvent show(QEvent::Show), gesture(QEvent::Gesture);
  EXPECT_FALSE(t.Translate(show));
  EXPECT_FALSE(t.Translate(gesture));
  EXPECT_TRUE(in.calls.empty());
}

TEST(QtTouch, PointsReachTheWindowOnceAsTouchAndACancelEndsThem) {
  RecordingInput in;
  QwHostWidget host(0x100, in);
  // Touches are delivered through the window, so it has to be exposed first; the calls that
  // showing it makes are cleared below.
  host.resize(200, 100);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  in.Clear();
  static QPointingDevice* const screen = QTest::createTouchDevice();
  // Each sequence is sent as one touch event when the temporary dies at the end of the statement,
  // so every line here is one entry in the log.
  QTest::touchEvent(&host, screen).press(1, QPoint(10, 20));
  // A stationary point is logged as a move to where it already is: "1 move 10,20".
  QTest::touchEvent(&host, screen).stationary(1).press(2, QPoint(30, 40));
  QTest::touchEvent(&host, screen).move(1, QPoint(12, 22)).move(2, QPoint(33, 44));
  QTest::touchEvent(&host, screen).release(1, QPoint(12, 22)).stationary(2);
  // A cancel carries no points. The up for touch 2 must come from its last known place, 33,44;
  // touch 1 is already up and gets no second one.
  QTouchEvent cancel(QEvent::TouchCancel, screen);
  QApplication::sendEvent(&host, &cancel);
  // No mouse calls: Qt made no mouse events of them.
  EXPECT_EQ(in.Joined(),
            "touch 1 down 10,20; touch 1 move 10,20 2 down 30,40; touch 1 move 12,22 2 move 33,44; "
            "touch 1 up 12,22 2 move 33,44; touch 2 up 33,44");

  // Mouse events that carry the touch screen are its touches once more; a
  // touchpad's touches are left to Qt (the pointer moves by them).
  in.Clear();
  QtInputTranslator t(in, 0x100);
  // The last argument is what matters: the device is the touch screen, not a mouse.
  QMouseEvent made(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier, screen);
  EXPECT_FALSE(t.Translate(made));
  static QPointingDevice* const pad = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
  QTouchEvent on_pad(QEvent::TouchBegin, pad);
  EXPECT_FALSE(t.Translate(on_pad));
  EXPECT_TRUE(in.calls.empty());
}

}  // namespace
}  // namespace qw
