// A full 1920x1080 frame of Japanese text rows drawn with the real-glyph
// engine, beside one FillRect of the same surface, in the same run.
#include <benchmark/benchmark.h>

#include "qw/platform/headless.h"
#include "qw/platform/ui.h"

namespace {

using namespace qw;

class Surface : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
};

struct Fixture {
  HeadlessBackend backend{HeadlessFonts::Real};
  std::unique_ptr<Surface> surface;
  std::vector<String> rows;
  Fixture() {
    backend.windows.record_drawing = false;  // pixels only
    SetBackend(&backend);
    surface = std::make_unique<Surface>(nullptr);
    surface->SetBounds(0, 0, 1920, 1080);
    surface->HandleNeeded();
    const String line = u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。Text 123 ｶﾀｶﾅ ";
    for (int i = 0; i < 1080 / 16; ++i) {
      String r;
      while (r.size() < 140) r += line.substr(size_t(i) % 7);
      rows.push_back(r);
    }
  }
  ~Fixture() {
    surface.reset();
    SetBackend(nullptr);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_FillRectFullSurface(benchmark::State& state) {
  TCanvas& c = F().surface->Canvas();
  TColor colours[2] = {clWhite, 0xEEEEEE};
  int i = 0;
  for (auto _ : state) {
    c.Brush().SetColor(colours[i++ & 1]);
    c.FillRect(Rect(0, 0, 1920, 1080));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillRectFullSurface)->Unit(benchmark::kMicrosecond);

void BM_TextFrameFullSurface(benchmark::State& state) {
  TCanvas& c = F().surface->Canvas();
  c.SetBkColor(clWhite);
  c.SetTextColor(clBlack);
  int64_t chars = 0;
  for (auto _ : state) {
    // One opaque clipped output per row, as the editor draws its rows.
    int32_t y = 0;
    for (const String& r : F().rows) {
      c.TextRect(Rect(0, y, 1920, y + 16), 0, y, r);
      y += 16;
      chars += int64_t(r.size());
    }
    benchmark::ClobberMemory();
  }
  state.counters["chars/s"] = benchmark::Counter(double(chars), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextFrameFullSurface)->Unit(benchmark::kMicrosecond);

void BM_TextWidthRow(benchmark::State& state) {
  TCanvas& c = F().surface->Canvas();
  const String& r = F().rows[0];
  for (auto _ : state) benchmark::DoNotOptimize(c.TextWidth(r));
}
BENCHMARK(BM_TextWidthRow);

}  // namespace

BENCHMARK_MAIN();
