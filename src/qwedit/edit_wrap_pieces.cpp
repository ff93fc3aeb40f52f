// SPDX-License-Identifier: MIT
// Word wrap of a long text on several threads: every line is cut on its
// own, so runs of lines are cut apart and their rows joined in order.
// The face behind the width cache is not made for several threads, so
// the characters of the text are gathered first and measured on this
// thread; the threads read frozen copies of the cache, and a line that
// meets a character still missing (one outside the BMP) is cut on this
// thread instead, with its run's rest.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "edit_wrap_engine.h"
#include "qw/platform/parallel.h"
#include "qw/qwstrings/textfile.h"

namespace qw {
namespace {

// Below this many rows (or lines) the pass takes a few milliseconds and
// stays on one thread.
constexpr int32_t kMinRows = 1 << 16;

// Runs per thread, so that a run of long lines does not hold up the rest.
constexpr size_t kRunsPerThread = 4;

// Measures every code unit that occurs in the `n` texts get(i) (on
// `threads` threads gathering, this one measuring).
template <class Get>
void MeasureUnits(size_t n, const Get& get, WidthCache& widths, int threads) {
  const size_t parts = size_t(threads) * kRunsPerThread;
  std::vector<std::vector<uint64_t>> seen(parts);
  ParallelFor(parts, threads, [&](size_t k) {
    std::vector<uint64_t> bits(0x10000 / 64);
    for (size_t i = n * k / parts, e = n * (k + 1) / parts; i < e; ++i)
      // Looked at before it is set: a text uses few characters, most seen
      // long before, and a store on every unit would chain each to the
      // last one in the same word (kana share a few words).
      for (char16_t c : get(i)) {
        const uint64_t bit = uint64_t(1) << (c & 63);
        if (!(bits[c >> 6] & bit)) bits[c >> 6] |= bit;
      }
    seen[k] = std::move(bits);
  });
  for (size_t w = 0; w < 0x10000 / 64; ++w) {
    uint64_t all = 0;
    for (const std::vector<uint64_t>& bits : seen) all |= bits[w];
    for (; all; all &= all - 1) widths.Advance(char32_t(w * 64 + size_t(__builtin_ctzll(all))));
  }
}

// A run's own frozen cache and cutter, and the cut of its current line,
// kept until the line is known to have met no missing character.
struct Run {
  explicit Run(const Cutter& like, const WidthCache& widths) : frozen(widths.Frozen()), cut(like, frozen) {}
  WidthCache frozen;
  Cutter cut;
  struct Row {
    size_t at, n;
    bool continuation;
  };
  std::vector<Row> rows;
  // Cuts `line` into `rows`; false when it met a character not measured.
  bool Cut(const String& line) {
    rows.clear();
    cut.Cut(line, [&](const char16_t* p, size_t n, bool c) { rows.push_back({size_t(p - line.data()), n, c}); });
    return !frozen.Missed();
  }
};

}  // namespace

void CutLines(std::vector<String>& lines, Cutter& cut,
              const std::function<void(String&& row, bool continuation)>& take) {
  const int threads = TextLoadThreads();
  auto one = [&](String& line) {
    cut.Cut(line, [&](const char16_t* p, size_t n, bool continuation) {
      // A line that stays one row is that row: moved, not copied.
      take(p == line.data() && n == line.size() ? std::move(line) : String(p, n), continuation);
    });
  };
  if (threads < 2 || lines.size() < size_t(kMinRows)) {
    for (String& line : lines) one(line);
    return;
  }
  MeasureUnits(
      lines.size(), [&](size_t i) -> const String& { return lines[i]; }, cut.Widths(), threads);
  // Run k cuts lines [n k / runs, n (k + 1) / runs) into rows of its own,
  // up to the first line that meets a character not measured; the rest is
  // cut here, and the rows are handed over in order.
  const size_t runs = size_t(threads) * kRunsPerThread, n = lines.size();
  struct Made {
    std::vector<String> rows;
    std::vector<bool> continuation;
    size_t stopped = 0;  // the first line not cut
  };
  std::vector<Made> made(runs);
  ParallelFor(runs, threads, [&](size_t k) {
    Run r(cut, cut.Widths());
    Made& m = made[k];
    for (m.stopped = n * k / runs; m.stopped < n * (k + 1) / runs; ++m.stopped) {
      String& line = lines[m.stopped];
      if (!r.Cut(line)) return;
      for (const Run::Row& row : r.rows) {
        m.rows.push_back(r.rows.size() == 1 ? std::move(line) : String(line.data() + row.at, row.n));
        m.continuation.push_back(row.continuation);
      }
      String().swap(line);
    }
  });
  for (size_t k = 0; k < runs; ++k) {
    Made& m = made[k];
    for (size_t i = 0; i < m.rows.size(); ++i) take(std::move(m.rows[i]), m.continuation[i]);
    std::vector<String>().swap(m.rows);
    for (size_t i = m.stopped; i < n * (k + 1) / runs; ++i) one(lines[i]);
  }
}

bool CutRowsInPieces(TStringList& d, Cutter& cut) {
  const int threads = TextLoadThreads();
  if (threads < 2 || d.Count() < kMinRows) return false;
  WidthCache& widths = cut.Widths();
  MeasureUnits(
      size_t(d.Count()), [&d](size_t i) -> const String& { return d.RefShared(i); }, widths, threads);
  const size_t runs = size_t(threads) * kRunsPerThread;
  std::vector<std::unique_ptr<Run>> run;
  run.reserve(runs);
  for (size_t k = 0; k < runs; ++k) run.push_back(std::make_unique<Run>(cut, widths));
  d.RewriteInPieces(runs, threads, [&](size_t k, String& line, TStringList::Appender& out, bool onCaller) {
    if (onCaller) {
      // As CutRows on one thread.
      cut.Cut(line, [&](const char16_t* p, size_t n, bool) {
        if (p == line.data() && n == line.size())
          out(std::move(line));
        else
          out(p, n);
      });
      return true;
    }
    Run& r = *run[k];
    if (!r.Cut(line)) return false;
    // A line that stays one row is that row: moved, not copied.
    if (r.rows.size() == 1) {
      out(std::move(line));
    } else {
      for (const Run::Row& row : r.rows) out(line.data() + row.at, row.n);
    }
    return true;
  });
  return true;
}

}  // namespace qw
