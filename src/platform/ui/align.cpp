// SPDX-License-Identifier: MIT
// Laying children out in their parent by Align and Anchors, and the size
// limits of Constraints.
#include <algorithm>

#include "qw/platform/window.h"

namespace qw {

void TWinControl::KeepAnchorBase() {
  anchor_bounds_ = TRect{Left(), Top(), Left() + Width(), Top() + Height()};
  if (parent_) anchor_parent_ = TSize{parent_->ClientWidth(), parent_->ClientHeight()};
}

void TWinControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  if (parent_) parent_->AlignControls();
}

void TWinControl::SetAnchors(TAnchors a) {
  anchors_ = a;
  KeepAnchorBase();  // the distances to keep are those of now
}

void TWinControl::SetConstraints(const TSizeConstraints& c) {
  constraints_ = c;
  placing_ = true;  // the place the user chose stays the anchor base
  ApplyBounds(Left(), Top(), Width(), Height());
  placing_ = false;
  if (parent_) parent_->AlignControls();
}

namespace {

// One axis of an anchored control: its start and extent for a parent
// extent that changed by `grown` since it was placed.
void AnchorAxis(bool near, bool far, int32_t grown, int32_t& start, int32_t& extent) {
  if (near && far)
    extent = std::max(0, extent + grown);
  else if (far)
    start += grown;
  else if (!near)
    start += grown / 2;
}

}  // namespace

void TWinControl::AlignControls() {
  const int32_t cw = ClientWidth(), ch = ClientHeight();
  TRect rest{0, 0, cw, ch};
  auto place = [](TWinControl& c, int32_t l, int32_t t, int32_t w, int32_t h) {
    c.placing_ = true;
    c.ApplyBounds(l, t, std::max(0, w), std::max(0, h));
    c.placing_ = false;
  };
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TWinControl* c : children_) {
      if (c->align_ != a || !c->Visible()) continue;
      const int32_t w = rest.Right - rest.Left, h = rest.Bottom - rest.Top;
      switch (a) {
        case alTop:
          place(*c, rest.Left, rest.Top, w, c->Height());
          rest.Top = std::min(rest.Bottom, rest.Top + c->Height());
          break;
        case alBottom:
          place(*c, rest.Left, rest.Bottom - c->Height(), w, c->Height());
          rest.Bottom = std::max(rest.Top, rest.Bottom - c->Height());
          break;
        case alLeft:
          place(*c, rest.Left, rest.Top, c->Width(), h);
          rest.Left = std::min(rest.Right, rest.Left + c->Width());
          break;
        case alRight:
          place(*c, rest.Right - c->Width(), rest.Top, c->Width(), h);
          rest.Right = std::max(rest.Left, rest.Right - c->Width());
          break;
        default: place(*c, rest.Left, rest.Top, w, h); break;
      }
    }
  }
  for (TWinControl* c : children_) {
    if (c->align_ != alNone || c->anchors_ == kDefaultAnchors) continue;
    TRect b = c->anchor_bounds_;
    int32_t l = b.Left, t = b.Top, w = b.Right - b.Left, h = b.Bottom - b.Top;
    AnchorAxis(c->anchors_.Contains(akLeft), c->anchors_.Contains(akRight), cw - c->anchor_parent_.cx, l, w);
    AnchorAxis(c->anchors_.Contains(akTop), c->anchors_.Contains(akBottom), ch - c->anchor_parent_.cy, t, h);
    place(*c, l, t, w, h);
  }
}

}  // namespace qw
