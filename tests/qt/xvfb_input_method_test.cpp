// SPDX-License-Identifier: MIT
// A real Japanese input method (fcitx5 with Mozc) typing into the qwnote
// window on a virtual X display: romaji in, the reading in the line with
// the text after the caret still shown, 日本語 committed through the
// window's input-method events, the input method's popup placed at the
// caret, and the committed word selected and reconverted. Mozc refuses to run as root, so every client of the display
// runs as an unprivileged user. Skips, saying why, where the input method
// cannot be started.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "qw/platform/headless.h"
#include "x_session.h"

namespace qw {
namespace {

constexpr char kProfile[] =
    "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=mozc\n\n"
    "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
    "[Groups/0/Items/1]\nName=mozc\nLayout=\n\n"
    "[GroupOrder]\n0=Default\n";

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Mozc's server outlives fcitx5 (it is handed to process 1): find ours by
// the HOME in its environment.
std::vector<qint64> ProcessesWithHome(const QString& home) {
  std::vector<qint64> pids;
  QByteArray needle = "HOME=" + home.toLocal8Bit();
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    qint64 pid = entry.toLongLong(&number);
    if (!number || pid == getpid()) continue;
    QFile env(QStringLiteral("/proc/%1/environ").arg(entry));
    if (!env.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& var : env.readAll().split('\0'))
      if (var == needle) pids.push_back(pid);
  }
  return pids;
}

// `text` as the composition window draws it in the control's default font
// (the same FreeType engine and font as the window), without the
// underline rows at the bottom of the cell.
QImage GlyphsOf(const String& text, int& cell_height) {
  FreeTypeFontEngine fonts;
  auto face = fonts.Resolve(FontRequest{u"ＭＳ ゴシック", -16, 400, false, 128, 0});
  cell_height = face->Metrics().height;
  PixelBuffer px(face->TextWidth(text), cell_height - 2, PixelOf(clWhite));
  face->DrawText(px, 0, 0, text, clBlack, px.Bounds());
  QImage img(px.Width(), px.Height(), QImage::Format_RGB32);
  for (int y = 0; y < px.Height(); ++y)
    for (int x = 0; x < px.Width(); ++x) {
      uint32_t p = px.At(x, y);
      img.setPixel(x, y, qRgb(int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)));
    }
  return img;
}

bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 96; }

// Stops the session, then whatever it left running under its HOME.
struct Session {
  std::unique_ptr<test::XSession> x = std::make_unique<test::XSession>();
  ~Session() {
    QString home = x->Env().value(QStringLiteral("HOME"));
    x.reset();
    if (!home.isEmpty())
      for (qint64 pid : ProcessesWithHome(home)) ::kill(pid_t(pid), SIGKILL);
  }
};

