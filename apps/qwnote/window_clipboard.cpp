// SPDX-License-Identifier: MIT
// The window and the X desktop's conventions: the right-click menu (the
// control's PopupMenu), the PRIMARY selection (a selection made becomes
// it; a middle click pastes it where it is pressed) and the line end of
// text given to other programs (the document's own).
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "window_context_menu.h"

namespace qwnote {
namespace {

qw::String StringOf(const QString& s) {
  return qw::String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}
QString QStringOf(const qw::String& s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

// The text given to other programs, CR LF rows as the document writes
// its line ends.
QString WithLineEnds(const qw::String& rows, qw::TEOLCode eol) {
  QString s = QStringOf(rows);
  if (eol == qw::nlLF)
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  else if (eol == qw::nlCR)
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  return s;
}

}  // namespace

void EditorWindow::ContextMenu::Popup(int32_t x, int32_t y) {
  qw::TPopupMenu::Popup(x, y);
  qw::TQWEdit& e = w_.Edit();
  const bool sel = e.Selmode();
  QMenu m(&w_);
  m.setObjectName(QStringLiteral("ContextMenu"));
  auto add = [&](const QString& label, bool enabled, void (*fn)(EditorWindow&)) {
    QAction* a = m.addAction(label, &w_, [this, fn] {
      fn(w_);
      w_.ApplyEdit();
    });
    a->setEnabled(enabled);
  };
  add(QCoreApplication::translate("qwnote", "Undo"), true, [](EditorWindow& w) { w.Edit().Undo(); });
  add(QCoreApplication::translate("qwnote", "Redo"), true, [](EditorWindow& w) { w.Edit().Redo(); });
  m.addSeparator();
  add(QCoreApplication::translate("qwnote", "Cut"), sel, [](EditorWindow& w) {
    if (w.ConfirmChange(w.SelectionUnits())) w.Edit().Cut(), w.AfterCopy();
  });
  add(QCoreApplication::translate("qwnote", "Copy"), sel,
      [](EditorWindow& w) { w.Edit().CopyToClipboard(), w.AfterCopy(); });
  add(QCoreApplication::translate("qwnote", "Paste"), true, [](EditorWindow& w) {
    if (w.ConfirmPaste()) w.Edit().Paste();
  });
  add(QCoreApplication::translate("qwnote", "Delete"), sel, [](EditorWindow& w) {
    if (w.ConfirmChange(w.SelectionUnits())) w.Edit().ClearSelection();
  });
  m.addSeparator();
  add(QCoreApplication::translate("qwnote", "Select All"), true, [](EditorWindow& w) { w.Edit().SelectAll(); });
  if (sel)
    add(QCoreApplication::translate("qwnote", "Reconvert"), true, [](EditorWindow& w) { w.Edit().IMEReConvert(); });
  if (w_.context_menu_shown) w_.context_menu_shown(m);
  m.exec(QCursor::pos());
}

void EditorWindow::ApplyEdit() {
  qw::Application().ProcessMessages();
  UpdateStatus();
}

void EditorWindow::SetUpDesktopConventions() {
  qw::TQWEdit& e = *edit_;
  e.SetCaretScrollFix(true);  // the wheel scrolls the view, the caret stays in the text
  e.SetUndoBuf(kUndoBudget);
  context_menu_ = std::make_unique<ContextMenu>(*this);
  e.SetPopupMenu(context_menu_.get());
  // A selection made becomes PRIMARY; an empty one leaves it as it was.
  e.OnSelectionChange = [this](qw::TObject*) {
    qw::TQWEdit& e = *edit_;
    if (!e.Selmode()) return;
    QClipboard* cb = QGuiApplication::clipboard();
    if (cb->supportsSelection()) cb->setText(WithLineEnds(e.SelText(), e.axEOLCode()), QClipboard::Selection);
  };
}

void EditorWindow::AfterCopy() {
  // What the control put on the clipboard as CR LF rows, in the
  // document's own line ends for the programs that take it.
  QClipboard* cb = QGuiApplication::clipboard();
  const QString text = cb->text();
  if (text.isEmpty() || edit_->axEOLCode() == qw::nlCRLF) return;
  cb->setText(WithLineEnds(StringOf(text), edit_->axEOLCode()));
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  // A key that replaces a selection too large to undo asks first.
  if (watched == host_ && event->type() == QEvent::KeyPress && !ConfirmKey(static_cast<QKeyEvent&>(*event)))
    return true;
  if (watched == host_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    auto& m = static_cast<QMouseEvent&>(*event);
    if (m.button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
      if (event->type() == QEvent::MouseButtonPress) MiddleClickPaste(m);
      return true;  // the middle button is the paste's, not the control's
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool EditorWindow::MiddleClickPaste(QMouseEvent& e) {
  QClipboard* cb = QGuiApplication::clipboard();
  if (e.button() != Qt::MiddleButton || !cb->supportsSelection()) return false;
  const QString text = cb->text(QClipboard::Selection);
  if (text.isEmpty()) return true;
  // The caret to the pointer, as a left click there would put it, and the
  // text put in there (a selection elsewhere stays as it is).
  const qreal dpr = host_->devicePixelRatioF();
  qw::QtBackend* b = qw::CurrentQtBackend();
  const int32_t border = b ? b->windows.Border(edit_->Handle()) : 0;
  const int32_t x = int32_t(e.position().x() * dpr) - border, y = int32_t(e.position().y() * dpr) - border;
  input_.MouseDown(edit_->Handle(), qw::MouseButton::Left, x, y, {});
  input_.MouseUp(edit_->Handle(), qw::MouseButton::Left, x, y, {});
  QString rows = text;
  rows.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(u'\r', u'\n')
      .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  edit_->PrintText(StringOf(rows), edit_->CurposX(), edit_->CurposY(), 0, -1);
  ApplyEdit();
  return true;
}

}  // namespace qwnote
