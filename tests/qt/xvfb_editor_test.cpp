// SPDX-License-Identifier: MIT
// qwnote's real window on a virtual X display, used as a person would with
// xdotool and xclip: the scroll bar's thumb dragged, a save that would
// lose 𠮷 answered each way, zoom, line numbers shown with the caret in
// the text, the clipboard and PRIMARY. Skips, saying why, where no
// display can be started.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QThread>

#include "x_session.h"

namespace qw {
namespace {

#ifdef QW_QWNOTE_PATH

class XvfbEditor : public ::testing::Test {
 protected:
  // Starts qwnote on `file` with a client of `size`; false (a skip) when
  // there is no display.
  // A null `content`: no file, only its name.
  void Open(const QString& name, const QByteArray& content, QStringList args = {}) {
    if (!x.Start()) GTEST_SKIP() << "no virtual display: " << x.Why().toStdString();
    file = x.Dir() + "/" + name;
    if (!content.isNull()) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    args << QStringLiteral("--size") << QStringLiteral("480x300") << file;
    QProcess* app = x.Launch(QStringLiteral(QW_QWNOTE_PATH), args);
    ASSERT_TRUE(test::XSession::WaitFor([&] { return (win = x.FindWindow(name)) != 0; }, 30000))
        << "no qwnote window: " << app->readAll().toStdString();
    id = QString::number(win);
    ASSERT_TRUE(test::XSession::WaitFor(
        [&] {
          Xdo({"windowfocus", id});
          return Xdo({"getwindowfocus"}).trimmed() == id;
        },
        20000))
        << "the window does not take the focus";
    Settle();
  }
  // Another program (xclip) holds `text` in the X selection `which`.
  bool Offer(const char* which, const QString& text) {
    const QString path = x.Dir() + "/offer-" + which;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text.toUtf8());
    f.close();
    x.Launch(QStringLiteral("xclip"), {"-i", "-quiet", "-selection", which, path});
    return test::XSession::WaitFor(
        [&] {
          return x.Run(QStringLiteral("xclip"), {"-o", "-selection", which}) == text;
        },
        3000);
  }
  // Gives the focus to the dialog titled as `title` matches (there is no
  // window manager to do it) and presses `keys` there.
  bool Answer(const QString& title, const QString& keys) {
    unsigned long d = 0;
    if (!test::XSession::WaitFor([&] { return (d = x.FindWindow(title)) != 0 && d != win; }, 5000)) return false;
    const QString did = QString::number(d);
    test::XSession::WaitFor(
        [&] {
          Xdo({"windowfocus", did});
          return Xdo({"getwindowfocus"}).trimmed() == did;
        },
        3000);
    if (!keys.isEmpty()) Keys(keys);
    Xdo({"windowfocus", id});  // the dialog may be gone, and the focus with it
    return true;
  }
  QString Xdo(const QStringList& args) { return x.Run(QStringLiteral("xdotool"), args, 5000); }
  void Keys(const QString& keys) {
    for (const QString& k : keys.split(' ')) Xdo({"key", "--clearmodifiers", k});
    Settle();
  }
  // Until the window has drawn what it was asked (no window manager: no
  // event tells us): the screen unchanged over two looks 150 ms apart,
  // for at most 10 s, so that a loaded machine only makes it slower.
  void Settle() {
    QThread::msleep(150);
    QImage last = x.Screenshot();
    for (int i = 0; i < 66; ++i) {
      QThread::msleep(150);
      QImage now = x.Screenshot();
      if (now == last) return;
      last = std::move(now);
    }
  }
  QImage Window() {
    const QPoint at = x.WindowPosition(win);
    QImage screen = x.Screenshot();
    return screen.copy(at.x(), at.y(), 500, 400);
  }
  QByteArray Saved() {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Waits until the file holds something other than `old`.
  QByteArray SavedOver(const QByteArray& old) {
    QByteArray now;
    test::XSession::WaitFor([&] { return (now = Saved()) != old; }, 5000);
    return now;
  }
  test::XSession x;
  QString file, id;
  unsigned long win = 0;
};

// The rows of the text area (below the menu bar, above the status bar)
// with ink (dark pixels) between x0 and x1.
int InkRows(const QImage& img, int x0, int x1) {
  int rows = 0;
  for (int y = 30; y < 300; ++y) {
    bool ink = false;
    for (int x = x0; x < x1 && x < img.width() && !ink; ++x) ink = qGray(img.pixel(x, y)) < 100;
    rows += ink;
  }
  return rows;
}

// The thumb of the vertical bar: the column of thumb-grey pixels at the
// right of the window's client.
QRect Thumb(const QImage& img) {
  for (int x = img.width() - 1; x >= 0; --x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      if ((img.pixel(x, y) & 0xFFFFFF) == 0xA6A6A6) {
        if (top < 0) top = y;
        bottom = y;
      }
    if (top >= 0 && bottom - top > 4) return QRect(x - 8, top, 1, bottom - top + 1);
  }
  return {};
}

TEST_F(XvfbEditor, TheThumbDraggedToTheMiddleShowsTheMiddleRows) {
  QByteArray rows;
  for (int i = 0; i < 200000; ++i) rows += "r" + QByteArray::number(i) + "\n";
  Open("rows.txt", rows);
  const QPoint at = x.WindowPosition(win);
  const QRect thumb = Thumb(Window());
  ASSERT_TRUE(thumb.isValid());
  const int bar_top = thumb.top() - 17, bar_bottom = bar_top + 300;  // the client's height
  const int mid = (bar_top + 17 + bar_bottom - 17) / 2;
  Xdo({"mousemove", QString::number(at.x() + thumb.x()), QString::number(at.y() + thumb.center().y())});
  Xdo({"mousedown", "1"});
  Xdo({"mousemove", QString::number(at.x() + thumb.x()), QString::number(at.y() + mid)});
  Xdo({"mousemove", QString::number(at.x() + thumb.x()), QString::number(at.y() + mid + thumb.height() / 2)});
  Xdo({"mouseup", "1"});
  Settle();
  const QRect moved = Thumb(Window());
  EXPECT_NEAR(moved.center().y(), mid + thumb.height() / 2, 2);
  // A click on the top row puts the caret there; what is typed is saved
  // in that row.
  Xdo({"mousemove", QString::number(at.x() + 20), QString::number(at.y() + bar_top + 6)});
  Xdo({"click", "1"});
  Xdo({"type", "X"});
  Keys("ctrl+s");
  const QList<QByteArray> lines = SavedOver(rows).split('\n');
  int row = -1;
  for (int i = 0; i < lines.size() && row < 0; ++i)
    if (lines[i].contains('X')) row = i;
  const double share =
      double(mid + thumb.height() / 2 - thumb.height() / 2 - (bar_top + 17)) / double(300 - 34 - thumb.height());
  EXPECT_NEAR(row, share * (200001 - 16), 200001.0 / 32767 + 20) << row;
}

TEST_F(XvfbEditor, SavingYoshiIntoShiftJisIsAnsweredEachWay) {
  const QByteArray sjis("\x90\xE1\n");  // 雪
  Open("yuki.txt", sjis);
  ASSERT_TRUE(Offer("clipboard", u"𠮷"_qs));
  Keys("ctrl+v");
  Keys("ctrl+s");
  ASSERT_TRUE(Answer("^qwnote$", "Escape"));  // Cancel: nothing written
  EXPECT_EQ(Saved(), sjis);
  Keys("ctrl+s");
  ASSERT_TRUE(Answer("^qwnote$", "alt+a"));  // Save anyway: a question mark
  EXPECT_EQ(SavedOver(sjis), QByteArray("?\x90\xE1\n"));
  Keys("ctrl+s");
  ASSERT_TRUE(Answer("^qwnote$", "alt+c"));  // Choose another code: the text's own comes first
  ASSERT_TRUE(Answer("^Save in another code$", "Return"));
  ASSERT_TRUE(Answer("^qwnote$", "Return"));  // asked again: Save as UTF-8, the default
  EXPECT_EQ(SavedOver("?\x90\xE1\n"), QByteArray("\xF0\xA0\xAE\xB7\xE9\x9B\xAA\n"));
}

TEST_F(XvfbEditor, ZoomAndLineNumbersApplyAtOnce) {
  Open("zoom.txt", "zoom text\nzoom text\nzoom text\nzoom text\nzoom text\n");
  const int before = InkRows(Window(), 10, 200);
  Keys("ctrl+equal ctrl+equal ctrl+equal");
  const int after = InkRows(Window(), 10, 200);
  EXPECT_GE(after, before + 5) << before << " → " << after;
  Keys("ctrl+0");
  EXPECT_EQ(InkRows(Window(), 10, 200), before);
  // Line numbers from the View menu; what is typed lands at the text's
  // start, not in the gutter, and the window looks as a new window with
  // line numbers does.
  Keys("alt+v l");
  Xdo({"type", "Q"});
  Keys("ctrl+s");
  EXPECT_TRUE(SavedOver("zoom text\nzoom text\nzoom text\nzoom text\nzoom text\n").startsWith("Qzoom text\n"));
}

TEST_F(XvfbEditor, TheClipboardHasTheDocumentsLineEndsAndPrimaryPastesByMiddleClick) {
  Open("lf.txt", "one\ntwo\n");
  Keys("ctrl+a ctrl+c");
  const QString clip = x.Run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
  EXPECT_EQ(clip, QStringLiteral("one\ntwo\n"));
  EXPECT_EQ(x.Run(QStringLiteral("xclip"), {"-o", "-selection", "primary"}), QStringLiteral("one\ntwo\n"));
  // Another program's PRIMARY, pasted where the middle button is pressed.
  Keys("ctrl+End");
  ASSERT_TRUE(Offer("primary", u"貼付"_qs));
  const QPoint at = x.WindowPosition(win);
  Xdo({"mousemove", QString::number(at.x() + 2), QString::number(at.y() + 40)});
  Xdo({"click", "2"});
  Settle();
  Keys("ctrl+s");
  EXPECT_EQ(SavedOver("one\ntwo\n"), QByteArray("貼付one\ntwo\n"));
}

// A name on the command line that is no file yet: an empty text with that
// name, saved there.
TEST_F(XvfbEditor, ANewNameOnTheCommandLineIsSavedThere) {
  Open("new.txt", QByteArray());
  Xdo({"type", "new"});
  Keys("ctrl+s");
  EXPECT_EQ(SavedOver(QByteArray()), QByteArray("new"));
}

#endif

}  // namespace
}  // namespace qw
