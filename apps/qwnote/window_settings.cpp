// SPDX-License-Identifier: MIT
// The settings file (window_settings.h): the view and place of the last
// window closed, Save As's last code, the session, and a damaged file.
#include "window_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QWidget>
#include <cstdio>

#include "file_lines.h"
#include "qw/qwstrings/codenames.h"
#include "window_main.h"

namespace qwnote {
namespace {

// The length is passed in UTF-16 units, so a character outside the BMP, such as 𠮷, counts as two
// and stays whole.
qw::String StringOf(const QString& s) {
  return qw::String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}
QString QStringOf(const qw::String& s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

// The ranges the window's own dialogs allow.
constexpr int kMinFontSize = 6, kMaxFontSize = 72;
// Both ends are allowed. ReadInt ignores a stored value outside them instead of clamping it: a
// column of 9 leaves the control's own column.
constexpr int kMinColumn = 10, kMaxColumn = 1000;
// A session of more files than this is not a session people keep.
constexpr int kMostSessionFiles = 64;

// Set by OpenSettings when it finds a damaged file, handed out and cleared by TakeSettingsWarning.
QString g_warning;
// True only while QuitAll closes the windows. It makes KeepSession do nothing, so the session does
// not shrink window by window.
bool g_quitting = false;

// The boolean views kept, by key.
struct Flag {
  const char* key;
  bool (qw::TQWEdit::*get)() const;
  void (qw::TQWEdit::*set)(bool);
};
// RestoreSettings and KeepSettings both walk this table, so a row added here is read and written
// alike. Changing a key drops the value users have stored under the old one.
const Flag kFlags[] = {
    {"view/ruler", &qw::TQWEdit::ShowRuler, &qw::TQWEdit::SetShowRuler},
    {"view/line_numbers", &qw::TQWEdit::ShowLineNumber, &qw::TQWEdit::SetShowLineNumber},
    {"marks/line_ends", &qw::TQWEdit::ShowCR, &qw::TQWEdit::SetShowCR},
    {"marks/end_of_text", &qw::TQWEdit::ShowEOF, &qw::TQWEdit::SetShowEOF},
    {"marks/tabs", &qw::TQWEdit::ShowTAB, &qw::TQWEdit::SetShowTAB},
    {"marks/full_width_spaces", &qw::TQWEdit::ShowDblSpace, &qw::TQWEdit::SetShowDblSpace},
    {"marks/half_width_spaces", &qw::TQWEdit::ShowSglSpace, &qw::TQWEdit::SetShowSglSpace},
};

// A kept boolean: "true" or "false" only.
bool ReadBool(const QSettings& s, const char* key, bool& v) {
  const QString t = s.value(QLatin1String(key)).toString();
  // A missing key reads as an empty string and fails here too, so `v` keeps what the caller had.
  if (t != QLatin1String("true") && t != QLatin1String("false")) return false;
  v = t == QLatin1String("true");
  return true;
}

bool ReadInt(const QSettings& s, const char* key, int lo, int hi, int& v) {
  bool ok = false;
  // The whole text must be a number: "12pt" fails, and `v` stays as it was.
  const int n = s.value(QLatin1String(key)).toString().toInt(&ok);
  if (!ok || n < lo || n > hi) return false;
  v = n;
  return true;
}

// Settings Qt wrote are UTF-8 text of a few kilobytes; Qt's reader takes
// almost anything else as odd keys, and says FormatError only for a
// broken section line.
constexpr qint64 kMostSettingsBytes = 4 << 20;
// True means the file may be left in place, which includes a file that does not exist yet. False
// makes OpenSettings move it aside.
bool LooksWritten(const QString& path) {
  QFile f(path);
  if (!f.exists()) return true;
  // Checked before reading, so a huge file is never loaded into memory; the limit is 4 << 20 =
  // 4,194,304 bytes.
  if (f.size() > kMostSettingsBytes) return false;
  if (!f.open(QIODevice::ReadOnly)) return true;  // Qt says what it cannot read
  const QByteArray bytes = f.readAll();
  if (bytes.contains('\0')) return false;
  QStringDecoder utf8(QStringDecoder::Utf8);
  (void)QString(utf8(bytes));
  // The decoder works only when its result is turned into a QString, so the conversion above has
  // to come before the error is asked for.
  return !utf8.hasError();
}

std::vector<EditorWindow*> OpenWindows() {
  std::vector<EditorWindow*> out;
  // Hidden windows are skipped, so one already closed but not yet deleted does not count as open.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = dynamic_cast<EditorWindow*>(w); e && e->isVisible()) out.push_back(e);
  return out;
}

}  // namespace

QString SettingsPath() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored like an empty one; otherwise the file's place would
  // depend on the folder the program was started in.
  if (config.isEmpty() || !QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/qwedit/qwnote.conf");
}

std::unique_ptr<QSettings> OpenSettings() {
  const QString path = SettingsPath();
  auto s = std::make_unique<QSettings>(path, QSettings::IniFormat);
  static QString said;  // a file that could not be moved aside is said once
  // After a failed move, `said` equals the path and the checks are skipped, so later calls neither
  // retry the move nor repeat the warning.
  if (said == path || (s->status() != QSettings::FormatError && LooksWritten(path))) return s;
  // Written over, the file would be lost; kept aside, it can be looked at.
  s.reset();
  const QString aside = path + QStringLiteral(".damaged");
  // QFile::rename does not replace an existing file, so an earlier damaged copy has to go first;
  // only the latest is kept.
  QFile::remove(aside);
  const bool moved = QFile::rename(path, aside);
  g_warning =
      moved ? QCoreApplication::translate("qwnote",
                                          "The settings file %1 could not be read; it was moved to %2 "
                                          "and the defaults are used.")
                  .arg(path, aside)
            : QCoreApplication::translate("qwnote", "The settings file %1 could not be read; the defaults are used.")
                  .arg(path);
  std::fprintf(stderr, "qwnote: %s\n", g_warning.toLocal8Bit().constData());
  if (!moved) said = path;
  // Read as empty either way: Qt keeps no value of a file it cannot read.
  return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString TakeSettingsWarning() {
  QString w = g_warning;
  g_warning.clear();
  return w;
}

// Each value is checked by itself: one that is missing or out of range leaves the control's
// setting, and the rest are still applied.
void EditorWindow::RestoreSettings() {
  const std::unique_ptr<QSettings> s = OpenSettings();
  qw::TQWEdit& e = *edit_;
  bool b = false;
  for (const Flag& f : kFlags)
    if (ReadBool(*s, f.key, b)) (e.*f.set)(b);
  if (ReadBool(*s, "view/word_wrap", b)) {
    e.SetWordWrap(b);
    // Wrapped rows need no sideways scrolling, so the scroll bar is always the opposite of word
    // wrap.
    e.SetHorzScrollBar(!b);
  }
  int n = 0;
  if (ReadInt(*s, "view/column", kMinColumn, kMaxColumn, n)) e.SetColumn(n);
  if (ReadInt(*s, "font/size", kMinFontSize, kMaxFontSize, n)) e.Font().SetSize(n);
  const QString face = s->value(QStringLiteral("font/face")).toString();
  if (!face.isEmpty() && face.size() < 256) e.Font().SetName(StringOf(face));
  const QByteArray geometry = s->value(QStringLiteral("window/geometry")).toByteArray();
  if (!geometry.isEmpty()) restoreGeometry(geometry);  // false for one that does not read: the default stays
}

// Uses the same keys as RestoreSettings. The values reach the disk at the latest when `s` is
// destroyed at the end.
void EditorWindow::KeepSettings() {
  const std::unique_ptr<QSettings> s = OpenSettings();
  qw::TQWEdit& e = *edit_;
  for (const Flag& f : kFlags) s->setValue(QLatin1String(f.key), (e.*f.get)());
  s->setValue(QStringLiteral("view/word_wrap"), e.WordWrap());
  s->setValue(QStringLiteral("view/column"), e.Column());
  s->setValue(QStringLiteral("font/size"), e.Font().Size());
  s->setValue(QStringLiteral("font/face"), QStringOf(e.Font().Name()));
  s->setValue(QStringLiteral("window/geometry"), saveGeometry());
}

void LastSaveAsCode(qw::TCharCode& code, qw::TEOLCode& eol) {
  const std::unique_ptr<QSettings> s = OpenSettings();
  // Parsed into locals first, so the caller's pair changes only when both tokens are good, never
  // one without the other.
  qw::TCharCode c;
  qw::TEOLCode e;
  if (!qw::ParseCharCodeToken(s->value(QStringLiteral("save_as/code")).toString().toStdString(), c) ||
      c == qw::cdAuto || c == qw::cdNull || c == qw::cdBIN ||
      !qw::ParseEOLCodeToken(s->value(QStringLiteral("save_as/eol")).toString().toStdString(), e))
    return;
  code = c;
  eol = e;
}

void KeepSaveAsCode(qw::TCharCode code, qw::TEOLCode eol) {
  const std::unique_ptr<QSettings> s = OpenSettings();
  s->setValue(QStringLiteral("save_as/code"), QString::fromLatin1(qw::CharCodeToken(code)));
  s->setValue(QStringLiteral("save_as/eol"), QString::fromLatin1(qw::EOLCodeToken(eol)));
}

std::vector<SessionFile> LastSession() {
  const std::unique_ptr<QSettings> s = OpenSettings();
  std::vector<SessionFile> out;
  // A missing array gives 0 and an empty session; a size of 500 in the file is read as 64.
  const int n = std::min(s->beginReadArray(QStringLiteral("session")), kMostSessionFiles);
  for (int i = 0; i < n; ++i) {
    s->setArrayIndex(i);
    SessionFile f;
    f.path = s->value(QStringLiteral("file")).toString();
    if (f.path.isEmpty() || !QDir::isAbsolutePath(f.path)) continue;
    bool ok = false;
    const int line = s->value(QStringLiteral("line")).toString().toInt(&ok);
    // A line that is missing, not a number, 0 or negative becomes 1, and the file is still
    // reopened.
    f.line = ok && line > 0 ? line : 1;
    const QString code = s->value(QStringLiteral("code")).toString();
    // No stored code means cdAuto, the default of SessionFile. An unknown token is set back to it,
    // whatever the parser left in the field.
    if (!code.isEmpty() && !qw::ParseCharCodeToken(code.toStdString(), f.code)) f.code = qw::cdAuto;
    out.push_back(f);
  }
  s->endArray();
  return out;
}

void KeepSession(const EditorWindow* closing) {
  if (g_quitting) return;  // QuitAll kept them all
  std::vector<EditorWindow*> open = OpenWindows();
  // With windows A and B open, closing A keeps B alone. Closing B then finds one window and leaves
  // it in, so the next start has a file to reopen.
  if (closing && open.size() > 1) std::erase(open, closing);
  const std::unique_ptr<QSettings> s = OpenSettings();
  // Without this, going from three files to one would leave the old entries behind, and an old
  // "code" could stick to a new file at the same index.
  s->remove(QStringLiteral("session"));
  s->beginWriteArray(QStringLiteral("session"));
  int i = 0;
  for (EditorWindow* w : open) {
    // Skipped before `i` advances, so windows without a file leave no gaps in the array.
    if (w->FileName().isEmpty()) continue;
    s->setArrayIndex(i++);
    s->setValue(QStringLiteral("file"), w->FileName());
    s->setValue(QStringLiteral("line"), CaretFileLine(w->Edit()));
    if (w->OpenCode() != qw::cdAuto)
      s->setValue(QStringLiteral("code"), QString::fromLatin1(qw::CharCodeToken(w->OpenCode())));
  }
  s->endArray();
}

void QuitAll() {
  // Must run before any window closes, while OpenWindows still finds them all.
  KeepSession(nullptr);
  g_quitting = true;
  QApplication::closeAllWindows();
  // A window may refuse to close and the program goes on; later closings must keep the session
  // again.
  g_quitting = false;
}

}  // namespace qwnote
