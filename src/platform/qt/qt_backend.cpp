// SPDX-License-Identifier: MIT
// The Qt backend's services: message boxes, time, screen, clipboard, IME,
// and the composition of frames for the host widgets.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "qw/platform/codepage.h"
#include "qw/platform/hooks.h"
#include "qw/platform/ime_composition.h"
#include "qw/platform/imm.h"
#include "qw/platform/qt.h"
#include "qw/platform/ui.h"

namespace qw {
namespace {

// MB_* button sets (the low nibble of the style) and the IDs they answer.
constexpr int32_t IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
struct ButtonRow {
  QMessageBox::StandardButton button;
  int32_t id;
};
struct ButtonSet {
  ButtonRow rows[3];
  int count;
};
constexpr ButtonSet kButtonSets[] = {
    {{{QMessageBox::Ok, IDOK}}, 1},                                   // MB_OK
    {{{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}, 2},  // MB_OKCANCEL
    {{{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}, 3},
    {{{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}, 3},  // MB_YESNOCANCEL
    {{{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}, 2},                                   // MB_YESNO
    {{{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}, 2},                       // MB_RETRYCANCEL
};

// Masks out the button nibble and anything above bit 7: style 0x24 gives 0x20, a question icon,
// while its 4 selects Yes/No.
QMessageBox::Icon IconOf(uint32_t style) {
  switch (style & 0xF0) {
    case 0x10: return QMessageBox::Critical;     // MB_ICONHAND
    case 0x20: return QMessageBox::Question;     // MB_ICONQUESTION
    case 0x30: return QMessageBox::Warning;      // MB_ICONEXCLAMATION
    case 0x40: return QMessageBox::Information;  // MB_ICONASTERISK
    default: return QMessageBox::NoIcon;
  }
}

QString QStringOf(std::u16string_view s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}
String StringOf(const QString& s) { return String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())); }

// The format number is written in decimal, so 49161 becomes application/x-qwedit-cf-49161.
// SetData, GetData and HasFormat must all build the name here to find each other's data.
QString MimeOf(uint32_t format) { return QStringLiteral("application/x-qwedit-cf-%1").arg(format); }

QScreen* PrimaryScreen() { return QGuiApplication::primaryScreen(); }

}  // namespace

// ---- message boxes ----

int32_t QtMessageBoxes::ShowMessageBox(const String& text, const String& caption, uint32_t style) {
  // An installed answer function replaces the dialog entirely, so no nested event loop runs.
  if (answer) return answer(text, caption, style);
  uint32_t set = style & 0x0F;
  // A nibble past the end of the table, 6 to 15, falls back to the single OK button.
  const ButtonSet& b = kButtonSets[set < std::size(kButtonSets) ? set : 0];
  QMessageBox box(IconOf(style), QStringOf(caption), QStringOf(text));
  for (int i = 0; i < b.count; ++i) box.addButton(b.rows[i].button);
  box.exec();
  QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
  for (int i = 0; i < b.count; ++i)
    if (b.rows[i].button == chosen) return b.rows[i].id;
  // Closed without a button: Cancel where there is one, else the first.
  for (int i = 0; i < b.count; ++i)
    if (b.rows[i].id == IDCANCEL) return IDCANCEL;
  return b.rows[0].id;
}

// ---- time ----

QtClock::QtClock() { started_.start(); }

QtClock::~QtClock() {
  // Deleting a timer also stops it. The timeout lambdas capture this, so none may outlive the
  // clock.
  for (auto& [id, t] : timers_) delete t;
}

uint64_t QtClock::Schedule(int64_t ms, std::function<void()> fn) {
  uint64_t id = next_id_++;
  auto* t = new QTimer;
  t->setSingleShot(true);
  t->setTimerType(Qt::PreciseTimer);
  QObject::connect(t, &QTimer::timeout, [this, id, fn = std::move(fn)] {
    // The entry leaves the map before fn runs, so fn may schedule again, and cancelling its own id
    // finds nothing. The timer is emitting at this point, hence deleteLater: a plain delete would
    // destroy the running lambda together with the fn it holds.
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->deleteLater();
    timers_.erase(it);
    RunGuarded([&] {
      fn();
      Application().ProcessMessages();
    });
  });
  timers_[id] = t;
  // QTimer takes an int, so a negative delay becomes 0 and a longer one is capped at 2147483647
  // ms.
  t->start(int(std::clamp<int64_t>(ms, 0, INT32_MAX)));
  return id;
}

// An id that has fired or was already cancelled is no longer in the map, which makes a repeated
// call harmless.
void QtClock::Cancel(uint64_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

// ---- screen ----

void QtScreen::Refresh() {
  QScreen* s = PrimaryScreen();
  // With no screen the previous values stay in place.
  if (!s) return;
  // The control draws in device pixels, so its DPI is the logical one
  // times the device pixel ratio.
  dpi_x = int32_t(std::lround(s->logicalDotsPerInchX() * s->devicePixelRatio()));
  dpi_y = int32_t(std::lround(s->logicalDotsPerInchY() * s->devicePixelRatio()));
  // A logical size of 1280x720 at a ratio of 1.5 becomes 1920x1080, the same device pixels that
  // the DPI refers to.
  QSize size = s->size() * s->devicePixelRatio();
  width = size.width();
  height = size.height();
}

int32_t QtScreen::LogPixelsX() {
  Refresh();
  return dpi_x;
}

int32_t QtScreen::LogPixelsY() {
  Refresh();
  return dpi_y;
}

int32_t QtScreen::SystemMetric(int32_t index) {
  Refresh();
  return ScreenDefaults::SystemMetric(index);
}

// ---- clipboard ----

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetData(uint32_t format, std::string bytes) {
  QClipboard* cb = QGuiApplication::clipboard();
  // Formats added one after another accumulate, as between OpenClipboard
  // and CloseClipboard.
  auto* data = new QMimeData;
  // setMimeData replaces the whole clipboard content, so the existing formats have to be copied
  // into the new object first.
  if (const QMimeData* old = cb->mimeData())
    for (const QString& f : old->formats()) data->setData(f, old->data(f));
  if (format == kClipboardUnicodeText) {
    // An odd trailing byte is dropped by the division. The text then ends at the first NUL, or at
    // the end of the buffer if there is none: the units A, B, NUL give "AB".
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    data->setText(QStringOf(std::u16string_view(units).substr(0, units.find(u'\0'))));
  } else if (format == kClipboardText) {
    std::string_view b(bytes);
    data->setText(QStringOf(MultiByteToWide(932, 0, b.substr(0, b.find('\0')))));
  } else {
    data->setData(MimeOf(format), QByteArray(bytes.data(), qsizetype(bytes.size())));
  }
  // The clipboard takes ownership of data, so it is not deleted here.
  cb->setMimeData(data);
}

bool QtClipboard::GetData(uint32_t format, std::string& bytes) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return false;
  if (format == kClipboardUnicodeText || format == kClipboardText) {
    // Every failing path returns before bytes is assigned, leaving the caller's buffer as it was.
    if (!data->hasText()) return false;
    String text = StringOf(data->text());
    if (format == kClipboardText) {
      bytes = WideToMultiByte(932, 0, text);
      bytes.push_back('\0');
    } else {
      // The terminator is part of the returned size: "AB" comes back as 6 bytes.
      text.push_back(u'\0');
      bytes.assign(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    }
    return true;
  }
  // Checked separately because data() returns an empty array for an absent format, which would
  // look like a format stored with no bytes.
  if (!data->hasFormat(MimeOf(format))) return false;
  QByteArray b = data->data(MimeOf(format));
  bytes.assign(b.constData(), size_t(b.size()));
  return true;
}

bool QtClipboard::HasFormat(uint32_t format) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return false;
  if (format == kClipboardUnicodeText || format == kClipboardText) return data->hasText();
  return data->hasFormat(MimeOf(format));
}

// ---- IME ----

bool QtIme::Available() { return QGuiApplication::inputMethod() != nullptr; }

bool QtIme::Notify(uint32_t action, uint32_t index) {
  QInputMethod* im = QGuiApplication::inputMethod();
  // Without a running composition there is nothing to commit or reset, and the caller is told the
  // request was not handled.
  if (im == nullptr || action != NI_COMPOSITIONSTR || !CurrentImeComposition().composing) return false;
  switch (index) {
    case CPS_COMPLETE: im->commit(); return true;
    case CPS_CANCEL: im->reset(); return true;
    default: return false;  // converting is the input method's own business
  }
}

// ---- frames ----

void QtWindows::Present(const WindowFrame& f) {
  auto host = hosts_.find(f.hwnd);
  if (host == hosts_.end()) {
    // Nobody sees it; a widget that comes to show it gets a whole frame.
    Forget(f.hwnd);
    return;
  }
  FrameComposer::Present(f);
  borders_[f.hwnd] = f.border;
  // Only what changed since the last frame is repainted.
  TRect changed = Changed(f.hwnd);
  if (!changed.IsEmpty()) host->second->FrameChanged(changed);
}

void QtWindows::WindowDestroyed(HWND hwnd) {
  FrameComposer::WindowDestroyed(hwnd);
  borders_.erase(hwnd);
}

void QtWindows::Detach(HWND hwnd) { hosts_.erase(hwnd); }

QwHostWidget* QtWindows::Host(HWND hwnd) const {
  auto it = hosts_.find(hwnd);
  return it == hosts_.end() ? nullptr : it->second;
}

int32_t QtWindows::Border(HWND hwnd) const {
  // A window that has presented no frame yet counts as having no border.
  auto it = borders_.find(hwnd);
  return it == borders_.end() ? 0 : it->second;
}

// ---- the backend ----

bool RunGuarded(const std::function<void()>& fn) {
  // Keeps exceptions from unwinding through Qt's event dispatch. They are reported instead, and
  // false tells the caller that fn did not finish.
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    ReportError(Utf8ToUtf16(e.what()));
  } catch (...) {
    ReportError(u"An unknown error occurred.");
  }
  return false;
}

QtBackend::QtBackend() {
  // The FreeType engine ends fontconfig when its last instance goes, which
  // would pull it from under Qt's own fonts: one engine lives until the
  // program ends, after the application and its fonts are gone.
  static FreeTypeFontEngine keep_fontconfig;
  (void)keep_fontconfig;
  screen.Refresh();
}
QtBackend::~QtBackend() = default;

// Yields null when another kind of backend is current, so callers test the result.
QtBackend* CurrentQtBackend() { return dynamic_cast<QtBackend*>(&CurrentBackend()); }

}  // namespace qw
