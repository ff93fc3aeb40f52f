// SPDX-License-Identifier: MIT
// Splitting (SetTextStr) and joining (GetTextStr2) of the string list on
// generated Japanese and ASCII text, beside a plain copy of the same bytes.
// Arguments are sizes in megabytes of UTF-16 text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>

#include "qw/qwstrings/list.h"

namespace {

using qw::String;

// Lines of 0 to 80 units (40 on average), about one in three characters
// Japanese, ended by CR LF; the same text for the same size and variant
// on every run. Variants differ in every line's length and content.
const String& SampleText(int64_t megabytes, unsigned variant = 0) {
  static std::map<std::pair<int64_t, unsigned>, String> cache;
  String& text = cache[{megabytes, variant}];
  if (!text.empty()) return text;
  const size_t units = size_t(megabytes) * 1024 * 1024 / sizeof(char16_t);
  static const char16_t kJapanese[] = u"日本語の文字列をかなカナ漢字で書いた行です。全角　";
  static const char16_t kAscii[] = u"abcdefghijklmnopqrstuvwxyz ABCDEFG 0123456789 .,;:-";
  std::mt19937 rng(20240601 + variant);
  std::uniform_int_distribution<int> length(0, 80), pick(0, 2), ja(0, int(std::size(kJapanese)) - 2),
      as(0, int(std::size(kAscii)) - 2);
  text.reserve(units + 100);
  while (text.size() + 2 < units) {
    int n = length(rng);
    for (int i = 0; i < n && text.size() + 2 < units; ++i)
      text.push_back(pick(rng) == 0 ? kJapanese[ja(rng)] : kAscii[as(rng)]);
    text.append(u"\r\n");
  }
  return text;
}

int64_t Bytes(const String& s) { return int64_t(s.size() * sizeof(char16_t)); }

void BM_SetTextStr(benchmark::State& state) {
  const String& text = SampleText(state.range(0));
  qw::TQWStrings list;
  for (auto _ : state) {
    list.SetTextStr(text);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * Bytes(text));
  state.counters["lines"] = double(list.Count());
}

// Two different texts of the same size in turn, so that the previous
// elements' blocks fit the new lines only by chance.
void BM_SetTextStrAlternate(benchmark::State& state) {
  const String* texts[2] = {&SampleText(state.range(0), 0), &SampleText(state.range(0), 1)};
  qw::TQWStrings list;
  size_t turn = 0;
  for (auto _ : state) {
    list.SetTextStr(*texts[turn ^= 1]);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * (Bytes(*texts[0]) + Bytes(*texts[1])) / 2);
}

// The split into an empty list, as when a file is first loaded; making
// and freeing the list is outside the timing.
void BM_SetTextStrFresh(benchmark::State& state) {
  const String& text = SampleText(state.range(0));
  int32_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<qw::TQWStrings>();
    state.ResumeTiming();
    list->SetTextStr(text);
    lines = list->Count();
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * Bytes(text));
  state.counters["lines"] = double(lines);
}

// Clear alone: freeing the elements of a split text.
void BM_Clear(benchmark::State& state) {
  const String& text = SampleText(state.range(0));
  qw::TQWStrings list;
  for (auto _ : state) {
    state.PauseTiming();
    list.SetTextStr(text);
    state.ResumeTiming();
    list.Clear();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * Bytes(text));
}

void BM_GetTextStr2(benchmark::State& state) {
  const String& text = SampleText(state.range(0));
  qw::TQWStrings list;
  list.SetTextStr(text);
  for (auto _ : state) {
    String joined = list.GetTextStr2(qw::nlLF);
    benchmark::DoNotOptimize(joined.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * Bytes(text));
}

// The baseline: memcpy of the text's bytes into a buffer allocated once.
void BM_Copy(benchmark::State& state) {
  const String& text = SampleText(state.range(0));
  size_t bytes = size_t(Bytes(text));
  std::unique_ptr<char[]> dst(new char[bytes]);
  std::memset(dst.get(), 0, bytes);  // touch the pages outside the timing
  for (auto _ : state) {
    std::memcpy(dst.get(), text.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// A copy into a new string: what any call that returns a fresh text of
// this size pays for the allocation and first touch of its pages.
void BM_CopyNew(benchmark::State& state) {
  const String& text = SampleText(state.range(0));
  for (auto _ : state) {
    String copy(text);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * Bytes(text));
}

BENCHMARK(BM_Copy)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyNew)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetTextStr)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetTextStrAlternate)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetTextStrFresh)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clear)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetTextStr2)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
