// SPDX-License-Identifier: MIT
// qwnote's desktop window: one TQWEdit on the Qt backend with the File,
// Edit and View menus, a status bar, recent files and dropped files.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "qw/QWEdit.h"
#include "qw/qwedit/find_matcher.h"
#include "qw/platform/qt.h"

class QLabel;
class QMenu;

namespace qwnote {

class WindowRecovery;

class EditorWindow : public QMainWindow {
 public:
  // `input` receives the window's events (UserInput() in the program).
  explicit EditorWindow(qw::IUserInput& input);
  ~EditorWindow() override;

  qw::TQWEdit& Edit() { return *edit_; }
  qw::QwHostWidget& Host() { return *host_; }
  // After properties were set: a control put into the OLE drag mode gets
  // its drop target (its window made again, with a new host).
  void PropertiesApplied();
  const QString& FileName() const { return file_; }
  // The recovery file of the text (window_recovery.h).
  WindowRecovery& Recovery() { return *recovery_; }

  // Loads a file (cdAuto detects the code); a box says why when it fails.
  bool OpenFile(const QString& path, qw::TCharCode code = qw::cdAuto);
  // Writes the text; false (after a box) when it could not be saved, or
  // when the file was changed by another program since it was read and
  // the user keeps that change.
  bool SaveFile(const QString& path, qw::TCharCode code, qw::TEOLCode eol);
  // True when the text may be dropped: unmodified, saved, or the user
  // said to discard it.
  bool MaybeSave();
  // Sizes the window so that the control's client area is w × h (as
  // qwnote --headless --size gives it).
  void SetClientSize(int32_t w, int32_t h);
  // Text of the status bar's fields, in order (tests read them).
  QStringList StatusFields() const;
  // Shows the state of the control in the status bar and the title.
  void UpdateStatus();

  // ---- commands (window_commands.cpp) ----
  void NewFile();
  void OpenDialog(bool choose_code);
  bool Save();
  bool SaveAs();
  void GoToLine();
  void Find();
  void FindNext(bool down);
  void Replace();
  void ChooseFont();
  void ChangeFontSize(int delta);
  void SetColumnDialog();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void BuildMenus();  // window_menus.cpp
  void MakeHost();
  void AddRecent(const QString& path);
  void RebuildRecent();
  // Prepares the matcher for `what`; false after a box saying why not.
  bool PrepareSearch(const QString& what);
  // Says something in the status bar for a few seconds.
  void Note(const QString& text);

  qw::IUserInput& input_;
  qw::TQWFindMatcher matcher_;  // the control's OnFind: it outlives the control
  std::unique_ptr<qw::TForm> form_;
  std::unique_ptr<qw::TQWEdit> edit_;
  qw::QwHostWidget* host_ = nullptr;  // owned by the window
  QString file_;
  qw::TFileStamp file_read_;  // file_ as it was read or last saved
  QString find_text_;
  QMenu* recent_menu_ = nullptr;
  std::vector<QLabel*> status_;
  std::unique_ptr<WindowRecovery> recovery_;
  friend class WindowRecovery;
};

struct Options;

// Runs the editor with a display: one window per file (an empty one for
// none). Returns the exit status.
int RunWindow(int argc, char** argv, const Options& options);

}  // namespace qwnote
