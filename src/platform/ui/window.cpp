// SPDX-License-Identifier: MIT
// TWinControl's window: creation, destruction, recreation, geometry and
// the registry of handles.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "window_data.h"

namespace qw {

namespace {
// Handles are handed out in rising order and not returned when a window goes, so an old handle
// finds nothing in the registry instead of a newer window. Zero is left to mean "no window".
HWND g_next_handle = 0x100;
}

// Never destroyed, so that windows held in statics can go at exit.
std::map<HWND, TWinControl*>& WindowSystem::Registry() {
  static auto* r = new std::map<HWND, TWinControl*>;
  return *r;
}

// The pointer belongs to the control and dies with its window. Do not hold it across a
// SendMessage, whose handler may destroy or recreate that window.
WindowData* WindowSystem::Data(HWND hwnd) {
  TWinControl* c = FindControl(hwnd);
  return c ? c->data_.get() : nullptr;
}

// Thickness of one side: 2 for a client edge plus 1 for a plain border, so 3 with both. Callers
// double it when they need a full width or height.
int32_t WindowSystem::Border(const WindowData& d) {
  return ((d.ex_style & WS_EX_CLIENTEDGE) ? 2 : 0) + ((d.style & WS_BORDER) ? 1 : 0);
}

// With both border styles, a width of 200 and a vertical bar 16 wide, the client width is 200 - 6
// - 16 = 178. A control smaller than its own frame gets 0, not a negative size.
TSize WindowSystem::ClientSize(const TWinControl& c, const WindowData& d) {
  int32_t b = Border(d);
  int32_t w = c.Width() - 2 * b - (d.bars[SB_VERT].visible ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  int32_t h = c.Height() - 2 * b - (d.bars[SB_HORZ].visible ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  return TSize{std::max(w, 0), std::max(h, 0)};
}

void WindowSystem::Relayout(TWinControl& c, bool force) {
  WindowData& d = *c.data_;
  TSize size = ClientSize(c, d);
  bool changed = size.cx != d.surface.Width() || size.cy != d.surface.Height();
  if (changed) {
    d.surface.Resize(size.cx, size.cy, PixelOf(c.Color()));
    d.changed = d.surface.Bounds();
    // After shrinking, the pending update region must not reach past the new surface.
    d.update.Intersect(d.surface.Bounds());
    // Must follow the resize, because the clip is built from the surface's bounds.
    ApplyLimit(c);
  }
  d.dirty = true;
  // Sent last: a WM_SIZE handler may destroy the window, and d would then refer to freed data. The
  // message carries the client size, not the outer one.
  if (changed || force) SendMessage(c.handle_, WM_SIZE, SIZE_RESTORED, MakeLParam(size.cx, size.cy));
}

// Points the canvas at the current surface and works out its clip again from scratch. Call it
// whenever the surface, the window region or the paint region changes.
void WindowSystem::ApplyLimit(TWinControl& c) {
  WindowData& d = *c.data_;
  TCanvas* canvas = c.WindowCanvas();
  if (!canvas) return;
  canvas->BindTarget(&d.surface, d.record ? &d.list : nullptr);
  if (!d.window_rgn && !d.paint_region) {
    canvas->SetSystemClip(nullptr);
    return;
  }
  TRegion limit(d.surface.Bounds());
  if (d.window_rgn) {
    TRegion w = *d.window_rgn;
    int32_t b = Border(d);
    // The region counts from the window's outer corner and the surface from inside the border.
    // With a border of 3, window point (3,3) becomes client point (0,0). The shift is made on a
    // copy, so the stored region stays as it was set.
    w.Offset(-b, -b);
    limit.Intersect(w);
  }
  if (d.paint_region) limit.Intersect(*d.paint_region);
  canvas->SetSystemClip(&limit);
}

void WindowSystem::MarkDirty(HWND hwnd) {
  if (WindowData* d = Data(hwnd)) d->dirty = true;
}

void WindowSystem::MarkDrawn(HWND hwnd, const TRect& touched) {
  WindowData* d = Data(hwnd);
  if (!d) return;
  d->dirty = true;
  d->changed = UnionBounds(d->changed, touched);
}

TWinControl* FindControl(HWND hwnd) {
  auto& r = WindowSystem::Registry();
  auto it = r.find(hwnd);
  return it == r.end() ? nullptr : it->second;
}

bool IsWindow(HWND hwnd) { return FindControl(hwnd) != nullptr; }

bool GetClientRect(HWND hwnd, TRect& r) {
  WindowData* d = WindowSystem::Data(hwnd);
  if (!d) return false;
  r = d->surface.Bounds();
  return true;
}

// The rectangle is in the parent's client coordinates; ClientToScreen is what adds up the chain of
// parents. On failure r is left untouched.
bool GetWindowRect(HWND hwnd, TRect& r) {
  TWinControl* c = FindControl(hwnd);
  if (!c) return false;
  r = TRect{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
  return true;
}

bool ClientToScreen(HWND hwnd, TPoint& p) {
  if (!IsWindow(hwnd)) return false;
  // Each window's rectangle is in its parent's client coordinates, and a
  // client area starts inside the border. Summed in 64 bits; a point that
  // lands outside the 32-bit plane stays at its edge.
  int64_t x = p.X, y = p.Y;
  for (TWinControl* c = FindControl(hwnd); c; c = c->Parent()) {
    WindowData* d = c->HandleAllocated() ? WindowSystem::Data(c->Handle()) : nullptr;
    int32_t b = d ? WindowSystem::Border(*d) : 0;
    x += int64_t(c->Left()) + b;
    y += int64_t(c->Top()) + b;
  }
  p.X = int32_t(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
  p.Y = int32_t(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
  return true;
}

// Zero is also the answer for an unknown handle, here and in the two style getters below; IsWindow
// tells the cases apart.
uint32_t GetClassStyle(HWND hwnd) {
  WindowData* d = WindowSystem::Data(hwnd);
  return d ? d->class_style : 0;
}

uint32_t GetWindowStyle(HWND hwnd) {
  WindowData* d = WindowSystem::Data(hwnd);
  return d ? d->style : 0;
}

uint32_t GetWindowExStyle(HWND hwnd) {
  WindowData* d = WindowSystem::Data(hwnd);
  return d ? d->ex_style : 0;
}

// The surface lives inside the window's data, so the pointer is good only until the window is
// destroyed or recreated.
const PixelBuffer* GetWindowSurface(HWND hwnd) {
  WindowData* d = WindowSystem::Data(hwnd);
  return d ? &d->surface : nullptr;
}

DisplayList* GetDisplayList(HWND hwnd) {
  WindowData* d = WindowSystem::Data(hwnd);
  return d ? &d->list : nullptr;
}

int32_t GetSystemMetrics(int32_t index) { return CurrentBackend().Screen().SystemMetric(index); }

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), font_(std::make_unique<TFont>()) {
  font_->OnChange = [this](TObject*) { Perform(CM_FONTCHANGED, 0, 0); };
  SetMessageHandler(WM_PAINT, [this](TMessage& m) { WMPaint(m); });
  SetMessageHandler(WM_ERASEBKGND, [this](TMessage& m) { WMEraseBkgnd(m); });
  SetMessageHandler(WM_SETFOCUS, [this](TMessage& m) { WMSetFocus(m); });
  SetMessageHandler(WM_KILLFOCUS, [this](TMessage& m) { WMKillFocus(m); });
  RegisterMouseHandlers();
  RegisterKeyHandlers();
}

TWinControl::~TWinControl() {
  // The callback captures this, so it is cut before anything else is taken apart.
  font_->OnChange = nullptr;
  // Children are whole objects still: their windows go the normal way.
  for (TWinControl* c : children_) {
    c->DestroyHandle();
    // Otherwise the child's own destructor would later reach into this object's list of children.
    c->parent_ = nullptr;
  }
  children_.clear();
  destroyQuietly();
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
}

// The last step of both DestroyWnd and the destructor. It sends the control no messages, and a
// second call does nothing because handle_ is then zero.
void TWinControl::destroyQuietly() {
  if (!handle_) return;
  HWND h = handle_;
  if (GetFocus() == h) WindowSystem::DropFocus();  // no WM_KILLFOCUS: the object may be half gone
  if (GetCaretState().owner == h) DestroyCaret();
  WindowSystem::ForgetMessages(h);
  WindowSystem::Registry().erase(h);
  CurrentBackend().Windows().WindowDestroyed(h);
  data_.reset();
  handle_ = 0;
}

void TWinControl::SetParent(TWinControl* p) {
  if (p == parent_ || p == this) return;
  bool had = HandleAllocated();
  // The parent handle and the child or popup style are fixed at creation, so a new parent needs a
  // new window. It is made again below only if there was one before.
  if (had) DestroyHandle();
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  KeepAnchorBase();
  if (had) HandleNeeded();
  if (p && align_ != alNone) p->AlignControls();
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (!handle_) CreateHandle();
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  // CreateParams reads the parent's handle_ directly, without creating it, so the parent's window
  // has to exist first.
  if (parent_) parent_->HandleNeeded();
  CreateWnd();
}

void TWinControl::CreateParams(TCreateParams& p) {
  p = TCreateParams{};
  p.Caption = Name();
  p.Style = parent_ ? (WS_CHILD | WS_CLIPSIBLINGS) : WS_POPUP;
  if (Visible()) p.Style |= WS_VISIBLE;
  if (!Enabled()) p.Style |= WS_DISABLED;
  if (TabStop()) p.Style |= WS_TABSTOP;
  p.X = Left();
  p.Y = Top();
  p.Width = Width();
  p.Height = Height();
  p.WndParent = parent_ ? parent_->handle_ : 0;
  p.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  p.WindowClass.lpszClassName = u"TWinControl";
  p.WinClassName = p.WindowClass.lpszClassName;
}

void TForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // Assigned, not added to: the WS_CHILD or WS_POPUP chosen by the base must go. With WndParent
  // zero as well, a form is always a top-level window.
  p.Style = WS_OVERLAPPED | WS_CLIPCHILDREN | (Visible() ? WS_VISIBLE : 0);
  p.WndParent = 0;
  p.WinClassName = p.WindowClass.lpszClassName = u"TForm";
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  // The base version only stores the geometry, without the relayout and messages of the override.
  // It comes before ClientSize, which reads the control's bounds, because CreateParams may have
  // changed them.
  TControl::SetBounds(p.X, p.Y, std::clamp(p.Width, 0, kMaxWindowExtent), std::clamp(p.Height, 0, kMaxWindowExtent));
  auto d = std::make_unique<WindowData>();
  d->style = p.Style;
  d->ex_style = p.ExStyle;
  d->class_style = p.WindowClass.style;
  d->bars[SB_VERT].visible = (p.Style & WS_VSCROLL) != 0;
  d->bars[SB_HORZ].visible = (p.Style & WS_HSCROLL) != 0;
  d->record = CurrentBackend().Windows().RecordDrawing();
  TSize size = WindowSystem::ClientSize(*this, *d);
  d->surface = PixelBuffer(size.cx, size.cy, PixelOf(color_));
  handle_ = g_next_handle++;
  data_ = std::move(d);
  // Handle, data and registry entry are all in place before WM_CREATE, so its handlers can use the
  // window.
  WindowSystem::Registry()[handle_] = this;
  if (TCanvas* canvas = WindowCanvas()) {
    // The callback keeps the handle, not the object: once the window is gone, MarkDrawn finds no
    // data and does nothing.
    HWND h = handle_;
    canvas->OnDrawn = [h](const TRect& touched) { WindowSystem::MarkDrawn(h, touched); };
  }
  WindowSystem::ApplyLimit(*this);

  CREATESTRUCTW cs;
  cs.hwndParent = p.WndParent;
  cs.x = p.X;
  cs.y = p.Y;
  cs.cx = p.Width;
  cs.cy = p.Height;
  cs.style = p.Style;
  cs.dwExStyle = p.ExStyle;
  cs.lpszName = p.Caption;
  cs.lpszClass = p.WinClassName;
  // A handler refuses the window by returning -1. It is then torn down before the throw, leaving
  // the control without a handle.
  if (SendMessage(handle_, WM_CREATE, 0, LPARAM(&cs)) == -1) {
    DestroyWnd();
    throw EWindowError("Error creating window");
  }
  if (!handle_) return;  // a handler destroyed the window again
  // Forced, because the surface already has the client size and no change would be seen; this way
  // the first WM_SIZE is still sent.
  WindowSystem::Relayout(*this, true);
  InvalidateRect(handle_, nullptr, true);
}

void TWinControl::DestroyWnd() {
  if (!handle_) return;
  // Sent while the handle and surface still work. The canvas is detached only afterwards, but
  // before destroyQuietly frees the surface it points to.
  SendMessage(handle_, WM_DESTROY, 0, 0);
  if (TCanvas* canvas = WindowCanvas()) {
    canvas->BindTarget(nullptr, nullptr);
    canvas->SetSystemClip(nullptr);
    canvas->OnDrawn = nullptr;
  }
  destroyQuietly();
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  for (TWinControl* c : children_) c->DestroyHandle();
  // The focus is given up through the ordinary call while the window still exists, unlike the
  // silent drop in destroyQuietly.
  if (GetFocus() == handle_) qw::SetFocus(0);
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  bool focused = Focused();
  // DestroyHandle takes the children's windows too, so those that had one are noted first.
  // Children without a window stay without.
  std::vector<TWinControl*> made;
  for (TWinControl* c : children_)
    if (c->HandleAllocated()) made.push_back(c);
  DestroyHandle();
  CreateHandle();
  for (TWinControl* c : made) c->HandleNeeded();
  if (focused) SetFocus();
}

void TWinControl::Loaded() { TControl::Loaded(); }

void TWinControl::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  ApplyBounds(l, t, w, h);
  if (!placing_) KeepAnchorBase();
}

void TWinControl::ApplyBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  // The window limits are applied after the constraints and so win over them.
  w = std::clamp(ConstrainedExtent(w, constraints_.MinWidth, constraints_.MaxWidth), 0, kMaxWindowExtent);
  h = std::clamp(ConstrainedExtent(h, constraints_.MinHeight, constraints_.MaxHeight), 0, kMaxWindowExtent);
  bool moved = l != Left() || t != Top();
  bool resized = w != Width() || h != Height();
  TControl::SetBounds(l, t, w, h);
  if (handle_ && resized) {
    WindowSystem::Relayout(*this, false);
    InvalidateRect(handle_, nullptr, true);
  }
  // After Relayout: the children are placed in the new client area.
  if (resized && !children_.empty()) AlignControls();
  // Checked again, since handlers run by the steps above may have destroyed the window.
  if (!handle_) return;
  // Each coordinate is cut to 16 bits: (-1, 2) is packed as 0x0002FFFF, so a receiver must
  // sign-extend the halves.
  if (moved) SendMessage(handle_, WM_MOVE, 0, MakeLParam(l, t));
}

// Without a window the outer size stands in, so the value can drop on creation: 100 becomes 98
// with a border of 1.
int32_t TWinControl::ClientWidth() { return data_ ? data_->surface.Width() : Width(); }
int32_t TWinControl::ClientHeight() { return data_ ? data_->surface.Height() : Height(); }
TRect TWinControl::ClientRect() { return TRect{0, 0, ClientWidth(), ClientHeight()}; }

bool TWinControl::Focused() const { return handle_ != 0 && GetFocus() == handle_; }

// One disabled or hidden ancestor is enough to refuse the focus.
bool TWinControl::CanFocus() const {
  for (const TWinControl* c = this; c; c = c->parent_)
    if (!c->Enabled() || !c->Visible()) return false;
  return true;
}

void TWinControl::SetFocus() {
  HandleNeeded();
  qw::SetFocus(handle_);
}

void TWinControl::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, true);
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::WMSetFocus(TMessage& m) {
  m.Result = 0;
  // The IME mode is applied before OnEnter runs.
  ApplyImeMode();
  if (OnEnter) OnEnter(this);
}

void TWinControl::WMKillFocus(TMessage& m) {
  m.Result = 0;
  if (OnExit) OnExit(this);
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), canvas_(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

}  // namespace qw
