// SPDX-License-Identifier: MIT
// Windows: TWinControl with a window handle and its life cycle, the
// per-process message queue, focus, keyboard state, invalidation and the
// paint cycle, window scrolling, the system caret and scroll bars. The
// names and numbers follow the Windows documentation; the machinery is
// ours and runs over whatever backend is current.
#pragma once

#include <memory>
#include <vector>

#include "qw/platform/align.h"
#include "qw/platform/canvas.h"
#include "qw/platform/control.h"
#include "qw/platform/export.h"
#include "qw/platform/mouse.h"
#include "qw/platform/touch.h"

// X11 headers define KeyPress as macros; they are names of
// members here, so the macros are set aside while this header is read.
#pragma push_macro("KeyPress")
#undef KeyPress

namespace qw {

// ---- window styles ----
constexpr uint32_t WS_OVERLAPPED = 0x00000000, WS_POPUP = 0x80000000, WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000;
constexpr uint32_t WS_BORDER = 0x00800000, WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;
constexpr uint32_t CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008;

struct WNDCLASSW {
  uint32_t style = 0;
  String lpszClassName;
};

// What CreateParams fills in before a window is made.
struct TCreateParams {
  String Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = 0;
  WNDCLASSW WindowClass;
  String WinClassName;
};

// lParam of WM_CREATE points at one.
struct CREATESTRUCTW {
  HWND hwndParent = 0;
  int32_t cy = 0, cx = 0, y = 0, x = 0;
  uint32_t style = 0, dwExStyle = 0;
  String lpszName, lpszClass;
};

enum TBorderStyle : uint8_t { bsNone, bsSingle };

// Raised when a window cannot be made (WM_CREATE answered -1).
class QW_API EWindowError : public Exception {
 public:
  explicit EWindowError(const std::string& msg) : Exception(msg) {}
};

struct WindowData;

// Key events: the key (VK_*) or character may be changed, and set to 0 to
// leave nothing for the control's own handling.
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;
// Shift, Ctrl and Alt from the keyboard state.
QW_API TShiftState KeyboardShiftState();

// A control with a window of its own. The window is made on demand
// (Handle, HandleNeeded, SetFocus, a parent's creation) and goes through:
//   CreateParams → WM_CREATE → WM_SIZE (client size) → painted on demand;
//   DestroyHandle: children first, WM_KILLFOCUS if focused, WM_DESTROY.
// Handlers see every message through WndProc. A descendant that handles
// WM_DESTROY must call DestroyHandle in its own destructor: the base
// destructor frees the window without messages, since the descendant's
// parts no longer exist by then.
// The largest width or height of a window in pixels; larger bounds are
// taken as this, so that no surface outgrows memory (16384 × 16384 RGBA
// is 1 GiB).
constexpr int32_t kMaxWindowExtent = 16384;

class QW_API TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  TWinControl* Parent() const { return parent_; }
  // Places this control in `p` (null: none). A window already made is
  // made again under the new parent.
  void SetParent(TWinControl* p);
  int32_t ControlCount() const { return int32_t(children_.size()); }
  TWinControl* Controls(int32_t i) const { return children_.at(size_t(i)); }

  // The window handle, making the window (and its parents') when needed.
  HWND Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  void HandleNeeded();
  // Frees the window and its children's windows; the control stays.
  void DestroyHandle();
  // Makes the window again when it exists, so that style-dependent
  // properties take effect (WM_DESTROY, then WM_CREATE, WM_SIZE).
  void RecreateWnd();
  void Loaded() override;

