// SPDX-License-Identifier: MIT
// Search and replace in the control over a 100 MB Japanese text (rows of
// about 40 characters, word wrap off) with the ready matcher:
// - a word that is not there (every search window of the text, once);
// - find-next between hits 1,000 rows apart and 10,000 rows apart (the
//   cost should follow the distance);
// - replace-all of 100,000 hits beside the same replacement done in one
//   pass over a plain std::u16string (both produce the whole new text).
// Bytes are UTF-16 bytes of the text searched.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "edit_host.h"
#include "qw/QWEdit.h"
#include "qw/platform/headless.h"
#include "qw/qwedit/find_matcher.h"

namespace {
using namespace qw;

const String kRow = u"検索のベンチマーク、行の中ほどに text and 漢字かな交じり文";
const String kWord = u"目印";

// `rows` rows; every `every`-th row (from row 0) holds kWord.
String MakeText(int32_t rows, int32_t every) {
  String text;
  text.reserve(size_t(rows) * (kRow.size() + 4));
  for (int32_t i = 0; i < rows; ++i) {
    if (i) text += u"\r\n";
    text += kRow;
    if (every > 0 && i % every == 0) text += kWord;
  }
  return text;
}

struct Host : EditHost {
  TQWFindMatcher matcher;
  int32_t hits = 0;
  explicit Host(const String& text) : EditHost() {
    edit->SetText(text);
    matcher.Prepare(kWord, {.MatchCase = true});
    edit->OnFind = matcher.Handler();
    edit->OnFindHit = [this](TObject*, const String&, int32_t, int32_t, int32_t, int32_t) { ++hits; };
  }
};

// About 100 MB of UTF-16; QW_SEARCH_ROWS sets another count (profiling).
const int32_t kRows = [] {
  const char* v = std::getenv("QW_SEARCH_ROWS");
  return v ? std::atoi(v) : 1'500'000;
}();

void BM_FindAbsentWord(benchmark::State& state) {
  Host h(MakeText(kRows, 0));
  for (auto _ : state) {
    h.edit->FindInit(kWord);
    h.edit->FindStart();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(h.edit->Lines()->Count()) * int64_t(kRow.size() + 2) *
                          2);
}

void BM_FindNext(benchmark::State& state) {
  const int32_t every = int32_t(state.range(0));
  Host h(MakeText(kRows, every));
  h.edit->FindInit(kWord);
  h.edit->FindStart();
  for (auto _ : state) h.edit->FindDown();
  state.SetLabel(std::to_string(every) + " rows apart");
  state.counters["hits"] = double(h.hits);
}

// 100,000 hits: every 15th row.
constexpr int32_t kEvery = 15;

void BM_ReplaceAll(benchmark::State& state) {
  const String text = MakeText(kRows, kEvery);
  for (auto _ : state) {
    state.PauseTiming();
    auto h = std::make_unique<Host>(text);
    state.ResumeTiming();
    h->edit->FindChange(kWord, u"置換後の語", true, false, true);
    state.PauseTiming();
    h.reset();
    state.ResumeTiming();
  }
}

void BM_ReplaceAllPlainString(benchmark::State& state) {
  const String text = MakeText(kRows, kEvery);
  const String with = u"置換後の語";
  for (auto _ : state) {
    String out;
    out.reserve(text.size() + text.size() / 8);
    size_t from = 0;
    for (size_t at = text.find(kWord); at != String::npos; at = text.find(kWord, from)) {
      out.append(text, from, at - from);
      out += with;
      from = at + kWord.size();
    }
    out.append(text, from, String::npos);
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_FindAbsentWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNext)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReplaceAllPlainString)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
