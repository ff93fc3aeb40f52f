// SPDX-License-Identifier: MIT
// Dragging a selected word between real qwnote windows on a virtual X
// display with xdotool: Qt's drag (XDND) out of one window and into
// another, of the same process and of another one, and into another
// program that moves or copies it. The texts are saved with Ctrl+S and
// read back.
//
// Under Xvfb without a window manager this needs nothing more: Qt finds
// the window under the pointer itself and talks XDND to its own windows
// directly. The pointer must move in several steps, each given time to
// be handled (a single jump from press to release is a drop where the
// press was), and a window must have the focus before keys reach it.
// Skips, saying why, where Xvfb or xdotool cannot start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "x_session.h"

namespace qw {
namespace {

#ifdef QW_QWNOTE_PATH
const QString kQwnote = QStringLiteral(QW_QWNOTE_PATH);
#endif

constexpr int kWidth = 400, kHeight = 200;
const QPoint kPlaceA(0, 0), kPlaceB(600, 0);

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The rectangle where two screenshots differ inside `area`.
QRect Changed(const QImage& before, const QImage& after, const QRect& area) {
  QRect r;
  for (int y = area.top(); y <= area.bottom() && y < before.height(); ++y)
    for (int x = area.left(); x <= area.right() && x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) r |= QRect(x, y, 1, 1);
  return r;
}

class Desk {
 public:
  explicit Desk(test::XSession& x) : x_(x) {}
  // Its windows go with it, so that the next ones are alone on the screen.
  ~Desk() {
    for (QProcess* p : launched_) {
      p->terminate();
      if (!p->waitForFinished(2000)) p->kill();
    }
  }

  QString Write(const QString& name, const QString& text) {
    QString path = x_.Dir() + u'/' + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
    f.close();
    f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    return path;
  }

  // qwnote with its edit in the OLE drag mode, one window per file.
  void Launch(const QStringList& files) {
    launched_.push_back(
        x_.Launch(kQwnote, QStringList{QStringLiteral("--size"), QStringLiteral("%1x%2").arg(kWidth).arg(kHeight),
                                       QStringLiteral("--set"), QStringLiteral("DragMode=dmOLEAuto")} +
                               files));
  }

  // The test binary as another program that takes drops with `action`
  // ("move" or "copy") and writes their text to `file`.
  void LaunchTarget(const QString& action, const QString& file) {
    launched_.push_back(
        x_.Launch(QCoreApplication::applicationFilePath(), {QStringLiteral("--drop-target"), action, file}));
  }

  // The window showing `file`, moved to `at`; 0 when it did not come.
  unsigned long Place(const QString& file, QPoint at) {
    return PlaceWindow(QFileInfo(file).fileName() + QStringLiteral(" - qwnote"), at);
  }
  unsigned long PlaceWindow(const QString& title, QPoint at) {
    unsigned long w = 0;
    if (!test::XSession::WaitFor([&] { return (w = x_.FindWindow(title)) != 0; }, 10000)) return 0;
    Xdo({QStringLiteral("windowmove"), QString::number(w), QString::number(at.x()), QString::number(at.y())});
    test::XSession::WaitFor([&] { return x_.WindowPosition(w) == at; }, 3000);
    return w;
  }

  bool Focus(unsigned long w) {
    QString id = QString::number(w);
    return test::XSession::WaitFor(
        [&] {
          Xdo({QStringLiteral("windowfocus"), id});
          return Xdo({QStringLiteral("getwindowfocus")}).trimmed() == id;
        },
        5000);
  }

  // Selects the first `n` characters of the window's text with the keys;
  // the screen point in the middle of the selection, or (-1, -1).
  QPoint SelectFirst(unsigned long w, QPoint at, int n) {
    if (!Focus(w)) return {-1, -1};
    QThread::msleep(300);  // the focus reaches the control
    QImage before = x_.Screenshot();
    QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30"),
                     QStringLiteral("ctrl+Home")};
    for (int i = 0; i < n; ++i) keys << QStringLiteral("shift+Right");
    Xdo(keys);
    QRect sel;
    test::XSession::WaitFor(
        [&] {
          sel = Changed(before, x_.Screenshot(), QRect(at, QSize(kWidth, kHeight)));
          return sel.width() > 8 * n;  // the highlight, not just the caret
        },
        3000);
    return sel.isEmpty() ? QPoint(-1, -1) : sel.center();
  }

  // Presses at `from`, moves to `to` in steps and releases there; with
  // `held` held all the while, and `before_release` pressed at the end.
  void Drag(QPoint from, QPoint to, const QString& held = {}, const QString& before_release = {}) {
    auto move = [&](QPoint p) { Xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}); };
    move(from);
    if (!held.isEmpty()) Xdo({QStringLiteral("keydown"), held});
    Xdo({QStringLiteral("mousedown"), QStringLiteral("1")});
    QThread::msleep(200);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
      move(from + (to - from) * i / kSteps);
      QThread::msleep(60);
    }
    QThread::msleep(200);
    if (!before_release.isEmpty()) {
      Xdo({QStringLiteral("key"), before_release});
      QThread::msleep(200);
    }
    Xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    if (!held.isEmpty()) Xdo({QStringLiteral("keyup"), held});
    QThread::msleep(300);
  }

  void Key(unsigned long w, const QString& key) {
    if (Focus(w)) Xdo({QStringLiteral("key"), key});
  }

  // Ctrl+S in the window; false when the file did not change.
  bool Save(unsigned long w, const QString& file) {
    QDateTime old = QFileInfo(file).lastModified();
    if (!Focus(w)) return false;
    Xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    return test::XSession::WaitFor([&] { return QFileInfo(file).lastModified() > old; }, 5000);
  }

 private:
  QString Xdo(const QStringList& args) { return x_.Run(QStringLiteral("xdotool"), args, 3000); }
  test::XSession& x_;
  std::vector<QProcess*> launched_;
};

