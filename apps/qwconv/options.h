// Command-line options of qwconv.
#pragma once

#include <string>
#include <vector>

namespace qwconv {

enum class Command { kHelp, kList, kParse, kUsageError };

struct Options {
  Command command = Command::kHelp;
  std::string name;   // --parse: the code name, UTF-8 as given
  std::string error;  // kUsageError: what was wrong
};

// Reads the arguments after the program name.
Options ParseOptions(const std::vector<std::string>& args);

// The usage text, one option a line.
const char* UsageText();

}  // namespace qwconv
