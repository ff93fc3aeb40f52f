// SPDX-License-Identifier: MIT
// The ready matcher over a large Japanese text, row by row as the control
// asks it (one search window a row): a word that is not there, with each
// option, and a regular expression. Bytes are UTF-16 bytes of the text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qw/qwedit/find_matcher.h"

namespace {

// About `mb` megabytes of UTF-16 in rows of 20 to 60 characters, each with
// its CR LF, from a few sentences of mixed Japanese and ASCII.
const std::vector<std::u16string>& Rows(size_t mb) {
  static std::vector<std::u16string> rows;
  if (!rows.empty()) return rows;
  const std::u16string source =
      u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所で"
      u"ニャーニャー泣いていた事だけは記憶している。Version 2.0 of the text, ｶﾀｶﾅ and ＡＢＣ too. "
      u"雪道を歩いて帰った。明日は晴れるだろうか。";
  size_t bytes = 0, at = 0, len = 20;
  while (bytes < mb << 20) {
    std::u16string row;
    for (size_t i = 0; i < len; ++i) row.push_back(source[(at + i) % source.size()]);
    at = (at + len) % source.size();
    len = 20 + (len * 7 + 13) % 41;
    row += u"\r\n";
    bytes += row.size() * 2;
    rows.push_back(std::move(row));
  }
  return rows;
}

void Search(benchmark::State& state, const char16_t* pattern, qw::TQWFindOptions options) {
  const auto& rows = Rows(100);
  qw::TQWFindMatcher m;
  if (!m.Prepare(pattern, options)) {
    state.SkipWithError("pattern");
    return;
  }
  size_t bytes = 0, hits = 0;
  for (auto _ : state) {
    for (const auto& r : rows) {
      size_t start, length;
      hits += m.FindIn(r, 0, start, length);
      bytes += r.size() * 2;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetBytesProcessed(int64_t(bytes));
  state.counters["hits"] = double(hits) / double(state.iterations());
}

void BM_FindAbsentExact(benchmark::State& s) { Search(s, u"東京都", {.MatchCase = true}); }
void BM_FindAbsentIgnoreCase(benchmark::State& s) { Search(s, u"東京都", {}); }
void BM_FindAbsentWidthKana(benchmark::State& s) { Search(s, u"東京都", {.IgnoreWidth = true, .IgnoreKana = true}); }
void BM_FindRegex(benchmark::State& s) { Search(s, u"[0-9]+\\.[0-9]+", {.RegularExpression = true}); }
void BM_FindRegexAbsent(benchmark::State& s) { Search(s, u"東京[都府]", {.RegularExpression = true}); }

BENCHMARK(BM_FindAbsentExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAbsentIgnoreCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAbsentWidthKana)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRegex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRegexAbsent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
