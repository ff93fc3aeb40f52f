// SPDX-License-Identifier: MIT
// Command-line options of qwconv.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qw/qwstrings/codes.h"
#include "transform.h"

namespace qwconv {

enum class Command { kHelp, kVersion, kList, kParse, kGuess, kConvert, kUsageError };

// What becomes of bytes that cannot be decoded and characters the target
// cannot hold.
enum class Losses {
  kFail,     // replaced, and the first place named: the input failed
  kReplace,  // --replace, --lossy: replaced ("?", U+30FB, U+FFFD), no failure
  kDrop,     // -c: left out of the output, no failure (as iconv -c)
};

struct Options {
  Command command = Command::kConvert;
  std::string name;                   // --parse: the code name, UTF-8 as given
  std::string error;                  // kUsageError: what was wrong
  std::vector<std::string> files;     // --guess and converting; "-" is standard input
  std::optional<qw::TCharCode> from;  // -f; none: detect
  std::optional<qw::TCharCode> to;    // -t; none: the source's own code
  std::optional<qw::TEOLCode> eol;    // -e; none: the source's own line ends
  std::string out;                    // -o; empty: standard output
  Losses losses = Losses::kFail;      // the last of -c and --replace given
  bool verbose = false;               // -v: --guess adds the count of each line end
  TransformOptions transform;         // -X, -Z, --hiragana, --katakana
};

// Reads the arguments after the program name (`args[0]` is the program's
// name), as getopt_long reads them: -fCODE and -f CODE, --from=CODE and
// --from CODE, options after files, and "--" ending the options.
Options ParseOptions(const std::vector<std::string>& args);

// The usage text, one option a line.
const char* UsageText();
// The synopsis alone, for usage errors.
const char* ShortUsageText();
// "qwconv (qwedit) VERSION" and the license.
std::string VersionText();

}  // namespace qwconv
