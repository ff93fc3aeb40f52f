// SPDX-License-Identifier: MIT
// The one interface a backend implements. The window system above it is
// written once; a backend supplies fonts, presentation of window frames,
// time, the clipboard, the IME, the drag loop, screen metrics and the sink
// for message boxes. Each service is a small interface of its own; Backend
// hands them out. Pixels are drawn by the shared software raster
// (pixels.h), so a backend only shows finished frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qw/platform/export.h"
#include "qw/platform/pixels.h"
#include "qw/platform/types.h"

// X11 headers define FocusIn and FocusOut as macros; they are names of
// members here, so the macros are set aside while this header is read.
#pragma push_macro("FocusIn")
#undef FocusIn
#pragma push_macro("FocusOut")
#undef FocusOut

namespace qw {

// Where message boxes go. Returns the button the user chose (IDOK = 1).
class QW_API IMessageBoxes {
 public:
  virtual ~IMessageBoxes() = default;
  virtual int32_t ShowMessageBox(const String& text, const String& caption, uint32_t style) = 0;
};

// Milliseconds since some fixed start, and one-shot wake-ups.
class QW_API IClock {
 public:
  virtual ~IClock() = default;
  virtual int64_t NowMs() = 0;
  // Calls `fn` once `ms` milliseconds from now; returns an id for Cancel.
  virtual uint64_t Schedule(int64_t ms, std::function<void()> fn) = 0;
  virtual void Cancel(uint64_t id) = 0;
};

// Screen properties. SystemMetric takes the SM_* values of messages.h and
// answers in pixels of the current DPI.
class QW_API IScreenMetrics {
 public:
  virtual ~IScreenMetrics() = default;
  virtual int32_t LogPixelsX() = 0;
  virtual int32_t LogPixelsY() = 0;
  virtual int32_t SystemMetric(int32_t index) = 0;
};

// What a caller asks of a font: LOGFONTW's meaning (height < 0 is the em
// height in pixels, > 0 the cell height, 0 a default size).
struct QW_API FontRequest {
  String face;
  int32_t height = 0;
  int32_t weight = 400;
  bool italic = false;
  uint8_t charset = 1;
  uint8_t pitch_and_family = 0;
  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

// Metrics in pixels, named after TEXTMETRICW.
struct FontMetrics {
  int32_t height = 0, ascent = 0, descent = 0, internal_leading = 0, external_leading = 0;
  int32_t ave_char_width = 0, max_char_width = 0, weight = 400;
  bool fixed_pitch = true;
  String face;  // the face actually used
};

// A resolved font. Advances are whole pixels, so widths add up exactly.
class QW_API IFontFace {
 public:
  virtual ~IFontFace() = default;
  virtual const FontMetrics& Metrics() const = 0;
  // Advance of one code point; a lone surrogate is measured as a unit.
  virtual int32_t Advance(char32_t cp) = 0;
  // Sum of the advances of the code points of `s` (a valid surrogate pair
  // is one code point). 0 for "".
  virtual int32_t TextWidth(std::u16string_view s);
  // Draws `s` with the left top of its cell at (x, y) in `color`, changing
  // only pixels inside `clip`. No background is drawn.
  virtual void DrawText(PixelBuffer& dst, int32_t x, int32_t y, std::u16string_view s, TColor color,
                        const TRect& clip) = 0;
};

class QW_API IFontEngine {
 public:
  virtual ~IFontEngine() = default;
  // Never null: an unknown face falls back to the engine's default face.
  virtual std::shared_ptr<IFontFace> Resolve(const FontRequest& request) = 0;
};

// The state of a window the backend needs to show it: the client pixels
// and what lies around them (border, scroll bars) and on top (the caret).
struct ScrollBarView {
  bool visible = false, up_enabled = true, down_enabled = true;
  int32_t min = 0, max = 100, page = 0, pos = 0;
};
// An image laid over the client area at `at` (client coordinates), above
// the caret: the input method's composition window, one piece a line.
struct FrameOverlay {
  TPoint at;
  const PixelBuffer* pixels = nullptr;
};
struct WindowFrame {
  HWND hwnd = 0;
  const PixelBuffer* client = nullptr;
  int32_t width = 0, height = 0;  // the whole window
  int32_t border = 0;             // width of the edge on every side
  int32_t vbar_width = 0, hbar_height = 0;
  ScrollBarView vert, horz;
  bool caret_shown = false;
  TRect caret;                         // client coordinates
  std::vector<FrameOverlay> overlays;  // drawn in order, clipped to the client
  // The part of the client that may differ from the window's last frame
  // (client coordinates); the rest is as it was. The whole by default.
  TRect changed{0, 0, 1 << 30, 1 << 30};
};

// Shows windows. Present is called after painting and whenever a caller
// asks to see the window; the frame's pointers live only for the call.
class QW_API IWindowHost {
 public:
  virtual ~IWindowHost() = default;
  virtual void Present(const WindowFrame& frame) = 0;
  virtual void WindowDestroyed(HWND hwnd) = 0;
  // True when canvases should record their draw calls (display lists).
  virtual bool RecordDrawing() { return false; }
};

// The system clipboard as a store of formats (CF_* numbers) and bytes.
class QW_API IClipboardStore {
 public:
  virtual ~IClipboardStore() = default;
  virtual void Clear() = 0;
  virtual void SetData(uint32_t format, std::string bytes) = 0;
  virtual bool GetData(uint32_t format, std::string& bytes) = 0;
  virtual bool HasFormat(uint32_t format) = 0;
};

// The input method behind the IMM functions (imm.h). What it composes it
// reports through IUserInput's composition calls, as the user's typing.
class QW_API IImeEngine {
 public:
  virtual ~IImeEngine() = default;
  virtual bool Available() = 0;
  // ImmNotifyIME for the focused window: NI_COMPOSITIONSTR with
  // CPS_COMPLETE (commit what is composed), CPS_CONVERT, CPS_CANCEL;
  // NI_OPENCANDIDATE. False when it does not apply.
  virtual bool Notify(uint32_t /*action*/, uint32_t /*index*/) { return false; }
  // ImmSetCompositionStringW with SCS_SETSTR: `text` becomes the
  // composition (started when none runs).
  virtual bool SetComposition(const String& /*text*/) { return false; }
};

// ---- inbound: what the user did ----
//
// A backend reports input through this one interface and nothing else;
// the window system implements it once (src/platform/ui). Each call sets
// the keyboard state as Win32 keeps it (the modifiers given, the buttons
// held, the key itself) and then sends the window messages with their
// exact WPARAM/LPARAM packing, so every backend, the test robot and the
// script commands drive the controls alike. Points are client pixels of
// `hwnd`. A call for a window that does not exist does nothing.

// The modifier keys held during an event (the keyboard state is set to
// them first).
struct InputModifiers {
  bool shift = false, ctrl = false, alt = false;
};

// The modal loop of a drag and drop (DoDragDrop): the backend reports
// what the mouse and keys do while the drag runs, one step at a time,
// until Step answers false (dropped or cancelled). A loop that runs out of
// input ends the drag as cancelled (a step with Escape).
struct QW_API DragStep {
  HWND hwnd = 0;         // the window under the mouse; 0: none of ours
  int32_t x = 0, y = 0;  // client pixels of hwnd (screen pixels without one)
  InputModifiers mods;
  bool left = true, right = false;  // buttons held
  bool escape = false;              // Escape was pressed
};

// Data offered by a drag from outside or from the platform's drag loop:
// UTF-16 text, or a list of file names.
struct DragData {
  bool has_text = false;
  String text;
  std::vector<String> files;
};

// A loop either feeds the drag its steps, or hands the whole drag to the
// platform (a real window system runs its own modal loop and talks to the
// targets itself): then it takes what is offered and the effects allowed,
// and reports how the drag ended through Finished instead of stepping.
class QW_API IDragSteps {
 public:
  virtual ~IDragSteps() = default;
  virtual bool Step(const DragStep& step) = 0;
  // The text (CF_UNICODETEXT) and the files (CF_HDROP) the source offers.
  virtual DragData Offered() = 0;
  // The DROPEFFECT_* set the source allows.
  virtual uint32_t AllowedEffects() = 0;
  // The platform ran the drag to its end: the target it talked to answered
  // `effect`; DROPEFFECT_NONE is a cancel or a refusal.
  virtual void Finished(uint32_t effect) = 0;
};

class QW_API IDragLoop {
 public:
  virtual ~IDragLoop() = default;
  virtual void Run(IDragSteps& steps) = 0;
};

enum class MouseButton : uint8_t { Left, Right, Middle, X1, X2 };

// One IME clause attribute per UTF-16 unit of the composition string,
// values as ATTR_INPUT (0), ATTR_TARGET_CONVERTED (1), ATTR_CONVERTED (2),
// ATTR_TARGET_NOTCONVERTED (3).
struct CompositionState {
  String text;
  std::u16string attributes;  // one per unit of `text`; empty: all ATTR_INPUT
  int32_t cursor = -1;        // caret of the composition in units; -1: its end
};

// One touch point in client pixels; id stays the same while it is down.
struct TouchPoint {
  uint32_t id = 0;
  int32_t x = 0, y = 0;
  enum Phase : uint8_t { Down, Move, Up } phase = Down;
};

// Gesture kinds as GID_* (GID_BEGIN 1 … GID_PRESSANDTAP 7).
struct GestureInput {
  uint32_t id = 0;       // GID_*
  uint32_t flags = 0;    // GF_BEGIN 1, GF_INERTIA 2, GF_END 4
  int32_t x = 0, y = 0;  // client pixels
  uint64_t arguments = 0;
};

class QW_API IUserInput {
 public:
  virtual ~IUserInput() = default;
  // Keys go to the focused window. `vk` is a VK_* code; `scan_code` and
  // `extended` fill bits 16-24 of LPARAM, `repeat` bits 0-15. With Alt
  // held (and not Ctrl) they become WM_SYSKEYDOWN / WM_SYSKEYUP.
  virtual void KeyDown(int32_t vk, InputModifiers mods, uint32_t scan_code = 0, int32_t repeat = 1,
                       bool extended = false) = 0;
  virtual void KeyUp(int32_t vk, InputModifiers mods, uint32_t scan_code = 0, bool extended = false) = 0;
  // A typed character to the focused window: WM_CHAR per UTF-16 unit (a
  // code point above U+FFFF as its surrogate pair); WM_SYSCHAR with Alt.
  virtual void Character(char32_t cp, InputModifiers mods) = 0;
  // Mouse buttons, moves and the wheel at a client point of `hwnd`;
  // `double_click` sends WM_xBUTTONDBLCLK instead of WM_xBUTTONDOWN.
  virtual void MouseDown(HWND hwnd, MouseButton button, int32_t x, int32_t y, InputModifiers mods,
                         bool double_click = false) = 0;
  virtual void MouseUp(HWND hwnd, MouseButton button, int32_t x, int32_t y, InputModifiers mods) = 0;
  virtual void MouseMove(HWND hwnd, int32_t x, int32_t y, InputModifiers mods) = 0;
  // `delta` in WHEEL_DELTA units (120 a notch), positive away from the user.
  virtual void Wheel(HWND hwnd, int32_t x, int32_t y, int32_t delta, InputModifiers mods, bool horizontal = false) = 0;
  virtual void MouseLeave(HWND hwnd) = 0;
  // The window gains or loses the keyboard focus.
  virtual void FocusIn(HWND hwnd) = 0;
  virtual void FocusOut(HWND hwnd) = 0;
  // The backend resized the window to `width` x `height` (whole window).
  virtual void Resized(HWND hwnd, int32_t width, int32_t height) = 0;
  // IME composition on the focused window: WM_IME_STARTCOMPOSITION,
  // WM_IME_COMPOSITION with GCS_COMPSTR (and GCS_COMPATTR, GCS_CURSORPOS),
  // the result (GCS_RESULTSTR, then the characters WM_IME_CHAR as the
  // default handling sends them) and WM_IME_ENDCOMPOSITION.
  virtual void CompositionStarted() = 0;
  virtual void CompositionUpdated(const CompositionState& state) = 0;
  virtual void CompositionCommitted(const String& result) = 0;
  virtual void CompositionEnded() = 0;
  // A drag from outside over `hwnd`; `effects` is the DROPEFFECT set the
  // source allows. Over and Drop answer the effect the window chose.
  virtual uint32_t DragEnter(HWND hwnd, const DragData& data, int32_t x, int32_t y, InputModifiers mods,
                             uint32_t effects) = 0;
  virtual uint32_t DragOver(HWND hwnd, int32_t x, int32_t y, InputModifiers mods, uint32_t effects) = 0;
  virtual void DragLeave(HWND hwnd) = 0;
  virtual uint32_t Drop(HWND hwnd, const DragData& data, int32_t x, int32_t y, InputModifiers mods,
                        uint32_t effects) = 0;
  // Touch points (WM_TOUCH) and gestures (WM_GESTURE) on `hwnd`.
  virtual void Touch(HWND hwnd, const std::vector<TouchPoint>& points) = 0;
  virtual void Gesture(HWND hwnd, const GestureInput& gesture) = 0;
};

// The window system's implementation; the same object for every backend.
QW_API IUserInput& UserInput();

class QW_API Backend {
 public:
  virtual ~Backend() = default;
  virtual IMessageBoxes& MessageBoxes() = 0;
  virtual IClock& Clock() = 0;
  virtual IScreenMetrics& Screen() = 0;
  virtual IFontEngine& Fonts() = 0;
  virtual IWindowHost& Windows() = 0;
  virtual IClipboardStore& Clipboard() = 0;
  virtual IImeEngine& Ime() = 0;
  virtual IDragLoop& Drag() = 0;
  // Turns what is pending in the backend's event queue (input, resizes)
  // into window messages, without waiting.
  virtual void ProcessPending() {}
};

// The process's backend, kept by the window system. Until one is set, the
// default backend is used; without a default, CurrentBackend throws
// Exception.
QW_API Backend& CurrentBackend();
// Installs `b` (not owned; nullptr returns to the default one). Set it
// before creating windows: a window stays with the fonts and frames of
// the backend that was current when it was made.
QW_API void SetBackend(Backend* b);
// Names the default backend by a function that makes it on first use.
// The headless backend names itself in every program that links it.
QW_API void SetDefaultBackend(Backend& (*get)());

}  // namespace qw

#pragma pop_macro("FocusOut")
#pragma pop_macro("FocusIn")
