// SPDX-License-Identifier: MIT
// Input benchmarks on the headless backend.
//
// Key to screen: one character typed through the input edge (WM_CHAR,
// TextWrite, the caret row repainted) until the frame is presented, in a
// full 1920 × 1080 view with real glyphs, in the middle of a 1,000-row and
// a 1,000,000-row document. The character is taken back outside the timed
// part, so the document stays the same.
//
// Clipboard: a select-all of a 1,000,000-row text (50 million UTF-16
// units, 100 MB) copied to the clipboard and pasted back over itself,
// against loading the same text (saved as UTF-8) from a file into the
// control.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

namespace {
using namespace qw;

const String kRow = u"入力のベンチマーク key to screen latency, typed text.\r\n";

struct Host {
  HeadlessBackend backend;
  std::unique_ptr<TForm> form;
  std::unique_ptr<TQWEdit> edit;
  // `rules`: word wrap with Kinsoku and WordBreakLatin, as qwnote has it.
  Host(int32_t rows, HeadlessFonts fonts, int32_t w, int32_t h, bool rules = false) : backend(fonts) {
    SetBackend(&backend);
    backend.windows.record_drawing = false;
    form = std::make_unique<TForm>();
    form->SetClientSize(w, h);
    edit = std::make_unique<TQWEdit>(nullptr);
    edit->SetWordWrap(rules);
    edit->SetKinsoku(rules);
    edit->SetWordBreakLatin(rules);
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, w, h);
    edit->HandleNeeded();
    edit->SetFocus();
    String text;
    text.reserve(size_t(rows) * kRow.size());
    for (int32_t i = 0; i < rows; ++i) text += kRow;
    edit->SetText(text);
    edit->CurSet(10, rows / 2, crSetCenter);
    Application().ProcessMessages();
  }
  ~Host() {
    edit.reset();
    form.reset();
    SetBackend(nullptr);
  }
};

// One host at a time (one backend may be current), kept while the same
// shape is asked for.
Host& Get(int32_t rows, HeadlessFonts fonts, int32_t w, int32_t h, bool rules = false) {
  static std::unique_ptr<Host> host;
  static int32_t shape[5] = {};
  const int32_t want[5] = {rows, int32_t(fonts), w, h, rules};
  if (!host || !std::equal(want, want + 5, shape)) {
    host.reset();
    host = std::make_unique<Host>(rows, fonts, w, h, rules);
    std::copy(want, want + 5, shape);
  }
  return *host;
}

