// SPDX-License-Identifier: MIT
// Measurements of the long rows in view, kept between paints, so that a key
// typed into a row of a million characters costs the characters around the
// change and the columns in view rather than the row.
//
// A kept row holds its text as it was measured: whatever changed the row
// since (a key, undo, a wrap, a script writing the list), the next question
// finds out by comparing, which runs at memory speed where measuring does
// not. The common head and tail of the old and the new text bound the
// change; the points before it stay good, and when no tab follows the
// change the row's width moves by the change's own width.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "edit_measure.h"
#include "edit_tab_walk.h"
#include "qw/platform/canvas.h"
#include "qw/qwedit/types.h"

namespace qw {

class LongRows {
 public:
  // Units between two kept points of a row.
  static constexpr size_t kStep = 1024;

  // Units of row `t` without its end code, as DelEndCode cuts it (the code
  // is never a tab, so the expansion ends the same way).
  static size_t TextEnd(const String& t) {
    size_t n = t.size();
    if (n >= 2 && t[n - 2] == u'\r' && t[n - 1] == u'\n') n -= 2;
    if (n > 0 && (t[n - 1] == u'\0' || (n >= 2 && t[n - 2] == u'\r' && t[n - 1] == u'\n'))) --n;
    return n;
  }

  // A place in a row: the units before it, the width of their expansion,
  // the tab walk there and the tabs before it.
  struct Point {
    size_t index = 0;
    int32_t x = 0;
    tabs::Walk walk;
    int32_t tabs = 0;
  };

  class Row {
   public:
    const String& Text() const { return text_; }
    // Width of the whole row's expansion, end code included (the canvas's
    // width of TabtoSpace of the row).
    int32_t Width() const { return width_; }
    // The place at unit `index` (moved back off a surrogate pair's low half).
    Point At(size_t index);
    // The last place at or left of pixel `px` where the row may be cut for
    // drawing (between two clusters); the row start when there is none.
    Point CutBefore(int32_t px);
    // The first place right of pixel `px` where the row may be cut, at most
    // `limit` units in.
    size_t CutAfter(int32_t px, size_t limit);
    // s[a.index, b) with its tabs expanded; the tabs in it go into `buf` as
    // TabtoSpace2 records them (x from the row start, at most 100 in all).
    String Expand(const Point& a, size_t b, TTabPointBuff& buf);

    // The recogniser's resumption points (1-based columns where its main
    // loop started a step), kept for the highlight colouring; those past a
    // change go with the change.
    std::vector<int32_t> scanStarts;
    bool scanHtml = false;

   private:
    friend class LongRows;
    // Walks from `p` to unit `to` (pair-safe), keeping points on the way.
    void WalkTo(Point& p, size_t to);
    void Measure();
    // To `s`, the units before knownHead and the last knownTail the same
    // as before when they are given (else found by comparing).
    void Update(const String& s, size_t knownHead = SIZE_MAX, size_t knownTail = SIZE_MAX);

    LongRows* owner_ = nullptr;
    int32_t y_ = -1;
    uint64_t generation_ = 0;
    uint64_t stamp_ = 0;
    String text_;
    int32_t width_ = 0;
    std::vector<Point> points_;  // ascending, points_[0] the row start
  };

  // The kept measure of row `y` holding `s` with
  // the canvas's font and tab count `tabcount`, brought up to date. A row
  // handed out stays where it is while only rows with the same `y` are
  // asked for (a change of font measures it again in place).
  // `stamp`, when not 0, is the list's RowsStamp with `s` the list's own
  // row y: a row kept at the same stamp is taken as it is, uncompared.
  Row& Get(int32_t y, const String& s, TCanvas& canvas, int32_t tabcount, uint64_t stamp = 0);

  // Row y, kept at list stamp `before`, had units x1 … x2 replaced and is
  // now `s` at stamp `after` (the editor's own change, told so that the
  // row need not be compared).
  void Edited(int32_t y, uint64_t before, uint64_t after, size_t x1, size_t x2, const String& s);

  // What the advances depend on: the font as resolved, less underline and
  // strike-out (which draw over the same advances), and the tab count.
  struct Key {
    const void* backend = nullptr;
    String name;
    int32_t height = 0, charset = 0, pitch = 0;
    bool bold = false, italic = false;
    int32_t tabcount = 0;
    bool operator==(const Key&) const = default;
  };

 private:
  int32_t Advance(char32_t cp) { return widths_.Advance(cp); }
  int32_t RunWidth(const char16_t* s, size_t n);

  WidthCache widths_;
  Key key_;
  uint64_t generation_ = 0;  // of key_: a row measured under another is stale
  int32_t tabcount_ = 0;
  // Most recently used first; the units held are bounded.
  std::list<Row> rows_;
};

}  // namespace qw
