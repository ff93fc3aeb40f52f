// SPDX-License-Identifier: MIT
// The Qt backend's services and the host widget on the offscreen platform:
// clipboard, timers, message boxes, frames on screen, and events from the
// widget to the inbound input interface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>

#include "qw/QWEdit.h"
#include "qw/platform/codepage.h"
#include "qw/platform/headless.h"
#include "qw/platform/hooks.h"
#include "qw/platform/ime.h"
#include "qw/platform/ime_composition.h"
#include "qw/platform/imm.h"
#include "qw/platform/qt.h"
#include "qw/platform/ui.h"
#include "recording_input.h"

namespace qw {
namespace {

using test::RecordingInput;

// Copies the units in memory order, two bytes each, and adds no terminator; a caller who wants one
// must have it within the view.
std::string Utf16Bytes(std::u16string_view s) {
  return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2);
}

class QtBackendTest : public ::testing::Test {
 protected:
  // The backend is current for the life of the fixture. It is unset in the destructor body, before
  // the member itself is destroyed.
  QtBackendTest() { SetBackend(&backend); }
  ~QtBackendTest() override { SetBackend(nullptr); }
  QtBackend backend;
};

TEST_F(QtBackendTest, ClipboardTextInBothFormats) {
  QClipboard* cb = QGuiApplication::clipboard();
  // The view is made from a pointer and so ends at the NUL: eight units go in without a
  // terminator.
  backend.clipboard.SetData(kClipboardUnicodeText, Utf16Bytes(u"日本語\r\nabc\0"));
  EXPECT_EQ(cb->text(), u"日本語\r\nabc"_qs);
  std::string bytes;
  ASSERT_TRUE(backend.clipboard.GetData(kClipboardText, bytes));
  EXPECT_EQ(bytes, WideToMultiByte(932, 0, u"日本語\r\nabc") + std::string(1, '\0'));
  ASSERT_TRUE(backend.clipboard.GetData(kClipboardUnicodeText, bytes));
  // Reading adds the terminator, 8 units and a NUL making 9. The length is given because a plain
  // literal would end before the NUL.
  EXPECT_EQ(bytes, Utf16Bytes(std::u16string_view(u"日本語\r\nabc\0", 9)));

  // Shift_JIS in, Unicode out; text set by another program is seen too.
  backend.clipboard.SetData(kClipboardText, WideToMultiByte(932, 0, u"ｶﾅ漢字") + std::string(1, '\0'));
  EXPECT_EQ(cb->text(), u"ｶﾅ漢字"_qs);
  cb->setText(u"他から"_qs);
  ASSERT_TRUE(backend.clipboard.GetData(kClipboardUnicodeText, bytes));
  EXPECT_EQ(bytes, Utf16Bytes(std::u16string_view(u"他から\0", 4)));

  // Other formats travel beside the text; Clear empties everything.
  backend.clipboard.SetData(0xC123, "\x01\x02");
  // Setting a format of another kind must not push out the text already there.
  EXPECT_TRUE(backend.clipboard.HasFormat(kClipboardUnicodeText));
  ASSERT_TRUE(backend.clipboard.GetData(0xC123, bytes));
  EXPECT_EQ(bytes, "\x01\x02");
  backend.clipboard.Clear();
  EXPECT_FALSE(backend.clipboard.HasFormat(kClipboardText));
  EXPECT_FALSE(backend.clipboard.GetData(0xC123, bytes));
}

TEST_F(QtBackendTest, TimersFireOnceAndCancelledOnesNever) {
  int fired = 0, cancelled = 0;
  int64_t start = backend.clock.NowMs();
  backend.clock.Schedule(5, [&] { ++fired; });
  uint64_t id = backend.clock.Schedule(5, [&] { ++cancelled; });
  backend.clock.Cancel(id);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 2000));
  // Time for a second shot, or for the cancelled timer, to show itself; both were due after 5 ms.
  QTest::qWait(20);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_GE(backend.clock.NowMs() - start, 5);
}

