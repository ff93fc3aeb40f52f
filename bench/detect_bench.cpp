// SPDX-License-Identifier: MIT
// CharCodeGet on the first 1024 bytes of a Japanese text in each code, as
// the file readers call it. The passage is generated (kana, kanji and ASCII
// in the mix of ordinary prose) so the benchmark needs no corpus.
#include <benchmark/benchmark.h>

#include <string>

#include "qw/platform/codepage.h"
#include "qw/qwstrings/convert.h"
#include "qw/qwstrings/detect.h"

namespace {

using namespace qw;

const String& Passage() {
  static const String text = [] {
    const String line =
        u"吾輩はここで始めて人間というものを見た。しかもあとで聞くとそれは書生という"
        u"人間中で一番獰悪な種族であったそうだ。Version 3, page 12.\r\n";
    String t;
    while (t.size() < 2048) t += line;
    return t;
  }();
  return text;
}

// The first 1024 bytes of the passage in `cp` (0 = UTF-16LE without mark),
// followed by the two zero bytes the readers put after their data.
std::string Head(uint32_t cp) {
  std::string bytes;
  if (cp == 0) {
    for (char16_t c : Passage()) {
      bytes.push_back(char(c & 0xFF));
      bytes.push_back(char(c >> 8));
    }
  } else {
    bytes = WideToMultiByte(cp, 0, Passage());
  }
  bytes.resize(1024);
  bytes.append(2, '\0');
  return bytes;
}

void BM_CharCodeGet(benchmark::State& state, uint32_t cp) {
  const std::string head = Head(cp);
  const auto* p = reinterpret_cast<const uint8_t*>(head.data());
  for (auto _ : state) benchmark::DoNotOptimize(CharCodeGet(p, 1024));
  state.SetBytesProcessed(int64_t(state.iterations()) * 1024);
}

BENCHMARK_CAPTURE(BM_CharCodeGet, sjis, CP_SHIFT_JIS);
BENCHMARK_CAPTURE(BM_CharCodeGet, eucjp, CP_EUC_JP);
BENCHMARK_CAPTURE(BM_CharCodeGet, jis, CP_ISO2022_JP);
BENCHMARK_CAPTURE(BM_CharCodeGet, utf8, CP_UTF8);
BENCHMARK_CAPTURE(BM_CharCodeGet, utf7, CP_UTF7);
BENCHMARK_CAPTURE(BM_CharCodeGet, utf16le, 0u);

}  // namespace

BENCHMARK_MAIN();
