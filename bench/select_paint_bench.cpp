// SPDX-License-Identifier: MIT
// Selection painting in a full-screen (1920 × 1080) view of a 100 MB text
// (1,000,000 rows of 48 characters and CR LF): what one selecting step
// costs and how many rows it draws. The counters are per step: `rows` is
// the number of distinct rows drawn, `outputs` the row text outputs.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "edit_host.h"
#include "qw/QWEdit.h"
#include "qw/platform/displaylist.h"
#include "qw/platform/headless.h"
#include "qw/platform/window.h"

namespace {
using namespace qw;

class BenchEdit : public TQWEdit {
 public:
  using TQWEdit::TQWEdit;
  void Anchor(int32_t x, int32_t y) {
    FCurposX = FGCurposX = FEcurposx = OldFx = x;
    FCurposY = FGCurposy = FEcurposy = Oldfy = y;
  }
  void ExtendTo(int32_t x, int32_t y) {
    FCurposX = x;
    FCurposY = y;
    TXTSelect(true);
  }
  void ShowFrom(int32_t top) { CLTopOfs = top; }
  int32_t TopOfs() const { return iCTopOfs; }
};

// Drawing is recorded so that the steps can count what they draw; the list
// is cleared before every step.
struct Host : BasicEditHost<BenchEdit> {
  Host()
      : BasicEditHost(1920, 1080, true, [](BenchEdit& e) {
          e.SetWordWrap(false);
          e.SetVertScrollBar(false);
        }) {
    const String row = u"選択の描画 selection painting 漢字かなカナ text!!\r\n";
    String text;
    text.reserve(size_t(1000000) * row.size());
    for (int32_t i = 0; i < 1000000; ++i) text += row;
    edit->SetText(text);
    edit->ShowFrom(500000);
    edit->ClearText();
    List().Clear();
  }
  DisplayList& List() { return *GetDisplayList(edit->Handle()); }
  // Distinct rows and row outputs drawn since the list was cleared.
  std::pair<size_t, size_t> Drawn() {
    std::set<int32_t> rows;
    size_t outputs = 0;
    for (const DrawOp* op : List().Texts())
      if (op->opaque && op->rect.Top >= edit->TopOfs() && op->text != u"[EOF]") {
        rows.insert(op->rect.Top);
        ++outputs;
      }
    return {rows.size(), outputs};
  }
};

Host& H() {
  static Host h;
  return h;
}

// The end goes one row down and back again, in the middle of the view,
// with the anchor above the view: each step draws the two rows it crosses.
void BM_ExtendSelectionOneRow(benchmark::State& state) {
  Host& h = H();
  BenchEdit& e = *h.edit;
  e.ResetSel();
  e.Anchor(5, 499990);
  e.ExtendTo(10, 500020);
  int32_t y = 500020;
  size_t rows = 0, outputs = 0, steps = 0;
  for (auto _ : state) {
    h.List().Clear();
    y = y == 500020 ? 500021 : 500020;
    e.ExtendTo(10, y);
    auto [r, o] = h.Drawn();
    rows += r;
    outputs += o;
    ++steps;
  }
  state.counters["rows"] = double(rows) / double(steps);
  state.counters["outputs"] = double(outputs) / double(steps);
  h.List().Clear();
}
BENCHMARK(BM_ExtendSelectionOneRow)->Unit(benchmark::kMicrosecond);

// Select-all of the whole 100 MB: only the rows on screen are drawn. The
// selection is dropped again between steps, untimed.
void BM_SelectAll(benchmark::State& state) {
  Host& h = H();
  BenchEdit& e = *h.edit;
  e.ResetSel();
  e.Anchor(0, 500010);
  size_t rows = 0, outputs = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.ResetSel();
    h.List().Clear();
    state.ResumeTiming();
    e.SelectAll();
    state.PauseTiming();
    auto [r, o] = h.Drawn();
    rows += r;
    outputs += o;
    ++steps;
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows) / double(steps);
  state.counters["outputs"] = double(outputs) / double(steps);
  state.counters["view_rows"] = e.ClLineCount();
  e.ResetSel();
  h.List().Clear();
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
