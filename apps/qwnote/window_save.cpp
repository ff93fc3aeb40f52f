// SPDX-License-Identifier: MIT
// Saving from the window: the checks before a save (a text not read whole,
// characters the chosen code cannot hold), the choices they offer, the
// system's reason when writing fails, and the codes a text starts with.
#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <cstring>

#include "qw/platform/file_replace.h"
#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/textfile.h"
#include "window_main.h"

namespace qwnote {
namespace {

qw::String StringOf(const QString& s) {
  return qw::String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

// Samples shown in the box; the count says how many more there are.
constexpr size_t kShownLosses = 5;

// Gives "A U+0041" for 0x41 and pads to at least four digits. Surrogates and control characters
// have nothing to show, and a line feed would break the message, so they get the number alone:
// "U+0009".
QString CharName(char32_t c) {
  QString hex = QStringLiteral("U+%1").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
  if ((c >= 0xD800 && c <= 0xDFFF) || c < 0x20) return hex;
  return QStringLiteral("%1 %2").arg(QString::fromUcs4(&c, 1), hex);
}

// True when every unit of the rows is ASCII.
bool AsciiOnly(qw::TQWStrings& lines) {
  const int32_t n = lines.Count();
  for (int32_t i = 0; i < n; ++i) {
    const qw::String& r = lines.Get(i);
    for (char16_t c : r)
      if (c >= 0x80) return false;
  }
  return true;
}

enum class LossChoice { Utf8, Choose, Anyway, Cancel };

}  // namespace

// `lost.first` holds only samples while `lost.count` is the total: 12 losses with 5 samples list
// five places and then "and 7 more".
QString EditorWindow::DescribeLoss(const qw::TUnencodable& lost, qw::TCharCode code) {
  QString code_name = QString::fromLatin1(qw::CharCodeToken(code));
  QString text = lost.count == 1 ? tr("1 character cannot be written in %1:").arg(code_name)
                                 : tr("%1 characters cannot be written in %2:").arg(lost.count).arg(code_name);
  for (const qw::TUnencodableChar& c : lost.first)
    text += tr("\n  %1 at line %2, column %3").arg(CharName(c.ch)).arg(c.line).arg(c.column);
  if (lost.count > int64_t(lost.first.size()))
    text += tr("\n  and %1 more").arg(lost.count - int64_t(lost.first.size()));
  if (lost.cut) text += tr("\nA U+0000 ends the text in %1: everything after it would be lost.").arg(code_name);
  return text;
}

// Sets what a later save relies on: the code, the line ends and the reason shown when the text is
// not whole. A fresh text gets UTF-8 and LF, a partial one keeps its code and gets a reason, and a
// whole one changes only if it is plain ASCII.
void EditorWindow::AdoptLoadedText(bool fresh) {
  qw::TQWEdit& e = *edit_;
  // Cleared first, so that SaveFile cannot show the reason of a text loaded before.
  partial_reason_.clear();
  if (fresh) {
    e.SetCharCode(qw::cdUTF_8);
    e.SetEOLCode(qw::nlLF);
    return;
  }
  if (e.axTextPartial()) {
    // Taken before anything else is read, since it describes the latest read only.
    const qw::TTextReadInfo read = qw::LastTextRead();
    partial_reason_ = e.axCharCode() == qw::cdBIN ? tr("it holds binary data")
                      : read.tooLarge             ? tr("it is too large to read whole")
                                      : tr("it was cut at a zero byte or had bytes that could not be decoded");
    // Another code would not make a file that is too large fit, so none is offered. The return
    // below matters: the offer may have opened the file again, and the rest must not work on that
    // text.
    if (!read.tooLarge) OfferOtherCode();
    return;
  }
  // A file of ASCII alone names no code: it becomes UTF-8, so that text
  // typed into it later is written whole.
  const qw::TCharCode code = e.axCharCode();
  if ((code == qw::cdSJis || code == qw::cdEUC || code == qw::cdJIS) && AsciiOnly(*e.Lines())) {
    // A single row shows no line end the file could have settled, so LF is used; with two or more
    // rows the line ends found are kept.
    const bool no_line_end = e.Lines()->Count() <= 1;
    e.SetCharCode(qw::cdUTF_8);
    if (no_line_end) e.SetEOLCode(qw::nlLF);
  }
}

void EditorWindow::OfferOtherCode() {
  // A copy, because OpenFile may change `file_` while it still uses its argument.
  const QString path = file_;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("qwnote"),
                  tr("%1 does not read as text in the code found: %2.\nOpen it in a code you choose? "
                     "Otherwise it stays open as it is, and saving over the file is refused unless "
                     "you agree.")
                      .arg(path, partial_reason_),
                  QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("NotTextBox"));
  QAbstractButton* choose = box.addButton(tr("&Choose a code…"), QMessageBox::AcceptRole);
  // Escape or closing the box counts as Cancel and leaves the text open as it is.
  box.setEscapeButton(box.addButton(QMessageBox::Cancel));
  box.exec();
  if (box.clickedButton() != choose) return;
  qw::TCharCode code = qw::cdAuto;
  if (ChooseOpenCode(code)) OpenFile(path, code);
}

// The checks run in order: a change by another program, a text not read whole, characters the code
// cannot hold. Declining at one of them returns false before anything is written, and the window's
// file, code and modified state change only after the write succeeded.
bool EditorWindow::SaveFile(const QString& path, qw::TCharCode code, qw::TEOLCode eol) {
  // Asked only when saving over the window's own file. `file_` is absolute, so the path is made
  // absolute before they are compared.
  if (QFileInfo(path).absoluteFilePath() == file_ &&
      qw::FileChangedSince(path.toUtf8().toStdString(), file_read_) == qw::TFileChange::Changed &&
      QMessageBox::question(this, QStringLiteral("qwnote"),
                            tr("%1 was changed by another program since it was read. Overwrite it?").arg(path),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  bool force = false;
  if (edit_->SaveWouldLoseData(StringOf(path))) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("qwnote"),
                    tr("%1 was not read whole: %2. Saving the text over it loses what the text lacks.")
                        .arg(path, partial_reason_.isEmpty() ? tr("part of it is missing") : partial_reason_),
                    QMessageBox::NoButton, this);
    QAbstractButton* anyway = box.addButton(tr("Save anyway"), QMessageBox::DestructiveRole);
    // Cancel is the default, so that pressing Enter by habit does not overwrite the fuller file.
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    if (box.clickedButton() != anyway) return false;
    // Passed on to SaveToFile2 as the user's consent to this loss.
    force = true;
  }
  // Goes round again after another code is chosen, so that one is tested as well. It ends when the
  // code holds the text, UTF-8 is taken, the loss is accepted or the save is given up.
  for (;;) {
    if (qw::HoldsEveryText(code)) break;
    // Built anew each time with `eol`, because the choice of a code may change the line ends too.
    const qw::TUnencodable lost = qw::FindUnencodable(edit_->Lines()->GetTextStr2(eol), code, kShownLosses);
    if (!lost.Any()) break;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("qwnote"), DescribeLoss(lost, code), QMessageBox::NoButton,
                    this);
    box.setObjectName(QStringLiteral("LossBox"));
    QAbstractButton* utf8 = box.addButton(tr("Save as &UTF-8"), QMessageBox::AcceptRole);
    QAbstractButton* choose = box.addButton(tr("&Choose another code…"), QMessageBox::ActionRole);
    QAbstractButton* anyway = box.addButton(tr("Save &anyway (characters become ?)"), QMessageBox::DestructiveRole);
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    box.setDefaultButton(qobject_cast<QPushButton*>(utf8));
    box.exec();
    const QAbstractButton* b = box.clickedButton();
    if (b == utf8) {
      code = qw::cdUTF_8;
      break;
    }
    if (b == anyway) break;
    // Cancel and Escape end here, and so does leaving the choice of a code without one.
    if (b != choose || !ChooseCode(tr("Save in another code"), code, eol)) return false;
  }
  // Cleared so that an error left by an earlier call is not reported as the reason of this one.
  errno = 0;
  if (!edit_->SaveToFile2(StringOf(path), code, eol, force)) {
    // The writer's own words where it refused the file, else the system's.
    const int err = errno;
    const qw::TFileWriteError refused = qw::LastFileWriteError();
    QString why = refused != qw::TFileWriteError::None && refused != qw::TFileWriteError::Failed
                      ? tr("it %1").arg(QString::fromUtf8(qw::FileWriteErrorText(refused)))
                  : err ? QString::fromLocal8Bit(std::strerror(err))
                        : tr("the file could not be written");
    QMessageBox::warning(this, QStringLiteral("qwnote"), tr("Cannot save %1: %2.").arg(path, why));
    return false;
  }
  file_ = QFileInfo(path).absoluteFilePath();
  // The stamp of the file just written; with the old one, the next save would take our own write
  // for a change by another program.
  file_read_ = qw::LastCommittedStamp();
  partial_reason_.clear();
  edit_->SetCharCode(code);
  edit_->SetEOLCode(eol);
  // Comes after the code and line ends are set, so the text ends up unmodified. The next tick of
  // WindowRecovery sees that and removes the recovery copy.
  edit_->Setmodified(false);
  // cdAuto stays, so a file opened with detection is detected again.
  if (open_code_ != qw::cdAuto) open_code_ = code;  // read again as written
  AddRecent(file_);
  WatchFile();
  UpdateStatus();
  Note(tr("Saved %1").arg(file_));
  return true;
}

}  // namespace qwnote
