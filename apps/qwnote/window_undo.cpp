// SPDX-License-Identifier: MIT
// The window's undo budget: the control records changes up to UndoBuf
// units of text; a change larger than that cannot be undone, so the window
// asks before making one (a Delete, Cut, Paste or typing over a large
// selection), and the status bar says when history was dropped.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "window_main.h"

namespace qwnote {

bool EditorWindow::ConfirmChange(int64_t units) {
  if (units <= int64_t(edit_->UndoBuf())) return true;
  const bool yes = QMessageBox::question(this, QStringLiteral("qwnote"), tr("This change cannot be undone. Continue?"),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  // The box had the focus; the change that follows goes to the control.
  host_->setFocus();
  input_.FocusIn(edit_->Handle());
  return yes;
}

int64_t EditorWindow::SelectionUnits() { return edit_->Selmode() ? int64_t(edit_->SelText().size()) : 0; }

bool EditorWindow::ConfirmPaste() {
  return ConfirmChange(SelectionUnits() + int64_t(QGuiApplication::clipboard()->text().size()));
}

bool EditorWindow::ConfirmKey(const QKeyEvent& k) {
  if (!edit_->Selmode()) return true;
  const bool replaces = k.key() == Qt::Key_Delete || k.key() == Qt::Key_Backspace ||
                        (!k.text().isEmpty() && k.text()[0].isPrint() && !(k.modifiers() & Qt::ControlModifier));
  return !replaces || ConfirmChange(SelectionUnits());
}

}  // namespace qwnote
