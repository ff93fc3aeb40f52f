// SPDX-License-Identifier: MIT
// A control in a host window on the fixed-cell engine, for pixel-exact
// drawing tests. With the default font a half-width cell is 8 pixels, a
// full-width one 16, the font 16 high and a row 18 (10 % line spacing);
// the text area starts at x 10 and y 4.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "qw/QWEdit.h"
#include "qw/platform/canvas.h"
#include "ui_robot.h"

namespace qw::test {

class PaintEdit : public TQWEdit {
 public:
  using TQWEdit::TQWEdit;
  using TQWEdit::WrapLine;
  int32_t kaigyoH() const { return kaigyoHeight; }
  int32_t kaigyoT() const { return kaigyotop; }
  int32_t TextLeft() const { return iCLeftOfs; }
  int32_t TopOfs() const { return iCTopOfs; }
  void PutCaret(int32_t x, int32_t y) {
    FCurposX = FGCurposX = FEcurposx = x;
    FCurposY = FGCurposy = FEcurposy = y;
  }
  // Caret, anchor, end and last painted end at (x, y): no selection.
  void Anchor(int32_t x, int32_t y) {
    PutCaret(x, y);
    OldFx = x;
    Oldfy = y;
  }
  // The caret to (x, y), the selection's end following it.
  void ExtendTo(int32_t x, int32_t y) {
    FCurposX = x;
    FCurposY = y;
    TXTSelect(true);
  }
  void SetTopRow(int32_t r) { CLTopOfs = r; }
  void SetSelecting(bool v) { Fselflug = v; }
  HRGN ClipRegion() const { return GlobalRGN; }
  int32_t LastUline() const { return LastUlineIndex; }
};

class PaintTest : public ::testing::Test {
 protected:
  static constexpr TColor kTeal = 0x808000, kWhite = 0xFFFFFF, kBlack = 0;
  static constexpr int32_t kLeft = 10, kTop = 4, kRow = 18;

  // The control at (0, 0) with the given outer size and no vertical bar
  // (so the client is the whole size), word wrap off, `text` set.
  PaintEdit& Make(int32_t w, int32_t h, const String& text = u"") {
    edit = std::make_unique<PaintEdit>(nullptr);
    edit->SetVertScrollBar(false);
    edit->SetWordWrap(false);
    robot.Place(*edit, 0, 0, w, h);
    edit->SetText(text);
    return *edit;
  }
  TColor Px(int32_t x, int32_t y) { return robot.ClientPixel(*edit, x, y); }
  // Points of colour `c` inside [l, r) × [t, b).
  std::set<std::pair<int32_t, int32_t>> PointsOf(TColor c, int32_t l, int32_t t, int32_t r, int32_t b) {
    std::set<std::pair<int32_t, int32_t>> out;
    for (int32_t y = t; y < b; ++y)
      for (int32_t x = l; x < r; ++x)
        if (Px(x, y) == c) out.insert({x, y});
    return out;
  }
  // Every pixel of [l, r) × [t, b) is `c`.
  bool AllOf(TColor c, int32_t l, int32_t t, int32_t r, int32_t b) {
    for (int32_t y = t; y < b; ++y)
      for (int32_t x = l; x < r; ++x)
        if (Px(x, y) != c) return false;
    return true;
  }
  int32_t RowTop(int32_t screenRow) const { return kTop + screenRow * kRow; }
  DisplayList& List() { return *GetDisplayList(edit->Handle()); }
  // Row tops of the opaque row outputs (TextRect over a row) recorded.
  std::vector<int32_t> RowOutputs() {
    std::vector<int32_t> tops;
    for (const DrawOp* op : List().Texts())
      if (op->opaque && op->rect.Left == kLeft - 1) tops.push_back(op->rect.Top);
    return tops;
  }
  void TearDown() override { edit.reset(); }

  UiRobot robot;
  std::unique_ptr<PaintEdit> edit;
};

}  // namespace qw::test
