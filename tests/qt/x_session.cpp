// SPDX-License-Identifier: MIT
#include "x_session.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace qw::test {

// Runs a private X display for tests and the programs shown on it. Start has to succeed first: it
// makes the run folder, starts Xvfb and fills env_, which Launch and Run then hand to their
// programs; when it fails, why_ holds the reason. Launch keeps a program running in procs_, while
// Run waits for one and returns its output, with a null string meaning failure. The window and
// screenshot methods are built on Run, and FindImage looks for a picture inside such a screenshot.
XSession::XSession() {}

XSession::~XSession() {
  // Start adds Xvfb before any client is launched, so going backwards ends the clients while their
  // display is still there.
  for (auto it = procs_.rbegin(); it != procs_.rend(); ++it) {
    QProcess& p = **it;
    if (p.state() == QProcess::NotRunning) continue;
    p.terminate();
    if (!p.waitForFinished(2000)) {
      p.kill();
      p.waitForFinished(2000);
    }
  }
  for (qint64 pid : adopted_) {
    ::kill(pid_t(pid), SIGTERM);
    // Signal 0 sends nothing and only tests whether the pid can be signalled; a non-zero result
    // ends the wait early.
    WaitFor([pid] { return ::kill(pid_t(pid), 0) != 0; }, 1000);
    ::kill(pid_t(pid), SIGKILL);
  }
  // The folder goes last, since it is the clients' home and working directory. dir_ is still empty
  // if Start gave up before making it.
  if (!dir_.isEmpty()) QDir(dir_).removeRecursively();
}

// The condition is tried before the clock is read, so it runs at least once. Its own running time
// is not cut short: a check that takes 2 seconds can stretch a 5 second limit to about 7.
bool XSession::WaitFor(const std::function<bool()>& ready, int ms) {
  QElapsedTimer t;
  t.start();
  while (true) {
    if (ready()) return true;
    if (t.elapsed() > ms) return false;
    QThread::msleep(20);
  }
}

bool XSession::Start(const QString& as_user) {
  for (const char* tool : {"Xvfb", "xdpyinfo", "xdotool", "import"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      why_ = QStringLiteral("%1 is not installed (scripts/setup.sh installs it)").arg(QString::fromLatin1(tool));
      return false;
    }
  uid_t uid = geteuid();
  gid_t gid = getegid();
  // Only root can switch to another user; for anyone else as_user is ignored and the clients run
  // as the caller.
  if (!as_user.isEmpty() && geteuid() == 0) {
    passwd* pw = getpwnam(as_user.toLocal8Bit().constData());
    if (!pw) {
      why_ = QStringLiteral("there is no user %1 to run the display's clients as").arg(as_user);
      return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
      why_ = QStringLiteral("setpriv is not installed");
      return false;
    }
    user_ = as_user;
    uid = pw->pw_uid;
    gid = pw->pw_gid;
  }
  QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/qwnote-x-XXXXXX"));
  // The temporary object serves to make a unique folder. Without this the folder would vanish when
  // Start returns; the destructor removes it through dir_ instead.
  tmp.setAutoRemove(false);
  dir_ = tmp.path();
  // The empty entry is the run folder itself, which needs the right owner too. The runtime folder
  // gets mode 0700, as XDG_RUNTIME_DIR must be closed to other users.
  for (const char* sub : {"", "/home", "/config", "/run"}) {
    QString d = dir_ + QString::fromLatin1(sub);
    QDir().mkpath(d);
    ::chmod(d.toLocal8Bit().constData(), QString::fromLatin1(sub) == "/run" ? 0700 : 0755);
    // A failed change of owner matters only when the folder is meant for another user.
    if (::chown(d.toLocal8Bit().constData(), uid, gid) != 0 && !user_.isEmpty()) {
      why_ = QStringLiteral("cannot hand the run folder to %1").arg(user_);
      return false;
    }
  }

  // Xvfb picks a free display itself and prints its number.
  auto& x = procs_.emplace_back(std::make_unique<QProcess>());
  // Xvfb is not passed through Wrap, so it runs as the caller even when the clients run as user_.
  x->setProgram(QStringLiteral("Xvfb"));
  x->setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  // The display number arrives on standard output, so error messages must stay out of that stream.
  x->setProcessChannelMode(QProcess::SeparateChannels);
  x->start();
  QByteArray out;
  if (!WaitFor(
          [&] {
            x->waitForReadyRead(20);
            out += x->readAllStandardOutput();
            // The number may come in pieces, and only the newline shows it is whole: a first read
            // of 9 could be the start of 99. An Xvfb that exits also ends the wait, hence the
            // second test for the newline below.
            return out.contains('\n') || x->state() == QProcess::NotRunning;
          },
          5000) ||
      !out.contains('\n')) {
    why_ = QStringLiteral("Xvfb did not start: %1").arg(QString::fromLocal8Bit(x->readAllStandardError()).trimmed());
    return false;
  }
  display_ = out.trimmed().toInt();

  env_ = QProcessEnvironment::systemEnvironment();
  // Inherited values could send Qt clients to the offscreen platform or a Wayland session instead
  // of this display.
  env_.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env_.insert(QStringLiteral("DISPLAY"), Display());
  env_.insert(QStringLiteral("HOME"), dir_ + QStringLiteral("/home"));
  env_.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_ + QStringLiteral("/config"));
  env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_ + QStringLiteral("/run"));
  env_.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  env_.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
  if (!user_.isEmpty()) env_.insert(QStringLiteral("USER"), user_);
  // Run uses env_, so this probe has to come after DISPLAY is set.
  if (!WaitFor([&] { return !Run(QStringLiteral("xdpyinfo"), {}, 2000).isNull(); }, 5000)) {
    why_ = QStringLiteral("the display %1 does not answer").arg(Display());
    return false;
  }
  return true;
}

