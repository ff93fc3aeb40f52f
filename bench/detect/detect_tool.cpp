// Prints the character code CharCodeGet gives each file, judged on at most
// its first 1024 bytes as the file readers do: "path<TAB>cdName" per line.
// Paths come from the arguments, or one per line on standard input.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "qw/QWStrings.h"

namespace {

const char* CodeName(qw::TCharCode c) {
  static const char* const names[] = {"cdAuto", "cdSJis", "cdUTF_16LE_BOM", "cdUTF_16LE", "cdUTF_16BE_BOM",
                                      "cdUTF_16BE", "cdUTF_8_BOM", "cdUTF_8", "cdUTF_7", "cdJIS",
                                      "cdEUC", "cdBIN", "cdNull"};
  return c <= qw::cdNull ? names[c] : "?";
}

void Report(const std::string& path) {
  std::vector<uint8_t> buf(1024 + 2, 0);  // two zero bytes after the data
  size_t n = 0;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    n = std::fread(buf.data(), 1, 1024, f);
    std::fclose(f);
  } else {
    std::printf("%s\terror\n", path.c_str());
    return;
  }
  std::printf("%s\t%s\n", path.c_str(), CodeName(qw::CharCodeGet(buf.data(), int32_t(n))));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) Report(argv[i]);
  } else {
    for (std::string line; std::getline(std::cin, line);)
      if (!line.empty()) Report(line);
  }
  return 0;
}
