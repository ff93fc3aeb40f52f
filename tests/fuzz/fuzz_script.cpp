// SPDX-License-Identifier: MIT
// qwnote's script interpreter on arbitrary lines, in a fresh session per
// input: no crash, no sanitizer report, and every line that stops the
// script says so on the error stream with its place. Every command runs
// (script.dict names them, their keywords and the property names); only
// what would leave the sandbox or stall a run is bent: file names of
// open, save and screenshot go into one scratch folder, and resizes beyond
// 2048 pixels, clock advances beyond a minute and alignment columns beyond
// 4096 are skipped to keep each run fast (their limits have their own
// tests).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "script.h"

namespace {

const std::string& Scratch() {
  static const std::string dir = [] {
    std::string d = "/tmp/qw_fuzz_script_" + std::to_string(::getpid());
    std::system(("mkdir -p '" + d + "'").c_str());
    std::ofstream(d + "/a.txt") << "abc あいう\r\nline\r\n";
    return d;
  }();
  return dir;
}

// The line with the word after open/save/screenshot replaced by a scratch
// file, or empty when the line is to be skipped.
std::string Tame(std::string line) {
  std::istringstream in(line);
  std::string cmd, arg;
  in >> cmd;
  if (cmd == "open" || cmd == "save" || cmd == "screenshot") {
    in >> arg;
    std::string rest;
    std::getline(in, rest);
    const std::string name = arg.empty() ? "x" : std::string(1, char('a' + (uint8_t(arg[0]) % 3)));
    return cmd + " " + Scratch() + "/" + name + (cmd == "screenshot" ? ".png" : ".txt") + rest;
  }
  long long a = 0, b = 0, c = 0, d = 0, e = 0;
  if (cmd == "resize") {
    in >> a >> b;
    if (a > 2048 || b > 2048) return {};
  } else if (cmd == "advance") {
    in >> a;
    if (a > 60000) return {};
  } else if (cmd == "flick") {
    in >> a >> b >> c >> d >> e;
    if (e > 60000) return {};
  } else if (cmd == "align") {
    std::string how;
    in >> a >> b >> how >> c;
    if (c > 4096) return {};
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string_view all(reinterpret_cast<const char*>(data), size);
  qwnote::SessionOptions options;
  options.width = 200;
  options.height = 120;
  qwnote::Session session(options);
  size_t start = 0;
  for (int n = 1; start <= all.size(); ++n) {
    size_t end = all.find('\n', start);
    if (end == all.npos) end = all.size();
    const std::string line = Tame(std::string(all.substr(start, end - start)));
    start = end + 1;
    if (line.empty()) continue;
    std::ostringstream out, err;
    const std::string where = "fuzz:" + std::to_string(n) + ": ";
    qwnote::ScriptStatus s = session.RunLine(line, where, out, err);
    if (s == qwnote::ScriptStatus::kOk) continue;
    QW_FUZZ_REQUIRE(s == qwnote::ScriptStatus::kFailed || s == qwnote::ScriptStatus::kBadScript);
    QW_FUZZ_REQUIRE(err.str().rfind(where, 0) == 0 && err.str().size() > where.size() + 1);
    break;
  }
  return 0;
}