QString XSession::Wrap(QStringList& args, const QString& program) const {
  if (user_.isEmpty()) return program;
  passwd* pw = getpwnam(user_.toLocal8Bit().constData());
  // The program moves into the argument list: xdotool search for uid 1000 becomes setpriv
  // --reuid=1000 --regid=1000 --clear-groups -- xdotool search. Callers must therefore set the
  // arguments after calling Wrap.
  args = QStringList{QStringLiteral("--reuid=%1").arg(pw->pw_uid), QStringLiteral("--regid=%1").arg(pw->pw_gid),
                     QStringLiteral("--clear-groups"), QStringLiteral("--"), program} +
         args;
  return QStringLiteral("setpriv");
}

// The process stays owned by procs_, so callers must not delete the pointer. It is returned
// whether or not the program started; its state tells.
QProcess* XSession::Launch(const QString& program, const QStringList& args) {
  auto& p = procs_.emplace_back(std::make_unique<QProcess>());
  QStringList a = args;
  p->setProgram(Wrap(a, program));
  p->setArguments(a);
  p->setProcessEnvironment(env_);
  p->setWorkingDirectory(dir_);
  p->setProcessChannelMode(QProcess::MergedChannels);
  p->start();
  p->waitForStarted(5000);
  return p.get();
}

QString XSession::Run(const QString& program, const QStringList& args, int ms) {
  QProcess p;
  QStringList a = args;
  p.setProgram(Wrap(a, program));
  p.setArguments(a);
  p.setProcessEnvironment(env_);
  p.setWorkingDirectory(dir_);
  p.start();
  if (!p.waitForFinished(ms)) {
    p.kill();
    p.waitForFinished(1000);
    return QString();
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
  QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
  return out.isNull() ? QStringLiteral("") : out;  // null only for a failure
}

unsigned long XSession::FindWindow(const QString& name) {
  QString out = Run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name}, 2000);
  // With several matches the first id printed is taken; 0 stands for none.
  return out.isNull() ? 0 : out.split('\n').first().trimmed().toULong();
}

QPoint XSession::WindowPosition(unsigned long window) {
  QString out = Run(QStringLiteral("xdotool"),
                    {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)}, 2000);
  int x = -1, y = -1;
  for (const QString& line : out.split('\n')) {
    if (line.startsWith(QStringLiteral("X="))) x = line.mid(2).toInt();
    if (line.startsWith(QStringLiteral("Y="))) y = line.mid(2).toInt();
  }
  return QPoint(x, y);
}

QImage XSession::Screenshot() {
  QString file = dir_ + QStringLiteral("/screen.png");
  // An old picture must not be read as the new one if import fails.
  QFile::remove(file);
  // import prints nothing when it succeeds, so the test is for null and not for empty.
  if (Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:") + file})
          .isNull())
    return QImage();
  QImageReader reader(file);
  QImage img = reader.read();
  if (img.isNull()) why_ = QStringLiteral("cannot read the screenshot: %1").arg(reader.errorString());
  return img.convertToFormat(QImage::Format_RGB32);
}

// Returns the top left corner of the first match, going row by row from the top, or (-1, -1).
// tolerance is the number of pixels that may differ, and differing is written only on a match.
QPoint FindImage(const QImage& whole, const QImage& part, int tolerance, int* differing) {
  QImage w = whole.convertToFormat(QImage::Format_RGB32), p = part.convertToFormat(QImage::Format_RGB32);
  auto row = [](const QImage& img, int y) { return reinterpret_cast<const QRgb*>(img.constScanLine(y)); };
  // The busiest row of `part` rules most places out at once; a caret
  // crosses it in a few pixels at most.
  int key = 0, busiest = -1;
  for (int y = 0; y < p.height(); ++y) {
    int n = 0;
    // Counts colour changes between neighbours: a row of colours A A B B A scores 2.
    for (int x = 1; x < p.width(); ++x) n += row(p, y)[x] != row(p, y)[x - 1];
    if (n > busiest) busiest = n, key = y;
  }
  // This limit holds whatever the tolerance: five differing pixels in the key row rule a place out
  // even if 100 are allowed overall.
  constexpr int kKeySlack = 4;
  for (int oy = 0; oy + p.height() <= w.height(); ++oy)
    for (int ox = 0; ox + p.width() <= w.width(); ++ox) {
      int bad = 0;
      const QRgb *a = row(w, oy + key) + ox, *b = row(p, key);
      for (int x = 0; x < p.width() && bad <= kKeySlack; ++x) bad += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
      if (bad > kKeySlack) continue;
      // The count starts afresh because the full pass goes over the key row again.
      bad = 0;
      for (int y = 0; y < p.height() && bad <= tolerance; ++y) {
        a = row(w, oy + y) + ox;
        b = row(p, y);
        for (int x = 0; x < p.width(); ++x) bad += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
      }
      if (bad <= tolerance) {
        if (differing) *differing = bad;
        return QPoint(ox, oy);
      }
    }
  return QPoint(-1, -1);
}

}  // namespace qw::test
