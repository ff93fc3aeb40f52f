// SPDX-License-Identifier: MIT
// The editor window's commands: file dialogs, going to a line, search and
// replace, fonts and the wrap column.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardItemModel>

#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/icucodes.h"
#include "window_main.h"

namespace qwnote {
namespace {

qw::String StringOf(const QString& s) { return qw::String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())); }
QString QStringOf(const qw::String& s) { return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size())); }

constexpr qw::TEOLCode kEols[] = {qw::nlCRLF, qw::nlLF, qw::nlCR};

// Every code a file can be read or written in, grouped as the library
// groups them (Japanese first, then by region), each group under its name.
QComboBox* CodeBox(bool with_auto, qw::TCharCode current) {
  auto* box = new QComboBox;
  if (with_auto) box->addItem(QStringLiteral("Detect"), int(qw::cdAuto));
  auto* model = qobject_cast<QStandardItemModel*>(box->model());
  for (const qw::TCharCodeGroup& g : qw::CharCodeGroups()) {
    if (box->count() > 0) box->insertSeparator(box->count());
    box->addItem(QString::fromLatin1(g.name));
    if (model) model->item(box->count() - 1)->setEnabled(false);
    for (qw::TCharCode c : g.codes) {
      box->addItem(QStringLiteral("  ") + QString::fromLatin1(qw::CharCodeToken(c)), int(c));
      if (c == current) box->setCurrentIndex(box->count() - 1);
    }
  }
  if (!with_auto && box->currentIndex() <= 0) box->setCurrentIndex(box->findData(int(qw::cdUTF_8)));
  return box;
}

}  // namespace

void EditorWindow::NewFile() {
  if (!MaybeSave()) return;
  Edit().Clear();
  Edit().Setmodified(false);
  file_.clear();
  qw::Application().ProcessMessages();
  UpdateStatus();
}

void EditorWindow::OpenDialog(bool choose_code) {
  if (!MaybeSave()) return;
  QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QFileInfo(file_).path());
  if (path.isEmpty()) return;
  qw::TCharCode code = qw::cdAuto;
  if (choose_code) {
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Open with code"));
    auto* form = new QFormLayout(&d);
    QComboBox* codes = CodeBox(true, qw::cdAuto);
    form->addRow(QStringLiteral("Character code:"), codes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted) return;
    code = qw::TCharCode(codes->currentData().toInt());
  }
  OpenFile(path, code);
}

bool EditorWindow::Save() {
  if (file_.isEmpty()) return SaveAs();
  return SaveFile(file_, Edit().axCharCode(), Edit().axEOLCode());
}

bool EditorWindow::SaveAs() {
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), file_);
  if (path.isEmpty()) return false;
  QDialog d(this);
  d.setWindowTitle(QStringLiteral("Save As"));
  auto* form = new QFormLayout(&d);
  qw::TCharCode current = Edit().axCharCode() == qw::cdAuto ? qw::cdUTF_8 : Edit().axCharCode();
  QComboBox* codes = CodeBox(false, current);
  auto* eols = new QComboBox;
  for (qw::TEOLCode e : kEols) {
    eols->addItem(QString::fromLatin1(qw::EOLCodeToken(e)), int(e));
    if (e == Edit().axEOLCode()) eols->setCurrentIndex(eols->count() - 1);
  }
  form->addRow(QStringLiteral("Character code:"), codes);
  form->addRow(QStringLiteral("Line ends:"), eols);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return false;
  return SaveFile(path, qw::TCharCode(codes->currentData().toInt()), qw::TEOLCode(eols->currentData().toInt()));
}

void EditorWindow::GoToLine() {
  qw::TQWEdit& e = Edit();
  bool ok = false;
  int rows = std::max(1, e.Lines()->Count());
  int line = QInputDialog::getInt(this, QStringLiteral("Go to line"), QStringLiteral("Line (1 to %1):").arg(rows),
                                  e.CurposY() + 1, 1, rows, 1, &ok);
  if (!ok) return;
  e.CurSet(0, line - 1, qw::crSetCenter);
  qw::Application().ProcessMessages();
  UpdateStatus();
}

bool EditorWindow::PrepareSearch(const QString& what) {
  if (matcher_.Prepare(StringOf(what), qw::TQWFindOptions{})) return true;
  QMessageBox::information(this, QStringLiteral("Find"), QStringOf(matcher_.ErrorText()));
  return false;
}

void EditorWindow::Find() {
  bool ok = false;
  QString s = QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Find:"), QLineEdit::Normal,
                                    find_text_, &ok);
  if (!ok || s.isEmpty()) return;
  find_text_ = s;
  if (!PrepareSearch(s)) return;
  Edit().FindInit(StringOf(s));
  Edit().FindStart();
  qw::Application().ProcessMessages();
  UpdateStatus();
}

void EditorWindow::FindNext(bool down) {
  if (find_text_.isEmpty()) return Find();
  if (down)
    Edit().FindDown();
  else
    Edit().FindUP();
  qw::Application().ProcessMessages();
  UpdateStatus();
}

void EditorWindow::Replace() {
  bool ok = false;
  QString what = QInputDialog::getText(this, QStringLiteral("Replace"), QStringLiteral("Find:"), QLineEdit::Normal,
                                       find_text_, &ok);
  if (!ok || what.isEmpty()) return;
  QString with = QInputDialog::getText(this, QStringLiteral("Replace"), QStringLiteral("Replace with:"),
                                       QLineEdit::Normal, QString(), &ok);
  if (!ok) return;
  find_text_ = what;
  if (!PrepareSearch(what)) return;
  // Every occurrence from the top, without asking each time.
  Edit().FindChange(StringOf(what), StringOf(with), true, false, true);
  qw::Application().ProcessMessages();
  UpdateStatus();
}

void EditorWindow::ChooseFont() {
  qw::TFont& f = Edit().Font();
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, QFont(QStringOf(f.Name()), f.Size()), this, QStringLiteral("Font"),
                                      QFontDialog::MonospacedFonts);
  if (!ok) return;
  f.SetName(StringOf(chosen.family()));
  if (chosen.pointSize() > 0) f.SetSize(chosen.pointSize());
  qw::Application().ProcessMessages();
}

void EditorWindow::ChangeFontSize(int delta) {
  qw::TFont& f = Edit().Font();
  f.SetSize(std::clamp(f.Size() + delta, 6, 72));
  qw::Application().ProcessMessages();
  Note(QStringLiteral("Font size %1 pt").arg(f.Size()));
}

void EditorWindow::SetColumnDialog() {
  bool ok = false;
  int c = QInputDialog::getInt(this, QStringLiteral("Wrap column"), QStringLiteral("Characters per row:"),
                               Edit().Column(), 10, 1000, 1, &ok);
  if (!ok) return;
  Edit().SetColumn(c);
  qw::Application().ProcessMessages();
}

}  // namespace qwnote
