// SPDX-License-Identifier: MIT
// qwconv: names, detects and converts the character codes of text files.
#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "files.h"
#include "listing.h"
#include "options.h"

int main(int argc, char** argv) {
  using namespace qwconv;
  // The converter's block buffers (up to a few MiB) come from the heap and
  // are used again block after block instead of being mapped and faulted
  // in afresh each time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  Options o = ParseOptions(std::vector<std::string>(argv, argv + argc));
  switch (o.command) {
    case Command::kHelp: std::cout << UsageText(); return 0;
    case Command::kVersion: std::cout << VersionText(); return 0;
    case Command::kList: PrintCodeTables(std::cout); return 0;
    case Command::kParse: PrintParsedCharCode(std::cout, o.name); return 0;
    case Command::kGuess: return RunGuess(o.files, o.verbose, std::cout, std::cerr);
    case Command::kConvert: return RunConvert(o, std::cerr);
    case Command::kUsageError: break;
  }
  std::cerr << "qwconv: " << o.error << '\n' << ShortUsageText();
  return 2;
}
