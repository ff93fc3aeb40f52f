// SPDX-License-Identifier: MIT
// The Qt 6 backend: windows presented by QWidgets, time on QTimer, the
// system clipboard, message boxes, cursors and screen metrics from Qt, and
// the raster library's FreeType font engine and frame composition, which
// the headless backend draws with too (the same glyphs and metrics, so
// screenshots agree). Qt's events are turned into calls of the
// inbound IUserInput in one place, QtInputTranslator; the window system
// packs the messages.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "qw/platform/export.h"
#include "qw/platform/imm.h"
#include "qw/platform/raster.h"

class QMimeData;

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QTimer;
class QWheelEvent;

namespace qw {

// ---- translation tables (qt_keys.cpp) ----

// A Qt key as Win32 sees it: virtual key, set-1 scan code, and whether the
// scan code carries the E0 prefix (bit 24 of LPARAM).
struct QtKeyInfo {
  int32_t vk = 0;
  uint32_t scan = 0;
  bool extended = false;
};
// False for keys Win32 has no virtual key for.
QW_API bool LookupQtKey(int qt_key, QtKeyInfo& info);
QW_API InputModifiers ModifiersOfQt(Qt::KeyboardModifiers m);
QW_API std::optional<MouseButton> MouseButtonOfQt(Qt::MouseButton b);
// The characters a key press types, as WM_CHAR would carry them: Ctrl with
// a letter gives its control code (Ctrl+A = 1), Shift+Tab a tab, and keys
// that type nothing on Windows (Delete) give nothing.
QW_API std::u32string CharactersOfKey(int qt_key, Qt::KeyboardModifiers m, const QString& text);
// One ATTR_* per UTF-16 unit of the preedit, from the event's formats: a
// highlighted clause is the target of conversion, the others converted;
// without any highlight everything is still input.
QW_API std::u16string CompositionAttributesOf(const QInputMethodEvent& e);
// The preedit caret from the event's Cursor attribute; -1 when none.
QW_API int32_t CompositionCursorOf(const QInputMethodEvent& e);
// The cursor shape for a cursor id of the screen's table (crIBeam, ...);
// custom ids (1 on) are made from Screen().Cursors.
QW_API QCursor QtCursorOf(int32_t cursor);

// Wheel deltas of any resolution summed until they make whole notches of
// 120; the rest waits for the next event. A turn the other way drops it.
class QW_API WheelAccumulator {
 public:
  // The delta to report now (a multiple of 120, maybe 0).
  int32_t Add(int32_t delta);

 private:
  int32_t rest_ = 0;
};

// ---- input translation (qt_input.cpp) ----

// Turns the Qt events of one host widget into IUserInput calls for one
// window. Each event type is a row of a table.
class QW_API QtInputTranslator {
 public:
  QtInputTranslator(IUserInput& sink, HWND hwnd) : sink_(sink), hwnd_(hwnd) {}
  // Device pixels per logical pixel, and where the client area starts in
  // the widget (device pixels: the window's border).
  void SetGeometry(qreal dpr, int32_t client_x, int32_t client_y);
  // True when `e` was translated (and so reached the sink).
  bool Translate(QEvent& e);
  bool Composing() const { return composing_; }
  HWND Window() const { return hwnd_; }

  bool KeyPress(QEvent& e);
  bool KeyRelease(QEvent& e);
  bool MousePress(QEvent& e);
  bool MouseRelease(QEvent& e);
  bool MouseDouble(QEvent& e);
  bool MouseMove(QEvent& e);
  bool Wheel(QEvent& e);
  bool InputMethod(QEvent& e);
  bool FocusIn(QEvent& e);
  bool FocusOut(QEvent& e);
  bool Leave(QEvent& e);
  bool Resize(QEvent& e);
  // Drops from other programs (qt_drag.cpp).
  bool DragEnter(QEvent& e);
  bool DragMove(QEvent& e);
  bool DragLeave(QEvent& e);
  bool Drop(QEvent& e);
  // Touch screen points, one TouchPoint each; a cancel ends them all.
  bool Touch(QEvent& e);

