// SPDX-License-Identifier: MIT
// Prints the character code the file readers' detection (DetectInputCode)
// gives each file, judged on the whole file (the corpus files hold at most
// 1024 bytes): "path<TAB>cdName" per line. With --decode, the token of the
// code and a hash of the text the library decodes the file to (FNV-1a 64
// of its UTF-8): "path<TAB>TOKEN<TAB>HASH". Paths come from the arguments,
// or one per line on standard input.
#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/codenames.h"

namespace {

bool decode = false;

const char* CodeName(qw::TCharCode c) {
  static const char* const names[] = {"cdAuto",     "cdSJis",      "cdUTF_16LE_BOM", "cdUTF_16LE", "cdUTF_16BE_BOM",
                                      "cdUTF_16BE", "cdUTF_8_BOM", "cdUTF_8",        "cdUTF_7",    "cdJIS",
                                      "cdEUC",      "cdBIN",       "cdNull"};
  return c <= qw::cdNull ? names[c] : qw::CharCodeToken(c);
}

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

void Report(const std::string& path) {
  std::vector<uint8_t> buf;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) buf.insert(buf.end(), chunk, chunk + n);
    std::fclose(f);
  } else {
    std::printf("%s\terror\n", path.c_str());
    return;
  }
  if (!decode) {
    std::printf("%s\t%s\n", path.c_str(), CodeName(qw::DetectInputCode(buf.data(), buf.size(), true).code));
    return;
  }
  qw::TCharCode code = qw::cdAuto;
  int64_t n = int64_t(buf.size());
  const qw::String text = qw::ReadTextBuffer(buf.data(), n, code);
  std::printf("%s\t%s\t%016" PRIx64 "\n", path.c_str(), qw::CharCodeToken(code), Fnv1a(qw::Utf16ToUtf8(text)));
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  if (argc > 1 && std::string(argv[1]) == "--decode") decode = true, first = 2;
  if (argc > first) {
    for (int i = first; i < argc; ++i) Report(argv[i]);
  } else {
    for (std::string line; std::getline(std::cin, line);)
      if (!line.empty()) Report(line);
  }
  return 0;
}
