// SPDX-License-Identifier: MIT
// The code tables and the name lookup that qwconv prints.
#pragma once

#include <ostream>
#include <string>

namespace qwconv {

// Every TCharCode and TEOLCode with its names, as UTF-8 text tables, and
// every code converted through ICU with the names it accepts, by region.
void PrintCodeTables(std::ostream& out);

// The code GetStrtoCharCode gives for `nameUtf8`: value, identifier and
// description on one line.
void PrintParsedCharCode(std::ostream& out, const std::string& nameUtf8);

}  // namespace qwconv