 private:
  enum class ButtonAction { Down, Up, Double };
  bool Button(QEvent& e, ButtonAction action);
  TPoint ClientPoint(QPointF logical) const;
  IUserInput& sink_;
  HWND hwnd_;
  qreal dpr_ = 1;
  int32_t client_x_ = 0, client_y_ = 0;
  bool composing_ = false;
  WheelAccumulator wheel_v_, wheel_h_;
  DragData drag_;
  std::map<uint32_t, TPoint> touches_;  // points down, where they were last
};

// The text (text/plain) or the local files (text/uri-list) of a drag.
QW_API DragData DragDataOfMime(const QMimeData& m);
// What a drag out of a window offers: the text as text/plain, the files
// as text/uri-list. The caller owns it (QDrag takes it over).
QW_API QMimeData* MimeOfDragData(const DragData& d);
// DROPEFFECT_* sets and Qt's drop actions, both ways.
QW_API uint32_t EffectsOfQt(Qt::DropActions a);
QW_API Qt::DropActions QtActionsOf(uint32_t effects);

// ---- the backend's services (qt_backend.cpp) ----

class QW_API QtMessageBoxes : public IMessageBoxes {
 public:
  int32_t ShowMessageBox(const String& text, const String& caption, uint32_t style) override;
  // When set, answers instead of a dialog (tests, scripted runs).
  std::function<int32_t(const String&, const String&, uint32_t)> answer;
};

class QW_API QtClock : public IClock {
 public:
  QtClock();
  ~QtClock() override;
  int64_t NowMs() override { return started_.elapsed(); }
  // The wake-up runs from Qt's event loop, then the window system's
  // messages are pumped so that what it changed is painted.
  uint64_t Schedule(int64_t ms, std::function<void()> fn) override;
  void Cancel(uint64_t id) override;

 private:
  QElapsedTimer started_;
  uint64_t next_id_ = 1;
  std::map<uint64_t, QTimer*> timers_;
};

// The default metrics with the DPI and size of the primary screen.
class QW_API QtScreen : public ScreenDefaults {
 public:
  // Takes the figures of the screen now (the primary one).
  void Refresh();
  int32_t LogPixelsX() override;
  int32_t LogPixelsY() override;
  int32_t SystemMetric(int32_t index) override;
};

// The clipboard formats this store knows by name.
constexpr uint32_t kClipboardText = 1;          // CF_TEXT: code page 932 bytes
constexpr uint32_t kClipboardUnicodeText = 13;  // CF_UNICODETEXT: UTF-16LE

// The system clipboard. Text in either text format becomes the clipboard's
// text (NUL-terminated on the way out, cut at the first NUL on the way in);
// other formats travel as private MIME types.
class QW_API QtClipboard : public IClipboardStore {
 public:
  void Clear() override;
  void SetData(uint32_t format, std::string bytes) override;
  bool GetData(uint32_t format, std::string& bytes) override;
  bool HasFormat(uint32_t format) override;
};

// Qt's input method composes on its own; the IMM calls reach it here.
class QW_API QtIme : public IImeEngine {
 public:
  bool Available() override;
  // NI_COMPOSITIONSTR: CPS_COMPLETE commits through QInputMethod::commit
  // (the result comes back as the widget's input-method event),
  // CPS_CANCEL resets it. False with no composition running.
  bool Notify(uint32_t action, uint32_t index) override;
};

class QwHostWidget;

// Drags out of a window run as Qt's own drag (QDrag::exec, a modal loop of
// the window system's), from the host widget of the window that has the
// focus, which the press that started the drag gave it. Drops on this
// process's windows come back through their host widgets' drag events, as
// any other program's do; the action the target chose ends the drag.
class QW_API QtDragLoop : public IDragLoop {
 public:
  void Run(IDragSteps& steps) override;
  // Drags run (tests).
  int32_t runs = 0;
};

// Composes frames as the headless backend does and hands each changed
// rectangle to the widget that shows the window. A window no widget shows
// is not composed.
class QW_API QtWindows : public FrameComposer {
 public:
  void Present(const WindowFrame& frame) override;
  void WindowDestroyed(HWND hwnd) override;
  void Attach(HWND hwnd, QwHostWidget* w) { hosts_[hwnd] = w; }
  void Detach(HWND hwnd);
  // The widget that shows `hwnd`; null when none does.
  QwHostWidget* Host(HWND hwnd) const;
  // The border of the last frame of `hwnd` (where its client starts).
  int32_t Border(HWND hwnd) const;