  // The size is clamped by Constraints. A parent whose client size changes
  // lays its children out again by their Align and Anchors (align.cpp).
  void SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) override;
  // Docked controls take the parent's client edges in the order alTop,
  // alBottom, alLeft, alRight, then alClient the rest; among the same
  // Align, in child order. An undocked control keeps its distance to the
  // anchored edges (both of a pair: it stretches; neither: it stays
  // centred) measured from where it was last placed.
  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors a);
  const TSizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const TSizeConstraints& c);
  // Places the docked and anchored children in the client area.
  void AlignControls();
  // The bevel: stored, and drawn by the backend where it can.
  TBevelEdges BevelEdges() const { return bevel_edges_; }
  void SetBevelEdges(TBevelEdges e) { bevel_edges_ = e; }
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut c) { bevel_inner_ = c; }
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut c) { bevel_outer_ = c; }
  TBevelKind BevelKind() const { return bevel_kind_; }
  void SetBevelKind(TBevelKind k) { bevel_kind_ = k; }
  // Client = window minus border and the scroll bars shown. Before the
  // window exists, the sizes CreateParams would give.
  int32_t ClientWidth();
  int32_t ClientHeight();
  TRect ClientRect();

  bool Focused() const;
  bool CanFocus() const;
  virtual void SetFocus();

  // Background colour for WM_ERASEBKGND; assigning sends CM_COLORCHANGED.
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  // The control's font; a change sends CM_FONTCHANGED.
  TFont& Font() { return *font_; }
  bool Ctl3D() const { return ctl3d_; }
  void SetCtl3D(bool v) { ctl3d_ = v; }

  // Marks the whole client area for painting (with erase).
  void Invalidate();
  // Paints now what is marked.
  void Update();

  TNotifyEvent OnEnter, OnExit;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // ---- mouse (mouse_events.cpp) ----
  // Raised by the base handlers in the platform's order: a press raises
  // OnMouseDown from MouseDown; a double click DblClick (OnDblClick) and
  // then MouseDown with ssDouble; a release Click (OnClick, when the press
  // was in this control and the release inside the client area) and then
  // MouseUp (OnMouseUp). The first move after the mouse came in raises
  // OnMouseEnter, WM_MOUSELEAVE OnMouseLeave. WM_CONTEXTMENU (after a right
  // release) raises OnContextPopup and, when not handled, pops PopupMenu up.
  TNotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseLeave;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseActivateEvent OnMouseActivate;
  TContextPopupEvent OnContextPopup;
  TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* m) { popup_menu_ = m; }
  // Applied to the IME when the control gets the focus; imDontCare leaves
  // it as it is. ImeName names the IME the application prefers.
  TImeMode ImeMode() const { return ime_mode_; }
  void SetImeMode(TImeMode m) { ime_mode_ = m; }
  const String& ImeName() const { return ime_name_; }
  void SetImeName(const String& n) { ime_name_ = n; }
  // What touch does in this control: the window system reads it for each
  // touch (taps, press-and-hold, pans, inertia).
  TTouchManager& Touch() { return touch_; }
  const TTouchManager& Touch() const { return touch_; }

 protected:
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void DblClick();
  virtual void Click();
  // The base handlers of the button, move, leave, activate and context
  // messages; a descendant that replaces one calls it for the events.
  void WMMouse(TMessage& msg);
  void WMContextMenu(TMessage& msg);
  void WMMouseActivate(TMessage& msg);
  void RegisterMouseHandlers();
  // ImeMode to the IME of this window (imm.cpp).
  void ApplyImeMode();

  // The platform's parameters (child style when parented, visible,
  // bounds, class style CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS); a
  // descendant calls this and then adds or removes styles.
  virtual void CreateParams(TCreateParams& params);
  // Makes the window from CreateParams (sends WM_CREATE, WM_SIZE).
  virtual void CreateWnd();
  // Frees this window only (sends WM_DESTROY).
  virtual void DestroyWnd();
  virtual void CreateHandle();
  // Draws the window during WM_PAINT; TCustomControl paints its canvas.
  virtual void PaintWindow() {}

  // The base handlers, registered for their messages; descendants that
  // replace one call these for the inherited behaviour.
  void WMPaint(TMessage& msg);       // the paint cycle: erase, PaintWindow, validate
  void WMEraseBkgnd(TMessage& msg);  // fills the client with Color; result 1
  void WMSetFocus(TMessage& msg);    // OnEnter
  void WMKillFocus(TMessage& msg);   // OnExit
  // The key messages' first step: KeyDown / KeyUp / KeyPress, which fire
  // the events, with the key or character of the message; the message
  // carries what they left. True when they cleared it (nothing more to do).
  // The base handlers of WM_KEYDOWN, WM_KEYUP, WM_CHAR and their system
  // variants run these and then DefaultHandler.
  bool DoKeyDown(TMessage& msg);
  bool DoKeyUp(TMessage& msg);
  bool DoKeyPress(TMessage& msg);
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char16_t& Key);

  // The canvas bound to this window's surface; null before the window.
  virtual TCanvas* WindowCanvas() { return nullptr; }

 private:
  friend struct WindowSystem;
  void destroyQuietly();
  void RegisterKeyHandlers();
  HWND handle_ = 0;
  TWinControl* parent_ = nullptr;
  std::vector<TWinControl*> children_;
  std::unique_ptr<WindowData> data_;
  std::unique_ptr<TFont> font_;
  TColor color_ = clWhite;
  bool ctl3d_ = true;
  TPopupMenu* popup_menu_ = nullptr;
  TImeMode ime_mode_ = imDontCare;
  String ime_name_;
  TTouchManager touch_;
  bool clicked_ = false;       // a left press in this control awaits its release
  bool mouse_inside_ = false;  // OnMouseEnter raised, OnMouseLeave not yet
  // ---- layout (align.cpp) ----
  void KeepAnchorBase();
  void ApplyBounds(int32_t l, int32_t t, int32_t w, int32_t h);
  TAlign align_ = alNone;
  TAnchors anchors_ = kDefaultAnchors;
  TSizeConstraints constraints_;
  TBevelEdges bevel_edges_{beLeft, beTop, beRight, beBottom};
  TBevelCut bevel_inner_ = bvRaised, bevel_outer_ = bvLowered;
  TBevelKind bevel_kind_ = bkNone;
  bool placing_ = false;  // bounds set by the parent's layout, not by the user
  TRect anchor_bounds_;   // where the user last placed it
  TSize anchor_parent_;   // the parent's client size then
};

