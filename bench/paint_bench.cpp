// SPDX-License-Identifier: MIT
// A full redraw (ClearText) of a 1920x1080 view of Japanese text with the
// real-glyph engine, beside one fill of the same surface in the same run,
// and the same view with text in other scripts mixed in (about a third of
// the characters drawn from fallback faces), and one with clusters of
// several code points (marks, flags, ZWJ sequences, jamo). The marks are on as by
// default (line ends, "[EOF]", full-width spaces) plus tabs and half-width
// spaces, so their walks are measured too. The surface is pre-faulted and
// the glyph caches are warm before timing starts.
#include <benchmark/benchmark.h>

#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

namespace {

using namespace qw;

std::unique_ptr<TQWEdit> MakeView(TForm* host, const String* pieces, size_t n) {
  auto edit = std::make_unique<TQWEdit>(nullptr);
  edit->SetParent(host);
  edit->SetVertScrollBar(false);
  edit->SetBounds(0, 0, 1920, 1080);
  edit->HandleNeeded();
  edit->SetShowTAB(true);
  edit->SetShowSglSpace(true);
  edit->SetWordWrap(false);
  String text;
  for (size_t line = 0; line < 200; ++line) {
    String r;
    for (size_t k = line % n; r.size() < 130; ++k) r += pieces[k % n];
    text += r + u"\r\n";
  }
  edit->SetText(text);
  return edit;
}

struct Fixture {
  HeadlessBackend backend{HeadlessFonts::Real};
  std::unique_ptr<TForm> host;
  std::unique_ptr<TQWEdit> edit, mixed, clusters;
  Fixture() {
    backend.windows.record_drawing = false;  // pixels only
    SetBackend(&backend);
    host = std::make_unique<TForm>();
    host->SetClientSize(1920, 1080);
    host->HandleNeeded();
    const String japanese[] = {u"吾輩は猫である。",
                               u"名前はまだ無い。",
                               u"\u3000どこで生れたか",
                               u"とんと見当がつかぬ。",
                               u"\tText 123 ",
                               u"ｶﾀｶﾅ ",
                               u"何でも薄暗いじめじめした所で",
                               u"ニャーニャー泣いていた。"};
    edit = MakeView(host.get(), japanese, std::size(japanese));
    // The same kinds of pieces with Hangul, Greek with accents, emoji and
    // a kanji beyond the BMP in place of some of the Japanese.
    const String others[] = {
        u"吾輩は猫である。", u"한국어 텍스트 ", u"\u3000どこで生れたか", u"Ελληνικά άέίόύ ",
        u"\tText 123 ",      u"😀🎉👍 ",           u"何でも薄暗い𠮷野家で", u"ニャーニャー泣いていた。"};
    mixed = MakeView(host.get(), others, std::size(others));
    // Clusters of several code points: combining marks, flags, an emoji
    // ZWJ sequence and a skin tone, a heart with the emoji presentation
    // selector, Hangul spelt in jamo.
    const String clustered[] = {u"吾輩は猫である。",
                                u"cafe\u0301 re\u0301sume\u0301 ",
                                u"\u3000どこで生れたか",
                                u"\U0001F1EF\U0001F1F5\U0001F1F0\U0001F1F7\u2764\uFE0F ",
                                u"\tText 123 ",
                                u"\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FD ",
                                u"\u1112\u1161\u11AB\u1100\u1173\u11AF ",
                                u"ニャーニャー泣いていた。"};
    clusters = MakeView(host.get(), clustered, std::size(clustered));
  }
  ~Fixture() {
    clusters.reset();
    mixed.reset();
    edit.reset();
    host.reset();
    SetBackend(nullptr);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_FillFullSurface(benchmark::State& state) {
  TCanvas& c = F().edit->Canvas();
  TColor colours[2] = {clWhite, 0xEEEEEE};
  int i = 0;
  c.FillRect(Rect(0, 0, 1920, 1080));  // pre-faults the surface
  for (auto _ : state) {
    c.Brush().SetColor(colours[i++ & 1]);
    c.FillRect(Rect(0, 0, 1920, 1080));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillFullSurface)->Unit(benchmark::kMicrosecond);

void ClearTextView(benchmark::State& state, TQWEdit& e) {
  e.ClearText();  // warms the glyph cache
  for (auto _ : state) {
    e.ClearText();
    benchmark::ClobberMemory();
  }
  state.counters["rows"] = e.ClLineCount();
}

void BM_ClearTextFullView(benchmark::State& state) { ClearTextView(state, *F().edit); }
BENCHMARK(BM_ClearTextFullView)->Unit(benchmark::kMicrosecond);

void BM_ClearTextMixedScripts(benchmark::State& state) { ClearTextView(state, *F().mixed); }
BENCHMARK(BM_ClearTextMixedScripts)->Unit(benchmark::kMicrosecond);

void BM_ClearTextClusters(benchmark::State& state) { ClearTextView(state, *F().clusters); }
BENCHMARK(BM_ClearTextClusters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
