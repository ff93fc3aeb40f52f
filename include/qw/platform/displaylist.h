// SPDX-License-Identifier: MIT
// A record of what a canvas drew, kept beside the pixels so that tests can
// assert on draw calls (which text, where, in which colours and font).
#pragma once

#include <vector>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

struct QW_API DrawOp {
  enum Kind { Text, FillRect, InvertRect, Line, Polygon, Pixel, Scroll };
  Kind kind = Text;
  TRect rect;                  // Text: the opaque/clip rectangle (TextRect) or the cell box;
                               // FillRect/InvertRect/Scroll: the rectangle
  TPoint from, to;             // Text: origin in `from`; Line: the end points; Scroll: (dx, dy) in `to`
  std::vector<TPoint> points;  // Polygon
  String text;                 // Text
  String font_face;            // Text: the face asked for
  int32_t font_height = 0;     // Text: lfHeight of the font
  TColor color = 0;            // text, brush or pen colour
  TColor bk_color = 0;         // Text: background colour
  bool opaque = false;         // Text: the background was filled
  int32_t rop2 = 0;            // Line/Polygon outline: the pen's raster operation
};

class QW_API DisplayList {
 public:
  void Add(DrawOp op) { ops_.push_back(std::move(op)); }
  void Clear() { ops_.clear(); }
  const std::vector<DrawOp>& Ops() const { return ops_; }
  // The text operations, in drawing order.
  std::vector<const DrawOp*> Texts() const {
    std::vector<const DrawOp*> out;
    for (const auto& op : ops_)
      if (op.kind == DrawOp::Text) out.push_back(&op);
    return out;
  }

 private:
  std::vector<DrawOp> ops_;
};

}  // namespace qw
