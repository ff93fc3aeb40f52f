// SPDX-License-Identifier: MIT
// Command-line options of qwnote.
#pragma once

#include <string>
#include <vector>

#include "qw/qwstrings/codes.h"
#include "script.h"

namespace qwnote {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool stats = false;
  bool size_given = false;  // --size was given (the window keeps its own size otherwise)
  SessionOptions session;
  std::string script;              // "-": standard input; empty: none
  std::string file;                // opened first when given (the first of `files`)
  std::vector<std::string> files;  // every file named, each in its own window
  // The line to show in each of `files` (+LINE before it, or FILE:LINE);
  // 0: none asked.
  std::vector<int32_t> lines;
  bool read_only = false;               // -R: the texts open read-only
  qw::TCharCode encoding = qw::cdAuto;  // --encoding: the files' code, not detected
  bool no_session = false;              // --no-session: the last session is not reopened
  // --set NAME=VALUE: properties assigned before any file is opened.
  std::vector<std::pair<std::string, std::string>> sets;
  std::string error;  // not empty: the arguments were wrong
};

// Reads the arguments; `args[0]` is the program's name.
Options ParseOptions(const std::vector<std::string>& args);

const char* UsageText();
// "qwnote (qwedit) VERSION" and the license.
std::string VersionText();

}  // namespace qwnote
