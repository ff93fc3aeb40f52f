// SPDX-License-Identifier: MIT
// Files changed by other programs while the window shows them: the
// file-system watcher's reports and the window's activation lead to one
// look at the file, which reloads, asks, or says that the file is gone.
#include <sys/stat.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "file_lines.h"
#include "window_main.h"

namespace qwnote {
namespace {

// Another program's save may come in several writes, or as a removal and
// a new file: the look comes this long after the first report.
constexpr int kSettleMs = 150;

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

void EditorWindow::WatchFile() {
  if (!watcher_) {
    watcher_ = new QFileSystemWatcher(this);
    disk_check_ = new QTimer(this);
    disk_check_->setSingleShot(true);
    disk_check_->setInterval(kSettleMs);
    connect(disk_check_, &QTimer::timeout, this, [this] { CheckFileOnDisk(); });
    // Not restarted by later reports: a folder where other files change
    // all the time would hold the look off for ever.
    auto report = [this](const QString&) {
      if (!disk_check_->isActive()) disk_check_->start();
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, report);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, report);
  }
  if (const QStringList old = watcher_->files() + watcher_->directories(); !old.isEmpty()) watcher_->removePaths(old);
  kept_over_ = {};
  gone_said_ = false;
  modified_for_gone_ = false;
  if (file_.isEmpty()) return;
  // The folder tells of a file replaced through a rename or made again.
  const QString dir = QFileInfo(file_).absolutePath();
  if (QFileInfo(dir).isDir()) watcher_->addPath(dir);
  if (QFileInfo::exists(file_)) watcher_->addPath(file_);
}

void EditorWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !file_.isEmpty())
    QTimer::singleShot(kSettleMs, this, [this] { CheckFileOnDisk(); });
}

void EditorWindow::CheckFileOnDisk() {
  if (file_.isEmpty() || checking_disk_) return;
  // A box or a file dialog of the window is open: later.
  if (QApplication::activeModalWidget()) {
    if (disk_check_) disk_check_->start(4 * kSettleMs);
    return;
  }
  // A file replaced by a rename is a new file to the watcher.
  if (watcher_ && !watcher_->files().contains(file_) && QFileInfo::exists(file_)) watcher_->addPath(file_);
  const std::string path = NativePath(file_);
  const qw::TFileChange change = qw::FileChangedSince(path, file_read_);
  if (change == qw::TFileChange::Gone) {
    if (gone_said_) return;
    gone_said_ = true;
    // Closing the window now asks to save, so that the text is not lost
    // with the file.
    if (!edit_->modified()) {
      modified_for_gone_ = true;
      edit_->Setmodified(true);
    }
    statusBar()->showMessage(tr("%1 is no longer there: it was removed or renamed. Save writes it again.").arg(file_));
    UpdateStatus();
    return;
  }
  if (gone_said_) {
    // The file is back: the text is as modified as it was before it went.
    gone_said_ = false;
    statusBar()->clearMessage();
    if (modified_for_gone_) edit_->Setmodified(false);
    modified_for_gone_ = false;
    UpdateStatus();
  }
  if (change != qw::TFileChange::Changed) return;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return;
  const qw::TFileStamp now = qw::FileStampOf(st);
  if (kept_over_.known && now == kept_over_) return;  // asked already about this state of it
  if (!edit_->modified()) {
    if (Reload()) Note(tr("Reloaded: %1 was changed by another program").arg(QFileInfo(file_).fileName()));
    return;
  }
  checking_disk_ = true;
  QMessageBox box(QMessageBox::Question, QStringLiteral("qwnote"),
                  tr("%1 was changed by another program, and the text here has changes not saved.\n"
                     "Reload the file and lose the changes here, or keep them?")
                      .arg(file_),
                  QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("ChangedOnDiskBox"));
  QAbstractButton* reload = box.addButton(tr("&Reload"), QMessageBox::DestructiveRole);
  QPushButton* keep = box.addButton(tr("&Keep mine"), QMessageBox::RejectRole);
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  checking_disk_ = false;
  if (box.clickedButton() == reload) {
    Reload();
    return;
  }
  // Kept: a save still asks before it overwrites the other program's
  // change (file_read_ stays the file as read).
  kept_over_ = now;
}

bool EditorWindow::Reload() {
  if (file_.isEmpty()) return false;
  const int32_t line = CaretFileLine(*edit_);
  const bool read_only = edit_->ReadOnly();
  // A failed load keeps the text and says why.
  if (!OpenFile(file_, open_code_)) return false;
  edit_->SetReadOnly(read_only);
  GoToFileLine(*edit_, line);
  qw::Application().ProcessMessages();
  UpdateStatus();
  return true;
}

}  // namespace qwnote
