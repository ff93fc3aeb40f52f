// SPDX-License-Identifier: MIT
// What the composition window costs a frame: one composition update to the
// presented frame (the headless backend with real glyphs, a 1280 x 720
// control), for a short reading and for one long enough to wrap, beside
// presenting the same frame with no composition.
#include <benchmark/benchmark.h>

#include "qw/QWEdit.h"
#include "qw/platform/headless.h"
#include "qw/platform/ime.h"

namespace {

struct Scene {
  qw::HeadlessBackend backend{qw::HeadlessFonts::Real};
  std::unique_ptr<qw::TForm> form;
  std::unique_ptr<qw::TQWEdit> edit;
  Scene() {
    qw::SetBackend(&backend);
    form = std::make_unique<qw::TForm>();
    form->SetClientSize(1280, 720);
    form->HandleNeeded();
    edit = std::make_unique<qw::TQWEdit>(nullptr);
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 1280, 720);
    edit->HandleNeeded();
    qw::String text;
    for (int i = 0; i < 40; ++i) text += u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。\r\n";
    edit->SetText(text);
    edit->SetFocus();
    edit->CurSet(10, 5, qw::crNormal);
    qw::Application().ProcessMessages();
  }
  ~Scene() {
    qw::UserInput().CompositionEnded();
    edit.reset();
    form.reset();
    qw::SetFocus(0);
    qw::SetBackend(nullptr);
  }
};

void BM_CompositionUpdateToFrame(benchmark::State& state) {
  Scene s;
  qw::String reading;
  while (reading.size() < size_t(state.range(0))) reading += u"にほんごをにゅうりょく";
  reading.resize(size_t(state.range(0)));
  qw::UserInput().CompositionStarted();
  int32_t cursor = 0;
  for (auto _ : state) {
    // A new caret each time, so that every update is a changed frame.
    cursor = (cursor + 1) % int32_t(reading.size());
    qw::UserInput().CompositionUpdated(qw::CompositionState{reading, {}, cursor});
    qw::Application().ProcessMessages();
  }
  qw::TRect r;
  qw::GetCompositionWindowRect(s.edit->Handle(), r);
  state.counters["window_height_px"] = double(r.Height());
}
BENCHMARK(BM_CompositionUpdateToFrame)->Arg(8)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutComposition(benchmark::State& state) {
  Scene s;
  for (auto _ : state) qw::PresentWindow(s.edit->Handle());
}
BENCHMARK(BM_FrameWithoutComposition)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
