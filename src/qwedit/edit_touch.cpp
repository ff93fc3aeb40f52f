// SPDX-License-Identifier: MIT
// Touch: a tap puts the caret under the finger with a marker below it, a
// press-and-hold selects the word with markers at both ends and opens the
// popup menu, and pans scroll the text or move the caret or the
// selection's end one step per row height or character width covered.
#include <cstdlib>

#include "qw/QWEdit.h"

namespace qw {
namespace {

// The marker target, larger than the marker itself (unscaled pixels).
constexpr int32_t kHitHalfWidth = 20, kHitHeight = 44;

}  // namespace

// Windows stamps mouse messages it makes from touch or pen input with this signature, so the
// answer holds only for the message being handled.
bool TQWEdit::IsTouchMessage() { return (GetMessageExtraInfo() & SIGNATURE_MASK) == MI_WP_SIGNATURE; }

// The marker hangs from the bottom edge of the character cell, its tip at the given position. A
// handler that sets handled takes over both drawing and erasing; otherwise the built-in shape is
// used.
void TQWEdit::DrawTouchMarker(int32_t column, int32_t row, bool show) {
  if (!HandleAllocated()) return;
  TPoint p = GetCurPostoPix(column, row);
  p.Y += FontSizeY;
  HideOwnCaret();
  bool handled = false;
  if (ONTouchMarkerDraw) ONTouchMarkerDraw(this, p.X, p.Y, show, handled);
  if (!handled) {
    const int32_t w = ScX(6, false), h = ScY(25, false), n = ScY(3, false);
    if (show) {
      TCanvas& c = Canvas();
      c.Brush().SetColor(FTouchMarkerColor);
      c.Brush().SetStyle(bsSolid);
      c.Pen().SetColor(std::min<TColor>(FTouchMarkerColor + 0x555555, 0xFFFFFF));
      c.Pen().SetWidth(1);
      c.Pen().SetMode(pmCopy);
      c.Polygon({{p.X, p.Y},
                 {p.X - w, p.Y + w},
                 {p.X - w, p.Y + h},
                 {p.X, p.Y + h - n},
                 {p.X + w, p.Y + h},
                 {p.X + w, p.Y + h},
                 {p.X + w, p.Y + w}});
    } else {
      ClearTextRC(p.X - w, p.Y, p.X + w + 1, p.Y + h + 1);
      AroundDraw();
    }
  }
  SetDefCanvasSt();
  ShowOwnCaret();
}

// Positions come from the current mode and the caret or selection, so erasing has to happen before
// these change, or the old marker stays on screen.
void TQWEdit::TouchMarkers(bool show) {
  if (FTouchMode == toPoint || FTouchMode == toDragMove) {
    DrawTouchMarker(FCurposX, FCurposY, show);
  } else if (FTouchMode == toSelect) {
    DrawTouchMarker(FEcurposx, FEcurposy, show);
    DrawTouchMarker(FGCurposX, FGCurposy, show);
  }
}

// Gives 0 for a miss, 1 for the caret or the FEcurposx end and 2 for the FGCurposX end. Where both
// targets overlap, 1 wins because it is tested first.
int32_t TQWEdit::ISTouchMarker(int32_t x, int32_t y, bool selection) {
  auto hits = [&](int32_t col, int32_t row) {
    TPoint p = GetCurPostoPix(col, row);
    p.Y += FontSizeY;
    return x >= p.X - kHitHalfWidth && x <= p.X + kHitHalfWidth && y >= p.Y && y <= p.Y + kHitHeight;
  };
  if (!selection) return hits(FCurposX, FCurposY) ? 1 : 0;
  if (hits(FEcurposx, FEcurposy)) return 1;
  if (hits(FGCurposX, FGCurposy)) return 2;
  return 0;
}

bool TQWEdit::TouchPressJob(TMouseButton Button, int32_t X, int32_t Y) {
  const bool touch = IsTouchMessage();
  if (!touch) {
    if (FTouchMode == toPoint || FTouchMode == toDragMove) {
      TouchMarkers(false);
      FTouchMode = toNone;
    }
    return false;
  }
  // The old markers go before the caret or the selection moves.
  TouchMarkers(false);
  FTouchMode = toNone;
  // A tap goes on as a press; MouseDown marks the caret it placed.
  if (Button != mbRight) return false;
  if (CanFocus() && !Focused()) SetFocus();
  HideOwnCaret();
  ResetSel();
  // The old caret row's underline goes (ResetSel may have drawn it).
  ShowPrintuline(FCurposY, false);
  MousetoCurpos2(X, Y);
  WordSel();
  if (Selmode()) {
    FTouchMode = toSelect;
    TouchMarkers(true);
  } else {
    // No word there (the end of the text, an empty text): the caret stays
    // under the finger, and the menu opens all the same, so that a finger
    // can paste there.
    CollapseTo(FCurposX, FCurposY);
  }
  if (PopupMenu()) {
    TPoint p;
    GetTouchPopUpPos(p);
    PopupMenu()->Popup(p.X, p.Y);
  }
  SetCurPos();
  ShowOwnCaret();
  return true;
}

void TQWEdit::DoGesture(const TGestureEventInfo& info, bool& handled) {
  handled = false;
  if (OnGesture) OnGesture(this, info, handled);
  if (!handled) handled = GestureJob(info);
}

void TQWEdit::WMGesture(TMessage& msg) {
  TGestureEventInfo info;
  if (!GetGestureInfo(msg.LParam, info) || info.GestureID != GID_PAN) {
    TCustomControl::DefaultHandler(msg);
    return;
  }
  bool handled = false;
  DoGesture(info, handled);
  msg.Result = handled ? 0 : 1;
}

bool TQWEdit::GestureJob(const TGestureEventInfo& info) {
  const int32_t x = info.Location.X, y = info.Location.Y;
  if ((info.Flags & GF_END) && FTouchMode == toSelect && PopupMenu()) {
    TPoint p;
    GetTouchPopUpPos(p);
    PopupMenu()->Popup(p.X, p.Y);
    return true;
  }
  if (info.Flags & GF_BEGIN) {
    if (FTouchMode == toPoint && ISTouchMarker(x, y, false) == 1) {
      FTouchMode = toDragMove;
    } else if (FTouchMode == toSelect && ISTouchMarker(x, y, true) == 2) {
      SwapSelposition();
    }
  }
  const bool selecting = FTouchMode == toSelect || FTouchMode == toDragMove;
  // A selection or caret drag needs two character widths per step, a scroll one. The lower bound
  // of 1 keeps the divisions below valid while the font sizes are still 0.
  const int32_t colStep = std::max(1, selecting ? 2 * FontSizeX : FontSizeX);
  const int32_t rowStep = std::max(1, AFontsizeY);
  if (info.Flags & GF_BEGIN) {
    OldGestureLocation = {x, y};
    return true;
  }
  // Division drops the fraction: with rowStep 20 and a move from 100 to 150, dy is 2, the
  // reference becomes 140 and 10 pixels carry over.
  const int32_t dy = (y - OldGestureLocation.Y) / rowStep;
  const int32_t dx = (x - OldGestureLocation.X) / colStep;
  // The reference moves by the steps taken, not to the finger, so what is
  // left of a step counts towards the next one however the moves come.
  if (dy != 0 && std::abs(dy) > std::abs(dx)) {
    // The axis with more steps wins, and the other one's offset is discarded by taking the
    // finger's coordinate. On a tie nothing moves and the reference stays, so a later message
    // decides.
    for (int32_t i = 0; i < std::abs(dy); ++i) TouchMoveJob(selecting, dy > 0 ? 1 : 2);
    OldGestureLocation = {x, OldGestureLocation.Y + dy * rowStep};
  } else if (dx != 0 && std::abs(dx) > std::abs(dy)) {
    for (int32_t i = 0; i < std::abs(dx); ++i) TouchMoveJob(selecting, dx > 0 ? 3 : 4);
    OldGestureLocation = {OldGestureLocation.X + dx * colStep, y};
  }
  return true;
}

// When scrolling, the content follows the finger, so a downward pan (1) scrolls a line up; when
// dragging, the caret follows it, so the same direction sends the down key.
void TQWEdit::TouchMoveJob(bool selection, int32_t direction) {
  if (!selection) {
    switch (direction) {
      case 1: Perform(WM_VSCROLL, SB_LINEUP, 1); break;
      case 2: Perform(WM_VSCROLL, SB_LINEDOWN, 1); break;
      case 3: Perform(WM_HSCROLL, SB_LINELEFT, 1); break;
      case 4: Perform(WM_HSCROLL, SB_LINERIGHT, 1); break;
      default: break;
    }
    return;
  }
  static constexpr int32_t kKeys[] = {0, VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT};
  if (direction >= 1 && direction <= 4) Perform(WM_KEYDOWN, WPARAM(kKeys[direction]), 1);
}

void TQWEdit::SwapSelposition() {
  std::swap(FGCurposX, FEcurposx);
  std::swap(FGCurposy, FEcurposy);
  OldFx = FCurposX = FEcurposx;
  Oldfy = FCurposY = FEcurposy;
  curpixx = CaretTextWidth(FCurposX, FCurposY);
  SetCurPos();
  SFCurposX = FCurposX;
}

void TQWEdit::GetTouchPopUpPos(TPoint& pos) {
  const int32_t c = std::min(FGCurposX, FEcurposx);
  TPoint top = GetCurPostoPix(c, std::min(FGCurposy, FEcurposy));
  TPoint bottom = GetCurPostoPix(c, std::max(FGCurposy, FEcurposy));
  if (HandleAllocated()) {
    ClientToScreen(Handle(), top);
    ClientToScreen(Handle(), bottom);
  }
  if (GetSystemMetrics(SM_CYSCREEN) - bottom.Y > top.Y) {
    // 27 clears the marker, which is 25 high before scaling.
    pos = {bottom.X, bottom.Y + AFontsizeY + ScY(27, false)};
  } else {
    pos = {top.X, top.Y - ScY(5, false) - FTouchPopUpMenuHeight};
  }
}

}  // namespace qw
