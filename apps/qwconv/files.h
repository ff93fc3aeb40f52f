// SPDX-License-Identifier: MIT
// What qwconv does with files: guessing their codes and converting them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "options.h"

namespace qwconv {

// Prints "FILE: CODE EOL" for each file as the string list's detection
// reads it (CODE also ASCII, BINARY or EMPTY; EOL also MIXED or NONE),
// with " CRLF=N CR=N LF=N" when `verbose`. A file that cannot be read or
// decoded prints nothing there, its reason on `err`. 0, or 1 for such a
// file.
int RunGuess(const std::vector<std::string>& files, bool verbose, std::ostream& out, std::ostream& err);

// Converts each input of `o` to standard output or to `o.out`. 0 when
// everything converted; 1 when an input was unreadable, binary or
// undecodable, or the output could not be written.
int RunConvert(const Options& o, std::ostream& err);

}  // namespace qwconv
