// SPDX-License-Identifier: MIT
// The editor window: the control in its widget, files in and out,
// the status bar, recent files and files dropped on the window.
#include "window_context_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <cmath>

#include "file_lines.h"
#include "load_failure.h"
#include "qw/qwstrings/codenames.h"
#include "window_find.h"
#include "window_recovery.h"
#include "window_settings.h"

namespace qwnote {
namespace {

qw::String StringOf(const QString& s) {
  return qw::String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

constexpr int kRecentFiles = 8;
// Files from this size on show a busy indicator while they load.
constexpr qint64 kLargeFile = 16 << 20;

}  // namespace

EditorWindow::EditorWindow(qw::IUserInput& input) : input_(input) {
  setAcceptDrops(true);
  editor_ = new qw::EditWidget(input_, this);
  editor_->setFrameShape(QFrame::NoFrame);
  // The menus' edit commands do more than the control's keys (the
  // clipboard's line ends, the undo budget): their shortcuts win.
  editor_->setWindowShortcutsFirst(true);
  setCentralWidget(editor_);
  edit_ = &editor_->edit();
  edit_->SetKeepTextOnFailedLoad(true);
  // Rows wrapped as Japanese readers expect.
  edit_->SetKinsoku(true);
  edit_->SetWordBreakLatin(true);
  // A text that is not wrapped needs a way across it: the horizontal bar
  // (the control has none by default); the View menu's Word Wrap keeps it
  // so.
  edit_->SetHorzScrollBar(!edit_->WordWrap());
  SetUpDesktopConventions();
  MakeHost();
  connect(editor_, &qw::EditWidget::viewportChanged, this, [this] { MakeHost(); });
  // The status bar follows what the user does.
  connect(editor_, &qw::EditWidget::textChanged, this, [this] { UpdateStatus(); });
  connect(editor_, &qw::EditWidget::cursorPositionChanged, this, [this] { UpdateStatus(); });
  // In the OLE drag mode files dropped on the text reach the control, which
  // only names them: the window opens the first, as it does for a drop
  // elsewhere on it (once the drop is over, as opening may ask to save).
  edit_->OnOLEDropFiles = [this](qw::TObject*, const qw::String& files) {
    QString first = QString(reinterpret_cast<const QChar*>(files.data()), qsizetype(files.size())).section(u'|', 0, 0);
    QTimer::singleShot(0, this, [this, first] {
      if (!first.isEmpty() && MaybeSave()) OpenFile(first);
    });
  };
  edit_->OnChangeModify = [this](qw::TObject*, bool) { UpdateStatus(); };
  edit_->OnChangeInsMode = [this](qw::TObject*, bool) { UpdateStatus(); };
  // A double click selects the word, as users of an editor expect (the
  // control leaves that to its application).
  edit_->OnDblClick = [this](qw::TObject*) { edit_->WordSel(); };
  // The input method reads the text around the caret (reconversion and
  // prediction), through the host widget.
  edit_->SetIMEDocumentFeed(true);
  edit_->OnFind = matcher_.Handler();
  // Replace All undoes in one step; typing undoes by bursts; line
  // numbers count the file's lines.
  edit_->SetReplaceUndoGroup(true);
  edit_->SetUndoTypingBurst(true);
  edit_->SetLogicalLineNumbers(true);
  // What is being composed stands in the line, the rest of the row after it.
  edit_->SetInlineComposition(true);

  for (int i = 0; i < 5; ++i) {
    auto* l = new QLabel(this);
    l->setContentsMargins(6, 0, 6, 0);
    status_.push_back(l);
    statusBar()->addPermanentWidget(l);
  }
  SetUpFindBar();
  BuildMenus();
  RebuildRecent();
  resize(820, 640);
  host_->setFocus();
  AdoptLoadedText(true);
  UpdateStatus();
  recovery_ = std::make_unique<WindowRecovery>(*this, *edit_);
}

void EditorWindow::MakeHost() {
  host_ = static_cast<qw::QwHostWidget*>(editor_->viewport());
  host_->installEventFilter(this);
  // The host takes drops only for a control with a drop target (the OLE
  // drag mode); refused, they reach the window, which opens files.
  host_->setAcceptDrops(edit_->DropTarget() != nullptr);
}

void EditorWindow::PropertiesApplied() {
  if (edit_->DragMode() != qw::dmOLEAuto || edit_->DropTarget()) return;
  // The drop target is registered when the control's window is made: the
  // window is made again, and shown by a new host.
  edit_->RecreateWnd();
  edit_->HandleNeeded();
  // Rows wrapped as Japanese readers expect.
  edit_->SetKinsoku(true);
  edit_->SetWordBreakLatin(true);
  MakeHost();
  host_->setFocus();
}

EditorWindow::~EditorWindow() {
  recovery_.reset();  // closed: the text was saved or discarded
  // The find bar holds the control's events: it goes before the control.
  delete find_bar_->parentWidget();
  find_bar_ = nullptr;
  delete editor_;  // the control before the matcher its OnFind asks
  editor_ = nullptr;
  edit_ = nullptr;
  host_ = nullptr;
}

void EditorWindow::Note(const QString& text) { statusBar()->showMessage(text, 5000); }

void EditorWindow::SetClientSize(int32_t w, int32_t h) {
  // Twice: the first size may show or hide a scroll bar.
  for (int pass = 0; pass < 2; ++pass) {
    qreal dpr = host_->devicePixelRatioF();
    int32_t dw = edit_->Width() - edit_->ClientWidth(), dh = edit_->Height() - edit_->ClientHeight();
    QSize want(int(std::ceil((w + dw) / dpr)), int(std::ceil((h + dh) / dpr)));
    resize(size() + want - host_->size());
    QApplication::processEvents();
    qw::Application().ProcessMessages();
  }
}

QStringList EditorWindow::StatusFields() const {
  QStringList out;
  for (QLabel* l : status_) out << l->text();
  return out;
}

void EditorWindow::UpdateStatus() {
  if (status_.empty()) return;
  qw::TQWEdit& e = *edit_;
  // The column counts what the reader sees as characters, not code units.
  const qw::String row = qw::DelEndCode(e.axLines(e.CurposY()));
  const int32_t col = qw::UserCharCount(row, e.CurposX()) + 1;
  // The line as the file has it, not the display row.
  status_[0]->setText(tr("Ln %1, Col %2").arg(CaretFileLine(e)).arg(col));
  status_[1]->setText(QString::fromLatin1(qw::CharCodeToken(e.axCharCode())));
  status_[2]->setText(QString::fromLatin1(qw::EOLCodeToken(e.axEOLCode())));
  status_[3]->setText(e.insmode() ? tr("INS") : tr("OVR"));
  QString state = e.modified() ? tr("Modified") : QString();
  if (e.UndoFailed()) state += state.isEmpty() ? tr("History dropped") : tr(", history dropped");
  status_[4]->setText(state);
  QString name = file_.isEmpty() ? tr("Untitled") : QFileInfo(file_).fileName();
  setWindowTitle(QStringLiteral("%1%2 - qwnote").arg(e.modified() ? QStringLiteral("*") : QString(), name));
}

bool EditorWindow::OpenFile(const QString& path, qw::TCharCode code) {
  QFileInfo info(path);
  std::unique_ptr<QProgressDialog> busy;
  if (info.size() >= kLargeFile) {
    busy = std::make_unique<QProgressDialog>(tr("Loading %1…").arg(info.fileName()), QString(), 0, 0, this);
    busy->setWindowModality(Qt::WindowModal);
    busy->setMinimumDuration(0);
    busy->show();
    QApplication::processEvents();
  }
  bool ok;
  {
    qw::TRegularFileReads regular_only;  // a pipe or device would hold the window
    ok = edit_->LoadFromFile2(StringOf(path), code);
  }
  const qw::TFileStamp read = qw::LastTextRead().stamp;
  busy.reset();
  qw::Application().ProcessMessages();
  if (!ok) {
    // The text and its file stay as they were (KeepTextOnFailedLoad).
    QString why = QString::fromUtf8(LoadFailureText(*edit_, QFile::encodeName(path).toStdString()));
    why[0] = why[0].toUpper();
    QMessageBox::warning(this, QStringLiteral("qwnote"), why + u'.');
    return false;
  }
  file_ = info.absoluteFilePath();
  file_read_ = read;
  open_code_ = code;
  AdoptLoadedText(false);
  edit_->Setmodified(false);
  AddRecent(file_);
  WatchFile();
  UpdateStatus();
  return true;
}

bool EditorWindow::MaybeSave() {
  if (!edit_->modified()) return true;
  auto answer =
      QMessageBox::question(this, QStringLiteral("qwnote"),
                            tr("%1 has changed. Save the changes?").arg(file_.isEmpty() ? tr("The text") : file_),
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Save) return Save();
  return answer == QMessageBox::Discard;
}

void EditorWindow::closeEvent(QCloseEvent* e) {
  if (!MaybeSave()) return e->ignore();
  KeepSettings();
  KeepSession(this);
  e->accept();
}

void EditorWindow::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void EditorWindow::dropEvent(QDropEvent* e) {
  for (const QUrl& url : e->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    if (MaybeSave()) OpenFile(url.toLocalFile());
    break;  // one text per window
  }
  e->acceptProposedAction();
}

void EditorWindow::AddRecent(const QString& path) {
  const std::unique_ptr<QSettings> settings = OpenSettings();
  QStringList files = settings->value(QStringLiteral("recent")).toStringList();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentFiles) files.removeLast();
  settings->setValue(QStringLiteral("recent"), files);
  RebuildRecent();
}

void EditorWindow::RebuildRecent() {
  if (!recent_menu_) return;
  recent_menu_->clear();
  const QStringList files = OpenSettings()->value(QStringLiteral("recent")).toStringList();
  for (const QString& f : files)
    recent_menu_->addAction(f, this, [this, f] {
      if (MaybeSave()) OpenFile(f);
    });
  recent_menu_->setEnabled(!files.isEmpty());
}

}  // namespace qwnote
