// SPDX-License-Identifier: MIT
// The check a save makes first, FindUnencodable, against the encoding the
// save does (EncodeText) on the same text, for the byte codes and UTF-8.
// The text is the samples in docs/samples (Japanese prose with ASCII)
// repeated to QW_UNENCODABLE_MB megabytes of UTF-16 (default 100), with
// no character the codes lack, so the check reads all of it. Both rows
// take the same string; the encode's output string is kept between
// iterations only by the encoder itself, as a save makes it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "qw/platform/codepage.h"
#include "qw/qwstrings/textfile.h"
#include "qw/qwstrings/unencodable.h"

namespace {

using namespace qw;

const String& Text() {
  static const String text = [] {
    std::string here = __FILE__;
    std::ifstream in(here.substr(0, here.find_last_of('/')) + "/../docs/samples/yukimichi.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    String unit = MultiByteToWide(CP_UTF8, 0, ss.str());
    if (unit.empty()) unit = u"雪の道を歩く。Walking the snowy road.\r\n";
    const char* mb = std::getenv("QW_UNENCODABLE_MB");
    const size_t units = size_t(mb ? std::atol(mb) : 100) * 1000 * 1000 / 2;
    String t;
    t.reserve(units + unit.size());
    while (t.size() < units) t += unit;
    return t;
  }();
  return text;
}

void Encode(benchmark::State& state, TCharCode code) {
  const String& t = Text();
  for (auto _ : state) {
    AnsiString bytes;
    benchmark::DoNotOptimize(EncodeText(t, code, bytes));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(t.size() * 2));
}

void Check(benchmark::State& state, TCharCode code) {
  const String& t = Text();
  for (auto _ : state) {
    TUnencodable r = FindUnencodable(t, code);
    if (r.Any()) state.SkipWithError("the benchmark text is meant to be whole in every code");
    benchmark::DoNotOptimize(r.count);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(t.size() * 2));
}

BENCHMARK_CAPTURE(Encode, SJIS, cdSJis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Check, SJIS, cdSJis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, EUC, cdEUC)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Check, EUC, cdEUC)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, JIS, cdJIS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Check, JIS, cdJIS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, UTF8, cdUTF_8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Check, UTF8, cdUTF_8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
