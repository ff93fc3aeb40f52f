// SPDX-License-Identifier: MIT
// qwnote's desktop window: one TQWEdit in an EditWidget with the File,
// Edit and View menus, a status bar, recent files and dropped files.
#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qw/EditWidget.h"
#include "qw/QWEdit.h"
#include "qw/platform/qt.h"
#include "qw/qwedit/find_matcher.h"
#include "qw/qwstrings/unencodable.h"

class QFileSystemWatcher;
class QLabel;
class QKeyEvent;
class QMouseEvent;
class QMenu;
class QTimer;

namespace qwnote {

class WindowRecovery;
class FindBar;

class EditorWindow : public QMainWindow {
  // One context of translations for the whole program.
  Q_DECLARE_TR_FUNCTIONS(qwnote)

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
  // The keys of a menu item (its text without '&'), from the window's one
  // table of shortcuts.
  static QList<QKeySequence> ShortcutsOf(const QString& item);

  // ---- commands (window_commands.cpp) ----
  void NewFile();
  void OpenDialog(bool choose_code);
  bool Save();
  bool SaveAs();
  void GoToLine();
  // ---- the find bar (window_find.cpp) ----
  void Find();
  void FindNext(bool down);
  void Replace();
  FindBar& Finder() { return *find_bar_; }
  // ---- fonts and views (window_view.cpp): each applies at once ----
  void ChooseFont();
  void ChangeFontSize(int delta);
  void ResetFontSize();
  // Lays the control out again after a change of font or view.
  void ApplyView();
  // The installed families that cover kana and kanji, monospaced first.
  static QStringList JapaneseFamilies();
  void SetColumnDialog();
  // The code and line-end chooser of Save As (the given ones first);
  // false when cancelled.
  bool ChooseCode(const QString& title, qw::TCharCode& code, qw::TEOLCode& eol);

  // ---- saving (window_save.cpp) ----
  // What a save of the text in `code` would lose, as the box says it.
  static QString DescribeLoss(const qw::TUnencodable& lost, qw::TCharCode code);
  // Defaults for a text just loaded or made: a new text, and a file that
  // held only ASCII, are UTF-8 (with LF where the file gave no line end);
  // remembers why a text not read whole is not.
  void AdoptLoadedText(bool fresh);
  // A text just loaded that is not the whole file (binary, undecodable):
  // says so and offers to open it again in a chosen code.
  void OfferOtherCode();
  // The code chooser of Open with Code; false when cancelled.
  bool ChooseOpenCode(qw::TCharCode& code);
  // A file named on the command line that does not exist yet: an empty
  // text with that name, saved there.
  void StartNamed(const QString& path);

  // ---- files changed by others (window_watch.cpp) ----
  // Looks at the file on disk: an unmodified text that another program
  // changed is read again (the caret kept on its line), a modified one
  // asks (Reload / Keep mine), and a file gone is said in the status bar.
  // Runs soon after the file-system watcher reports and when the window
  // is activated.
  void CheckFileOnDisk();
  // Reads the file again in the code it was opened with, the caret on the
  // same file line.
  bool Reload();

  // ---- settings (window_settings.cpp) ----
  // Puts the kept view (font, wrap and column, marks, ruler, line
  // numbers) and the window's place into this window; values out of range
  // are left at their defaults.
  void RestoreSettings();
  // Keeps this window's view and place for the windows of later starts.
  void KeepSettings();
  // The code the file was opened with when it was chosen (cdAuto: detected).
  qw::TCharCode OpenCode() const { return open_code_; }

  // ---- the undo budget (window_undo.cpp) ----
  // True when a change of `units` fits the undo budget, or the user
  // agreed to one that cannot be undone.
  bool ConfirmChange(int64_t units);
  bool ConfirmPaste();
  // A key that would replace the selection.
  bool ConfirmKey(const QKeyEvent& k);
  int64_t SelectionUnits();
  // Units of text the undo history may hold in qwnote: 32 Mi, at most
  // 64 MiB of UTF-16 (the control's own budget is about 1 M units).
  static constexpr int32_t kUndoBudget = 32 << 20;

  // ---- the desktop's conventions (window_clipboard.cpp) ----
  // After a Copy or Cut: the clipboard's text in the document's line ends.
  void AfterCopy();
  // Shows what an edit command did (status bar, title).
  void ApplyEdit();
  // Tests look at the right-click menu while it is open.
  std::function<void(QMenu&)> context_menu_shown;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void BuildMenus();  // window_menus.cpp
  // CaretScrollFix, the right-click menu and PRIMARY (window_clipboard.cpp).
  void SetUpDesktopConventions();
  bool MiddleClickPaste(QMouseEvent& e);
  class ContextMenu;
  std::unique_ptr<ContextMenu> context_menu_;
  // Takes the widget's viewport as the host (again after the control's
  // window was made again).
  void MakeHost();
  // Watches file_ and its folder (a save through a rename replaces the
  // file), after it was read or written.
  void WatchFile();
  void AddRecent(const QString& path);
  void RebuildRecent();
  void SetUpFindBar();
  // Says something in the status bar for a few seconds.
  void Note(const QString& text);

  qw::IUserInput& input_;
  qw::TQWFindMatcher matcher_;        // the control's OnFind: it outlives the control
  qw::EditWidget* editor_ = nullptr;  // the central widget
  qw::TQWEdit* edit_ = nullptr;       // editor_'s control
  qw::QwHostWidget* host_ = nullptr;  // editor_'s viewport
  QString file_;
  QString partial_reason_;                // why the text loaded is not the whole file
  int normal_font_size_ = 0;              // what Ctrl+0 goes back to
  qw::TFileStamp file_read_;              // file_ as it was read or last saved
  FindBar* find_bar_ = nullptr;           // owned by the window
  qw::TCharCode open_code_ = qw::cdAuto;  // the code file_ was opened with (cdAuto: detected)
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* disk_check_ = nullptr;    // gathers the watcher's reports into one check
  qw::TFileStamp kept_over_;        // the file as it was when the user kept his text over it
  bool checking_disk_ = false;      // a check is asking the user
  bool gone_said_ = false;          // the status bar says that file_ is gone
  bool modified_for_gone_ = false;  // set modified only because file_ went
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
