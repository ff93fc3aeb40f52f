// SPDX-License-Identifier: MIT
// A drag of a 10 MB selection (UTF-16, about 120,000 rows of Japanese and
// ASCII text) from one control into another through the OLE drag loop on
// the headless backend: the press that starts it (the selection copied
// into the data object), the move over the target and the drop (the text
// read from the medium and pasted), with Ctrl held so the source stays
// and every run starts alike. Against it a paste of the same text into
// the same empty control.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "qw/OLE_DDctrls.h"
#include "qw/QWEdit.h"
#include "qw/platform/headless.h"
#include "qw/platform/ole.h"
#include "qw/platform/strutil.h"

namespace {
using namespace qw;

const String kRow = u"drag ドラッグのベンチマーク text\tand more 漢字かな";

String TenMegabytes() {
  String text;
  const size_t units = 10u * 1024 * 1024 / 2;
  text.reserve(units + kRow.size() + 2);
  while (text.size() < units) text += kRow + u"\r\n";
  return text;
}

struct Host {
  HeadlessBackend backend;
  std::unique_ptr<TForm> form;
  std::unique_ptr<TQWEdit> source, target;
  String text = TenMegabytes();
  Host() {
    SetBackend(&backend);
    backend.windows.record_drawing = false;
    form = std::make_unique<TForm>();
    form->SetClientSize(1200, 600);
    source = Make(0);
    target = Make(600);
    source->SetText(text);
  }
  std::unique_ptr<TQWEdit> Make(int32_t left) {
    auto e = std::make_unique<TQWEdit>(nullptr);
    e->SetDragMode(dmOLEAuto);
    e->SetWordWrap(false);
    e->SetParent(form.get());
    e->SetBounds(left, 0, 600, 600);
    e->HandleNeeded();
    e->SetUndoBuf(INT32_MAX);
    return e;
  }
  ~Host() {
    source.reset();
    target.reset();
    form.reset();
    SetBackend(nullptr);
  }
};

void BM_Drag10MB(benchmark::State& state) {
  Host h;
  for (auto _ : state) {
    state.PauseTiming();
    h.target->SetText(u"");
    h.source->SetSelLine(0, 0, 0, h.source->axLinesCount() - 1);
    DragStep s;
    s.hwnd = h.target->Handle();
    s.x = 40;
    s.y = 10;
    s.mods.ctrl = true;
    h.backend.drag.plan = {s};
    s.left = false;
    h.backend.drag.plan.push_back(s);
    state.ResumeTiming();
    UserInput().MouseDown(h.source->Handle(), MouseButton::Left, 40, 10, {});
    state.PauseTiming();
    if (h.target->GetText().size() + 1 < h.text.size()) state.SkipWithError("the drop did not land");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(h.text.size() * 2));
}
BENCHMARK(BM_Drag10MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Paste10MB(benchmark::State& state) {
  Host h;
  for (auto _ : state) {
    state.PauseTiming();
    h.target->SetText(u"");
    state.ResumeTiming();
    h.target->TextPaste(h.text);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(h.text.size() * 2));
}
BENCHMARK(BM_Paste10MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// A dropped folder: N names of about 40 units in one CF_HDROP block, read
// as the drop target reads them (HandleToFileNames) and as an application
// asking DragQueryFileW for the count and then each name's length and
// text.
std::vector<String> FileNames(int64_t n) {
  std::vector<String> names;
  names.reserve(size_t(n));
  for (int64_t i = 0; i < n; ++i)
    names.push_back(u"/home/user/写真/2026/IMG_" + Utf8ToUtf16(std::to_string(i)) + u".jpeg");
  return names;
}

void BM_DroppedFileNames(benchmark::State& state) {
  HeadlessBackend backend;
  SetBackend(&backend);
  HDROP drop = MakeFileDrop(FileNames(state.range(0)));
  for (auto _ : state) {
    TStringList names;
    HandleToFileNames(drop, names);
    if (names.Count() != state.range(0)) state.SkipWithError("names lost");
  }
  DragFinish(drop);
  SetBackend(nullptr);
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DroppedFileNames)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DragQueryFileEachName(benchmark::State& state) {
  HeadlessBackend backend;
  SetBackend(&backend);
  HDROP drop = MakeFileDrop(FileNames(state.range(0)));
  for (auto _ : state) {
    const uint32_t n = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
    size_t units = 0;
    for (uint32_t i = 0; i < n; ++i) {
      String name(size_t(DragQueryFileW(drop, i, nullptr, 0)) + 1, u'\0');
      units += DragQueryFileW(drop, i, name.data(), uint32_t(name.size()));
    }
    benchmark::DoNotOptimize(units);
    if (n != uint32_t(state.range(0))) state.SkipWithError("names lost");
  }
  DragFinish(drop);
  SetBackend(nullptr);
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DragQueryFileEachName)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
