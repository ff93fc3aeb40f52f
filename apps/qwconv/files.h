// What qwconv does with files: guessing their codes and converting them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "options.h"

namespace qwconv {

// Prints "FILE: CODE EOL" for each file as TQWStrings::LoadFromFile with
// detection reads it. 0, or 1 when a file could not be read or decoded.
int RunGuess(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

// Converts each input of `o` to standard output or to `o.out`. 0 when
// everything converted; 1 when an input was unreadable, binary or
// undecodable, or the output could not be written.
int RunConvert(const Options& o, std::ostream& err);

}  // namespace qwconv
