// SPDX-License-Identifier: MIT
// Detection speed side by side: the readers' DetectInputCode and uchardet
// over the same files held in memory (paths on standard input), each file
// judged whole (the corpus files hold at most 1024 bytes). Rounds
// alternate ours, uchardet, ...; prints the median time of each and their
// ratio. uchardet's detector is made once and reset per file, as ours keeps
// its own between calls.
#include <uchardet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "qw/qwstrings/detect.h"

int main() {
  std::vector<std::string> files;
  for (std::string line; std::getline(std::cin, line);) {
    std::ifstream f(line, std::ios::binary);
    if (f) files.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  uchardet_t ud = uchardet_new();
  size_t sink = 0;
  auto time = [&](auto&& one) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const std::string& s : files) sink += one(s);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  std::vector<double> ours, theirs;
  for (int round = 0; round < 7; ++round) {
    ours.push_back(time([](const std::string& s) {
      return size_t(qw::DetectInputCode(reinterpret_cast<const uint8_t*>(s.data()), s.size(), true).code);
    }));
    theirs.push_back(time([&](const std::string& s) {
      uchardet_reset(ud);
      uchardet_handle_data(ud, s.data(), s.size());
      uchardet_data_end(ud);
      return size_t(uchardet_get_charset(ud)[0]);
    }));
  }
  uchardet_delete(ud);
  std::sort(ours.begin(), ours.end());
  std::sort(theirs.begin(), theirs.end());
  std::printf("%zu files: ours %.1f ms (%.1f-%.1f), uchardet %.1f ms (%.1f-%.1f), uchardet/ours %.2f (sink %zu)\n",
              files.size(), ours[3], ours.front(), ours.back(), theirs[3], theirs.front(), theirs.back(),
              theirs[3] / ours[3], sink % 7);
  return 0;
}
