// SPDX-License-Identifier: MIT
// The find bar's hits, found in bounded pieces so that a text of any size
// stays responsive: the hits of one row on screen (a long row is searched
// only around the columns shown), and the count of every hit, made a time
// slice at a time over whole lines (a hit may run over wrapped rows).
// Qt-free, so the benchmarks measure it as the window runs it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "qw/QWEdit.h"
#include "qw/qwedit/find_matcher.h"

namespace qwnote {

class FindHits {
 public:
  struct Hit {
    int32_t row, col, len;
  };
  // Hits kept for "n of m"; past these the count goes on without places.
  static constexpr size_t kKeptHits = 1 << 20;
  // A row longer than this is searched only around the columns shown.
  static constexpr int32_t kWholeRow = 8192;

  FindHits(qw::TQWEdit& edit, qw::TQWFindMatcher& matcher) : edit_(edit), matcher_(matcher) {}

  // Hits starting in row `row` at columns from … to (its text shown), at
  // most `most` of them.
  void InRow(int32_t row, int32_t from, int32_t to, std::vector<Hit>& out, size_t most = 512);

  // The count: Restart forgets it; Step goes on for about `ms`
  // milliseconds of the steady clock and is true once every line is done.
  void Restart();
  bool Step(int ms);
  bool Done() const { return done_; }
  int64_t Count() const { return count_; }
  // 1-based number of the hit starting at (row, col) among those counted;
  // 0 when it is not among them (yet).
  int64_t NumberOf(int32_t row, int32_t col) const;

  // The first hit at or after (row, col), wrapping once past the end:
  // StartProbe sets out, Probe goes on for about `ms` milliseconds and
  // gives 1 with the hit, 0 when there is none, -1 when not done yet.
  void StartProbe(int32_t row, int32_t col);
  int Probe(int ms, Hit& out);

 private:
  std::u16string_view RowText(int32_t row, qw::String& scratch);
  // Joins the logical line starting at row `first` into line_ (starts_
  // where its rows begin); the row after it.
  int32_t JoinLine(int32_t first);
  // The row of line_ that unit `at` is in, as (row, col).
  Hit Place(int32_t first, size_t at, size_t len) const;
  qw::TQWEdit& edit_;
  qw::TQWFindMatcher& matcher_;
  int32_t next_row_ = 0;
  int64_t count_ = 0;
  bool done_ = true;
  std::vector<Hit> hits_;
  qw::String line_;
  std::vector<int32_t> starts_;  // where each row of line_ starts
  int32_t probe_row_ = 0, probe_from_row_ = 0, probe_from_col_ = 0;
  bool probe_wrapped_ = false;
};

}  // namespace qwnote