TEST_F(QtBackendTest, AnErrorInATimerOrAnInputHandlerIsReportedNotFatal) {
  std::vector<String> reports;
  SetErrorReportHook([&](const String& text) { reports.push_back(text); });
  bool after = false;
  backend.clock.Schedule(0, [] { throw Exception("timer failed"); });
  // Runs after the timer that throws, so its flag shows that the event loop carried on.
  backend.clock.Schedule(5, [&] { after = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return after; }, 2000));

  struct Failing : test::RecordingInput {
    void KeyDown(int32_t, InputModifiers, uint32_t, int32_t, bool) override { throw Exception("key failed"); }
  } input;
  QwHostWidget w(0x7777, input);
  // Sends a press and a release; the press throws inside the widget's event handler, and the error
  // must go to the hook instead of through Qt.
  QTest::keyClick(&w, Qt::Key_A);
  // The hook holds a reference to the local list, so it is removed before the list goes.
  SetErrorReportHook(nullptr);
  EXPECT_EQ(reports, (std::vector<String>{u"timer failed", u"key failed"}));
}

TEST_F(QtBackendTest, MessageBoxAnswersTheButtonChosen) {
  struct Case {
    uint32_t style;
    QMessageBox::StandardButton click;
    int32_t id;
  };
  // MB_YESNO: No is IDNO; MB_OKCANCEL: Cancel; MB_YESNOCANCEL | MB_ICONQUESTION: Yes.
  for (Case c : {Case{4, QMessageBox::No, 7}, Case{1, QMessageBox::Cancel, 2}, Case{0x23, QMessageBox::Yes, 6}}) {
    // ShowMessageBox blocks until it is answered, so the click is queued beforehand and runs
    // inside the box's own event loop. That also keeps the captured case alive.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box->button(c.click)->click();
    });
    EXPECT_EQ(backend.message_boxes.ShowMessageBox(u"保存しますか", u"qwnote", c.style), c.id);
  }
}

// The offscreen platform has no input context, so what QInputMethod::commit
// sends back cannot be seen here; the real input method test does. This
// checks which requests reach Qt's input method at all.
TEST_F(QtBackendTest, OnlyARunningCompositionIsCommittedOrCancelled) {
  IImeEngine& ime = backend.Ime();
  // Without a running composition there is nothing to finish, and the request is refused.
  EXPECT_FALSE(ime.Notify(NI_COMPOSITIONSTR, CPS_COMPLETE));  // nothing composed
  UserInput().CompositionStarted();
  CompositionState s;
  s.text = u"にほん";
  UserInput().CompositionUpdated(s);
  ASSERT_TRUE(CurrentImeComposition().composing);
  struct Case {
    uint32_t action, index;
    bool handled;
  };
  // Completing and cancelling are passed on; converting and opening the candidate list are refused
  // even while composing.
  for (Case c : {Case{NI_COMPOSITIONSTR, CPS_COMPLETE, true}, Case{NI_COMPOSITIONSTR, CPS_CANCEL, true},
                 Case{NI_COMPOSITIONSTR, CPS_CONVERT, false}, Case{NI_OPENCANDIDATE, 0, false}})
    EXPECT_EQ(ime.Notify(c.action, c.index), c.handled) << c.action << " " << c.index;
  UserInput().CompositionEnded();
  EXPECT_FALSE(ime.Notify(NI_COMPOSITIONSTR, CPS_CANCEL));
}