struct DragCase {
  const char* name;
  bool one_process;   // both windows in one qwnote
  QString held;       // a key held during the drag
  QString cancel;     // a key pressed before the release
  const char* first;  // the texts afterwards
  const char* second;
};

TEST(XvfbDrag, SelectedWordBetweenWindows) {
#ifndef QW_QWNOTE_PATH
  GTEST_SKIP() << "qwnote was not built";
#else
  test::XSession x;
  if (!x.Start()) GTEST_SKIP() << "no virtual display: " << x.Why().toStdString();
  // The word goes to the end of the second window's first row. A control
  // takes text from another program as a copy (only its own process's
  // editors offer a move it may answer), so between processes the first
  // keeps the word.
  const DragCase cases[] = {
      {"move between two windows of one process", true, {}, {}, " alpha\n", "one two threebeta\n"},
      {"Ctrl copies", true, QStringLiteral("ctrl"), {}, "beta alpha\n", "one two threebeta\n"},
      {"Escape cancels", true, {}, QStringLiteral("Escape"), "beta alpha\n", "one two three\n"},
      {"to another process: a copy", false, {}, {}, "beta alpha\n", "one two threebeta\n"},
  };
  int run = 0;
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    Desk d(x);
    ++run;
    QString a = d.Write(QStringLiteral("a%1.txt").arg(run), QStringLiteral("beta alpha\n"));
    QString b = d.Write(QStringLiteral("b%1.txt").arg(run), QStringLiteral("one two three\n"));
    if (c.one_process) {
      d.Launch({a, b});
    } else {
      d.Launch({a});
      d.Launch({b});
    }
    unsigned long wa = d.Place(a, kPlaceA), wb = d.Place(b, kPlaceB);
    ASSERT_TRUE(wa && wb) << "no qwnote windows";
    QPoint from = d.SelectFirst(wa, kPlaceA, 4);
    ASSERT_GE(from.x(), 0) << "the selection did not show";
    // Same layout in both windows: the same row, well right of its text.
    QPoint to(kPlaceB.x() + kWidth - 60, from.y());
    d.Drag(from, to, c.held, c.cancel);
    ASSERT_TRUE(d.Save(wa, a));
    ASSERT_TRUE(d.Save(wb, b));
    EXPECT_EQ(ReadAll(a).toStdString(), c.first);
    EXPECT_EQ(ReadAll(b).toStdString(), c.second);
  }
#endif
}

TEST(XvfbDrag, AnotherProgramsMoveTakesTheWordOutAsOneUndoableStep) {
#ifndef QW_QWNOTE_PATH
  GTEST_SKIP() << "qwnote was not built";
#else
  test::XSession x;
  if (!x.Start()) GTEST_SKIP() << "no virtual display: " << x.Why().toStdString();
  struct Case {
    const char* action;  // the other program's answer
    const char* after;   // the text left in qwnote
  } cases[] = {{"move", " alpha\n"}, {"copy", "beta alpha\n"}};
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Desk d(x);
    ++run;
    QString a = d.Write(QStringLiteral("a%1.txt").arg(run), QStringLiteral("beta alpha\n"));
    QString got = x.Dir() + QStringLiteral("/dropped%1.txt").arg(run);
    d.Launch({a});
    d.LaunchTarget(QString::fromLatin1(c.action), got);
    unsigned long wa = d.Place(a, kPlaceA), wt = d.PlaceWindow(QStringLiteral("drop target"), kPlaceB);
    ASSERT_TRUE(wa && wt) << "no windows";
    QPoint from = d.SelectFirst(wa, kPlaceA, 4);
    ASSERT_GE(from.x(), 0) << "the selection did not show";
    d.Drag(from, kPlaceB + QPoint(150, 100));
    ASSERT_TRUE(test::XSession::WaitFor([&] { return QFileInfo::exists(got); }, 3000)) << "nothing was dropped";
    EXPECT_EQ(ReadAll(got).toStdString(), "beta");
    ASSERT_TRUE(d.Save(wa, a));
    EXPECT_EQ(ReadAll(a).toStdString(), c.after);
    if (std::string(c.action) == "move") {
      d.Key(wa, QStringLiteral("ctrl+z"));
      ASSERT_TRUE(d.Save(wa, a));
      EXPECT_EQ(ReadAll(a).toStdString(), "beta alpha\n") << "one undo gives the word back";
    }
  }
#endif
}

}  // namespace
}  // namespace qw