// A window control with a canvas of its own; Paint draws it during the
// paint cycle, and the canvas draws on the window at any other time too.
class QW_API TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  // Draws on the window's surface once the window exists; before that it
  // measures but draws nothing.
  TCanvas& Canvas() { return *canvas_; }
  virtual void Paint() {}

 protected:
  void PaintWindow() override { Paint(); }
  TCanvas* WindowCanvas() override { return canvas_.get(); }

 private:
  std::unique_ptr<TCanvas> canvas_;
};

// A top-level window that controls are placed in: the host of a given
// client size. It has no border of its own.
class QW_API TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner = nullptr) : TWinControl(AOwner) {}
  void SetClientSize(int32_t w, int32_t h) { SetBounds(Left(), Top(), w, h); }

 protected:
  void CreateParams(TCreateParams& params) override;
};

// ---- windows by handle ----
QW_API TWinControl* FindControl(HWND hwnd);
QW_API bool IsWindow(HWND hwnd);
QW_API bool GetClientRect(HWND hwnd, TRect& r);
// Window rectangle relative to the parent's client area (or the screen).
QW_API bool GetWindowRect(HWND hwnd, TRect& r);
// Client coordinates of `hwnd` to screen coordinates, in place.
QW_API bool ClientToScreen(HWND hwnd, TPoint& p);
// The CS_* style of the window's class (CS_DBLCLKS: double clicks).
QW_API uint32_t GetClassStyle(HWND hwnd);
QW_API uint32_t GetWindowStyle(HWND hwnd);
QW_API uint32_t GetWindowExStyle(HWND hwnd);
// The window's client pixels, its display list; null for no window.
QW_API const PixelBuffer* GetWindowSurface(HWND hwnd);
QW_API DisplayList* GetDisplayList(HWND hwnd);
// Hands the window's current frame to the backend now.
QW_API void PresentWindow(HWND hwnd);

// ---- messages ----
struct MSG {
  HWND hwnd = 0;
  uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  uint32_t time = 0;
  TPoint pt;
};
constexpr uint32_t PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001;

