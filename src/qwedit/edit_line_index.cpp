// SPDX-License-Identifier: MIT
// The line index: checkpoints of rows ending with LF, dropped from the
// lowest changed row and made again on the way by the next question.
#include "edit_line_index.h"

#include <algorithm>
#include <climits>

#include "edit_wrap_engine.h"

namespace qw {
namespace {

bool EndsWithLF(const String& s) { return !s.empty() && s.back() == u'\n'; }

// Makes checkpoints valid up to index k (k × kStep at most the row count).
void Extend(std::vector<int32_t>& marks, RowReader& row, size_t k) {
  constexpr int32_t kStep = LineFeedIndex::kStep;
  while (marks.size() <= k) {
    int32_t r = int32_t(marks.size() - 1) * kStep;
    int32_t c = marks.back();
    for (const int32_t end = r + kStep; r < end; ++r) c += EndsWithLF(row(r));
    marks.push_back(c);
  }
}

}  // namespace

void LineFeedIndex::Sync(TQWStrings& rows) {
  int32_t from = rows.TakeRowsChanged();
  const int32_t n = rows.Count();
  if (n != count_ && from == INT32_MAX) from = 0;
  count_ = n;
  if (from == INT32_MAX) return;
  // Checkpoint k counts rows below k × kStep: one at the changed row or
  // above it stays, and none may stand past the end.
  size_t keep = size_t(std::min(from, n) / kStep) + 1;
  if (keep < marks_.size()) marks_.resize(keep);
}

int32_t LineFeedIndex::LinesBefore(TQWStrings& rows, int32_t row) {
  Sync(rows);
  RowReader read(rows);
  row = std::clamp(row, 0, read.Count());
  const size_t k = size_t(row / kStep);
  Extend(marks_, read, k);
  int32_t c = marks_[k];
  for (int32_t r = int32_t(k) * kStep; r < row; ++r) c += EndsWithLF(read(r));
  return c;
}

int32_t LineFeedIndex::LineStart(TQWStrings& rows, int32_t line) {
  Sync(rows);
  RowReader read(rows);
  const int32_t lastRow = read.Count() - 1;
  if (lastRow < 0) return -1;
  if (line < 1) return 0;
  // Checkpoints on until one has counted `line` rows or the rows end.
  while (marks_.back() < line && int64_t(marks_.size()) * kStep <= int64_t(lastRow) + 1)
    Extend(marks_, read, marks_.size());
  // From the last checkpoint that has counted fewer, to the line-th row
  // ending with LF: at most kStep rows on.
  const size_t k = size_t(std::lower_bound(marks_.begin(), marks_.end(), line) - marks_.begin()) - 1;
  int32_t c = marks_[k];
  for (int32_t r = int32_t(k) * kStep; r < lastRow; ++r)
    if (EndsWithLF(read(r)) && ++c == line) return r + 1;
  return lastRow;
}

}  // namespace qw
