// SPDX-License-Identifier: MIT
// Editing in the middle of a 1,000-row and a 1,000,000-row document (about
// 100 MB of UTF-16), word wrap off and on, and with word wrap on also near
// its end (where a row added or removed moves few rows after it): typing
// a character, deleting the character after the caret and breaking the
// line, each as the keyboard path does it (record, change the rows, end
// job with its painting on the headless fixed-cell engine) and as the
// change alone (record and row replacement, no end job: the cost without
// painting).
// Then a 10 MB paste of Japanese text into the 1,000,000-row document
// against loading the same text from a file into an empty control, the
// undo of that paste and the history memory it takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "edit_host.h"
#include "qw/QWEdit.h"
#include "qw/platform/headless.h"
#include "qw/platform/strutil.h"

namespace {
using namespace qw;

const String kRow = u"editing 編集のベンチマーク text\tand more 漢字かな";

struct Host : EditHost {
  Host(int32_t rows, bool wrap) : EditHost(wrap) {
    edit->SetFocus();
    edit->SetUndoBuf(INT32_MAX);
    String text;
    text.reserve(size_t(rows) * (kRow.size() + 2));
    for (int32_t i = 0; i < rows; ++i) {
      if (i) text += u"\r\n";
      text += kRow;
    }
    edit->SetText(text);
  }
};

// The caret at column 10 of the row `at` percent down the rows.
void Place(TQWEdit& e, int32_t at) { e.CurSet(10, int32_t(int64_t(e.axLinesCount() - 1) * at / 100), crSetCenter); }

double Ms(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

enum Op { kType, kDelete, kReturn };

// One edit at the caret. `full`: as the keyboard would (TextWrite, or the
// recorded deletion with the end job); otherwise the record and the row
// change alone.
void Edit(TQWEdit& e, Op op, bool full) {
  int32_t x = e.CurposX(), y = e.CurposY();
  if (op == kDelete) {
    String gone = e.axLines(y).substr(size_t(x), 1);
    e.EditSave(uadelkey, gone, x, y);
    TQWEdit::TRowChange c = e.ReplaceText(x, y, x + 1, y, String());
    if (full) e.TextWriteEndJob(x, c.first, c.last, c.added ? -1 : c.last);
  } else if (full) {
    e.TextWrite(op == kType ? u"a" : u"\r\n");
  } else {
    const String t = op == kType ? u"a" : u"\r\n";
    e.EditSave(uaInsert, t, x, y);
    e.ReplaceText(x, y, x, y, t);  // the next one goes to the same place
  }
}

void BM_Edit(benchmark::State& state) {
  const int32_t rows = int32_t(state.range(0));
  const bool wrap = state.range(1) != 0, full = state.range(3) != 0;
  const Op op = Op(state.range(2));
  const int32_t at = int32_t(state.range(4));
  Host h(rows, wrap);
  TQWEdit& e = *h.edit;
  Place(e, at);
  // With word wrap on, the first conversion after loading counts the line
  // ends above the caret once, building the line index; untimed, shown
  // as a counter.
  auto t0 = std::chrono::steady_clock::now();
  int32_t lx = e.CurposX(), ly = e.CurposY();
  e.WtoNcurpos(lx, ly);
  state.counters["first_conversion_ms"] = Ms(t0);
  int n = 0;
  for (auto _ : state) {
    Edit(e, op, full);
    if (++n == 32) {
      // Back to the same text and caret, untimed.
      state.PauseTiming();
      while (n-- > 0) e.Undo();
      n = 0;
      e.ClearUndoRecord();
      Place(e, at);
      state.ResumeTiming();
    }
  }
  static const char* const kOps[] = {"type", "delete", "return"};
  state.SetLabel(std::to_string(rows) + " rows, wrap " + (wrap ? "on, " : "off, ") + kOps[op] +
                 (full ? ", with end job" : ", change only") + (at == 50 ? "" : ", near the end"));
}

// The record and the change alone in a steady state: a character typed
// and deleted again at the same place, each recorded, so the text stays
// the same and nothing else runs between the edits (the rounds of BM_Edit
// put the text back by undo with its painting, which leaves the caches
// cold for the next edits).
void BM_RecordAndChange(benchmark::State& state) {
  Host h(int32_t(state.range(0)), state.range(1) != 0);
  TQWEdit& e = *h.edit;
  Place(e, int32_t(state.range(2)));
  const int32_t x = e.CurposX(), y = e.CurposY();
  int n = 0;
  for (auto _ : state) {
    e.EditSave(uaInsert, u"a", x, y);
    e.ReplaceText(x, y, x, y, u"a");
    e.EditSave(uadelkey, u"a", x, y);
    e.ReplaceText(x, y, x + 1, y, String());
    if (++n == 65536) {
      state.PauseTiming();
      e.ClearUndoRecord();
      n = 0;
      state.ResumeTiming();
    }
  }
  state.SetLabel(std::to_string(state.range(0)) + " rows, wrap " + (state.range(1) ? "on" : "off") +
                 (state.range(2) == 50 ? "" : ", near the end"));
}

// 10 MB of UTF-16: lines of 40 Japanese characters, "・" among them.
String Japanese() {
  const String line = u"吾輩は猫である。名前はまだ無い・どこで生れたかとんと見当がつかぬ。何でも薄暗い";
  String t;
  const size_t units = 5u * 1024 * 1024;
  t.reserve(units + 64);
  while (t.size() < units) t += line + u"\r\n";
  return t;
}

void BM_Paste10MBInto100MB(benchmark::State& state) {
  const String text = Japanese();
  // The same text as a file, loaded into an empty control.
  std::string path = "/tmp/qw_edit_bench_paste.txt";
  { std::ofstream(path, std::ios::binary) << Utf16ToUtf8(text); }
  double load = 0, paste = 0, undo = 0, history = 0;
  for (auto _ : state) {
    {
      Host empty(1, state.range(0) != 0);  // like with like: the load wraps when the paste does
      auto t0 = std::chrono::steady_clock::now();
      empty.edit->LoadFromFile(Utf8ToUtf16(path));
      load = Ms(t0);
    }
    Host h(1000000, state.range(0) != 0);
    auto t1 = std::chrono::steady_clock::now();
    h.edit->TextPaste(text);
    paste = Ms(t1);
    history = double(h.edit->UndoHistory().Size()) / double(text.size());
    auto t2 = std::chrono::steady_clock::now();
    h.edit->Undo();
    undo = Ms(t2);
    state.SetIterationTime(paste / 1000);
  }
  std::remove(path.c_str());
  state.counters["load_ms"] = load;
  state.counters["paste_ms"] = paste;
  state.counters["undo_ms"] = undo;
  state.counters["paste/load"] = paste / load;
  state.counters["undo/paste"] = undo / paste;
  state.counters["history/utf16"] = history;
  state.SetLabel(std::string("wrap ") + (state.range(0) ? "on" : "off"));
}

void EditArgs(benchmark::internal::Benchmark* b) {
  for (int op : {kType, kDelete, kReturn})
    for (int wrap : {0, 1})
      for (int full : {0, 1})
        for (int rows : {1000, 1000000})
          for (int at : {50, 99})
            if (at == 50 || wrap) b->Args({rows, wrap, op, full, at});
}

}  // namespace

// A fixed count: the untimed undos between rounds are slow with wrap on.
BENCHMARK(BM_Edit)->Apply(EditArgs)->Iterations(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordAndChange)
    ->ArgsProduct({{1000, 1000000}, {0, 1}, {50, 99}})
    ->ArgNames({"rows", "wrap", "at"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paste10MBInto100MB)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
