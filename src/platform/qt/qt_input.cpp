// SPDX-License-Identifier: MIT
// Qt events to IUserInput calls: one table row per event type.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>

#include "qw/platform/messages.h"
#include "qw/platform/qt.h"

namespace qw {
namespace {

struct EventRow {
  QEvent::Type type;
  bool (QtInputTranslator::*handle)(QEvent&);
};

// Touches go in as their raw points only: the window system recognises
// taps, press-and-hold and pans from them (and sends the mouse messages
// marked as touch and WM_GESTURE), so Qt's gesture events are not
// translated; they would be the same touches recognised a second time.
constexpr EventRow kEvents[] = {
    {QEvent::KeyPress, &QtInputTranslator::KeyPress},
    {QEvent::KeyRelease, &QtInputTranslator::KeyRelease},
    {QEvent::MouseButtonPress, &QtInputTranslator::MousePress},
    {QEvent::MouseButtonRelease, &QtInputTranslator::MouseRelease},
    {QEvent::MouseButtonDblClick, &QtInputTranslator::MouseDouble},
    {QEvent::MouseMove, &QtInputTranslator::MouseMove},
    {QEvent::Wheel, &QtInputTranslator::Wheel},
    {QEvent::InputMethod, &QtInputTranslator::InputMethod},
    {QEvent::FocusIn, &QtInputTranslator::FocusIn},
    {QEvent::FocusOut, &QtInputTranslator::FocusOut},
    {QEvent::Leave, &QtInputTranslator::Leave},
    {QEvent::Resize, &QtInputTranslator::Resize},
    {QEvent::DragEnter, &QtInputTranslator::DragEnter},
    {QEvent::DragMove, &QtInputTranslator::DragMove},
    {QEvent::DragLeave, &QtInputTranslator::DragLeave},
    {QEvent::Drop, &QtInputTranslator::Drop},
    {QEvent::TouchBegin, &QtInputTranslator::Touch},
    {QEvent::TouchUpdate, &QtInputTranslator::Touch},
    {QEvent::TouchEnd, &QtInputTranslator::Touch},
    {QEvent::TouchCancel, &QtInputTranslator::Touch},
};

// Mouse events Qt or the system made from a touch screen's touches (they
// carry its device): the touch itself has reached the window already. A
// pen's mouse events stay mouse events.
bool FromTouch(const QMouseEvent& e) {
  return e.device() && e.device()->type() == QInputDevice::DeviceType::TouchScreen;
}

// A modifier key is itself held while its press is handled and no longer
// while its release is, as GetKeyState reports it on Windows.
void HoldModifierKey(int32_t vk, bool down, InputModifiers& m) {
  if (vk == VK_SHIFT) m.shift = down;
  if (vk == VK_CONTROL) m.ctrl = down;
  if (vk == VK_MENU) m.alt = down;
}

// A menu or popup borrows the keyboard for a while; on Windows the focused
// window keeps its focus (and its caret) meanwhile.
bool Borrowed(QEvent& e) {
  Qt::FocusReason r = static_cast<QFocusEvent&>(e).reason();
  return r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
}

String Utf16Of(const QString& s) { return String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())); }

}  // namespace

void QtInputTranslator::SetGeometry(qreal dpr, int32_t client_x, int32_t client_y) {
  dpr_ = dpr > 0 ? dpr : 1;
  client_x_ = client_x;
  client_y_ = client_y;
}

bool QtInputTranslator::Translate(QEvent& e) {
  for (const EventRow& r : kEvents)
    if (r.type == e.type()) return (this->*r.handle)(e);
  return false;
}

TPoint QtInputTranslator::ClientPoint(QPointF p) const {
  return TPoint{int32_t(std::floor(p.x() * dpr_)) - client_x_, int32_t(std::floor(p.y() * dpr_)) - client_y_};
}

bool QtInputTranslator::KeyPress(QEvent& ev) {
  auto& e = static_cast<QKeyEvent&>(ev);
  InputModifiers mods = ModifiersOfQt(e.modifiers());
  QtKeyInfo k;
  if (LookupQtKey(e.key(), k)) {
    InputModifiers held = mods;
    HoldModifierKey(k.vk, true, held);
    sink_.KeyDown(k.vk, held, k.scan, 1, k.extended);
  }
  for (char32_t cp : CharactersOfKey(e.key(), e.modifiers(), e.text())) sink_.Character(cp, mods);
  return true;
}

bool QtInputTranslator::KeyRelease(QEvent& ev) {
  auto& e = static_cast<QKeyEvent&>(ev);
  // A held key repeats as further presses, as on Windows, with no release
  // between them.
  if (e.isAutoRepeat()) return true;
  QtKeyInfo k;
  if (!LookupQtKey(e.key(), k)) return true;
  InputModifiers mods = ModifiersOfQt(e.modifiers());
  HoldModifierKey(k.vk, false, mods);
  sink_.KeyUp(k.vk, mods, k.scan, k.extended);
  return true;
}

