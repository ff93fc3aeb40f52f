// SPDX-License-Identifier: MIT
// The widget's construction, its backend, and the Qt-shaped operations on
// the control: text, files, cursor and selection, the edit commands.
#include <QCoreApplication>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>

#include "edit_widget_private.h"
#include "qw/qwstrings/textfile.h"
#include "qw/qwstrings/unencodable.h"

namespace qw {
namespace {

String StringOf(const QString& s) { return String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())); }
QString QStringOf(const String& s) { return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size())); }

// The backend the widgets install when the program set none; it goes with
// the application (its timers are Qt's).
QtBackend* g_shared_backend = nullptr;

// The Qt backend that is current; null for another one, or for none at
// all in a program that links no default backend (CurrentBackend throws).
QtBackend* InstalledQtBackend() {
  try {
    return CurrentQtBackend();
  } catch (const std::exception&) {
    return nullptr;
  }
}

void DropSharedBackend() {
  if (InstalledQtBackend() == g_shared_backend) SetBackend(nullptr);
  delete g_shared_backend;
  g_shared_backend = nullptr;
}

void EnsureQtBackend() {
  if (InstalledQtBackend()) return;
  if (!g_shared_backend) {
    g_shared_backend = new QtBackend;
    qAddPostRoutine(DropSharedBackend);
  }
  SetBackend(g_shared_backend);
}

// The first line end of `s`; `fallback` when it has none.
TEOLCode LineEndOf(const String& s, TEOLCode fallback) {
  size_t i = s.find_first_of(u"\r\n");
  if (i == String::npos) return fallback;
  if (s[i] == u'\n') return nlLF;
  return i + 1 < s.size() && s[i + 1] == u'\n' ? nlCRLF : nlCR;
}

// The rows' CR LF line ends as `eol` writes them.
QString WithLineEnds(const String& rows, TEOLCode eol) {
  QString out = QStringOf(rows);
  if (!out.isEmpty() && out.back() == QChar(kEOFMark)) out.chop(1);
  if (eol == nlLF) out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (eol == nlCR) out.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  return out;
}

QString LoadErrorOf(TQWEdit::TLoadFailure f) {
  switch (f) {
    case TQWEdit::lfNone: return {};
    case TQWEdit::lfUnreadable: return QStringLiteral("The file could not be read.");
    case TQWEdit::lfTooLarge: return QStringLiteral("The file is too large to load.");
    case TQWEdit::lfNoMemory: return QStringLiteral("There is not enough memory to load the file.");
    case TQWEdit::lfLineTooLong: return QStringLiteral("The file has a line too long to edit.");
    case TQWEdit::lfFailed: break;
  }
  return QStringLiteral("The file could not be loaded.");
}

}  // namespace

// ---- construction ----

EditWidget::Private::Private(EditWidget& q, IUserInput& input) : q(q), input(input) {
  // The control lives in a form of its own; the host shows the control's
  // window, whose size follows the host's through the form.
  form = std::make_unique<TForm>();
  form->SetClientSize(200, 100);
  form->HandleNeeded();
  edit = std::make_unique<TQWEdit>(nullptr);
  edit->SetParent(form.get());
  edit->SetBounds(0, 0, 200, 100);
  edit->SetAlign(alClient);
  edit->HandleNeeded();
  // A failed load leaves the user's text; a new text is UTF-8 with LF, as
  // files are here.
  edit->SetKeepTextOnFailedLoad(true);
  edit->SetCharCode(cdUTF_8);
  edit->SetEOLCode(nlLF);
}

