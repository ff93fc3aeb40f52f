// SPDX-License-Identifier: MIT
// Recovery files: a copy of each window's modified text under the XDG
// state folder, so that a crash or a kill loses at most the last seconds
// of typing. A copy is written a few seconds after the typing stops (or
// at most half a minute after the first unsaved change) and before risky
// work such as a paste, atomically and never over the user's file; it
// goes once the text is saved or discarded. At the next start, copies
// left by a qwnote that is no longer running are offered back.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "qw/QWEdit.h"
#include "qw/platform/file_replace.h"

namespace qwnote {

class EditorWindow;

// One recovery file as read back.
struct RecoveredText {
  QString path;    // the recovery file itself
  QString file;    // the file the text belongs to; empty for an untitled text
  QDateTime time;  // when the copy was written
  qint64 pid = 0;  // the qwnote that wrote it
  qw::TCharCode code = qw::cdNull;
  qw::TEOLCode eol = qw::nlCRLF;
  // The file as the text was read from it, so that a save of the recovered
  // text still asks when another program changed the file since.
  qw::TFileStamp read;
  qw::String text;
};

// The folder of the recovery files: $XDG_STATE_HOME/qwnote/recovery, or
// ~/.local/state/qwnote/recovery.
QString RecoveryFolder();
// Writes `r.text` and its description to `r.path` through a temporary
// and a rename (mode 0600); false when it could not be written.
bool WriteRecoveryFile(const RecoveredText& r);
// Reads a recovery file; false for one that is not whole.
bool ReadRecoveryFile(const QString& path, RecoveredText& r);
// The recovery files of qwnotes no longer running, oldest first.
std::vector<RecoveredText> LeftRecoveryFiles();

// Keeps the recovery file of one window's text.
class WindowRecovery : public QObject {
 public:
  // The pause in typing after which a copy is written, and the longest a
  // change waits while typing goes on.
  static constexpr int kIdleMs = 2000;
  static constexpr int kLongestWaitMs = 30000;

  WindowRecovery(EditorWindow& window, qw::TQWEdit& edit);
  ~WindowRecovery() override;  // the text was saved or discarded: removes

  // Writes the copy now if the text changed since the last one (before a
  // paste or a drop, which may take much memory).
  void Flush();
  // The text was saved, discarded or replaced by another: no copy is kept.
  void Discard();
  const QString& Path() const { return path_; }
  // Puts a recovered text into the window: the text, its code and line
  // ends and its file, modified; its copy is this window's from now on
  // and the old file goes.
  void Restore(const RecoveredText& r);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Changed();
  void Tick();

  EditorWindow& window_;
  qw::TQWEdit& edit_;
  QString path_;
  QTimer tick_;
  bool dirty_ = false;                         // changed since the copy was written
  bool written_ = false;                       // a copy exists
  qint64 last_change_ = 0, first_change_ = 0;  // ms since the epoch
  qw::TNotifyEvent chained_;
};

// Asks about each recovery file left by a qwnote that stopped (naming the
// file and the time): Recover puts it into a window `make` gives, Discard
// removes it, Later keeps it for the next start. Returns how many texts
// were recovered.
int OfferRecovery(QWidget* parent, const std::function<EditorWindow*()>& make);

}  // namespace qwnote
