// SPDX-License-Identifier: MIT
// How a control takes touch: the gestures the window system recognises
// for its window and the feedback it asks for. Every window control keeps
// one manager (TWinControl::Touch()); the window system reads it while it
// turns touch points into mouse messages and WM_GESTURE.
#pragma once

#include <cstdint>

#include "qw/platform/align.h"
#include "qw/platform/export.h"

namespace qw {

enum TInteractiveGesture : uint8_t { igZoom, igPan, igRotate, igTwoFingerTap, igPressAndTap };
using TInteractiveGestures = TSmallSet<TInteractiveGesture>;

// Pans: which single-finger directions, whether the pan goes on by itself
// after the finger leaves (inertia), and whether a pan that starts along
// one axis stays on it until it strays far from it (the gutter).
// Passing through to the parent is kept as a setting only.
enum TInteractiveGestureOption : uint8_t {
  igoPanSingleFingerHorizontal,
  igoPanSingleFingerVertical,
  igoPanInertia,
  igoPanGutter,
  igoParentPassthrough
};
using TInteractiveGestureOptions = TSmallSet<TInteractiveGestureOption>;

// Press-and-hold gives a right click; the feedback options are kept as
// settings (nothing draws pen feedback here).
enum TTabletOption : uint8_t { toPressAndHold, toPenTapFeedback, toPenBarrelFeedback, toFlicks };
using TTabletOptions = TSmallSet<TTabletOption>;

class QW_API TTouchManager {
 public:
  TInteractiveGestures InteractiveGestures() const { return gestures_; }
  void SetInteractiveGestures(TInteractiveGestures g) { gestures_ = g; }
  TInteractiveGestureOptions InteractiveGestureOptions() const { return options_; }
  void SetInteractiveGestureOptions(TInteractiveGestureOptions o) { options_ = o; }
  TTabletOptions TabletOptions() const { return tablet_; }
  void SetTabletOptions(TTabletOptions t) { tablet_ = t; }

  // Whether a one-finger move pans (else it drags as the left button
  // would), and along which axes.
  bool Pans() const { return gestures_.Contains(igPan) && (PansHorizontally() || PansVertically()); }
  bool PansHorizontally() const { return options_.Contains(igoPanSingleFingerHorizontal); }
  bool PansVertically() const { return options_.Contains(igoPanSingleFingerVertical); }

 private:
  TInteractiveGestures gestures_{igPan, igPressAndTap};
  TInteractiveGestureOptions options_{igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia,
                                      igoPanGutter, igoParentPassthrough};
  TTabletOptions tablet_{toPressAndHold, toPenTapFeedback, toPenBarrelFeedback};
};

}  // namespace qw
