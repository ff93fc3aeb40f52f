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
// Japanese, ended by CR LF; the same text for the same size on every run.
const String& SampleText(int64_t megabytes) {
  static std::map<int64_t, String> cache;
  String& text = cache[megabytes];
  if (!text.empty()) return text;
  const size_t units = size_t(megabytes) * 1024 * 1024 / sizeof(char16_t);
  static const char16_t kJapanese[] = u"日本語の文字列をかなカナ漢字で書いた行です。全角　";
  static const char16_t kAscii[] = u"abcdefghijklmnopqrstuvwxyz ABCDEFG 0123456789 .,;:-";
  std::mt19937 rng(20240601);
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
BENCHMARK(BM_GetTextStr2)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
