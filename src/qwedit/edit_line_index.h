// SPDX-License-Identifier: MIT
// Which logical line a row belongs to, and which row a logical line starts
// at, without counting the rows that end with LF from the top each time.
//
// The index keeps checkpoints: for every kStep-th row, the number of rows
// before it that end with LF. A checkpoint depends only on the rows above
// it, so a change from row r on leaves every checkpoint at or above r
// valid; the row list tells the lowest row changed (TQWStrings::
// TakeRowsChanged) and the checkpoints below it are dropped. They are made
// again, on the way, by the next question that reaches past them. Edits
// stay near the caret and so do the questions after them: each costs
// about kStep row reads plus the distance from the edit, whatever the
// length of the text.
#pragma once

#include <cstdint>
#include <vector>

#include "qw/qwstrings/list.h"

namespace qw {

class LineFeedIndex {
 public:
  // Rows checkpoints stand apart. A question reads up to this many rows
  // past a checkpoint; memory is 4 bytes per kStep rows.
  static constexpr int32_t kStep = 32;

  // The number of rows before `row` (clamped to 0 … the row count) whose
  // last character is LF: the index of the logical line that row `row` is
  // in.
  int32_t LinesBefore(TQWStrings& rows, int32_t row);

  // The first row of logical line `line`: the row after the line-th row
  // ending with LF, at most the last row (the last row too when the text
  // has fewer lines); 0 when `line` < 1. -1 for a list without rows.
  int32_t LineStart(TQWStrings& rows, int32_t line);

 private:
  // Drops the checkpoints that changes to the rows made stale.
  void Sync(TQWStrings& rows);

  // marks_[k]: rows ending with LF before row k × kStep; valid for every k
  // below marks_.size(), which is at least 1 (row 0 has none before it).
  std::vector<int32_t> marks_{0};
  // The row count seen last: a count that changed while the list told no
  // change (the inner list changed straight) drops everything.
  int32_t count_ = -1;
};

}  // namespace qw
