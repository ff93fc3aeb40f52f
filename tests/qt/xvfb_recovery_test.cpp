// SPDX-License-Identifier: MIT
// Typed text survives a kill: qwnote on a virtual X display is typed into
// with xdotool, killed with SIGKILL once its recovery copy is written,
// started again, offers the text back, and saves the recovered text.
// Skips, saying why, where no display can be started.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QFile>

#include "x_session.h"

namespace qw {
namespace {

#ifdef QW_QWNOTE_PATH
const QString kQwnote = QStringLiteral(QW_QWNOTE_PATH);

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives `win` the focus (no window manager asks for it) and waits until
// it has it.
bool Focus(test::XSession& x, unsigned long win) {
  const QString id = QString::number(win);
  return test::XSession::WaitFor(
      [&] {
        x.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), id}, 1000);
        return x.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, 1000).trimmed() == id;
      },
      5000);
}
#endif

TEST(XvfbRecovery, TypedTextComesBackAfterAKill) {
#ifndef QW_QWNOTE_PATH
  GTEST_SKIP() << "qwnote was not built";
#else
  test::XSession x;
  if (!x.Start()) GTEST_SKIP() << "no virtual display: " << x.Why().toStdString();
  const QString state = x.Dir() + QStringLiteral("/state");
  x.Env().insert(QStringLiteral("XDG_STATE_HOME"), state);
  const QString folder = state + QStringLiteral("/qwnote/recovery");
  const QString file = x.Dir() + QStringLiteral("/note.txt");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("first line\n");
  }
  QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);

  QProcess* app = x.Launch(kQwnote, {QStringLiteral("--size"), QStringLiteral("400x200"), file});
  unsigned long win = 0;
  ASSERT_TRUE(test::XSession::WaitFor([&] { return (win = x.FindWindow(QStringLiteral("note.txt"))) != 0; }, 10000))
      << "no qwnote window: " << app->readAll().toStdString();
  ASSERT_TRUE(Focus(x, win)) << "the window does not take the focus";
  x.Run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("typed")});
  // The copy is written once the typing has paused.
  auto copies = [&] { return QDir(folder).entryList({QStringLiteral("*.qwrecover")}, QDir::Files); };
  ASSERT_TRUE(test::XSession::WaitFor([&] { return copies().size() == 1; }, 8000)) << "no recovery file";
  EXPECT_EQ(Bytes(file), "first line\n");  // the user's file is not touched
  ::kill(pid_t(app->processId()), SIGKILL);
  ASSERT_TRUE(app->waitForFinished(5000));
  ASSERT_EQ(copies().size(), 1) << "the kill took the copy with it";

  // Started again, the box names the file; Enter recovers.
  app = x.Launch(kQwnote, {});
  unsigned long box = 0;
  ASSERT_TRUE(test::XSession::WaitFor([&] { return (box = x.FindWindow(QStringLiteral("^qwnote$"))) != 0; }, 10000))
      << "no recovery offer: " << app->readAll().toStdString();
  ASSERT_TRUE(Focus(x, box));
  x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
  ASSERT_TRUE(test::XSession::WaitFor([&] { return (win = x.FindWindow(QStringLiteral("^\\*note.txt"))) != 0; }, 10000))
      << "no window with the recovered, modified text: " << app->readAll().toStdString();
  // Saved, the recovered text is the file's, and no copy is left.
  ASSERT_TRUE(Focus(x, win));
  x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+s")});
  ASSERT_TRUE(test::XSession::WaitFor([&] { return Bytes(file) == "typedfirst line\n"; }, 5000))
      << "the file holds: " << Bytes(file).toStdString();
  EXPECT_TRUE(test::XSession::WaitFor([&] { return copies().isEmpty(); }, 5000)) << copies().join(' ').toStdString();
#endif
}

}  // namespace
}  // namespace qw
