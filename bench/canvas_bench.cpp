// SPDX-License-Identifier: MIT
// A full 1920x1080 frame of text rows drawn with the real-glyph engine,
// Japanese alone and mixed with characters the Japanese face lacks (drawn
// from fallback faces), beside one FillRect of the same surface, in the
// same run; and the first lookup of a character's fallback face.
// Surfaces are pre-faulted and glyph caches warm before timing starts.
#include <benchmark/benchmark.h>

#include "qw/platform/headless.h"
#include "qw/platform/ui.h"

namespace {

using namespace qw;

class Surface : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
};

const FontRequest kGothic{u"ＭＳ ゴシック", -16, 400, false, 128, 1};

std::vector<String> Rows(const String& line) {
  std::vector<String> rows;
  for (int i = 0; i < 1080 / 16; ++i) {
    String r;
    while (r.size() < 140) r += line.substr(size_t(i) % 7);
    rows.push_back(r);
  }
  return rows;
}

struct Fixture {
  HeadlessBackend backend{HeadlessFonts::Real};
  std::unique_ptr<Surface> surface;
  std::vector<String> japanese, mixed;
  double fallback_share = 0;
  Fixture() {
    backend.windows.record_drawing = false;  // pixels only
    SetBackend(&backend);
    surface = std::make_unique<Surface>(nullptr);
    surface->SetBounds(0, 0, 1920, 1080);
    surface->HandleNeeded();
    japanese = Rows(u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。Text 123 ｶﾀｶﾅ ");
    mixed = Rows(u"吾輩は猫である。한국어 텍스트 😀🎉 名前はまだ無い。Ελληνικά άέίόύ 𠮷野家 Text 123 ");
    // The share of the mixed rows' characters that fallback faces draw.
    auto& engine = static_cast<FreeTypeFontEngine&>(backend.Fonts());
    std::string own = engine.ResolveFile(kGothic);
    size_t from_fallback = 0, all = 0;
    for (size_t i = 0; i < mixed[0].size(); ++i, ++all) {
      char32_t c = mixed[0][i];
      if (c >= 0xD800 && c < 0xDC00) c = 0x10000 + ((c - 0xD800) << 10) + (mixed[0][++i] - 0xDC00);
      std::string f = engine.GlyphFile(kGothic, c);
      if (!f.empty() && f != own) ++from_fallback;
    }
    fallback_share = double(from_fallback) / double(all);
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
  c.FillRect(Rect(0, 0, 1920, 1080));  // pre-faults the surface
  for (auto _ : state) {
    c.Brush().SetColor(colours[i++ & 1]);
    c.FillRect(Rect(0, 0, 1920, 1080));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillRectFullSurface)->Unit(benchmark::kMicrosecond);

void DrawFrame(TCanvas& c, const std::vector<String>& rows) {
  // One opaque clipped output per row, as the editor draws its rows.
  int32_t y = 0;
  for (const String& r : rows) {
    c.TextRect(Rect(0, y, 1920, y + 16), 0, y, r);
    y += 16;
  }
}

void TextFrame(benchmark::State& state, const std::vector<String>& rows) {
  TCanvas& c = F().surface->Canvas();
  c.SetBkColor(clWhite);
  c.SetTextColor(clBlack);
  DrawFrame(c, rows);  // warms the glyph cache
  int64_t chars = 0;
  for (auto _ : state) {
    DrawFrame(c, rows);
    for (const String& r : rows) chars += int64_t(r.size());
    benchmark::ClobberMemory();
  }
  state.counters["chars/s"] = benchmark::Counter(double(chars), benchmark::Counter::kIsRate);
}

void BM_TextFrameFullSurface(benchmark::State& state) { TextFrame(state, F().japanese); }
BENCHMARK(BM_TextFrameFullSurface)->Unit(benchmark::kMicrosecond);

void BM_TextFrameMixedScripts(benchmark::State& state) {
  TextFrame(state, F().mixed);
  state.counters["fallback_share"] = F().fallback_share;
}
BENCHMARK(BM_TextFrameMixedScripts)->Unit(benchmark::kMicrosecond);

void BM_TextWidthRow(benchmark::State& state) {
  TCanvas& c = F().surface->Canvas();
  const String& r = F().japanese[0];
  for (auto _ : state) benchmark::DoNotOptimize(c.TextWidth(r));
}
BENCHMARK(BM_TextWidthRow);

// The first time a face meets a character it lacks. Lookup: fontconfig's
// sorted list for the character's language and the search of it for the
// first face that has the character. First draw: the lookup, opening that
// face and rasterising the glyph into its cell. Each iteration starts
// from a new engine (not timed), so nothing is cached.
template <class Fn>
void FirstTime(benchmark::State& state, Fn fn) {
  F();  // keeps fontconfig initialised, as a running program has it
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<FreeTypeFontEngine>();
    auto face = engine->Resolve(kGothic);
    state.ResumeTiming();
    fn(*engine, *face);
    state.PauseTiming();
    face.reset();
    engine.reset();
    state.ResumeTiming();
  }
}

void BM_FallbackLookup(benchmark::State& state, char32_t cp) {
  FirstTime(state,
            [cp](FreeTypeFontEngine& engine, IFontFace&) { benchmark::DoNotOptimize(engine.GlyphFile(kGothic, cp)); });
}
BENCHMARK_CAPTURE(BM_FallbackLookup, hangul, U'한')->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FallbackLookup, emoji, U'😀')->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FallbackLookup, han_beyond_bmp, U'𠮷')->Unit(benchmark::kMicrosecond);

void BM_FallbackFirstDraw(benchmark::State& state, const char16_t* s) {
  PixelBuffer buf(32, 32);
  FirstTime(state, [&](FreeTypeFontEngine&, IFontFace& face) { face.DrawText(buf, 0, 0, s, clBlack, buf.Bounds()); });
}
BENCHMARK_CAPTURE(BM_FallbackFirstDraw, hangul, u"한")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FallbackFirstDraw, emoji, u"😀")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FallbackFirstDraw, han_beyond_bmp, u"𠮷")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
