// SPDX-License-Identifier: MIT
// qwnote started as people start it, on a virtual X display: +LINE puts
// the caret there, Ctrl+Q keeps the session, the next start without files
// opens it again on the same line, and --no-session does not. Skips,
// saying why, where no display can be started.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "x_session.h"

namespace qw {
namespace {

#ifdef QW_QWNOTE_PATH
const QString kQwnote = QStringLiteral(QW_QWNOTE_PATH);

bool Focus(test::XSession& x, unsigned long win) {
  const QString id = QString::number(win);
  return test::XSession::WaitFor(
      [&] {
        x.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), id}, 1000);
        return x.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, 1000).trimmed() == id;
      },
      20000);
}

// Waits for the window named `title`, focuses it and quits with Ctrl+Q.
::testing::AssertionResult Quit(test::XSession& x, QProcess* app, const QString& title) {
  unsigned long win = 0;
  if (!test::XSession::WaitFor([&] { return (win = x.FindWindow(title)) != 0; }, 30000))
    return ::testing::AssertionFailure() << "no window " << title.toStdString() << ": " << app->readAll().toStdString();
  if (!Focus(x, win)) return ::testing::AssertionFailure() << "the window does not take the focus";
  x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+q")});
  if (!app->waitForFinished(20000)) return ::testing::AssertionFailure() << "Ctrl+Q did not quit";
  return ::testing::AssertionSuccess();
}
#endif

TEST(XvfbSession, LineFromTheCommandLineKeptAcrossTwoStarts) {
#ifndef QW_QWNOTE_PATH
  GTEST_SKIP() << "qwnote was not built";
#else
  test::XSession x;
  if (!x.Start()) GTEST_SKIP() << "no virtual display: " << x.Why().toStdString();
  const QString file = x.Dir() + QStringLiteral("/forty.txt");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 40; ++i) f.write(QByteArray::number(i) + '\n');
  }
  QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
  const QString conf = x.Env().value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/qwedit/qwnote.conf");
  auto kept_line = [&] {
    QSettings s(conf, QSettings::IniFormat);
    s.sync();
    return s.value(QStringLiteral("session/1/line")).toInt();
  };

  QProcess* app = x.Launch(kQwnote, {QStringLiteral("--size"), QStringLiteral("300x200"), QStringLiteral("+30"), file});
  ASSERT_TRUE(Quit(x, app, QStringLiteral("forty.txt")));
  ASSERT_EQ(kept_line(), 30) << "the session does not hold the file at line 30";
  // The next start reopens it: the caret is on line 30 again, as the
  // session it keeps once more says.
  QFile(conf).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
  app = x.Launch(kQwnote, {});
  ASSERT_TRUE(Quit(x, app, QStringLiteral("forty.txt")));
  EXPECT_EQ(kept_line(), 30);
  app = x.Launch(kQwnote, {QStringLiteral("--no-session")});
  ASSERT_TRUE(Quit(x, app, QStringLiteral("Untitled")));
#endif
}

// The locale chooses the language: Japanese for ja_JP.UTF-8, English for
// C.UTF-8 (the window's title names the untitled text in it).
TEST(XvfbSession, InterfaceInTheLanguageOfTheLocale) {
#ifndef QW_QWNOTE_PATH
  GTEST_SKIP() << "qwnote was not built";
#elif !defined(QWNOTE_TRANSLATIONS)
  GTEST_SKIP() << "built without Qt's Linguist tools";
#else
  test::XSession x;
  if (!x.Start()) GTEST_SKIP() << "no virtual display: " << x.Why().toStdString();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) x.Env().remove(QString::fromLatin1(name));
  struct Case {
    const char* lang;
    QString title;
  } cases[] = {{"ja_JP.UTF-8", QStringLiteral("^無題 - qwnote$")}, {"C.UTF-8", QStringLiteral("^Untitled - qwnote$")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    x.Env().insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
    QProcess* app = x.Launch(kQwnote, {QStringLiteral("--no-session")});
    EXPECT_TRUE(Quit(x, app, c.title));
  }
#endif
}

}  // namespace
}  // namespace qw