// Runs the window's WndProc now and returns its result; 0 for no window.
QW_API LRESULT SendMessage(HWND hwnd, uint32_t msg, WPARAM w, LPARAM l);
inline LRESULT SendMessageW(HWND hwnd, uint32_t msg, WPARAM w, LPARAM l) { return SendMessage(hwnd, msg, w, l); }
// Queues a message for the next ProcessMessages; hwnd 0 is a message to
// the application. False for a window that does not exist.
QW_API bool PostMessage(HWND hwnd, uint32_t msg, WPARAM w, LPARAM l);
inline bool PostMessageW(HWND hwnd, uint32_t msg, WPARAM w, LPARAM l) { return PostMessage(hwnd, msg, w, l); }
// The first queued message for `hwnd` (0: any) with a number in
// [min, max] (both 0: any). When nothing is queued and the range holds
// WM_PAINT, a window needing paint gives a WM_PAINT (never removed: it
// goes when the window is painted).
QW_API bool PeekMessage(MSG& msg, HWND hwnd, uint32_t min, uint32_t max, uint32_t remove);
inline bool PeekMessageW(MSG& msg, HWND hwnd, uint32_t min, uint32_t max, uint32_t remove) {
  return PeekMessage(msg, hwnd, min, max, remove);
}
QW_API LRESULT DispatchMessage(const MSG& msg);
// Dispatches every queued message, then paints the windows needing it
// (each once per call), then presents them. Application().ProcessMessages
// calls it after the backend's own events.
QW_API void PumpMessages();

// ---- keyboard state ----
// High bit (negative result): the key is down; low bit: it is toggled.
QW_API int16_t GetKeyState(int32_t vk);
QW_API int16_t GetAsyncKeyState(int32_t vk);
// 256 entries, 0x80 down, 0x01 toggled.
QW_API bool GetKeyboardState(uint8_t* state);
QW_API bool SetKeyboardState(const uint8_t* state);
// Sets one key down or up (backends and tests). VK_LSHIFT and VK_RSHIFT
// also move VK_SHIFT, and likewise for Ctrl and Alt.
QW_API void SetKeyDown(int32_t vk, bool down);

// ---- focus ----
QW_API HWND GetFocus();
// Moves the focus: WM_KILLFOCUS to the old window, then WM_SETFOCUS to
// the new one (wParam: the other window). Returns the old window.
QW_API HWND SetFocus(HWND hwnd);

// ---- painting ----
// Adds `r` (null: the client area) to the window's update region.
QW_API bool InvalidateRect(HWND hwnd, const TRect* r, bool erase);
QW_API bool ValidateRect(HWND hwnd, const TRect* r);
// Sends WM_PAINT at once when the update region is not empty.
QW_API bool UpdateWindow(HWND hwnd);
// False when nothing needs paint; `r` gets the bounds of the region.
QW_API bool GetUpdateRect(HWND hwnd, TRect* r, bool erase);
QW_API bool GetUpdateRegion(HWND hwnd, TRegion& region);
// Moves the client pixels of `scroll` (null: the client area) by (dx, dy),
// changing only pixels inside `clip` (null: the client area). The part
// left uncovered is added to the update region, and the caret moves along
// when it lies in the scrolled area.
QW_API bool ScrollWindow(HWND hwnd, int32_t dx, int32_t dy, const TRect* scroll, const TRect* clip);
// Limits the window's drawing to `rgn` (window coordinates; 0: no limit).
// The window takes the region and frees it.
QW_API int32_t SetWindowRgn(HWND hwnd, HRGN rgn, bool redraw);

// ---- the system caret (one per process) ----
// Makes a caret of w × h for `hwnd`, hidden, at (0, 0); any older caret
// goes. A width or height of 0 takes the system's border size.
QW_API bool CreateCaret(HWND hwnd, uintptr_t bitmap, int32_t w, int32_t h);
QW_API bool DestroyCaret();
// Show and hide nest: the caret is seen when every HideCaret (and the
// creation) has been matched by a ShowCaret. hwnd 0: whichever window
// owns it; another window than the owner fails.
QW_API bool ShowCaret(HWND hwnd);
QW_API bool HideCaret(HWND hwnd);
// Client coordinates of the owner.
QW_API bool SetCaretPos(int32_t x, int32_t y);
QW_API bool GetCaretPos(TPoint& p);
struct QW_API TCaretState {
  HWND owner = 0;  // 0: there is no caret
  TPoint pos;
  int32_t width = 0, height = 0;
  int32_t hide_level = 0;  // 0: shown
  bool Shown() const { return owner != 0 && hide_level == 0; }
};
QW_API TCaretState GetCaretState();