// A control on the Qt backend in a host widget whose input is recorded.
class HostTest : public QtBackendTest {
 protected:
  // The order matters: the edit needs its parent, and the host needs the edit's handle.
  void Make(int w, int h) {
    form = std::make_unique<TForm>();
    form->SetClientSize(w, h);
    form->HandleNeeded();
    edit = std::make_unique<TQWEdit>(nullptr);
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, w, h);
    edit->HandleNeeded();
    // Events of the widget end in the recorder and do not reach the edit, so tests change the
    // control directly.
    host = std::make_unique<QwHostWidget>(edit->Handle(), input);
    host->resize(w, h);
    host->show();
    Settle();
  }
  // The control's messages come first, since painting them changes the frame; the Qt events after
  // that bring the change to the widget.
  void Settle() {
    Application().ProcessMessages();
    QApplication::processEvents();
  }
  // Taken down in the reverse order of Make, while the backend is still installed: the host uses
  // the edit's handle, and the edit is a child of the form.
  void TearDown() override {
    host.reset();
    edit.reset();
    form.reset();
    qw::SetFocus(0);
  }
  // Declared before the host, which uses it for as long as it lives.
  RecordingInput input;
  std::unique_ptr<TForm> form;
  std::unique_ptr<TQWEdit> edit;
  std::unique_ptr<QwHostWidget> host;
};

std::string Sample(const char* name) { return std::string(QW_SOURCE_DIR) + "/docs/samples/" + name; }

// The whole-window image a headless backend with the same (FreeType)
// fonts composes for the same control, set up by `setup`.
PixelBuffer HeadlessRendering(int w, int h, const std::function<void(TQWEdit&)>& setup) {
  // Replaces the current backend and leaves none installed on return, so a caller must set its own
  // again before making windows.
  HeadlessBackend hb(HeadlessFonts::Real);
  SetBackend(&hb);
  PixelBuffer img;
  {
    // The inner block destroys the controls while their backend is still current.
    TForm form;
    form.SetClientSize(w, h);
    form.HandleNeeded();
    TQWEdit edit(nullptr);
    edit.SetParent(&form);
    edit.SetBounds(0, 0, w, h);
    edit.HandleNeeded();
    setup(edit);
    Application().ProcessMessages();
    PresentWindow(edit.Handle());
    // Copied, because the image belongs to the backend and goes with it.
    img = *hb.windows.Image(edit.Handle());
  }
  SetFocus(0);
  SetBackend(nullptr);
  return img;
}

bool LoadSample(TQWEdit& edit, const char* name) {
  TCharCode code = cdAuto;
  return edit.LoadFromFile2(Utf8ToUtf16(Sample(name)), code);
}

// Pixels of a widget's image that differ from a composed window image (all
// of them when the sizes differ).
int Differing(const QImage& image, const PixelBuffer& expected) {
  QImage shot = image.convertToFormat(QImage::Format_RGB32);
  // Returns the larger of the two areas, so images of different sizes do not pass as equal even if
  // one is empty.
  if (shot.width() != expected.Width() || shot.height() != expected.Height())
    return std::max(shot.width() * shot.height(), expected.Width() * expected.Height());
  int differ = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      QRgb q = shot.pixel(x, y);
      TColor c = ColorOf(expected.At(x, y));
      // Compared channel by channel, because TColor keeps red in the lowest byte and QRgb keeps
      // blue there.
      if (qRed(q) != int(c & 0xFF) || qGreen(q) != int((c >> 8) & 0xFF) || qBlue(q) != int((c >> 16) & 0xFF)) ++differ;
    }
  return differ;
}

TEST_F(HostTest, ShowsTheTextAsTheHeadlessBackendRendersIt) {
  // Rendered first, since this swaps the backend; the Qt one is set again before the fixture's
  // windows are made.
  PixelBuffer expected = HeadlessRendering(320, 200, [](TQWEdit& e) { LoadSample(e, "yukimichi.txt"); });
  SetBackend(&backend);
  Make(320, 200);
  ASSERT_TRUE(LoadSample(*edit, "yukimichi.txt"));
  Settle();
  QImage shot = host->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Differing(shot, expected), 0);
  // Two blank images would also be equal, so the dark pixels are counted to show that text was
  // drawn.
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 100;
  EXPECT_GT(dark, 500);  // glyphs were drawn, not an empty page
}

