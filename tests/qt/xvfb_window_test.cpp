// SPDX-License-Identifier: MIT
// The real qwnote window on a virtual X display: typed into with xdotool,
// saved with its shortcut, and its screenshot compared with the headless
// rendering of the text it saved. Skips, saying why, where no display can
// be started.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "x_session.h"

namespace qw {
namespace {

#ifdef QW_QWNOTE_PATH
const QString kQwnote = QStringLiteral(QW_QWNOTE_PATH);
#endif

// The caret (one or two, when typing moved it) may differ; a text drawn
// otherwise differs in thousands of pixels.
constexpr int kCaretPixels = 2 * 3 * 48;

TEST(XvfbWindow, TypedAndSavedTextLooksAsTheHeadlessRendering) {
#ifndef QW_QWNOTE_PATH
  GTEST_SKIP() << "qwnote was not built";
#else
  test::XSession x;
  if (!x.Start()) GTEST_SKIP() << "no virtual display: " << x.Why().toStdString();
  QString file = x.Dir() + QStringLiteral("/note.txt");
  ASSERT_TRUE(QFile::copy(QStringLiteral(QW_SOURCE_DIR "/docs/samples/yukimichi.txt"), file));
  QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  QDateTime before = QDateTime::currentDateTime().addSecs(-60);
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(before, QFileDevice::FileModificationTime);
  }

  QProcess* app = x.Launch(kQwnote, {QStringLiteral("--size"), QStringLiteral("480x300"), file});
  unsigned long win = 0;
  ASSERT_TRUE(test::XSession::WaitFor([&] { return (win = x.FindWindow(QStringLiteral("note.txt"))) != 0; }, 10000))
      << "no qwnote window: " << app->readAll().toStdString();
  QString id = QString::number(win);
  // Without a window manager the focus is given, not asked for.
  ASSERT_TRUE(test::XSession::WaitFor(
      [&] {
        x.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), id}, 1000);
        return x.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, 1000).trimmed() == id;
      },
      5000))
      << "the window does not take the focus";
  x.Run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("abc")});
  x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+s")});
  ASSERT_TRUE(test::XSession::WaitFor([&] { return QFileInfo(file).lastModified() > before.addSecs(30); }, 5000))
      << "Ctrl+S did not save";

  // The headless editor with the same fonts and client size, focused so
  // that its caret shows too.
  QString shot = x.Dir() + QStringLiteral("/headless.png");
  QProcess headless;
  headless.setProcessEnvironment(x.Env());
  headless.start(kQwnote, {QStringLiteral("--headless"), QStringLiteral("--font"), QStringLiteral("real"),
                           QStringLiteral("--size"), QStringLiteral("480x300"), QStringLiteral("--script"),
                           QStringLiteral("-"), file});
  headless.write(QStringLiteral("focus\nscreenshot %1\n").arg(shot).toUtf8());
  headless.closeWriteChannel();
  ASSERT_TRUE(headless.waitForFinished(10000));
  ASSERT_EQ(headless.exitCode(), 0) << headless.readAllStandardError().toStdString();
  QImage expected(shot);
  ASSERT_FALSE(expected.isNull());

  QImage screen = x.Screenshot();
  ASSERT_FALSE(screen.isNull()) << x.Why().toStdString();
  int differing = -1;
  QPoint at = test::FindImage(screen, expected, kCaretPixels, &differing);
  if (at.x() < 0) {
    screen.save(x.Dir() + QStringLiteral("/../qwnote-window-mismatch.png"));
    FAIL() << "the headless rendering (" << expected.width() << "x" << expected.height()
           << ") is nowhere on the screen; the screen is in qwnote-window-mismatch.png in the temporary folder";
  }
  EXPECT_LE(differing, kCaretPixels);
#endif
}

TEST(QwnoteWithoutDisplay, SaysHowToRunItAndExits2) {
#ifndef QW_QWNOTE_PATH
  GTEST_SKIP() << "qwnote was not built";
#else
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(v));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));  // shows nothing: no display either
  struct Case {
    QStringList args;
    const char* says;
  };
  const Case cases[] = {
      {{QStringLiteral(QW_SOURCE_DIR "/docs/samples/neko.txt")}, "--headless"},
      {{QStringLiteral("--set"), QStringLiteral("NoSuchProperty=1"), QStringLiteral("--headless")}, "unknown property"},
      {{QStringLiteral("--set"), QStringLiteral("ShowRuler")}, "--set needs NAME=VALUE"},
  };
  for (const Case& c : cases) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(kQwnote, c.args);
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 2) << c.says;
    EXPECT_TRUE(p.readAllStandardError().contains(c.says)) << c.says;
  }
#endif
}

}  // namespace
}  // namespace qw