 private:
  std::map<HWND, QwHostWidget*> hosts_;
  std::map<HWND, int32_t> borders_;
};

// Needs a QApplication. Install with SetBackend before making windows.
class QW_API QtBackend : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;
  IMessageBoxes& MessageBoxes() override { return message_boxes; }
  IClock& Clock() override { return clock; }
  IScreenMetrics& Screen() override { return screen; }
  IFontEngine& Fonts() override { return fonts; }
  IWindowHost& Windows() override { return windows; }
  IClipboardStore& Clipboard() override { return clipboard; }
  IImeEngine& Ime() override { return ime; }
  IDragLoop& Drag() override { return drag; }

  QtMessageBoxes message_boxes;
  QtClock clock;
  QtScreen screen;
  FreeTypeFontEngine fonts;
  QtWindows windows;
  QtClipboard clipboard;
  QtIme ime;
  QtDragLoop drag;
};
// The backend when the current one is a QtBackend; null otherwise.
QW_API QtBackend* CurrentQtBackend();

// Runs `fn`; an exception it raises is reported (ReportError) instead of
// leaving through Qt's event loop, which would end the program and lose
// the user's text. True when `fn` ran to its end.
QW_API bool RunGuarded(const std::function<void()>& fn);

// ---- the host widget (qt_host_widget.cpp) ----

// A QWidget that shows one window of the window system (a TWinControl's
// handle) and feeds it what the user does there. The window follows the
// widget's size in device pixels.
class QW_API QwHostWidget : public QWidget {
 public:
  // `input` is where translated events go (UserInput() in programs).
  QwHostWidget(HWND hwnd, IUserInput& input, QWidget* parent = nullptr);
  ~QwHostWidget() override;
  HWND Window() const { return translator_.Window(); }
  QtInputTranslator& Translator() { return translator_; }
  // The composed image of the window as last presented (null before).
  const PixelBuffer* Image() const;
  // Called by QtWindows with the changed part of the window (device px).
  void FrameChanged(const TRect& device_rect);
  // The frame as the widget paints it, in the backing store's format
  // (kept up to date from Image() where it changed).
  const QImage& Frame() const { return frame_; }
  // Answers ImSurroundingText and its kin. Without it the window is asked
  // (RequestSurroundingText: a control answers with its IMEDocumentFeed
  // on), and they stay empty when it gives nothing.
  void SetSurroundingText(std::function<SurroundingText()> fn) { surrounding_ = std::move(fn); }
  // Runs after each translated event and the message pump that follows.
  std::function<void()> OnInputDone;
  // Repaints since creation (tests: only changed rectangles are drawn).
  int32_t paint_count = 0;
  QRect last_paint_rect;

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void UpdateGeometry();
  // Keeps the widget and its top-level window within kMaxWindowExtent
  // device pixels each way, as the window system keeps its windows: a
  // larger window would make a backing store and frames of gigabytes.
  void CapSize();
  void UpdateCursor();
  // The rectangle the input method's window goes next to: the composition
  // window while one is drawn, else the composition point the control set,
  // else the caret; logical widget pixels.
  QRect CompositionRect() const;
  // Converts part of Image() into frame_ (all of it for a new size).
  void CopyFrame(const TRect& device_rect);
  QtInputTranslator translator_;
  QImage frame_;
  std::function<SurroundingText()> surrounding_;
  int32_t cursor_ = 0x7fffffff;
};

}  // namespace qw