// ---- scroll bars ----
constexpr int32_t SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
constexpr uint32_t SIF_RANGE = 0x01, SIF_PAGE = 0x02, SIF_POS = 0x04, SIF_DISABLENOSCROLL = 0x08, SIF_TRACKPOS = 0x10,
                   SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
constexpr uint32_t ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_LEFT = 1, ESB_DISABLE_UP = 1,
                   ESB_DISABLE_RTDN = 2, ESB_DISABLE_RIGHT = 2, ESB_DISABLE_DOWN = 2, ESB_DISABLE_BOTH = 3;
struct QW_API SCROLLINFO {
  uint32_t cbSize = sizeof(SCROLLINFO);
  uint32_t fMask = 0;
  int32_t nMin = 0, nMax = 0;
  uint32_t nPage = 0;
  int32_t nPos = 0, nTrackPos = 0;
};
// A window's two bars exist from creation; WS_VSCROLL / WS_HSCROLL show
// them. The position is kept within min … max − max(page − 1, 0). Bars
// are shown and hidden only by style and ShowScrollBar (an empty range
// does not hide one). Showing or hiding a bar changes the client size and
// sends WM_SIZE. Returns the new position.
QW_API int32_t SetScrollInfo(HWND hwnd, int32_t bar, const SCROLLINFO& si, bool redraw);
QW_API bool GetScrollInfo(HWND hwnd, int32_t bar, SCROLLINFO& si);
QW_API int32_t SetScrollPos(HWND hwnd, int32_t bar, int32_t pos, bool redraw);  // the old position
QW_API int32_t GetScrollPos(HWND hwnd, int32_t bar);
QW_API bool SetScrollRange(HWND hwnd, int32_t bar, int32_t min, int32_t max, bool redraw);
QW_API bool GetScrollRange(HWND hwnd, int32_t bar, int32_t& min, int32_t& max);
QW_API bool ShowScrollBar(HWND hwnd, int32_t bar, bool show);
QW_API bool EnableScrollBar(HWND hwnd, int32_t bar, uint32_t arrows);
// Everything about one bar (tests, backends).
QW_API bool GetScrollBarView(HWND hwnd, int32_t bar, ScrollBarView& view);

// Where the parts of a bar lie along its `length` pixels (`thickness`
// across): an arrow cell at each end, the trough between them and the
// thumb in it, sized by the page and placed by the position. A bar with
// both arrows disabled, or without room, has no thumb. Backends draw the
// bars by it and the mouse is hit-tested by it.
struct ScrollBarGeometry {
  int32_t arrow = 0;                // length of each arrow cell
  int32_t track = 0;                // the trough between the arrows
  int32_t thumb_at = 0, thumb = 0;  // from the bar's start; thumb 0: none
};
QW_API ScrollBarGeometry LayoutScrollBar(int32_t length, int32_t thickness, const ScrollBarView& v);
// The position a thumb starting at `thumb_at` (from the bar's start) shows.
QW_API int32_t ScrollPosForThumb(const ScrollBarGeometry& p, const ScrollBarView& v, int32_t thumb_at);
// The rectangle of bar SB_HORZ or SB_VERT in client coordinates (beside
// or below the client); empty when the bar is hidden.
QW_API TRect ScrollBarRect(HWND hwnd, int32_t bar);

// ---- system metrics ----
// SM_* values in pixels of the screen's DPI (SM_CXVSCROLL = 17 at 96).
QW_API int32_t GetSystemMetrics(int32_t index);

}  // namespace qw

#pragma pop_macro("KeyPress")
