// A full redraw (ClearText) of a 1920x1080 view of Japanese text with the
// real-glyph engine, beside one fill of the same surface in the same run.
// The marks are on as by default (line ends, "[EOF]", full-width spaces)
// plus tabs and half-width spaces, so their walks are measured too.
#include <benchmark/benchmark.h>

#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

namespace {

using namespace qw;

struct Fixture {
  HeadlessBackend backend{HeadlessFonts::Real};
  std::unique_ptr<TForm> host;
  std::unique_ptr<TQWEdit> edit;
  Fixture() {
    backend.windows.record_drawing = false;  // pixels only
    SetBackend(&backend);
    host = std::make_unique<TForm>();
    host->SetClientSize(1920, 1080);
    host->HandleNeeded();
    edit = std::make_unique<TQWEdit>(nullptr);
    edit->SetParent(host.get());
    edit->SetVertScrollBar(false);
    edit->SetBounds(0, 0, 1920, 1080);
    edit->HandleNeeded();
    edit->SetShowTAB(true);
    edit->SetShowSglSpace(true);
    edit->SetWordWrap(false);
    const String pieces[] = {u"吾輩は猫である。", u"名前はまだ無い。", u"\u3000どこで生れたか", u"とんと見当がつかぬ。",
                             u"\tText 123 ", u"ｶﾀｶﾅ ", u"何でも薄暗いじめじめした所で", u"ニャーニャー泣いていた。"};
    String text;
    for (int line = 0; line < 200; ++line) {
      String r;
      for (int k = line % 8; r.size() < 130; ++k) r += pieces[k % 8];
      text += r + u"\r\n";
    }
    edit->SetText(text);
  }
  ~Fixture() {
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
  for (auto _ : state) {
    c.Brush().SetColor(colours[i++ & 1]);
    c.FillRect(Rect(0, 0, 1920, 1080));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillFullSurface)->Unit(benchmark::kMicrosecond);

void BM_ClearTextFullView(benchmark::State& state) {
  TQWEdit& e = *F().edit;
  for (auto _ : state) {
    e.ClearText();
    benchmark::ClobberMemory();
  }
  state.counters["rows"] = e.ClLineCount();
}
BENCHMARK(BM_ClearTextFullView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
