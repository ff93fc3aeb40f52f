// SPDX-License-Identifier: MIT
// Readings of a 1,000-character paragraph of mixed kanji and kana from
// the MeCab language service, the object created and opened once.
#include <benchmark/benchmark.h>

#include "qw/MS_IME.h"

namespace {

qw::String Paragraph() {
  const qw::String sentence = u"日本語の文章を入力して、漢字の読みを確かめる。";
  qw::String p;
  while (p.size() < 1000) p += sentence;
  p.resize(1000);
  return p;
}

void BM_GetPhonetic1000(benchmark::State& state) {
  auto lang = qw::CoMSIMEJPN::Create();
  lang->Open();
  const qw::String text = Paragraph();
  qw::String reading;
  lang->GetPhonetic(text, 1, -1, reading);  // the first call, left out
  for (auto _ : state) {
    lang->GetPhonetic(text, 1, -1, reading);
    benchmark::DoNotOptimize(reading.data());
  }
  state.counters["reading_units"] = double(reading.size());
}
BENCHMARK(BM_GetPhonetic1000)->Unit(benchmark::kMillisecond);

// What reconversion pays each time: the object is created per call.
void BM_CreateOpenRead(benchmark::State& state) {
  for (auto _ : state) {
    auto lang = qw::CoMSIMEJPN::Create();
    lang->Open();
    qw::String reading;
    lang->GetPhonetic(u"漢字", 1, -1, reading);
    benchmark::DoNotOptimize(reading.data());
  }
}
BENCHMARK(BM_CreateOpenRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