bool QtInputTranslator::Button(QEvent& ev, ButtonAction action) {
  auto& e = static_cast<QMouseEvent&>(ev);
  auto b = MouseButtonOfQt(e.button());
  if (!b || FromTouch(e)) return false;
  TPoint p = ClientPoint(e.position());
  InputModifiers mods = ModifiersOfQt(e.modifiers());
  if (action == ButtonAction::Up)
    sink_.MouseUp(hwnd_, *b, p.X, p.Y, mods);
  else
    sink_.MouseDown(hwnd_, *b, p.X, p.Y, mods, action == ButtonAction::Double);
  return true;
}

bool QtInputTranslator::MousePress(QEvent& e) { return Button(e, ButtonAction::Down); }
bool QtInputTranslator::MouseRelease(QEvent& e) { return Button(e, ButtonAction::Up); }
// Qt: press, release, double click, release; Windows: down, up, double
// click, up — the same order.
bool QtInputTranslator::MouseDouble(QEvent& e) { return Button(e, ButtonAction::Double); }

bool QtInputTranslator::MouseMove(QEvent& ev) {
  auto& e = static_cast<QMouseEvent&>(ev);
  if (FromTouch(e)) return false;
  TPoint p = ClientPoint(e.position());
  sink_.MouseMove(hwnd_, p.X, p.Y, ModifiersOfQt(e.modifiers()));
  return true;
}

bool QtInputTranslator::Touch(QEvent& ev) {
  auto& e = static_cast<QTouchEvent&>(ev);
  // A touchpad's fingers move the pointer, which comes as mouse events.
  if (e.device() && e.device()->type() != QInputDevice::DeviceType::TouchScreen) return false;
  std::vector<TouchPoint> points;
  if (e.type() == QEvent::TouchCancel) {
    // The system took the touches away (the points may not be listed):
    // every one still down ends where it was last.
    for (const auto& [id, at] : touches_) points.push_back({id, at.X, at.Y, TouchPoint::Up});
    touches_.clear();
  } else {
    for (const QEventPoint& p : e.points()) {
      TPoint at = ClientPoint(p.position());
      // A point that did not move stays where it was last seen (not every
      // sender repeats its place).
      auto known = touches_.find(uint32_t(p.id()));
      if (p.state() == QEventPoint::Stationary && known != touches_.end()) at = known->second;
      TouchPoint t{uint32_t(p.id()), at.X, at.Y, TouchPoint::Move};
      if (p.state() == QEventPoint::Pressed) t.phase = TouchPoint::Down;
      if (p.state() == QEventPoint::Released) {
        t.phase = TouchPoint::Up;
        touches_.erase(t.id);
      } else {
        touches_[t.id] = at;
      }
      points.push_back(t);
    }
  }
  if (!points.empty()) sink_.Touch(hwnd_, points);
  // Accepted, so that Qt makes no mouse events of the same touch.
  e.accept();
  return true;
}

bool QtInputTranslator::Wheel(QEvent& ev) {
  auto& e = static_cast<QWheelEvent&>(ev);
  TPoint p = ClientPoint(e.position());
  InputModifiers mods = ModifiersOfQt(e.modifiers());
  // Qt's x delta is positive to the left, WM_MOUSEHWHEEL's to the right.
  if (int32_t v = wheel_v_.Add(e.angleDelta().y())) sink_.Wheel(hwnd_, p.X, p.Y, v, mods, false);
  if (int32_t h = wheel_h_.Add(-e.angleDelta().x())) sink_.Wheel(hwnd_, p.X, p.Y, h, mods, true);
  e.accept();
  return true;
}

bool QtInputTranslator::InputMethod(QEvent& ev) {
  auto& e = static_cast<QInputMethodEvent&>(ev);
  const QString& preedit = e.preeditString();
  const QString& commit = e.commitString();
  // Windows brackets every composition, even a commit that had no preedit.
  if (!composing_ && (!preedit.isEmpty() || !commit.isEmpty())) {
    sink_.CompositionStarted();
    composing_ = true;
  }
  if (!commit.isEmpty()) sink_.CompositionCommitted(Utf16Of(commit));
  if (!preedit.isEmpty()) {
    CompositionState s;
    s.text = Utf16Of(preedit);
    s.attributes = CompositionAttributesOf(e);
    s.cursor = CompositionCursorOf(e);
    sink_.CompositionUpdated(s);
  } else if (composing_) {
    sink_.CompositionEnded();
    composing_ = false;
  }
  e.accept();
  return true;
}

bool QtInputTranslator::FocusIn(QEvent& e) {
  if (Borrowed(e)) return false;
  sink_.FocusIn(hwnd_);
  return true;
}

bool QtInputTranslator::FocusOut(QEvent& e) {
  if (Borrowed(e)) return false;
  if (composing_) {  // the input method dropped the composition
    sink_.CompositionEnded();
    composing_ = false;
  }
  sink_.FocusOut(hwnd_);
  return true;
}

bool QtInputTranslator::Leave(QEvent&) {
  sink_.MouseLeave(hwnd_);
  return true;
}

bool QtInputTranslator::Resize(QEvent& ev) {
  auto& e = static_cast<QResizeEvent&>(ev);
  sink_.Resized(hwnd_, int32_t(std::lround(e.size().width() * dpr_)), int32_t(std::lround(e.size().height() * dpr_)));
  return false;  // the widget still lays itself out
}

}  // namespace qw
