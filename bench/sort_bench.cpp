// SPDX-License-Identifier: MIT
// Merge sort of TQWStrings: the default comparison (through collation keys)
// against a callback that collates at every step, on short mixed lines.
#include <benchmark/benchmark.h>

#include <random>

#include "qw/QWStrings.h"

namespace {

using qw::String;

// Short lines as a Japanese text file holds them: ASCII words, kana and
// kanji mixed, each with its CR LF.
std::unique_ptr<qw::TStringList> MakeLines(int64_t n) {
  static const char16_t* const pieces[] = {u"file", u"Data", u"note", u"の", u"テキスト", u"ファイル", u"漢字",
                                           u"かな", u"ｶﾅ",   u"2024", u"_",  u"編集",     u"Edit",     u"メモ"};
  std::mt19937 rng(12345);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(1, 4);
  auto lines = std::make_unique<qw::TStringList>();
  lines->SetCapacity(int32_t(n));
  for (int64_t i = 0; i < n; ++i) {
    String s;
    for (int k = count(rng); k > 0; --k) s += pieces[pick(rng)];
    s += u"\r\n";
    lines->Add(s);
  }
  return lines;
}

void Sort(benchmark::State& state, bool viaCallback) {
  auto source = MakeLines(state.range(0));
  qw::TQWStrings list;
  const qw::TMyWStringsSortCompare callback = [](qw::TQWStrings& l, int32_t i, int32_t j) {
    return qw::TQWStrings::DefaultCompare(l, i, j);
  };
  for (auto _ : state) {
    state.PauseTiming();
    list.Assign(source.get());
    state.ResumeTiming();
    if (viaCallback)
      list.MergeSort(callback);
    else
      list.MergeSort();
    benchmark::DoNotOptimize(list.Get(0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MergeSortDefault(benchmark::State& state) { Sort(state, false); }
void BM_MergeSortCallback(benchmark::State& state) { Sort(state, true); }

BENCHMARK(BM_MergeSortDefault)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeSortCallback)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
