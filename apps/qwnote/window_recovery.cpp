// SPDX-License-Identifier: MIT
// Recovery files of the window's modified texts (see window_recovery.h).
#include "window_recovery.h"

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <cstring>

#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/textfile.h"
#include "window_main.h"

namespace qwnote {
namespace {

// First line of each copy. ReadRecoveryFile refuses a file that starts otherwise, so changing this
// text makes copies already on disk unreadable, and they are then neither offered nor removed.
constexpr char kMagic[] = "qwnote recovery 1";
constexpr int kTickMs = 500;

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

// Whether a process with this id runs (one we may not signal runs too).
bool Running(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

// The text of `file` as the control would show it (CR LF line ends), to
// tell a copy that holds nothing the file lacks.
bool FileHolds(const QString& file, const qw::String& text) {
  // An untitled text has no file to compare with, so its copy is always offered.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  qw::TCharCode code = qw::cdAuto;
  int64_t count = -1;
  const qw::String name(reinterpret_cast<const char16_t*>(file.utf16()), size_t(file.size()));
  qw::TQWStrings rows;
  rows.SetTextStr(qw::GetEncordingText(name, code, count));
  // A read that ends in cdNull or cdBIN counts as a difference even if the rows match, because
  // OfferRecovery deletes the copy without asking when this is true.
  return code != qw::cdNull && code != qw::cdBIN && rows.GetTextStr() == text;
}

}  // namespace

QString RecoveryFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // A relative value is ignored, as the XDG base directory rules ask.
  if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return state + QStringLiteral("/qwnote/recovery");
}

// The layout is the magic line, one "key value" line per field, an empty line, then the raw UTF-16
// units. ReadRecoveryFile takes the keys in any order and skips unknown ones, so a key can be
// added without breaking older readers.
bool WriteRecoveryFile(const RecoveredText& r) {
  if (!QDir().mkpath(QFileInfo(r.path).absolutePath())) return false;
  // Applied at each write, so a folder that already existed with wider rights is narrowed to its
  // owner too.
  QFile::setPermissions(QFileInfo(r.path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QByteArray head;
  head += kMagic;
  // Percent encoding keeps a line break in a file name from ending the header line: "/tmp/a b" is
  // written as "/tmp/a%20b".
  head += "\nfile " + QUrl::toPercentEncoding(r.file, "/");
  head += "\ntime " + r.time.toUTC().toString(Qt::ISODateWithMs).toLatin1();
  head += "\npid " + QByteArray::number(r.pid);
  head += QByteArray("\ncode ") + qw::CharCodeToken(r.code);
  head += QByteArray("\neol ") + qw::EOLCodeToken(r.eol);
  if (r.read.known)
    head += "\nread " + QByteArray::number(qulonglong(r.read.device)) + ' ' +
            QByteArray::number(qulonglong(r.read.inode)) + ' ' + QByteArray::number(qint64(r.read.size)) + ' ' +
            QByteArray::number(qint64(r.read.mtimeNs));
  // Counts UTF-16 units, not characters: "a" followed by one emoji is 3 units and so 6 bytes. The
  // reader uses it to notice a cut copy.
  head += "\nunits " + QByteArray::number(qint64(r.text.size()));
  head += "\n\n";
  QSaveFile out(r.path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  // Set before the text goes in, so that the temporary is already private when it receives it.
  out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // UTF-16 as the control holds it: nothing a conversion could lose.
  const auto* units = reinterpret_cast<const char*>(r.text.data());
  const qint64 bytes = qint64(r.text.size()) * 2;
  if (out.write(head) != head.size() || out.write(units, bytes) != bytes) {
    // A short write gives up the temporary; an earlier copy at r.path stays as it was.
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

// On false `r` may be partly filled, so callers must use it only after true.
bool ReadRecoveryFile(const QString& path, RecoveredText& r) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  if (in.readLine().trimmed() != kMagic) return false;
  r = RecoveredText{};
  r.path = path;
  qint64 units = -1;
  while (true) {
    const QByteArray line = in.readLine();
    // readLine gives an empty array only at the end or on an error; an empty header line still
    // holds its "\n".
    if (line.isEmpty()) return false;  // the end before the text
    if (line == "\n") break;
    const QByteArray l = line.chopped(1);
    const int space = l.indexOf(' ');
    const QByteArray key = l.left(space), value = space < 0 ? QByteArray() : l.mid(space + 1);
    if (key == "file")
      r.file = QUrl::fromPercentEncoding(value);
    else if (key == "time")
      r.time = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
    else if (key == "pid")
      r.pid = value.toLongLong();
    else if (key == "code")
      qw::ParseCharCodeToken(value.toStdString(), r.code);
    else if (key == "eol")
      qw::ParseEOLCodeToken(value.toStdString(), r.eol);
    else if (key == "units")
      units = value.toLongLong();
    else if (key == "read") {
      const QList<QByteArray> f = value.split(' ');
      // With another number of fields `known` stays false, as it does when the writer left the
      // line out.
      if (f.size() == 4) {
        r.read.known = true;
        r.read.device = f[0].toULongLong();
        r.read.inode = f[1].toULongLong();
        r.read.size = f[2].toLongLong();
        r.read.mtimeNs = f[3].toLongLong();
      }
    }
  }
  const QByteArray bytes = in.readAll();
  // The size must match exactly: units 3 needs 6 bytes, and 5 or 7 are refused. A header without a
  // units line leaves -1 and is refused too.
  if (units < 0 || bytes.size() != units * 2) return false;
  r.text.resize(size_t(units));
  std::memcpy(r.text.data(), bytes.constData(), size_t(bytes.size()));
  return true;
}

std::vector<RecoveredText> LeftRecoveryFiles() {
  std::vector<RecoveredText> out;
  const QDir dir(RecoveryFolder());
  for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.qwrecover")}, QDir::Files)) {
    RecoveredText r;
    // Copies of this process belong to its open windows, and those of another running qwnote to
    // that one. A copy without a pid line has pid 0, which counts as not running, and is offered.
    if (ReadRecoveryFile(f.absoluteFilePath(), r) && r.pid != QApplication::applicationPid() && !Running(r.pid))
      out.push_back(std::move(r));
  }
  std::sort(out.begin(), out.end(), [](const RecoveredText& a, const RecoveredText& b) { return a.time < b.time; });
  return out;
}

WindowRecovery::WindowRecovery(EditorWindow& window, qw::TQWEdit& edit) : window_(window), edit_(edit) {
  // Shared by all windows of the process and never counted back, so no two of them get the same
  // path: the second window of process 4321 writes "4321-2.qwrecover".
  static int serial = 0;
  path_ = RecoveryFolder() + QStringLiteral("/%1-%2.qwrecover").arg(QApplication::applicationPid()).arg(++serial);
  // OnChange holds a single handler, so the one set before is kept and called after ours.
  chained_ = edit_.OnChange;
  edit_.OnChange = [this](qw::TObject* sender) {
    Changed();
    if (chained_) chained_(sender);
  };
  tick_.setInterval(kTickMs);
  QObject::connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
  tick_.start();
  // The filter sits on the application because pastes and drops arrive at child widgets and menus,
  // not at the window itself.
  qApp->installEventFilter(this);
}

// The handler in OnChange captures `this`, so it must be taken out here while the edit still
// exists; `edit_` and `window_` are references and have to outlive this object.
WindowRecovery::~WindowRecovery() {
  qApp->removeEventFilter(this);
  edit_.OnChange = chained_;
  Discard();
}

void WindowRecovery::Changed() {
  last_change_ = Now();
  // Only the first change since the last copy sets this, so steady typing cannot push the longest
  // wait further away.
  if (!dirty_) first_change_ = last_change_;
  dirty_ = true;
}

void WindowRecovery::Tick() {
  if (!edit_.modified()) {
    // Saved, discarded, or another file opened.
    if (written_) Discard();
    dirty_ = false;
    return;
  }
  if (!written_ && !dirty_) Changed();  // modified without a notice
  const qint64 now = Now();
  // Typing without a pause never reaches the 2000 ms of idling, so the copy comes once 30000 ms
  // have passed since first_change_. The next change after it starts a new wait.
  if (dirty_ && (now - last_change_ >= kIdleMs || now - first_change_ >= kLongestWaitMs)) Flush();
}

// Does nothing when the copy is already up to date. After a failed write `dirty_` stays set, so
// the next tick that finds a wait over calls this again.
void WindowRecovery::Flush() {
  if (!edit_.modified() || (!dirty_ && written_)) return;
  RecoveredText r;
  r.path = path_;
  r.file = window_.FileName();
  r.time = QDateTime::currentDateTimeUtc();
  r.pid = QApplication::applicationPid();
  r.code = edit_.axCharCode();
  r.eol = edit_.axEOLCode();
  r.read = window_.file_read_;
  r.text = edit_.Text();
  // A copy that could not be written is tried again at the next change.
  if (WriteRecoveryFile(r)) {
    written_ = true;
    dirty_ = false;
  }
}

void WindowRecovery::Discard() {
  if (written_ || QFileInfo::exists(path_)) QFile::remove(path_);
  // With `dirty_` cleared, the next change sets first_change_ anew.
  written_ = dirty_ = false;
}

void WindowRecovery::Restore(const RecoveredText& r) {
  edit_.SetText(r.text);
  edit_.SetCharCode(r.code);
  edit_.SetEOLCode(r.eol);
  // Flush returns at once for an unmodified text, so this must come before it.
  edit_.Setmodified(true);
  window_.file_ = r.file;
  // The stamp from the original read, not one of the file as it is now: SaveFile compares against
  // it to notice a change made by another program in between.
  window_.file_read_ = r.read;
  window_.UpdateStatus();
  Changed();
  Flush();
  // The old copy goes only after the new one is there; if a fresh window could not write its own,
  // the old one stays on disk.
  if (written_) QFile::remove(r.path);
}

bool WindowRecovery::eventFilter(QObject* watched, QEvent* e) {
  // A paste or a drop into this window may need much memory: the typing
  // before it is kept first. The paste comes as its key (seen first as a
  // shortcut), or as the Paste item of the window's menu.
  const QEvent::Type t = e->type();
  // Each event of the application passes here, so the cheap test comes first.
  if (!dirty_ || !watched->isWidgetType()) return false;
  // Every window has its own filter and sees the events of the others; walking up the parents
  // picks out those of this window.
  auto ours = [this](QObject* o) {
    while (o && o != &window_) o = o->parent();
    return o != nullptr;
  };
  bool risky = false;
  if (t == QEvent::Drop) {
    risky = ours(watched);
  } else if (t == QEvent::KeyPress || t == QEvent::ShortcutOverride) {
    // One keystroke can come as ShortcutOverride and again as KeyPress. The first Flush that
    // succeeds clears `dirty_`, so the second writes nothing.
    const auto* k = static_cast<QKeyEvent*>(e);
    risky = ours(watched) &&
            (k->matches(QKeySequence::Paste) || (k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ShiftModifier)));
  } else if (t == QEvent::MouseButtonRelease) {
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && ours(menu)) {
      const QAction* a = menu->actionAt(static_cast<QMouseEvent*>(e)->position().toPoint());
      // The item is known by its shortcut, since its label may be translated. `a` is null when the
      // button is released off the items.
      risky = a && a->shortcut() == QKeySequence(QKeySequence::Paste);
    }
  }
  if (risky) Flush();
  // The event is only watched, never swallowed, so the paste or drop goes on.
  return false;
}

int OfferRecovery(QWidget* parent, const std::function<EditorWindow*()>& make) {
  int recovered = 0;
  for (const RecoveredText& r : LeftRecoveryFiles()) {
    // A copy of what the file holds anyway (saved just before the end).
    if (FileHolds(r.file, r.text)) {
      QFile::remove(r.path);
      continue;
    }
    const QString name = r.file.isEmpty() ? QCoreApplication::translate("qwnote", "An untitled text") : r.file;
    const QString when = QLocale().toString(r.time.toLocalTime(), QLocale::ShortFormat);
    // Both values go into one arg call, so a "%2" inside a file name is not taken for the place of
    // the time.
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("qwnote"),
        QCoreApplication::translate("qwnote",
                                    "qwnote stopped before the changes were saved.\n\n%1\nas it was at %2\n\n"
                                    "Recover the text?")
            .arg(name, when),
        QMessageBox::NoButton, parent);
    QPushButton* recover = box.addButton(QCoreApplication::translate("qwnote", "Recover"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QCoreApplication::translate("qwnote", "Discard"), QMessageBox::DestructiveRole);
    box.addButton(QCoreApplication::translate("qwnote", "Later"), QMessageBox::RejectRole);
    box.setDefaultButton(recover);
    box.exec();
    if (box.clickedButton() == discard) {
      QFile::remove(r.path);
    } else if (box.clickedButton() == recover) {
      // Without a window the copy stays on disk and is not counted. Later, or closing the box,
      // takes neither branch and keeps it as well.
      if (EditorWindow* w = make()) {
        w->Recovery().Restore(r);
        ++recovered;
      }
    }
  }
  return recovered;
}

}  // namespace qwnote
