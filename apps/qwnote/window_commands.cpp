// SPDX-License-Identifier: MIT
// The editor window's commands: file dialogs, going to a line and the
// wrap column (search and replace: the find bar, window_find.cpp).
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QStandardItemModel>
#include <algorithm>

#include "file_lines.h"
#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/icucodes.h"
#include "window_main.h"
#include "window_settings.h"

namespace qwnote {
namespace {

constexpr qw::TEOLCode kEols[] = {qw::nlCRLF, qw::nlLF, qw::nlCR};

// Every code a file can be read or written in, grouped as the library
// groups them (Japanese first, then by region), each group under its name;
// `current`, when it is a code, comes first of all and is chosen.
QComboBox* CodeBox(bool with_auto, qw::TCharCode current) {
  auto* box = new QComboBox;
  if (with_auto) box->addItem(QCoreApplication::translate("qwnote", "Detect"), int(qw::cdAuto));
  auto* model = qobject_cast<QStandardItemModel*>(box->model());
  const bool own = current != qw::cdAuto && current != qw::cdNull && current != qw::cdBIN;
  if (own) box->addItem(QString::fromLatin1(qw::CharCodeToken(current)), int(current));
  for (const qw::TCharCodeGroup& g : qw::CharCodeGroups()) {
    if (box->count() > 0) box->insertSeparator(box->count());
    box->addItem(QString::fromLatin1(g.name));
    if (model) model->item(box->count() - 1)->setEnabled(false);
    for (qw::TCharCode c : g.codes) {
      box->addItem(QStringLiteral("  ") + QString::fromLatin1(qw::CharCodeToken(c)), int(c));
    }
  }
  box->setCurrentIndex(own || with_auto ? 0 : box->findData(int(qw::cdUTF_8)));
  return box;
}

}  // namespace

void EditorWindow::NewFile() {
  if (!MaybeSave()) return;
  Edit().Clear();
  AdoptLoadedText(true);
  Edit().Setmodified(false);
  file_.clear();
  qw::Application().ProcessMessages();
  UpdateStatus();
}

void EditorWindow::OpenDialog(bool choose_code) {
  if (!MaybeSave()) return;
  QString path = QFileDialog::getOpenFileName(this, tr("Open"), QFileInfo(file_).path());
  if (path.isEmpty()) return;
  qw::TCharCode code = qw::cdAuto;
  if (choose_code && !ChooseOpenCode(code)) return;
  OpenFile(path, code);
}

bool EditorWindow::ChooseOpenCode(qw::TCharCode& code) {
  QDialog d(this);
  d.setObjectName(QStringLiteral("OpenWithCode"));
  d.setWindowTitle(tr("Open with code"));
  auto* form = new QFormLayout(&d);
  QComboBox* codes = CodeBox(true, qw::cdAuto);
  form->addRow(tr("Character code:"), codes);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return false;
  code = qw::TCharCode(codes->currentData().toInt());
  return true;
}

void EditorWindow::StartNamed(const QString& path) {
  file_ = QFileInfo(path).absoluteFilePath();
  UpdateStatus();
}

bool EditorWindow::Save() {
  if (file_.isEmpty()) return SaveAs();
  return SaveFile(file_, Edit().axCharCode(), Edit().axEOLCode());
}

bool EditorWindow::SaveAs() {
  QString path = QFileDialog::getSaveFileName(this, tr("Save As"), file_);
  if (path.isEmpty()) return false;
  qw::TCharCode code = Edit().axCharCode();
  qw::TEOLCode eol = Edit().axEOLCode();
  // A text of no file yet is offered the code chosen last time.
  if (file_.isEmpty()) LastSaveAsCode(code, eol);
  if (!ChooseCode(tr("Save As"), code, eol)) return false;
  KeepSaveAsCode(code, eol);
  return SaveFile(path, code, eol);
}

bool EditorWindow::ChooseCode(const QString& title, qw::TCharCode& code, qw::TEOLCode& eol) {
  QDialog d(this);
  d.setObjectName(QStringLiteral("ChooseCode"));
  d.setWindowTitle(title);
  auto* form = new QFormLayout(&d);
  // The text's own code first, then the others in their usual order.
  QComboBox* codes = CodeBox(false, code == qw::cdAuto || code == qw::cdNull || code == qw::cdBIN ? qw::cdUTF_8 : code);
  auto* eols = new QComboBox;
  for (qw::TEOLCode e : kEols) {
    eols->addItem(QString::fromLatin1(qw::EOLCodeToken(e)), int(e));
    if (e == eol) eols->setCurrentIndex(eols->count() - 1);
  }
  form->addRow(tr("Character code:"), codes);
  form->addRow(tr("Line ends:"), eols);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return false;
  code = qw::TCharCode(codes->currentData().toInt());
  eol = qw::TEOLCode(eols->currentData().toInt());
  return true;
}

void EditorWindow::GoToLine() {
  qw::TQWEdit& e = Edit();
  bool ok = false;
  // Lines as the file has them: a wrapped line is one.
  int32_t x = 0, lines = std::max(0, e.Lines()->Count() - 1);
  e.WtoNcurpos(x, lines);
  lines = std::max(1, lines + 1);
  int line = QInputDialog::getInt(this, tr("Go to line"), tr("Line (1 to %1):").arg(lines), CaretFileLine(e), 1, lines,
                                  1, &ok);
  if (!ok) return;
  GoToFileLine(e, line);
  qw::Application().ProcessMessages();
  UpdateStatus();
}

void EditorWindow::SetColumnDialog() {
  bool ok = false;
  int c = QInputDialog::getInt(this, tr("Wrap column"), tr("Characters per row:"), Edit().Column(), 10, 1000, 1, &ok);
  if (!ok) return;
  Edit().SetColumn(c);
  qw::Application().ProcessMessages();
}

}  // namespace qwnote