TEST_F(HostTest, PaintsFromAFrameKeptEqualToTheComposedImage) {
  Make(320, 200);
  edit->SetFocus();
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  // The steps build on one another, from text to caret, scrolling, replaced text and size, so a
  // part the frame failed to update would show as a difference.
  const Step steps[] = {
      {"a text", [&] { ASSERT_TRUE(LoadSample(*edit, "yukimichi.txt")); }},
      {"the caret moved", [&] { edit->CurSet(3, 1, crNormal); }},
      {"a page down", [&] { SendMessage(edit->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0); }},
      {"a shorter text", [&] { edit->SetText(u"一行目\r\n二行目"); }},
      {"resized",
       [&] {
         edit->SetBounds(0, 0, 280, 160);  // the recording input does not resize it
         host->resize(280, 160);
       }},
  };
  // Checks two things after each step: the frame the host keeps, and what the widget really paints
  // from it.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Settle();
    ASSERT_NE(host->Image(), nullptr);
    EXPECT_EQ(Differing(host->Frame(), *host->Image()), 0);
    EXPECT_EQ(Differing(host->grab().toImage(), *host->Image()), 0);
  }
}

TEST_F(HostTest, AWindowNoWidgetShowsIsComposedWholeForTheWidgetThatComesToShowIt) {
  auto setup = [](TQWEdit& e) { e.SetText(u"一行目\r\n二行目\r\n三行目"); };
  PixelBuffer expected = HeadlessRendering(240, 120, setup);
  SetBackend(&backend);
  Make(240, 120);
  edit->SetText(u"最初の行");
  Settle();
  // Without a host no composed image is kept, as the null check below shows, so the new text
  // changes no image.
  host.reset();
  setup(*edit);  // changes the frame while nobody shows it
  Settle();
  EXPECT_EQ(backend.windows.Image(edit->Handle()), nullptr);
  host = std::make_unique<QwHostWidget>(edit->Handle(), input);
  host->resize(240, 120);
  host->show();
  // One marked pixel would be too little to bring the new text. The match below holds only if the
  // new host gets the whole window.
  const TRect corner{0, 0, 1, 1};  // a frame that changes little
  InvalidateRect(edit->Handle(), &corner, false);
  Settle();
  EXPECT_EQ(Differing(host->grab().toImage(), expected), 0);
}

TEST_F(HostTest, RepaintsOnlyWhatChanged) {
  Make(400, 300);
  edit->SetText(u"一行目\r\n二行目\r\n三行目");
  Settle();
  int before = host->paint_count;
  edit->SetText(u"一行目\r\n二行目\r\n三行");  // the last row loses a character
  Settle();
  ASSERT_GT(host->paint_count, before);
  QRect r = host->last_paint_rect;
  // The limit is a quarter of the widget, 400 * 300 / 4 = 30000 pixels, while the change is one
  // character.
  EXPECT_LT(r.width() * r.height(), 400 * 300 / 4) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  Settle();
  int after = host->paint_count;
  Application().ProcessMessages();  // nothing changed: nothing painted
  QApplication::processEvents();
  // An idle round must not paint, or the host would keep repainting itself.
  EXPECT_EQ(host->paint_count, after);
}

