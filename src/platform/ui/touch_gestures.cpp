// SPDX-License-Identifier: MIT
// The window system's touch recogniser: taps, press-and-hold, pans with
// their inertia, and drags for windows that take no pans.
#include "touch_gestures.h"

#include <cmath>
#include <cstdlib>

#include "qw/platform/drag.h"
#include "qw/platform/ui.h"

namespace qw {
namespace {

// The extra information of mouse messages made from touch (bit 7: touch,
// not pen).
constexpr uintptr_t kTouchMark = MI_WP_SIGNATURE | 0x80;

// Runs `fn` with the touch mark as the messages' extra information.
template <class F>
void Marked(F fn) {
  // The earlier value is put back afterwards, so only messages sent from within fn carry the mark.
  uintptr_t saved = GetMessageExtraInfo();
  SetMessageExtraInfo(kTouchMark);
  fn();
  SetMessageExtraInfo(saved);
}

int64_t Now() { return CurrentBackend().Clock().NowMs(); }

// Whole pixels, rounded down: 8 at 144 dpi gives 12.
int32_t Scaled(int32_t px) { return px * std::max(CurrentBackend().Screen().LogPixelsX(), 1) / 96; }

// How long the samples are kept to tell the finger's speed at the lift.
constexpr int64_t kSpeedWindowMs = 100;

}  // namespace

TouchGestures& TouchGestures::Instance() {
  static TouchGestures g;
  return g;
}

void TouchGestures::Feed(IUserInput& input, HWND hwnd, const std::vector<TouchPoint>& points) {
  for (const TouchPoint& t : points) {
    TPoint p{t.x, t.y};
    if (t.phase == TouchPoint::Down) {
      // While one finger is followed, another coming down is ignored, and the id check below drops
      // its later points too.
      if (!active_ && IsWindow(hwnd)) Begin(hwnd, t);
      continue;
    }
    if (!active_ || t.id != id_) continue;
    if (!IsWindow(hwnd_)) {  // the window went while the finger was down
      active_ = false;
      continue;
    }
    if (t.phase == TouchPoint::Move) {
      Move(input, p);
    } else {
      // The lift point counts as a last move: it can still turn an undecided touch into a pan or
      // drag. Its messages may also destroy the window, which clears active_, hence the test
      // before Lift.
      Move(input, p);
      if (active_) Lift(input, p);
    }
  }
}

void TouchGestures::Begin(HWND hwnd, const TouchPoint& t) {
  // A finger that comes down stops the inertia of an earlier pan.
  StopInertia();
  active_ = true;
  id_ = t.id;
  hwnd_ = hwnd;
  start_ = last_ = {t.x, t.y};
  t0_ = Now();
  kind_ = Kind::Undecided;
  lock_ = 0;
  TWinControl* c = FindControl(hwnd);
  // A copy, so options changed during the touch do not affect it.
  manager_ = c ? c->Touch() : TTouchManager{};
  samples_.assign(1, Sample{t0_, start_});
}

void TouchGestures::Move(IUserInput& input, TPoint p) {
  int64_t now = Now();
  // Old samples are then dropped from the front, but two are kept, so StartInertia has a first and
  // a last one to compare.
  samples_.push_back({now, p});
  while (samples_.size() > 2 && samples_.front().ms < now - kSpeedWindowMs) samples_.pop_front();
  if (kind_ == Kind::Undecided) {
    const int32_t slop = Scaled(kSlop);
    const int32_t dx = p.X - start_.X, dy = p.Y - start_.Y;
    // Within the slop nothing is sent; the finger may still become a tap or a hold.
    if (std::abs(dx) <= slop && std::abs(dy) <= slop) return;
    if (manager_.Pans()) {
      kind_ = Kind::Panning;
      if (manager_.InteractiveGestureOptions().Contains(igoPanGutter)) {
        // A tie locks to horizontal.
        lock_ = std::abs(dx) >= std::abs(dy) ? 1 : 2;
        // The lock holds only along an axis the window pans on.
        if ((lock_ == 1 && !manager_.PansHorizontally()) || (lock_ == 2 && !manager_.PansVertically())) lock_ = 0;
      }
      Pan(hwnd_, GID_BEGIN, GF_BEGIN, start_);
      // The pan starts where the finger went down: a window hit-tests it.
      Pan(hwnd_, GID_PAN, GF_BEGIN, start_);
    } else {
      kind_ = Kind::Dragging;
      // The press goes where the finger first touched, not where it left the slop; the code below
      // then sends the move to the present point.
      Marked([&] { input.MouseDown(hwnd_, MouseButton::Left, start_.X, start_.Y, {}); });
    }
  }
  // The messages just sent may have destroyed the window.
  if (!IsWindow(hwnd_)) {
    active_ = false;
    return;
  }
  // Lift points often repeat the last move; the same point is not sent twice.
  if (p == last_) return;
  last_ = p;
  if (kind_ == Kind::Panning) {
    Pan(hwnd_, GID_PAN, 0, PanLocation(p));
  } else {
    Marked([&] { input.MouseMove(hwnd_, p.X, p.Y, {}); });
  }
}

// Also updates the lock: once the finger strays beyond the gutter, the pan stays free until the
// next touch. With a horizontal lock at 96 dpi, 32 pixels off still reports the starting Y, while
// 33 reports the finger's own.
TPoint TouchGestures::PanLocation(TPoint p) {
  if (lock_ == 1 && std::abs(p.Y - start_.Y) > Scaled(kGutter)) lock_ = 0;
  if (lock_ == 2 && std::abs(p.X - start_.X) > Scaled(kGutter)) lock_ = 0;
  return {PanX() ? p.X : start_.X, PanY() ? p.Y : start_.Y};
}

void TouchGestures::Pan(HWND to, uint32_t id, uint32_t flags, TPoint p) {
  GestureInput g;
  g.id = id;
  g.flags = flags;
  g.x = p.X;
  g.y = p.Y;
  UserInput().Gesture(to, g);
}

void TouchGestures::Lift(IUserInput& input, TPoint p) {
  // Cleared before any message goes out, so a handler that feeds a new touch can begin it.
  active_ = false;
  switch (kind_) {
    case Kind::Undecided: {
      // A hold is recognised only here, at the lift; no timer runs while the finger is down.
      // Without toPressAndHold a long press is a left click.
      const bool hold = Now() - t0_ >= kHoldMs && manager_.TabletOptions().Contains(toPressAndHold);
      const MouseButton b = hold ? MouseButton::Right : MouseButton::Left;
      Marked([&] {
        input.MouseDown(hwnd_, b, start_.X, start_.Y, {});
        if (IsWindow(hwnd_)) input.MouseUp(hwnd_, b, start_.X, start_.Y, {});
      });
      break;
    }
    case Kind::Dragging: Marked([&] { input.MouseUp(hwnd_, MouseButton::Left, p.X, p.Y, {}); }); break;
    case Kind::Panning:
      if (manager_.InteractiveGestureOptions().Contains(igoPanInertia)) {
        StartInertia(PanLocation(p));
        // A set hwnd means inertia has taken over, and InertiaStep or StopInertia sends the
        // closing messages instead.
        if (inertia_.hwnd) break;
      }
      Pan(hwnd_, GID_PAN, GF_END, PanLocation(p));
      Pan(hwnd_, GID_END, GF_END, PanLocation(p));
      break;
  }
}

// Leaves inertia_ untouched when no time passed between the samples or the lift was too slow,
// which tells Lift to end the pan itself. At 96 dpi, 60 pixels in 100 ms is 0.6 per ms, above
// kFlick.
void TouchGestures::StartInertia(TPoint from) {
  const Sample& a = samples_.front();
  const Sample& b = samples_.back();
  const int64_t dt = b.ms - a.ms;
  if (dt <= 0) return;
  double vx = double(b.p.X - a.p.X) / double(dt), vy = double(b.p.Y - a.p.Y) / double(dt);
  if (!PanX()) vx = 0;
  if (!PanY()) vy = 0;
  if (std::hypot(vx, vy) < kFlick * Scaled(1)) return;
  inertia_ = Inertia{hwnd_, double(from.X), double(from.Y), vx, vy, Now(), 0};
  inertia_.timer = CurrentBackend().Clock().Schedule(kInertiaStepMs, [this] { InertiaStep(); });
}

void TouchGestures::InertiaStep() {
  // This timer has fired, so StopInertia must not cancel it.
  inertia_.timer = 0;
  if (!IsWindow(inertia_.hwnd)) {
    inertia_ = Inertia{};
    return;
  }
  // The step moves at the present speed before slowing: 0.6 pixels per ms moves 9.6 and leaves
  // 0.54. From 0.6 the speed falls below kInertiaStop at the 24th step, unless the time limit
  // comes first.
  inertia_.x += inertia_.vx * double(kInertiaStepMs);
  inertia_.y += inertia_.vy * double(kInertiaStepMs);
  inertia_.vx *= kInertiaDecay;
  inertia_.vy *= kInertiaDecay;
  const TPoint p{int32_t(std::lround(inertia_.x)), int32_t(std::lround(inertia_.y))};
  const bool last = std::hypot(inertia_.vx, inertia_.vy) < kInertiaStop || Now() - inertia_.ms >= kInertiaMaxMs;
  Pan(inertia_.hwnd, GID_PAN, GF_INERTIA | (last ? GF_END : 0), p);
  if (last) {
    Pan(inertia_.hwnd, GID_END, GF_END, p);
    inertia_ = Inertia{};
    return;
  }
  // A handler of the pan message may have put a finger down, and Begin then clears inertia_
  // through StopInertia; no further step is due in that case.
  if (inertia_.hwnd) inertia_.timer = CurrentBackend().Clock().Schedule(kInertiaStepMs, [this] { InertiaStep(); });
}

void TouchGestures::StopInertia() {
  if (!inertia_.hwnd) return;
  if (inertia_.timer) CurrentBackend().Clock().Cancel(inertia_.timer);
  const TPoint p{int32_t(std::lround(inertia_.x)), int32_t(std::lround(inertia_.y))};
  const HWND h = inertia_.hwnd;
  if (IsWindow(h)) {
    // Closes the pan at its last place, so the window sees it end before a new touch sends
    // anything.
    Pan(h, GID_PAN, GF_INERTIA | GF_END, p);
    Pan(h, GID_END, GF_END, p);
  }
  inertia_ = Inertia{};
}

}  // namespace qw