TEST(XvfbInputMethod, MozcComposesCommitsAndReconvertsJapaneseAtTheCaret) {
#ifndef QW_QWNOTE_PATH
  GTEST_SKIP() << "qwnote was not built";
#else
  for (const char* tool : {"fcitx5", "fcitx5-remote", "dbus-daemon", "dbus-send"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
  if (!QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/fcitx5/fcitx5-mozc.so")) &&
      !QFile::exists(QStringLiteral("/usr/lib/mozc/mozc_server")))
    GTEST_SKIP() << "Mozc for fcitx5 is not installed (fcitx5-mozc)";

  {
    Session session;
    test::XSession& x = *session.x;
    if (!x.Start(geteuid() == 0 ? QStringLiteral("nobody") : QString()))
      GTEST_SKIP() << "no virtual display for the input method: " << x.Why().toStdString();
    QString config = x.Env().value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/fcitx5");
    x.Run(QStringLiteral("mkdir"), {QStringLiteral("-p"), config});
    {
      QFile profile(x.Dir() + QStringLiteral("/profile"));
      ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
      profile.write(kProfile);
    }
    ASSERT_FALSE(
        x.Run(QStringLiteral("cp"), {x.Dir() + QStringLiteral("/profile"), config + QStringLiteral("/profile")})
            .isNull());

    QString bus = x.Run(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--session"), QStringLiteral("--fork"), QStringLiteral("--print-address=1"),
                         QStringLiteral("--print-pid=1"), QStringLiteral("--nopidfile")});
    QStringList bus_lines = bus.split('\n', Qt::SkipEmptyParts);
    if (bus_lines.size() < 2) GTEST_SKIP() << "no session bus could be started";
    x.Adopt(bus_lines[1].trimmed().toLongLong());
    x.Env().insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_lines[0].trimmed());
    x.Env().insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("fcitx"));
    x.Env().insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=fcitx"));
    QString log = x.Dir() + QStringLiteral("/input.log");
    x.Env().insert(QStringLiteral("QWNOTE_INPUT_LOG"), log);

    QProcess* fcitx = x.Launch(QStringLiteral("fcitx5"), {QStringLiteral("--disable=wayland")});
    auto owned = [&] {
      return x
          .Run(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--dest=org.freedesktop.DBus"),
                QStringLiteral("--type=method_call"), QStringLiteral("--print-reply"),
                QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                QStringLiteral("string:org.fcitx.Fcitx5")},
               1000)
          .contains(QStringLiteral("boolean true"));
    };
    if (!test::XSession::WaitFor(owned, 8000))
      GTEST_SKIP() << "fcitx5 did not come up on the session bus: " << fcitx->readAll().toStdString();

    // Text after the caret (which stands at the start): the window shows
    // the composition in the line, so it stays visible, moved right.
    QString file = x.Dir() + QStringLiteral("/ime.txt");
    ASSERT_FALSE(
        x.Run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf xyz > '%1'").arg(file)}).isNull());
    QProcess* app =
        x.Launch(QStringLiteral(QW_QWNOTE_PATH), {QStringLiteral("--size"), QStringLiteral("400x200"), file});
    unsigned long win = 0;
    ASSERT_TRUE(test::XSession::WaitFor([&] { return (win = x.FindWindow(QStringLiteral("ime.txt"))) != 0; }, 10000))
        << "no qwnote window: " << app->readAll().toStdString();
    QString id = QString::number(win);
    // Away from the screen's corner, so that a popup placed at the caret
    // and one placed anywhere else are told apart.
    x.Run(QStringLiteral("xdotool"),
          {QStringLiteral("windowmove"), QStringLiteral("--sync"), id, QStringLiteral("300"), QStringLiteral("200")});
    QPoint window_at = x.WindowPosition(win);
    ASSERT_EQ(window_at, QPoint(300, 200));
    ASSERT_TRUE(test::XSession::WaitFor(
        [&] {
          x.Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), id}, 1000);
          return x.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, 1000).trimmed() == id;
        },
        5000));
    // The input context exists once fcitx5-remote answers 1 (off) or 2 (on).
    auto state = [&] { return x.Run(QStringLiteral("fcitx5-remote"), {}, 1000).trimmed(); };
    if (!test::XSession::WaitFor(
            [&] {
              QString s = state();
              return s == "1" || s == "2";
            },
            5000))
      GTEST_SKIP() << "the window got no fcitx5 input context (is fcitx5-frontend-qt6 installed?)";
    x.Run(QStringLiteral("fcitx5-remote"), {QStringLiteral("-o")});
    if (!test::XSession::WaitFor([&] { return state() == "2"; }, 5000)) GTEST_SKIP() << "fcitx5 did not switch Mozc on";

    // The caret's place on the screen: where the empty window shows it.
    QImage empty = x.Screenshot();
    ASSERT_FALSE(empty.isNull()) << x.Why().toStdString();

    x.Run(QStringLiteral("xdotool"),
          {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("nihongo")});
    ASSERT_TRUE(test::XSession::WaitFor([&] { return ReadAll(log).contains(u"imeupdate にほんご"_qs); }, 5000))
        << ReadAll(log).toStdString();
    // The window draws the reading itself, at the caret: its glyphs are on
    // the screen where the caret stood.
    int h = 0;
    QImage reading = GlyphsOf(u"にほんご", h);
    QImage screen;
    QPoint comp(-1, -1);
    test::XSession::WaitFor(
        [&] {
          screen = x.Screenshot();
          comp = screen.isNull() ? QPoint(-1, -1) : test::FindImage(screen, reading, 8);
          return comp.x() >= 0;
        },
        3000);
    if (comp.x() < 0) {
      screen.save(x.Dir() + QStringLiteral("/../qwnote-composition-mismatch.png"));
      FAIL() << "にほんご is not drawn in the window; the screen is in qwnote-composition-mismatch.png in the "
                "temporary folder";
    }
    EXPECT_GE(comp.x(), window_at.x());
    EXPECT_GE(comp.y(), window_at.y());
    int caret_dark = 0;
    for (int y = 0; y < h; ++y) caret_dark += Dark(empty, comp.x(), comp.y() + y) ? 1 : 0;
    EXPECT_GE(caret_dark, h / 2) << "the caret did not stand where the reading is drawn";
    // The characters after the caret: right after the reading, not hidden.
    QImage after = GlyphsOf(u"xyz", h);
    QPoint tail =
        test::FindImage(screen.copy(QRect(comp.x() + reading.width(), comp.y(), after.width() + 8, h)), after, 8);
    EXPECT_TRUE(tail.x() >= 0 && tail.x() <= 4 && tail.y() == 0)
        << "xyz is not drawn after the reading: " << tail.x() << ", " << tail.y();

    x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
    ASSERT_TRUE(test::XSession::WaitFor([&] { return ReadAll(log).contains(u"imeupdate 日本語"_qs); }, 5000))
        << ReadAll(log).toStdString();
    // The converted clause is the target: underlined thickly, two rows,
    // across the places between its characters where the glyphs leave the
    // cell blank.
    auto thick = [&] {
      screen = x.Screenshot();
      if (screen.isNull()) return false;
      for (int cx : {15, 16, 31, 32})
        for (int row : {h - 2, h - 1})
          if (!Dark(screen, comp.x() + cx, comp.y() + row)) return false;
      return true;
    };
    EXPECT_TRUE(test::XSession::WaitFor(thick, 3000)) << "no thick underline under the converted clause";
    // A second space opens the candidate list (on the second candidate),
    // just below the composition window.
    x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
    unsigned long popup = 0;
    ASSERT_TRUE(test::XSession::WaitFor(
        [&] { return (popup = x.FindWindow(QStringLiteral("Fcitx5 Input Window"))) != 0; }, 3000))
        << "the candidate list did not open";
    QPoint at = x.WindowPosition(popup);
    EXPECT_GE(at.x(), comp.x() - 24);
    EXPECT_LE(at.x(), comp.x() + 48);
    EXPECT_GE(at.y(), comp.y() + h - 2);
    EXPECT_LE(at.y(), comp.y() + h + 24);
    // docs/screenshot-composition.sh: the window and the list beside it.
    QString shot = qEnvironmentVariable("QW_COMPOSITION_SHOT");
    if (!shot.isEmpty()) {
      auto bounds = [&](unsigned long w) {
        QRect r(x.WindowPosition(w), QSize());
        for (const QString& line : x.Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                                     QStringLiteral("--shell"), QString::number(w)})
                                       .split('\n')) {
          if (line.startsWith(QStringLiteral("WIDTH="))) r.setWidth(line.mid(6).toInt());
          if (line.startsWith(QStringLiteral("HEIGHT="))) r.setHeight(line.mid(7).toInt());
        }
        return r;
      };
      QImage now;
      test::XSession::WaitFor([&] { return !(now = x.Screenshot()).isNull(); }, 2000);
      EXPECT_TRUE(now.copy(bounds(win).united(bounds(popup))).save(shot)) << "cannot write " << shot.toStdString();
    }
    x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("1")});  // back to 日本語
    x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(test::XSession::WaitFor([&] { return ReadAll(log).contains(u"imecommit 日本語"_qs); }, 5000))
        << ReadAll(log).toStdString();
    // The composition window is gone with the composition, and the control
    // shows 日本語 where it was.
    EXPECT_TRUE(test::XSession::WaitFor([&] { return !thick(); }, 3000)) << "the composition window stayed";
    QImage result = GlyphsOf(u"日本語", h);
    EXPECT_TRUE(test::XSession::WaitFor(
        [&] {
          QImage now = x.Screenshot();
          return !now.isNull() &&
                 test::FindImage(now.copy(QRect(comp, result.size() + QSize(4, 2))), result, 8) == QPoint(0, 0);
        },
        3000))
        << "日本語 is not in the text at the caret";
    QString lines = ReadAll(log);
    EXPECT_LT(lines.indexOf(QStringLiteral("imestart")), lines.indexOf(u"imeupdate に"_qs));
    EXPECT_GT(lines.indexOf(QStringLiteral("imeend")), lines.indexOf(u"imecommit 日本語"_qs));

    // Reconversion: the committed word selected, Henkan gives it back to
    // the input method (through the surrounding text), which composes it
    // again and opens its candidates.
    ASSERT_TRUE(test::XSession::WaitFor([&] { return x.FindWindow(QStringLiteral("Fcitx5 Input Window")) == 0; }, 3000))
        << "the candidate list stayed open after the commit";
    // Selected from its start, so that the caret stands at its end.
    x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Home"), QStringLiteral("shift+Right"),
                                      QStringLiteral("shift+Right"), QStringLiteral("shift+Right")});
    qsizetype before = ReadAll(log).size();
    x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Henkan")});
    ASSERT_TRUE(
        test::XSession::WaitFor([&] { return ReadAll(log).mid(before).contains(u"imeupdate 日本語"_qs); }, 5000))
        << "no reconversion of the selection: " << ReadAll(log).mid(before).toStdString();
    // The composition takes the selected word's place: 日本語 once, then
    // xyz (the composition's caret stands in its first column).
    QImage once = GlyphsOf(u"日本語", h).copy(2, 0, 46, h - 2);
    EXPECT_TRUE(test::XSession::WaitFor(
        [&] {
          QImage now = x.Screenshot();
          if (now.isNull()) return false;
          QPoint word = test::FindImage(now.copy(QRect(comp + QPoint(2, 0), once.size() + QSize(4, 2))), once, 8);
          QPoint rest = test::FindImage(
              now.copy(QRect(comp.x() + 2 + once.width(), comp.y(), after.width() + 8, after.height() + 2)), after, 8);
          return word == QPoint(0, 0) && rest.x() >= 0 && rest.x() <= 4;
        },
        3000))
        << "the reconverted word is not drawn once in its place, followed by xyz";
    EXPECT_TRUE(test::XSession::WaitFor([&] { return x.FindWindow(QStringLiteral("Fcitx5 Input Window")) != 0; }, 3000))
        << "the candidate list did not open for the reconversion";
  }
#endif
}

}  // namespace
}  // namespace qw