bool EditWidget::Private::CheckHost() {
  if (!edit->HandleAllocated()) return false;
  if (host && host->Window() == edit->Handle()) return false;
  const bool focused = host && host->hasFocus();
  if (QwHostWidget* old = std::exchange(host, nullptr)) {
    // Deleted later: this may run inside one of its own events (a slot of
    // a signal its input fired). It shows a window that is gone, and takes
    // no more input.
    old->removeEventFilter(&q);
    old->OnInputDone = nullptr;
    layout->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  host = new QwHostWidget(edit->Handle(), input, &q);
  layout->addWidget(host);
  const Qt::FocusPolicy policy = q.focusPolicy();
  q.setFocusProxy(host);
  q.setFocusPolicy(policy);
  host->installEventFilter(&q);
  host->OnInputDone = [this] { Sync(); };
  host->show();
  if (focused) host->setFocus();
  return true;
}

EditWidget::Private::~Private() {
  depth = 1;  // nothing is signalled on the way out
  if (edit && GetFocus() == edit->Handle()) SetFocus(0);
  delete host;  // before the control it shows
  host = nullptr;
  edit.reset();
  form.reset();
}

EditWidget::Private::Op::Op(Private& p) : p_(p) {
  if (p_.depth++ == 0) p_.Adopt();
}

EditWidget::Private::Op::~Op() {
  if (--p_.depth != 0) return;
  RunGuarded([] { Application().ProcessMessages(); });
  if (p_.CheckHost()) emit p_.q.viewportChanged();
  p_.Sync();
}

EditWidget::Position EditWidget::Private::LogicalOf(int32_t column, int32_t row) const {
  int32_t x = column, y = row;
  edit->WtoNcurpos(x, y);
  return {y, x};
}

void EditWidget::Private::RowOf(Position p, int32_t& column, int32_t& row) const {
  const Position last = LogicalOf(0, std::max(edit->Lines()->Count() - 1, 0));
  row = std::clamp(p.line, 0, last.line);
  column = std::max(p.column, 0);
  edit->NtoWcurpos(column, row);
}

EditWidget::EditWidget(QWidget* parent) : EditWidget((EnsureQtBackend(), UserInput()), parent) {}

EditWidget::EditWidget(IUserInput& input, QWidget* parent)
    : QFrame(parent), d_((EnsureQtBackend(), std::make_unique<Private>(*this, input))) {
  // Framed and focused as Qt's own text editors are; the host takes the
  // focus for the widget.
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  d_->layout = layout;
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  d_->CheckHost();
  d_->Adopt();
  d_->ApplyPalette();
  d_->ApplyFont();
  d_->cursor = cursorPosition();
  d_->sel_start = d_->sel_end = d_->cursor;
}

EditWidget::~EditWidget() = default;

TQWEdit& EditWidget::edit() {
  d_->Adopt();
  // What the caller changes is painted and signalled on the next turn of
  // the event loop.
  d_->Changed(0);
  return *d_->edit;
}

const TQWEdit& EditWidget::edit() const { return *d_->edit; }

QWidget* EditWidget::viewport() const {
  if (d_->CheckHost()) emit const_cast<EditWidget*>(this)->viewportChanged();
  return d_->host;
}

// ---- text and files ----

void EditWidget::setPlainText(const QString& text) {
  Private::Op op(*d_);
  const String s = StringOf(text);
  const TEOLCode eol = LineEndOf(s, d_->edit->GetEOLCode());
  RunGuarded([&] {
    // Every line end a CR LF and every U+0000 a U+FFFD: the rows would
    // end the text at a U+0000.
    d_->edit->SetText(TQWEdit::RowText(s));
    d_->edit->SetEOLCode(eol);
  });
  d_->Changed(Private::kText);
}

QString EditWidget::toPlainText() const { return WithLineEnds(d_->edit->GetText(), d_->edit->GetEOLCode()); }

bool EditWidget::load(const QString& path, TCharCode code) {
  Private::Op op(*d_);
  bool ok = false;
  RunGuarded([&] {
    TRegularFileReads regular_only;  // a pipe or a device would hold the program
    ok = d_->edit->LoadFromFile2(StringOf(path), code);
  });
  d_->error = ok ? QString() : LoadErrorOf(d_->edit->LastLoadFailure());
  if (ok) d_->Changed(Private::kText);
  return ok;
}

bool EditWidget::save(const QString& path) { return save(path, d_->edit->GetCharCode(), d_->edit->GetEOLCode()); }

bool EditWidget::save(const QString& path, TCharCode code, TEOLCode eol) {
  Private::Op op(*d_);
  const String name = StringOf(path);
  if (d_->edit->SaveWouldLoseData(name)) {
    d_->error =
        QStringLiteral("The text lacks part of the file it was loaded from; saving it there would lose that part.");
    return false;
  }
  const TCharCode written = code == cdAuto || code == cdNull ? d_->edit->DefCharCode() : code;
  if (!HoldsEveryText(written)) {
    const TUnencodable lost = FindUnencodable(d_->edit->Lines()->GetTextStr2(eol), written, 1);
    if (lost.Any()) {
      d_->error = QStringLiteral("%1 character(s) cannot be written in %2")
                      .arg(lost.count)
                      .arg(QStringOf(CharCodeToText(written)));
      if (!lost.first.empty())
        d_->error +=
            QStringLiteral(", the first at line %1, column %2").arg(lost.first[0].line).arg(lost.first[0].column);
      d_->error += u'.';
      return false;
    }
  }
  bool ok = false;
  RunGuarded([&] { ok = d_->edit->SaveToFile2(name, written, eol); });
  d_->error = ok ? QString() : QStringLiteral("The file could not be written.");
  return ok;
}

TCharCode EditWidget::charCode() const { return d_->edit->GetCharCode(); }
TEOLCode EditWidget::eolCode() const { return d_->edit->GetEOLCode(); }
QString EditWidget::errorString() const { return d_->error; }

bool EditWidget::isModified() const { return d_->edit->modified(); }

void EditWidget::setModified(bool modified) {
  Private::Op op(*d_);
  d_->edit->Setmodified(modified);
}

bool EditWidget::isReadOnly() const { return d_->edit->ReadOnly(); }
void EditWidget::setReadOnly(bool readOnly) { d_->edit->SetReadOnly(readOnly); }

void EditWidget::setWordWrap(int column) {
  Private::Op op(*d_);
  RunGuarded([&] {
    if (column > 0) d_->edit->SetColumn(column);
    d_->edit->SetWordWrap(column > 0);
  });
}

int EditWidget::wordWrap() const { return d_->edit->WordWrap() ? d_->edit->Column() : 0; }
bool EditWidget::windowShortcutsFirst() const { return d_->shortcuts_first; }
void EditWidget::setWindowShortcutsFirst(bool first) { d_->shortcuts_first = first; }
bool EditWidget::wantTabs() const { return d_->edit->WantTabs(); }
void EditWidget::setWantTabs(bool want) { d_->edit->SetWantTabs(want); }

// ---- cursor and selection ----

EditWidget::Position EditWidget::cursorPosition() const {
  return d_->LogicalOf(d_->edit->CurposX(), d_->edit->CurposY());
}

void EditWidget::setCursorPosition(Position p) {
  Private::Op op(*d_);
  int32_t x, y;
  d_->RowOf(p, x, y);
  RunGuarded([&] { d_->edit->CurSet(x, y, crNormal); });
}

bool EditWidget::hasSelection() const {
  int32_t x1, y1, x2, y2;
  return d_->edit->GetSelLine(x1, y1, x2, y2);
}

EditWidget::Position EditWidget::selectionStart() const {
  int32_t x1, y1, x2, y2;
  if (!d_->edit->GetSelLine(x1, y1, x2, y2)) return cursorPosition();
  return d_->LogicalOf(x1, y1);
}

EditWidget::Position EditWidget::selectionEnd() const {
  int32_t x1, y1, x2, y2;
  if (!d_->edit->GetSelLine(x1, y1, x2, y2)) return cursorPosition();
  return d_->LogicalOf(x2, y2);
}

void EditWidget::setSelection(Position anchor, Position cursor) {
  Private::Op op(*d_);
  int32_t x1, y1, x2, y2;
  d_->RowOf(anchor, x1, y1);
  d_->RowOf(cursor, x2, y2);
  RunGuarded([&] { d_->edit->SetSelLine(x1, y1, x2, y2); });
}

QString EditWidget::selectedText() const { return WithLineEnds(d_->edit->GetSelText2(), d_->edit->GetEOLCode()); }

// ---- the edit commands ----

void EditWidget::undo() {
  Private::Op op(*d_);
  if (!isReadOnly()) RunGuarded([&] { d_->edit->Undo(); });
}

void EditWidget::redo() {
  Private::Op op(*d_);
  if (!isReadOnly()) RunGuarded([&] { d_->edit->Redo(); });
}

void EditWidget::cut() {
  Private::Op op(*d_);
  if (isReadOnly()) return copy();
  RunGuarded([&] { d_->edit->Cut(); });
}

void EditWidget::copy() {
  Private::Op op(*d_);
  RunGuarded([&] { d_->edit->TxtCopy(); });
}

void EditWidget::paste() {
  Private::Op op(*d_);
  if (!isReadOnly()) RunGuarded([&] { d_->edit->Paste(); });
}

void EditWidget::selectAll() {
  Private::Op op(*d_);
  RunGuarded([&] { d_->edit->SelectAll(); });
}

void EditWidget::clear() {
  Private::Op op(*d_);
  RunGuarded([&] { d_->edit->Clear(); });
  d_->Changed(Private::kText);
}

}  // namespace qw
