// SPDX-License-Identifier: MIT
// The window's fonts and views: the font dialog (the installed faces that
// cover kana and kanji, monospaced first), zoom, and laying the control
// out again after each change so that it shows at once.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QSpinBox>
#include <algorithm>

#include "window_main.h"

namespace qwnote {
namespace {

qw::String StringOf(const QString& s) {
  return qw::String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}
QString QStringOf(const qw::String& s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

constexpr int kMinFontSize = 6, kMaxFontSize = 72;

}  // namespace

QStringList EditorWindow::JapaneseFamilies() {
  // Qt asks fontconfig which faces support the Japanese writing system
  // (their character sets cover the kana and the common kanji).
  QStringList fixed, proportional;
  for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    (QFontDatabase::isFixedPitch(family) ? fixed : proportional) << family;
  }
  return fixed + proportional;
}

void EditorWindow::ApplyView() {
  Edit().ReDesign();
  qw::Application().ProcessMessages();
  UpdateStatus();
}

void EditorWindow::ChooseFont() {
  qw::TFont& f = Edit().Font();
  QDialog d(this);
  d.setObjectName(QStringLiteral("FontDialog"));
  d.setWindowTitle(tr("Font"));
  auto* form = new QFormLayout(&d);
  auto* families = new QComboBox;
  families->setEditable(true);  // any other installed face by its name
  families->addItems(JapaneseFamilies());
  const QString current = QStringOf(f.Name());
  if (families->findText(current) < 0) families->insertItem(0, current);
  families->setCurrentIndex(families->findText(current));
  auto* size = new QSpinBox;
  size->setRange(kMinFontSize, kMaxFontSize);
  size->setSuffix(QStringLiteral(" pt"));
  size->setValue(f.Size());
  form->addRow(tr("Face:"), families);
  form->addRow(tr("Size:"), size);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return;
  if (!families->currentText().isEmpty()) f.SetName(StringOf(families->currentText()));
  f.SetSize(size->value());
  normal_font_size_ = f.Size();
  ApplyView();
}

void EditorWindow::ChangeFontSize(int delta) {
  qw::TFont& f = Edit().Font();
  if (normal_font_size_ == 0) normal_font_size_ = f.Size();
  f.SetSize(std::clamp(f.Size() + delta, kMinFontSize, kMaxFontSize));
  ApplyView();
  Note(tr("Font size %1 pt").arg(f.Size()));
}

void EditorWindow::ResetFontSize() {
  if (normal_font_size_ == 0) return;
  ChangeFontSize(normal_font_size_ - Edit().Font().Size());
}

}  // namespace qwnote
