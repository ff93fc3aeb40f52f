// SPDX-License-Identifier: MIT
// Word wrap of a long text on several threads: every line is cut on its
// own, so runs of lines are cut apart and their rows joined in order.
// The face behind the width cache is not made for several threads, so
// the characters of the text are gathered first and measured on this
// thread; the threads read frozen copies of the cache, and a line that
// meets a character still missing (one outside the BMP) is cut on this
// thread instead, with its run's rest.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "edit_wrap_engine.h"
#include "qw/platform/parallel.h"
#include "qw/qwstrings/textfile.h"

namespace qw {
namespace {

// Below this many rows one thread cuts as fast as starting others.
constexpr int32_t kMinRows = 1 << 16;

// Runs per thread, so that a run of long lines does not hold up the rest.
constexpr size_t kRunsPerThread = 4;

// Measures every code unit that occurs in the rows of `d` (on `threads`
// threads gathering, this one measuring).
void MeasureUnits(const TStringList& d, WidthCache& widths, int threads) {
  const size_t n = size_t(d.Count());
  const size_t parts = size_t(threads) * kRunsPerThread;
  std::vector<std::vector<uint64_t>> seen(parts);
  ParallelFor(parts, threads, [&](size_t k) {
    std::vector<uint64_t> bits(0x10000 / 64);
    for (size_t i = n * k / parts, e = n * (k + 1) / parts; i < e; ++i)
      for (char16_t c : d.RefShared(i)) bits[c >> 6] |= uint64_t(1) << (c & 63);
    seen[k] = std::move(bits);
  });
  for (size_t w = 0; w < 0x10000 / 64; ++w) {
    uint64_t all = 0;
    for (const std::vector<uint64_t>& bits : seen) all |= bits[w];
    for (; all; all &= all - 1) widths.Advance(char32_t(w * 64 + size_t(__builtin_ctzll(all))));
  }
}

}  // namespace

bool CutRowsInPieces(TStringList& d, Cutter& cut) {
  const int threads = TextLoadThreads();
  if (threads < 2 || d.Count() < kMinRows) return false;
  WidthCache& widths = cut.Widths();
  MeasureUnits(d, widths, threads);
  // Each run's own frozen cache and cutter, and the cut of its current
  // line, kept until the line is known to have met no missing character.
  struct Run {
    explicit Run(const Cutter& like, const WidthCache& widths) : frozen(widths.Frozen()), cut(like, frozen) {}
    WidthCache frozen;
    Cutter cut;
    std::vector<std::pair<size_t, size_t>> rows;  // offset, length
  };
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
    r.rows.clear();
    r.cut.Cut(line, [&](const char16_t* p, size_t n, bool) { r.rows.emplace_back(size_t(p - line.data()), n); });
    if (r.frozen.Missed()) return false;
    // A line that stays one row is that row: moved, not copied.
    if (r.rows.size() == 1 && r.rows[0].second == line.size()) {
      out(std::move(line));
    } else {
      for (const auto& [at, n] : r.rows) out(line.data() + at, n);
    }
    return true;
  });
  return true;
}

}  // namespace qw
