// SPDX-License-Identifier: MIT
// Loading and saving a 100 MiB Shift_JIS file through TQWStrings: time and
// the peak memory the first load adds to the process.
//
// The file is real Japanese text repeated: the first MiB of the UTF-8 text
// named by $QW_JA_TEXT, or of corpus/data/ja_text.txt (made by
// bench/corpus/make_ja_text.sh), or a short built-in passage without
// either. Only a small piece is held while the file is written, so that
// the memory measured is the load's own.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"

namespace {

constexpr size_t kFileBytes = size_t(100) << 20;

const char* kBuiltInText =
    "吾輩はここで始めて人間というものを見た。しかもあとで聞くとそれは書生という人間中で一番獰悪な種族であったそうだ。\n"
    "この書生というのは時々我々を捕えて煮て食うという話である。しかしその当時は何という考もなかったから別段恐しいとも思"
    "わなかった。\n"
    "ただ彼の掌に載せられてスーと持ち上げられた時何だかフワフワした感じがあったばかりである。\n"
    "Debian パッケージは dpkg と APT で管理します。設定ファイルは /etc にあります。\n";

constexpr size_t kPieceBytes = size_t(1) << 20;

std::string SourcePath() {
  if (const char* p = std::getenv("QW_JA_TEXT")) return p;
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/') + 1) + "corpus/data/ja_text.txt";
}

// Up to kPieceBytes of the source, ending with a whole line.
std::string SourceText() {
  std::ifstream in(SourcePath(), std::ios::binary);
  std::string text(kPieceBytes, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  text.resize(text.find_last_of('\n') + 1);  // npos + 1 is 0
  if (text.empty()) {
    std::fprintf(stderr, "no text at %s: using the built-in passage\n", SourcePath().c_str());
    return kBuiltInText;
  }
  return text;
}

struct BenchFile {
  std::string path;
  size_t bytes = 0;
};

std::string g_written;  // the file to remove at the end, once written

// Written once per run in the temporary folder, in pieces.
const BenchFile& File() {
  static BenchFile f = [] {
    BenchFile b;
    b.path =
        (std::filesystem::temp_directory_path() / ("qw_files_bench_" + std::to_string(::getpid()) + ".txt")).string();
    g_written = b.path;
    const std::string piece = qw::WideToAnsi(qw::Utf8ToUtf16(SourceText()));
    std::ofstream out(b.path, std::ios::binary);
    while (b.bytes < kFileBytes) {
      out.write(piece.data(), std::streamsize(piece.size()));
      b.bytes += piece.size();
    }
    return b;
  }();
  return f;
}

struct Cleanup {
  ~Cleanup() {
    if (!g_written.empty()) std::remove(g_written.c_str());
  }
};

// kB from a line of /proc/self/status.
long StatusKB(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(key));
  }
  return -1;
}

// Resets VmHWM to the current resident size (Linux 4.0 and later).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

size_t Utf16Bytes(qw::TQWStrings& l) {
  size_t units = 0;
  for (int32_t i = 0; i < l.Count(); ++i) units += l.Get(i).size();
  return units * 2;
}

void BM_LoadFromFile(benchmark::State& state) {
  const BenchFile& f = File();
  const qw::String name = qw::Utf8ToUtf16(f.path);
  long addedKB = 0;
  size_t utf16 = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeak();
    const long before = StatusKB("VmRSS:");
    auto l = std::make_unique<qw::TQWStrings>();
    state.ResumeTiming();
    l->LoadFromFile(name);
    state.PauseTiming();
    // Only the process's first load is measured: later ones start with
    // freed memory the allocator kept, and would show less than they take.
    static const long firstKB = StatusKB("VmHWM:") - before;
    addedKB = firstKB;
    if (l->CharCode() != qw::cdSJis) state.SkipWithError("not read as Shift_JIS");
    utf16 = Utf16Bytes(*l);
    l.reset();
    state.ResumeTiming();
  }
  const double mb = 1024.0 * 1024.0;
  state.counters["file_MB"] = double(f.bytes) / mb;
  state.counters["utf16_MB"] = double(utf16) / mb;
  state.counters["peak_added_MB"] = double(addedKB) / 1024.0;
  state.counters["limit_MB"] = (double(f.bytes) + 3.0 * double(utf16)) / mb;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes));
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveToFile(benchmark::State& state) {
  const BenchFile& f = File();
  qw::TQWStrings l;
  l.LoadFromFile(qw::Utf8ToUtf16(f.path));
  const qw::String out = qw::Utf8ToUtf16(f.path + ".out");
  for (auto _ : state) {
    if (!l.SaveToFile(out)) state.SkipWithError("save failed");
  }
  std::remove((f.path + ".out").c_str());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes));
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Cleanup cleanup;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