void KeyToScreen(benchmark::State& state, bool rules) {
  Host& h = Get(int32_t(state.range(0)), HeadlessFonts::Real, 1920, 1080, rules);
  TQWEdit& e = *h.edit;
  const int32_t before = h.backend.windows.present_count;
  int64_t presents = 0;
  for (auto _ : state) {
    const int32_t at = h.backend.windows.present_count;
    UserInput().Character(U'a', {});
    Application().ProcessMessages();
    presents += h.backend.windows.present_count - at;
    state.PauseTiming();
    e.BackKey();
    e.ClearUndoRecord();
    Application().ProcessMessages();
    state.ResumeTiming();
  }
  if (h.backend.windows.present_count == before) state.SkipWithError("no frame was presented");
  // Frames handed to the backend per typed character.
  state.counters["frames"] = benchmark::Counter(double(presents), benchmark::Counter::kAvgIterations);
  if (e.axLines(e.CurposY()) != kRow) state.SkipWithError("the row was not restored");
}
void BM_KeyToScreen(benchmark::State& state) { KeyToScreen(state, false); }
BENCHMARK(BM_KeyToScreen)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A key typed at the end of one line of 1,000,000 units (wrap off, the
// view scrolled to the caret): what it costs should not grow with the
// line. The character is taken back outside the timed part. The Kinsoku
// variant types under qwnote's settings (word wrap, Kinsoku and
// WordBreakLatin) at the end of a line of words ("lorem ipsum ...").
void TypeAtTheEndOfALongLine(benchmark::State& state, bool wrapRules) {
  HeadlessBackend backend(HeadlessFonts::Fixed);
  SetBackend(&backend);
  backend.windows.record_drawing = false;
  {
    TForm form;
    form.SetClientSize(800, 600);
    TQWEdit e(nullptr);
    e.SetWordWrap(wrapRules);
    if (wrapRules) {
      e.SetKinsoku(true);
      e.SetWordBreakLatin(true);
    }
    e.SetParent(&form);
    e.SetBounds(0, 0, 800, 600);
    e.HandleNeeded();
    e.SetFocus();
    String line;
    if (wrapRules) {
      const String words = u"lorem ipsum dolor sit amet ";
      while (line.size() < size_t(state.range(0))) line += words;
      line.resize(size_t(state.range(0)));
    } else {
      line.assign(size_t(state.range(0)), u'x');
    }
    e.SetText(line);
    // The caret at the text's end, on the last row (before the EOF mark).
    const int32_t lastRow = e.axLinesCount() - 1;
    e.CurSet(int32_t(e.axLines(lastRow).size()) - 1, lastRow, crNormal);
    Application().ProcessMessages();
    const int32_t rows = e.axLinesCount();
    for (auto _ : state) {
      UserInput().Character(U'a', {});
      Application().ProcessMessages();
      state.PauseTiming();
      e.BackKey();
      e.ClearUndoRecord();
      Application().ProcessMessages();
      state.ResumeTiming();
    }
    if (e.GetText() != line || e.axLinesCount() != rows) state.SkipWithError("the line was not restored");
  }
  SetBackend(nullptr);
}
void BM_TypeAtTheEndOfALongLine(benchmark::State& state) { TypeAtTheEndOfALongLine(state, false); }
BENCHMARK(BM_TypeAtTheEndOfALongLine)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
void BM_TypeAtTheEndOfALongLineKinsoku(benchmark::State& state) { TypeAtTheEndOfALongLine(state, true); }
BENCHMARK(BM_TypeAtTheEndOfALongLineKinsoku)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The same with word wrap under Kinsoku and WordBreakLatin (qwnote's own).
void BM_KeyToScreenKinsoku(benchmark::State& state) { KeyToScreen(state, true); }
BENCHMARK(BM_KeyToScreenKinsoku)->Arg(1000)->Unit(benchmark::kMicrosecond);

constexpr int32_t kBigRows = 1000000;

void BM_CopyPasteAll(benchmark::State& state) {
  TQWEdit& e = *Get(kBigRows, HeadlessFonts::Fixed, 800, 600).edit;
  for (auto _ : state) {
    e.SelectAll();
    e.TxtCopy();
    e.Paste();
    state.PauseTiming();
    e.ClearUndoRecord();
    state.ResumeTiming();
  }
  if (e.axLinesCount() != kBigRows + 1) state.SkipWithError("the text changed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBigRows) * int64_t(kRow.size()) * 2);
}
BENCHMARK(BM_CopyPasteAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadSameTextFromFile(benchmark::State& state) {
  TQWEdit& e = *Get(kBigRows, HeadlessFonts::Fixed, 800, 600).edit;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qw_input_bench_" + std::to_string(::getpid()) + ".txt")).string();
  const String wpath = Utf8ToUtf16(path);
  if (!e.SaveToFile2(wpath, cdUTF_8, nlCRLF)) {
    state.SkipWithError("cannot write the file");
    return;
  }
  for (auto _ : state) {
    if (!e.LoadFromFile(wpath)) state.SkipWithError("load failed");
  }
  std::filesystem::remove(path);
  if (e.axLinesCount() != kBigRows + 1) state.SkipWithError("the text changed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBigRows) * int64_t(kRow.size()) * 2);
}
BENCHMARK(BM_LoadSameTextFromFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
