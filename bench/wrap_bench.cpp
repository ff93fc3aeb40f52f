// SPDX-License-Identifier: MIT
// Word wrap: the re-wrap after a one-character edit (its cost should
// follow the edited logical line, not the document), and the full wrap of
// a large text next to loading it into the row list.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "edit_host.h"
#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

namespace {
using namespace qw;

class BenchEdit : public TQWEdit {
 public:
  using TQWEdit::SetWordWrap2;
  using TQWEdit::TQWEdit;
  using TQWEdit::WrapLine;
  void Caret(int32_t x, int32_t y) {
    FCurposX = x;
    FCurposY = y;
  }
};

// A control in a window on the fixed-cell engine, word wrap at Column 72.
struct Host : BasicEditHost<BenchEdit> {
  Host() : BasicEditHost(800, 600, false) {}
};

// Japanese-looking text: ASCII words, kana and kanji, from a fixed seed.
String Prose(size_t units, uint32_t seed) {
  static const String words[] = {u"the ", u"wrap ", u"テキスト", u"の", u"編集", u"、", u"漢字かな", u"ｶﾅ ", u"\t"};
  std::mt19937 rng(seed);
  String s;
  s.reserve(units + 16);
  while (s.size() < units) s += words[rng() % 9];
  s.resize(units);
  return s;
}

// One character typed into (and, every other run, deleted from) the middle
// of a paragraph of state.range(0) units, then WrapLine on its row.
void BM_WrapLineInParagraph(benchmark::State& state) {
  Host h;
  size_t n = size_t(state.range(0));
  h.edit->SetText(Prose(n, 1));
  TQWStrings& rows = *h.edit->Lines();
  int32_t mid = rows.Count() / 2;
  bool insert = true;
  for (auto _ : state) {
    String row = rows.Get(mid);
    if (insert)
      row.insert(10, u"x");
    else
      row.erase(10, 1);
    rows.Put(mid, row);
    h.edit->Caret(11, mid);
    h.edit->WrapLine(0, mid, mid, rows, false, false);
    insert = !insert;
  }
  state.counters["rows"] = double(rows.Count());
}
BENCHMARK(BM_WrapLineInParagraph)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// The same edit in the middle row of a document of state.range(0) short
// lines (each its own logical line).
void BM_WrapLineInDocument(benchmark::State& state) {
  Host h;
  int32_t lines = int32_t(state.range(0));
  String text;
  text.reserve(size_t(lines) * 26);
  String body = Prose(4000, 2);
  for (int32_t i = 0; i < lines; ++i) {
    text.append(body, size_t(i % 3900), 24);  // fits one row
    text += u"\r\n";
  }
  h.edit->SetText(text);
  TQWStrings& rows = *h.edit->Lines();
  int32_t mid = rows.Count() / 2;
  bool insert = true;
  for (auto _ : state) {
    String row = rows.Get(mid);
    if (insert)
      row.insert(5, u"x");
    else
      row.erase(5, 1);
    rows.Put(mid, row);
    h.edit->Caret(6, mid);
    h.edit->WrapLine(0, mid, mid, rows, false, false);
    insert = !insert;
  }
  state.counters["rows"] = double(rows.Count());
}
BENCHMARK(BM_WrapLineInDocument)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// 100 MB of UTF-16 text in lines of 20 to 400 units.
const String& BigText() {
  static const String text = [] {
    String body = Prose(1 << 20, 3);
    std::mt19937 rng(4);
    String t;
    size_t total = 50'000'000;
    t.reserve(total + 512);
    size_t at = 0;
    while (t.size() < total) {
      size_t len = 20 + rng() % 381;
      if (at + len > body.size()) at = 0;
      t.append(body, at, len);
      t += u"\r\n";
      at += len;
    }
    return t;
  }();
  return text;
}

void BM_LoadRows100MB(benchmark::State& state) {
  Host h;
  const String& text = BigText();
  for (auto _ : state) h.edit->Lines()->SetTextStr(text);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
  state.counters["rows"] = double(h.edit->Lines()->Count());
}
BENCHMARK(BM_LoadRows100MB)->Iterations(3)->Unit(benchmark::kMillisecond);

// The full wrap of BigText, by width alone or (rules) under Kinsoku with
// hanging punctuation and WordBreakLatin.
void FullWrap(benchmark::State& state, bool rules) {
  Host h;
  const String& text = BigText();
  h.edit->SetWordWrap(false);
  h.edit->SetKinsoku(rules);
  h.edit->SetWordBreakLatin(rules);
  h.edit->Lines()->SetTextStr(text);
  int32_t logical = h.edit->Lines()->Count();
  int32_t wrapped = 0;
  for (auto _ : state) {
    h.edit->SetWordWrap2(true, false);
    state.PauseTiming();
    wrapped = h.edit->Lines()->Count();
    h.edit->SetWordWrap2(false, false);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
  state.counters["rows"] = double(logical);
  state.counters["wrapped_rows"] = double(wrapped);
}

void BM_FullWrap100MB(benchmark::State& state) { FullWrap(state, false); }
BENCHMARK(BM_FullWrap100MB)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FullWrap100MBKinsoku(benchmark::State& state) { FullWrap(state, true); }
BENCHMARK(BM_FullWrap100MBKinsoku)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FullUnwrap100MB(benchmark::State& state) {
  Host h;
  const String& text = BigText();
  h.edit->SetWordWrap(false);
  h.edit->Lines()->SetTextStr(text);
  for (auto _ : state) {
    state.PauseTiming();
    h.edit->SetWordWrap2(true, false);
    state.ResumeTiming();
    h.edit->SetWordWrap2(false, false);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * 2));
}
BENCHMARK(BM_FullUnwrap100MB)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
