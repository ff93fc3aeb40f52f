// SPDX-License-Identifier: MIT
// Command-line options of qwnote.
#pragma once

#include <string>
#include <vector>

#include "script.h"

namespace qwnote {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool stats = false;
  bool size_given = false;  // --size was given (the window keeps its own size otherwise)
  SessionOptions session;
  std::string script;  // "-": standard input; empty: none
  std::string file;    // opened first when given (the first of `files`)
  std::vector<std::string> files;  // every file named, each in its own window
  // --set NAME=VALUE: properties assigned before any file is opened.
  std::vector<std::pair<std::string, std::string>> sets;
  std::string error;   // not empty: the arguments were wrong
};

// Reads the arguments; `args[0]` is the program's name.
Options ParseOptions(const std::vector<std::string>& args);

const char* UsageText();
// "qwnote (qwedit) VERSION" and the license.
std::string VersionText();

}  // namespace qwnote
