// SPDX-License-Identifier: MIT
#include "window_find_hits.h"

#include <algorithm>
#include <chrono>

namespace qwnote {
namespace {

// A row without its line end or the end-of-text mark.
std::u16string_view Body(std::u16string_view s) {
  // A row "abc\r\n" gives "abc"; a row that wraps into the next has no end to strip and comes back
  // whole.
  if (s.size() >= 2 && s[s.size() - 2] == u'\r' && s.back() == u'\n') s.remove_suffix(2);
  if (!s.empty() && s.back() == u'\0') s.remove_suffix(1);
  return s;
}

// False for a row that wraps: its line goes on in the next row. JoinLine and StartProbe find the
// bounds of a line by this.
bool EndsLine(std::u16string_view s) { return !s.empty() && (s.back() == u'\n' || s.back() == u'\0'); }

}  // namespace

// Without direct rows the view points into `scratch`, so it holds only until `scratch` is changed
// or goes out of scope.
std::u16string_view FindHits::RowText(int32_t row, qw::String& scratch) {
  if (const qw::TStringList* direct = edit_.Lines()->DirectRows()) return direct->Ref(row);
  scratch = edit_.Lines()->Get(row);
  return scratch;
}

// Matches inside this one row, while Step and Probe search the joined line.
void FindHits::InRow(int32_t row, int32_t from, int32_t to, std::vector<Hit>& out, size_t most) {
  if (!matcher_.Ready() || row < 0 || row >= edit_.Lines()->Count()) return;
  qw::String scratch;
  std::u16string_view text = Body(RowText(row, scratch));
  // A long row: only around what is shown, with room for a hit that
  // starts before it and reaches in.
  size_t lo = 0, hi = text.size();
  if (int32_t(text.size()) > kWholeRow) {
    lo = size_t(std::clamp(from - kWholeRow / 2, 0, int32_t(text.size())));
    // PaintHits passes INT32_MAX as `to` only for rows that fail the same kWholeRow test, so this
    // sum does not overflow.
    hi = size_t(std::clamp(to + kWholeRow / 2, int32_t(lo), int32_t(text.size())));
  }
  std::u16string_view piece = text.substr(lo, hi - lo);
  size_t at = 0, start, length;
  while (out.size() < most && matcher_.FindIn(piece, at, start, length)) {
    const int32_t col = int32_t(lo + start);
    if (col > to) break;
    if (col + int32_t(length) >= from) out.push_back({row, col, int32_t(length)});
    // A regular expression can match nothing: a hit at 4 of length 0 goes on from 5, where adding
    // only the length would loop forever.
    at = start + std::max<size_t>(length, 1);
  }
}

void FindHits::Restart() {
  next_row_ = 0;
  count_ = 0;
  hits_.clear();
  // Step tests only `done_`, so this also keeps it from searching with a matcher that is not
  // ready.
  done_ = !matcher_.Ready();
}

// Rows "abcd" and "ef\r\n" give `line_` "abcdef" and `starts_` {0, 4}. The result is the next
// line's first row, or rows + 1 when the last row has no end, so callers compare with >=.
int32_t FindHits::JoinLine(int32_t first) {
  const int32_t rows = edit_.Lines()->Count();
  qw::String scratch;
  line_.clear();
  starts_.clear();
  int32_t r = first;
  for (; r < rows; ++r) {
    std::u16string_view row = RowText(r, scratch);
    starts_.push_back(int32_t(line_.size()));
    line_.append(Body(row));
    if (EndsLine(row)) break;
  }
  return r + 1;
}

FindHits::Hit FindHits::Place(int32_t first, size_t at, size_t len) const {
  // The last start not after `at`: with starts {0, 4}, offset 5 is column 1 of the second row.
  // `starts_` must still be that of the line beginning at `first`.
  const size_t k = size_t(std::upper_bound(starts_.begin(), starts_.end(), int32_t(at)) - starts_.begin()) - 1;
  return {first + int32_t(k), int32_t(at) - starts_[k], int32_t(len)};
}

bool FindHits::Step(int ms) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(ms);
  const int32_t rows = edit_.Lines()->Count();
  while (!done_) {
    const int32_t first = next_row_;
    next_row_ = JoinLine(first);
    size_t at = 0, start, length;
    while (matcher_.FindIn(line_, at, start, length)) {
      // Hits beyond kKeptHits are counted but have no number, so NumberOf gives 0 for them.
      if (hits_.size() < kKeptHits) hits_.push_back(Place(first, start, length));
      ++count_;
      at = start + std::max<size_t>(length, 1);
    }
    if (next_row_ >= rows) done_ = true;
    // Tested after a whole line, so each call gets at least one line further, however small `ms`
    // is.
    if (Clock::now() >= until) break;
  }
  return done_;
}

void FindHits::StartProbe(int32_t row, int32_t col) {
  const int32_t rows = edit_.Lines()->Count();
  probe_from_row_ = std::clamp(row, 0, std::max(rows - 1, 0));
  probe_from_col_ = std::max(col, 0);
  // From the first row of the caret's line: a hit may start in an
  // earlier row of it and still lie after the caret.
  qw::String scratch;
  probe_row_ = probe_from_row_;
  while (probe_row_ > 0 && !EndsLine(RowText(probe_row_ - 1, scratch))) --probe_row_;
  probe_wrapped_ = false;
}

// Returns 1 with the hit in `out`, 0 when there is none, and -1 when time ran out; the next call
// then goes on from `probe_row_`.
int FindHits::Probe(int ms, Hit& out) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(ms);
  const int32_t rows = edit_.Lines()->Count();
  if (!matcher_.Ready() || rows == 0) return 0;
  auto after = [this](const Hit& h) {
    return h.row > probe_from_row_ || (h.row == probe_from_row_ && h.col >= probe_from_col_);
  };
  for (;;) {
    if (probe_wrapped_ && probe_row_ > probe_from_row_) return 0;  // round the whole text
    const int32_t first = probe_row_;
    probe_row_ = JoinLine(first);
    size_t at = 0, start, length;
    while (matcher_.FindIn(line_, at, start, length)) {
      Hit h = Place(first, start, length);
      // With the start at row 5, column 10, a hit at column 3 of that row is passed over at first
      // and taken only after the wrap.
      if (probe_wrapped_ || after(h)) {
        out = h;
        return 1;
      }
      at = start + std::max<size_t>(length, 1);
    }
    if (probe_row_ >= rows) {
      if (probe_wrapped_) return 0;
      probe_wrapped_ = true;
      probe_row_ = 0;
    }
    if (Clock::now() >= until) return -1;
  }
}

int64_t FindHits::NumberOf(int32_t row, int32_t col) const {
  // Step adds hits from the top down, which keeps `hits_` in the order this binary search needs.
  auto it = std::lower_bound(hits_.begin(), hits_.end(), Hit{row, col, 0},
                             [](const Hit& a, const Hit& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
  if (it == hits_.end() || it->row != row || it->col != col) return 0;
  return int64_t(it - hits_.begin()) + 1;
}

}  // namespace qwnote
