// SPDX-License-Identifier: MIT
// Touch points to what a window takes, as its touch manager asks: a tap
// as a left click and a press-and-hold as a right click, both marked as
// made from touch; a one-finger move as WM_GESTURE pans (going on by
// themselves after a flick when inertia is asked for), or as a marked left
// drag when the window takes no pans. One finger is followed at a time;
// further fingers are ignored until it lifts.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "qw/platform/backend.h"
#include "qw/platform/touch.h"

namespace qw {

class TouchGestures {
 public:
  // A finger held this long without moving is a press-and-hold.
  static constexpr int64_t kHoldMs = 700;
  // How far a finger may wander (pixels at 96 dpi) and still tap or hold;
  // beyond it the move pans or drags.
  static constexpr int32_t kSlop = 8;
  // A pan locked to one axis by the gutter frees itself this far off it.
  static constexpr int32_t kGutter = 32;
  // Inertia: a lift faster than kFlick pixels per ms goes on by itself in
  // steps of kInertiaStepMs, slowing by kInertiaDecay a step, and ends
  // below kInertiaStop or after kInertiaMaxMs.
  static constexpr double kFlick = 0.3, kInertiaDecay = 0.9, kInertiaStop = 0.05;
  static constexpr int64_t kInertiaStepMs = 16, kInertiaMaxMs = 3000;

  static TouchGestures& Instance();
  void Feed(IUserInput& input, HWND hwnd, const std::vector<TouchPoint>& points);

 private:
  enum class Kind : uint8_t { Undecided, Panning, Dragging };
  struct Sample {
    int64_t ms;
    TPoint p;
  };
  void Begin(HWND hwnd, const TouchPoint& t);
  void Move(IUserInput& input, TPoint p);
  void Lift(IUserInput& input, TPoint p);
  TPoint PanLocation(TPoint p);
  // The axes the pan follows now: those the window pans on, less the one
  // the gutter holds it off.
  bool PanX() const { return manager_.PansHorizontally() && lock_ != 2; }
  bool PanY() const { return manager_.PansVertically() && lock_ != 1; }
  void Pan(HWND to, uint32_t id, uint32_t flags, TPoint p);
  void StartInertia(TPoint from);
  void InertiaStep();
  void StopInertia();

  bool active_ = false;
  uint32_t id_ = 0;
  HWND hwnd_ = 0;
  TPoint start_, last_;
  int64_t t0_ = 0;
  Kind kind_ = Kind::Undecided;
  TTouchManager manager_;       // the window's, as it was when the finger went down
  int8_t lock_ = 0;             // gutter: 1 horizontal, 2 vertical, 0 free
  std::deque<Sample> samples_;  // the finger's last moves, for its speed at the lift

  struct Inertia {
    HWND hwnd = 0;
    double x = 0, y = 0, vx = 0, vy = 0;
    int64_t ms = 0;
    uint64_t timer = 0;
  } inertia_;
};

}  // namespace qw
