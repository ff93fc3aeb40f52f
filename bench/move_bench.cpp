// SPDX-License-Identifier: MIT
// Caret moves: one character right (MoveRightCur), one row down
// (MoveUPDOWN) and a page down, in a 1,000-row and a 1,000,000-row
// document side by side. A move touches the caret row, the visible rows
// and the scroll bars, never the whole text, so both columns should match.
// A word move left and right across one word of 10,000 to 1,000,000
// units costs time linear in the word, wrapped or not; on one row far
// wider than the view (wrap off) that includes scrolling sideways across
// it, which used to go one scroll unit at a time, the row measured at
// each: 6-8 s for 100,000 units, 23-37 ms now. Rows of 100,000 and 1,000,000
// units also time character moves along them, row moves between them and
// End and Home.
//
// The right, row and page moves should each stay under 1 µs. A move that
// scrolls the view must not measure the rows in view: when the horizontal
// range was recomputed on every vertical scroll, a row or page move cost
// 28–41 µs here and a right move (which scrolls at each row end) 1.8–2.3
// µs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "edit_host.h"
#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

namespace {
using namespace qw;

// The control as it scrolled sideways before: one SB_LINELEFT/RIGHT per
// scroll unit, the caret row measured at each.
struct StepwiseEdit : TQWEdit {
  explicit StepwiseEdit(TComponent* owner) : TQWEdit(owner) { FStepwiseHScroll = true; }
};

// A control in an 800 × 600 headless window on the fixed-cell engine,
// word wrap off, holding `rows` rows of 40 mixed half- and full-width
// characters (or `rows` copies of `row`); `stepwise`: a StepwiseEdit.
struct Host : EditHost {
  explicit Host(int32_t rows, String row = u"caret 移動のベンチマーク text\tand more 漢字かな", bool stepwise = false)
      : EditHost() {
    if (stepwise) {
      edit = std::make_unique<StepwiseEdit>(nullptr);
      edit->SetWordWrap(false);
      edit->SetParent(form.get());
      edit->SetBounds(0, 0, 800, 600);
      edit->HandleNeeded();
    }
    edit->SetFocus();
    String text;
    text.reserve(size_t(rows) * (row.size() + 2));
    for (int32_t i = 0; i < rows; ++i) {
      if (i) text += u"\r\n";
      text += row;
    }
    edit->SetText(text);
  }
};

// Start in the middle of the document, so every move scrolls as it would
// mid-file. Going back there (a full redraw) is not timed.
void Centre(TQWEdit& e) { e.CurSet(0, e.axLinesCount() / 2, crSetCenter); }
void Recentre(benchmark::State& state, TQWEdit& e) {
  state.PauseTiming();
  Centre(e);
  state.ResumeTiming();
}

void BM_MoveRightCur(benchmark::State& state) {
  Host h(int32_t(state.range(0)));
  Centre(*h.edit);
  for (auto _ : state) {
    // Along the row and over its end onto the next one.
    h.edit->MoveRightCur(singlestep, false);
    if (h.edit->CurposY() >= h.edit->axLinesCount() - 2) Recentre(state, *h.edit);
  }
  state.SetLabel(std::to_string(state.range(0)) + " rows");
}

void BM_MoveUPDOWN(benchmark::State& state) {
  Host h(int32_t(state.range(0)));
  Centre(*h.edit);
  for (auto _ : state) {
    // Down at the bottom margin: each move scrolls the view by a row.
    h.edit->MoveUPDOWN(1);
    if (h.edit->CurposY() >= h.edit->axLinesCount() - 2) Recentre(state, *h.edit);
  }
  state.SetLabel(std::to_string(state.range(0)) + " rows");
}

void BM_PageDown(benchmark::State& state) {
  Host h(int32_t(state.range(0)));
  Centre(*h.edit);
  for (auto _ : state) {
    h.edit->MovePage(1);
    if (h.edit->CurposY() >= h.edit->axLinesCount() - 40) Recentre(state, *h.edit);
  }
  state.SetLabel(std::to_string(state.range(0)) + " rows");
}

// One line holding one word of n units, from its end to its start and
// back: wrapped (the default) into rows of the window's width, or with
// word wrap off as one row far wider than the window, where both moves
// scroll the view sideways across the whole word. With wrap off each move
// is followed by the paint cycle that redraws what the scroll uncovered,
// and the third argument 1 runs the unit-by-unit scrolling it replaced.
void BM_WordMove(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const bool wrap = state.range(1) != 0, stepwise = state.range(2) != 0;
  Host h(1, String(size_t(n), u'a'), stepwise);
  h.edit->SetWordWrap(wrap);
  const int32_t lastRow = h.edit->axLinesCount() - 1;
  const int32_t lastCol = int32_t(h.edit->axLines(lastRow).size());
  for (auto _ : state) {
    h.edit->CurSet(lastCol, lastRow, crNormal);
    if (!wrap) Application().ProcessMessages();
    h.edit->MoveLeftCur(wordstep, false);
    if (!wrap) Application().ProcessMessages();
    h.edit->MoveRightCur(wordstep, false);
    if (!wrap) Application().ProcessMessages();
  }
  state.SetItemsProcessed(state.iterations() * 2 * n);
  state.SetLabel(std::to_string(n) + "-unit word, wrap " + (wrap ? "on" : "off") + (stepwise ? ", unit by unit" : ""));
}

// End and Home on one row of n units (word wrap off), each followed by the
// paint cycle: End scrolls the view to the row's end, Home back to its
// start. The third argument 1: unit-by-unit scrolling, as before.
void BM_LineEnd(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  Host h(1, String(size_t(n), u'a'), state.range(1) != 0);
  for (auto _ : state) {
    h.edit->MoveLineEnd();
    Application().ProcessMessages();
    h.edit->MoveLinetop();
    Application().ProcessMessages();
  }
  state.SetLabel(std::to_string(n) + "-unit row" + (state.range(1) ? ", unit by unit" : ""));
}

// Right, one character at a time, along the last 10,000 units of a row of
// n (word wrap off), each move followed by the paint cycle: every tenth
// move or so scrolls the view by one unit at the right edge. The third
// argument 1: unit-by-unit scrolling, the row measured at every placement.
void BM_RightAlongLongRow(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  Host h(1, String(size_t(n), u'a'), state.range(1) != 0);
  auto back = [&] {
    h.edit->CurSet(n - 10000, 0, crNormal);
    Application().ProcessMessages();
  };
  back();
  for (auto _ : state) {
    h.edit->MoveRightCur(singlestep, false);
    Application().ProcessMessages();
    if (h.edit->CurposX() >= n) {
      state.PauseTiming();
      back();
      state.ResumeTiming();
    }
  }
  state.SetLabel(std::to_string(n) + "-unit row" + (state.range(1) ? ", unit by unit" : ""));
}

// Down and up between two rows of n units (word wrap off), the caret near
// their ends, each move followed by the paint cycle.
void BM_DownUpLongRows(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  Host h(2, String(size_t(n), u'a'));
  h.edit->CurSet(n - 5, 0, crNormal);
  Application().ProcessMessages();
  for (auto _ : state) {
    h.edit->MoveUPDOWN(1);
    Application().ProcessMessages();
    h.edit->MoveUPDOWN(-1);
    Application().ProcessMessages();
  }
  state.SetLabel(std::to_string(n) + "-unit rows");
}

BENCHMARK(BM_MoveRightCur)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveUPDOWN)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WordMove)
    ->Args({10000, 1, 0})
    ->Args({100000, 1, 0})
    ->Args({1000000, 1, 0})
    ->Args({10000, 0, 1})
    ->Args({10000, 0, 0})
    ->Args({100000, 0, 1})
    ->Args({100000, 0, 0})
    ->Args({1000000, 0, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightAlongLongRow)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Args({1000000, 1})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DownUpLongRows)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineEnd)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
