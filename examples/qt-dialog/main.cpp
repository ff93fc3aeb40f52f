// SPDX-License-Identifier: MIT
// A dialog with a line edit, two editors in a splitter, and OK/Cancel.
// OK prints the title and both texts. With --accept it presses OK itself
// (for a run without anyone at the keyboard).
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>
#include <cstdio>

#include <qw/EditWidget.h>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle("Note");
  auto* title = new QLineEdit("Shopping");
  auto* splitter = new QSplitter;
  auto* left = new qw::EditWidget;
  auto* right = new qw::EditWidget;
  left->setPlainText("卵\n牛乳\n");
  right->setWantTabs(false);  // Tab moves on to the buttons
  splitter->addWidget(left);
  splitter->addWidget(right);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(right, &qw::EditWidget::modificationChanged,
                   [&](bool m) { dialog.setWindowTitle(m ? "Note*" : "Note"); });
  auto* form = new QFormLayout(&dialog);
  form->addRow("Title:", title);
  form->addRow(splitter);
  form->addRow(buttons);
  if (app.arguments().contains("--accept")) QTimer::singleShot(0, &dialog, &QDialog::accept);
  if (dialog.exec() != QDialog::Accepted) return 1;
  const QString text = title->text() + "\n" + left->toPlainText() + right->toPlainText();
  std::fputs(text.toUtf8().constData(), stdout);
  return 0;
}
