// SPDX-License-Identifier: MIT
// A virtual X display for window tests: Xvfb on a free display number,
// the programs started on it, each waited for by polling, and everything
// stopped by process id, in reverse order, when the session goes.
#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace qw::test {

class XSession {
 public:
  XSession();
  ~XSession();

  // Starts Xvfb; false (with `Why()`) when it cannot. `as_user` runs every
  // client of the display as that unprivileged user (when we are root).
  bool Start(const QString& as_user = QString());
  const QString& Why() const { return why_; }
  QString Display() const { return QStringLiteral(":%1").arg(display_); }
  // A folder for the run, owned by the session's user.
  const QString& Dir() const { return dir_; }
  // The environment its clients get: DISPLAY, a private HOME and XDG
  // folders in Dir(), LANG=C.UTF-8, no offscreen platform.
  QProcessEnvironment& Env() { return env_; }

  // Starts a program on the display (as the session's user); it is stopped
  // with the session.
  QProcess* Launch(const QString& program, const QStringList& args);
  // Runs a program to its end (at most `ms`); its standard output, or a
  // null string when it failed.
  QString Run(const QString& program, const QStringList& args, int ms = 10000);
  // Polls `ready` every 20 ms for at most `ms`.
  static bool WaitFor(const std::function<bool()>& ready, int ms);
  // The first visible window whose name matches `name`; 0 when none yet.
  unsigned long FindWindow(const QString& name);
  // The left top of a window on the screen; (-1, -1) when unknown.
  QPoint WindowPosition(unsigned long window);
  // The whole screen.
  QImage Screenshot();
  // Remembers a process id that is not a child of ours (stopped too).
  void Adopt(qint64 pid) { adopted_.push_back(pid); }

 private:
  QString Wrap(QStringList& args, const QString& program) const;
  int display_ = -1;
  QString why_, dir_, user_;
  QProcessEnvironment env_;
  std::vector<std::unique_ptr<QProcess>> procs_;
  std::vector<qint64> adopted_;
};

// Where `part` lies inside `whole`, pixel for pixel except at most
// `tolerance` pixels; (-1, -1) when nowhere.
QPoint FindImage(const QImage& whole, const QImage& part, int tolerance, int* differing = nullptr);

}  // namespace qw::test
