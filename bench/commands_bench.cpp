// SPDX-License-Identifier: MIT
// Editing commands in the middle of a 1,000-row and of a 1,000,000-row
// document (rows of 48 characters and CR LF; the large one is about 100 MB),
// word wrap off and on, in an 800 × 600 headless window on the fixed-cell
// engine; with word wrap on also near the end of the document, where a
// row added or removed moves few rows after it. Each iteration leaves the
// text and the caret as they were, so the document stays the same: Delete, typing the character back and one
// step left; Backspace and typing it back; Return and Backspace. Every edit
// is recorded for undo and repainted (the caret row, and with Return the
// rows below it in view). The per-edit cost should not grow with the
// document.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "edit_host.h"
#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

namespace {
using namespace qw;

struct Host : EditHost {
  Host(int32_t rows, bool wrap) : EditHost() {
    edit->SetFocus();
    const String row = u"編集コマンドのベンチマーク editing commands text!!\r\n";
    String text;
    text.reserve(size_t(rows) * row.size());
    for (int32_t i = 0; i < rows; ++i) text += row;
    edit->SetText(text);
    if (wrap) {
      edit->SetColumn(40);
      edit->SetWordWrap(true);
    }
  }
};

// The caret at column 10 of the row `at` percent down the rows.
void Place(TQWEdit& e, int32_t at) { e.CurSet(10, int32_t(int64_t(e.axLinesCount() - 1) * at / 100), crSetCenter); }

TQWEdit& Get(const benchmark::State& state) {
  const int32_t rows = int32_t(state.range(0));
  const bool wrap = state.range(1) != 0;
  // One document per shape, kept for every benchmark that uses it.
  static std::unique_ptr<Host> hosts[2][2];
  auto& h = hosts[rows > 1000][wrap];
  if (!h) {
    // Only one backend may be current: drop the others.
    for (auto& a : hosts)
      for (auto& b : a) b.reset();
    h = std::make_unique<Host>(rows, wrap);
  }
  TQWEdit& e = *h->edit;
  Place(e, int32_t(state.range(2)));
  // With word wrap on, the first conversion after loading or after the
  // caret went far down counts the line ends above it once; not timed.
  int32_t x = e.CurposX(), y = e.CurposY();
  e.WtoNcurpos(x, y);
  return e;
}

void BM_DeleteAndRetype(benchmark::State& state) {
  TQWEdit& e = Get(state);
  for (auto _ : state) {
    e.DeleteKey();
    e.TextWrite(u"ン");
    e.MoveLeftCur(singlestep, false);
  }
}

void BM_BackspaceAndRetype(benchmark::State& state) {
  TQWEdit& e = Get(state);
  for (auto _ : state) {
    e.BackKey();
    e.TextWrite(u"ン");
  }
}

void BM_ReturnAndBackspace(benchmark::State& state) {
  TQWEdit& e = Get(state);
  for (auto _ : state) {
    e.PushReturn();
    e.BackKey();
  }
}

// Grouped by document so that each is built once.
void Shapes(benchmark::internal::Benchmark* b) { b->ArgNames({"rows", "wrap", "at"})->Unit(benchmark::kMicrosecond); }
BENCHMARK(BM_DeleteAndRetype)->Args({1000, 0, 50})->Apply(Shapes);
BENCHMARK(BM_BackspaceAndRetype)->Args({1000, 0, 50})->Apply(Shapes);
BENCHMARK(BM_ReturnAndBackspace)->Args({1000, 0, 50})->Apply(Shapes);
BENCHMARK(BM_DeleteAndRetype)->Args({1000000, 0, 50})->Apply(Shapes);
BENCHMARK(BM_BackspaceAndRetype)->Args({1000000, 0, 50})->Apply(Shapes);
BENCHMARK(BM_ReturnAndBackspace)->Args({1000000, 0, 50})->Apply(Shapes);
// With word wrap on in the middle and near the end (at 99 %), where few
// rows follow a row added or removed.
BENCHMARK(BM_DeleteAndRetype)->Args({1000, 1, 50})->Args({1000, 1, 99})->Apply(Shapes);
BENCHMARK(BM_BackspaceAndRetype)->Args({1000, 1, 50})->Args({1000, 1, 99})->Apply(Shapes);
BENCHMARK(BM_ReturnAndBackspace)->Args({1000, 1, 50})->Args({1000, 1, 99})->Apply(Shapes);
BENCHMARK(BM_DeleteAndRetype)->Args({1000000, 1, 50})->Args({1000000, 1, 99})->Apply(Shapes);
BENCHMARK(BM_BackspaceAndRetype)->Args({1000000, 1, 50})->Args({1000000, 1, 99})->Apply(Shapes);
BENCHMARK(BM_ReturnAndBackspace)->Args({1000000, 1, 50})->Args({1000000, 1, 99})->Apply(Shapes);

}  // namespace

BENCHMARK_MAIN();