TEST_F(HostTest, WidgetEventsReachTheInputInterface) {
  Make(300, 200);
  // The widget includes the window's border, while the input calls take client coordinates; a
  // click at (30, 40) arrives less the border on both axes.
  int32_t border = backend.windows.Border(edit->Handle());
  // Drops the calls made while the host was being shown.
  input.Clear();
  QTest::keyClick(host.get(), Qt::Key_A);
  QTest::keyClick(host.get(), Qt::Key_Home, Qt::ShiftModifier);
  QTest::mouseClick(host.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
  char expect[256];
  // Each key comes as code, modifiers and scan code in hex. Shift is a key of its own around Home,
  // and Home is marked as extended.
  std::snprintf(
      expect, sizeof expect,
      "down 41 - scan 1E; char U+0061 -; up 41 -; down 10 S scan 2A; down 24 S scan 47 ext; up 24 S; up 10 -; "
      "press L %d,%d -; release L %d,%d -",
      30 - border, 40 - border, 30 - border, 40 - border);
  std::string got;
  // Moves and focus changes depend on the platform's handling of the click, so calls that begin
  // with those words are left out.
  for (const std::string& c : input.calls)
    if (c.rfind("move", 0) != 0 && c.rfind("focus", 0) != 0) got += (got.empty() ? "" : "; ") + c;
  EXPECT_EQ(got, expect);

  input.Clear();
  // No attributes are given, so each of the three characters gets 0 and the cursor is -1.
  QInputMethodEvent pre(u"にほん"_qs, {});
  QApplication::sendEvent(host.get(), &pre);
  QInputMethodEvent done;
  done.setCommitString(u"日本"_qs);
  // One commit event without preedit text gives both the commit and the end of the composition.
  QApplication::sendEvent(host.get(), &done);
  EXPECT_EQ(input.Joined(), "imestart; imeupdate にほん [000] -1; imecommit 日本; imeend");
}

TEST_F(HostTest, DrawsThePreeditAndOpensTheCandidateListBelowIt) {
  Make(300, 200);
  // This host feeds the window system itself, as a program's does.
  host.reset();
  host = std::make_unique<QwHostWidget>(edit->Handle(), UserInput());
  host->resize(300, 200);
  host->show();
  edit->SetText(u"あいう\r\nかきく");
  edit->SetFocus();
  // Column 2 of the second row, between かき and く, where the committed text must appear.
  edit->CurSet(2, 1, crNormal);
  Settle();
  // A copy, because the host's image changes as soon as the preedit is drawn.
  const PixelBuffer before = *host->Image();
  int32_t border = backend.windows.Border(edit->Handle());

  // 日本 the clause being converted (highlighted), 語 converted; the caret after 日本.
  QTextCharFormat target;
  // The background colour marks this part as the clause being converted.
  target.setBackground(Qt::darkBlue);
  QList<QInputMethodEvent::Attribute> attrs{{QInputMethodEvent::TextFormat, 0, 2, QVariant(target)},
                                            {QInputMethodEvent::Cursor, 2, 1, QVariant()}};
  QInputMethodEvent pre(u"日本語"_qs, attrs);
  QApplication::sendEvent(host.get(), &pre);
  Settle();
  TRect shown;
  ASSERT_TRUE(GetCompositionWindowRect(edit->Handle(), shown));
  TPoint pt;
  ASSERT_TRUE(GetCompositionPoint(edit->Handle(), pt));
  EXPECT_EQ((TPoint{shown.Left, shown.Top}), pt) << "at the caret";
  QRect r = host->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The composition rectangle is in client coordinates and the query in widget coordinates, hence
  // the added border.
  EXPECT_EQ(r, QRect(shown.Left + border, shown.Top + border, shown.Width(), shown.Height()))
      << "the candidate list opens below the composition window";
  // The frame changed inside the composition window only; the thick
  // underline under 日本, a thin one under 語.
  const PixelBuffer& now = *host->Image();
  int32_t outside = 0, inside = 0;
  // Sorts every changed pixel by whether it lies in the composition window, taking off the border
  // because that rectangle is in client coordinates.
  for (int32_t y = 0; y < now.Height(); ++y)
    for (int32_t x = 0; x < now.Width(); ++x)
      if (now.At(x, y) != before.At(x, y)) ++(shown.Contains({x - border, y - border}) ? inside : outside);
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  // Bottom is exclusive, so the last row of the window is one less.
  int32_t bottom = shown.Bottom - 1 + border, left = shown.Left + border;
  // Offset 16 lies under 日本, whose line also fills the row above the last. Offset 40 lies under 語,
  // where the last row is black and the one above is white.
  EXPECT_EQ(ColorOf(now.At(left + 16, bottom - 1)), clBlack);
  EXPECT_EQ(ColorOf(now.At(left + 40, bottom)), clBlack);
  EXPECT_EQ(ColorOf(now.At(left + 40, bottom - 1)), clWhite);

  QInputMethodEvent done;
  done.setCommitString(u"日本語"_qs);
  QApplication::sendEvent(host.get(), &done);
  Settle();
  EXPECT_FALSE(GetCompositionWindowRect(edit->Handle(), shown)) << "gone with the composition";
  // かき, then the three committed characters, then く: six units in all.
  EXPECT_EQ(edit->axLines(1).substr(0, 6), u"かき日本語く");
  EXPECT_LT(host->inputMethodQuery(Qt::ImCursorRectangle).toRect().width(), r.width()) << "back to the caret";
}

TEST_F(HostTest, TellsTheInputMethodWhereItLiesInItsWindow) {
  Make(300, 200);
  QWidget top;
  top.resize(300, 240);
  host.reset();
  // Qt deletes child widgets with their parent, but this one is also owned by the pointer, so it
  // has to be reset before top goes out of scope.
  host = std::make_unique<QwHostWidget>(edit->Handle(), input, &top);
  host->setGeometry(0, 20, 300, 200);  // below a menu bar
  top.show();
  top.activateWindow();
  host->setFocus();
  Settle();
  // The transform belongs to the widget with the focus, and the focus may arrive some events
  // later.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host->hasFocus(); }, 2000));
  // Qt's input method maps the cursor rectangle into the window with it.
  EXPECT_EQ(QGuiApplication::inputMethod()->inputItemTransform().map(QPoint(0, 0)), QPoint(0, 20));
  host.reset();  // before its parent goes
}

// With no text given by the program, the host asks the control, which
// answers once its IMEDocumentFeed is on.
TEST_F(HostTest, InputMethodReadsTheTextAroundTheCaretFromTheControl) {
  Make(300, 200);
  edit->SetText(u"あいう\r\nかきく");
  edit->SetFocus();
  // Selects the first two characters of the second row, which gives the caret 2, the anchor 0 and
  // the selection かき below.
  edit->SetSelLine(0, 1, 2, 1);
  Settle();
  // The feed is still off, so the control offers no text.
  EXPECT_TRUE(host->inputMethodQuery(Qt::ImSurroundingText).toString().isEmpty());
  edit->SetIMEDocumentFeed(true);
  EXPECT_EQ(host->inputMethodQuery(Qt::ImSurroundingText).toString(), u"かきく"_qs);
  EXPECT_EQ(host->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
  EXPECT_EQ(host->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 0);
  EXPECT_EQ(host->inputMethodQuery(Qt::ImCurrentSelection).toString(), u"かき"_qs);
}

TEST_F(HostTest, InputMethodAsksWhereTheCaretIs) {
  Make(300, 200);
  edit->SetText(u"あいう\r\nかきく");
  edit->SetFocus();
  edit->CurSet(2, 1, crNormal);
  Settle();
  int32_t border = backend.windows.Border(edit->Handle());
  TPoint pt;
  ASSERT_TRUE(GetCompositionPoint(edit->Handle(), pt));
  QRect r = host->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The composition point is in client coordinates; adding the border gives the widget's.
  EXPECT_EQ(r.topLeft(), QPoint(pt.X + border, pt.Y + border));
  EXPECT_GT(r.height(), 1);
  // The first column of the first row lies both left of and above the earlier caret, so both
  // coordinates must shrink.
  edit->CurSet(0, 0, crNormal);
  Settle();
  QRect moved = host->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_LT(moved.x(), r.x());
  EXPECT_LT(moved.y(), r.y());

  // Text supplied by the program answers the queries, though the control's own feed was not turned
  // on here. With the caret at 2 and the anchor at 0 the selection is かき.
  host->SetSurroundingText([] { return SurroundingText{u"かきく", 2, 0}; });
  EXPECT_EQ(host->inputMethodQuery(Qt::ImSurroundingText).toString(), u"かきく"_qs);
  EXPECT_EQ(host->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
  EXPECT_EQ(host->inputMethodQuery(Qt::ImCurrentSelection).toString(), u"かき"_qs);
  EXPECT_FALSE(host->inputMethodQuery(Qt::ImFont).value<QFont>().family().isEmpty());
}

}  // namespace
}  // namespace qw
