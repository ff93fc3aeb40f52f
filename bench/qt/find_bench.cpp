// SPDX-License-Identifier: MIT
// The find bar's work on a 100 MB text (50 M UTF-16 units: 1,000,000 rows
// of 48 characters and CR LF), with the caret in the middle row. The
// window does each of these as the bar does it:
//   BM_FindKeystroke/hit    what one keystroke in the field holds the
//                           window for when a hit is near: prepare, the
//                           first probe slice, the control's step to the
//                           hit, the highlights of a 60-row screen
//   BM_FindKeystroke/none   the same for a pattern the text lacks: the
//                           probe stops at its 30 ms slice and goes on
//                           from the event loop
//   BM_FindProbeWhole       every slice of that probe: the time until the
//                           bar says "Not found"
//   BM_FindCountWhole       counting every hit ("n of m"), in 15 ms slices
//                           from the event loop: the time until m is final
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "qw/QWEdit.h"
#include "qw/platform/qt.h"
#include "qw/qwedit/find_matcher.h"
#include "window_find_hits.h"

namespace {

constexpr int kRows = 1000000, kScreen = 60;

// The Qt backend is installed before any control is made and taken out
// after the last is gone: this program links no other backend to fall
// back on.
struct QtBackendInstalled {
  QtBackendInstalled() { qw::SetBackend(&backend); }
  ~QtBackendInstalled() { qw::SetBackend(nullptr); }
  qw::QtBackend backend;
};

struct Fixture : QtBackendInstalled {
  Fixture() {
    form.SetClientSize(1280, 960);
    form.HandleNeeded();
    edit = std::make_unique<qw::TQWEdit>(nullptr);
    edit->SetParent(&form);
    edit->SetBounds(0, 0, 1280, 960);
    edit->HandleNeeded();
    edit->SetWordWrap(false);
    qw::String text;
    const qw::String row = u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。abc 123 def";
    text.reserve((row.size() + 2) * kRows);
    for (int i = 0; i < kRows; ++i) {
      size_t turn = size_t(i) * 7 % row.size();
      text.append(row, turn, qw::String::npos).append(row, 0, turn);
      // A rarer word every 1000th row.
      if (i % 1000 == 999) text.replace(text.size() - 6, 6, u"needle");
      text.append(u"\r\n");
    }
    edit->SetText(text);
    hits = std::make_unique<qwnote::FindHits>(*edit, matcher);
  }
  ~Fixture() {
    hits.reset();
    edit.reset();
  }
  void Prepare(const qw::String& pattern) {
    matcher.Prepare(pattern, {});
    edit->FindInit(pattern);
  }
  qw::TForm form;
  std::unique_ptr<qw::TQWEdit> edit;
  qw::TQWFindMatcher matcher;
  std::unique_ptr<qwnote::FindHits> hits;
};

std::unique_ptr<Fixture> g_fixture;
Fixture& F() {
  if (!g_fixture) g_fixture = std::make_unique<Fixture>();
  return *g_fixture;
}

void BM_FindKeystroke(benchmark::State& state) {
  Fixture& f = F();
  const qw::String pattern = state.range(0) ? u"needle" : u"absent";
  const int32_t mid = kRows / 2;
  int64_t shown = 0;
  for (auto _ : state) {
    f.Prepare(pattern);
    f.edit->CurSet(0, mid, qw::crNormal);
    f.hits->StartProbe(mid, 0);
    qwnote::FindHits::Hit h{};
    if (f.hits->Probe(30, h) == 1) {
      f.edit->CurSet(h.col, h.row, qw::crNormal);
      f.edit->FindDown();
    }
    std::vector<qwnote::FindHits::Hit> found;
    const int32_t top = f.edit->CurposY();
    for (int32_t r = top; r < top + kScreen; ++r) f.hits->InRow(r, 0, INT32_MAX, found);
    shown += int64_t(found.size());
  }
  state.counters["hits_on_screen"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindKeystroke)->ArgName("hit")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FindProbeWhole(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    f.Prepare(u"absent");
    f.hits->StartProbe(kRows / 2, 0);
    qwnote::FindHits::Hit h{};
    while (f.hits->Probe(30, h) < 0) {}
  }
}
BENCHMARK(BM_FindProbeWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindCountWhole(benchmark::State& state) {
  Fixture& f = F();
  int64_t count = 0;
  for (auto _ : state) {
    f.Prepare(u"needle");
    f.hits->Restart();
    while (!f.hits->Step(15)) {}
    count = f.hits->Count();
  }
  state.counters["hits"] = double(count);
}
BENCHMARK(BM_FindCountWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_fixture.reset();
  return 0;
}
