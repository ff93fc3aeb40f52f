// SPDX-License-Identifier: MIT
// The script commands of the clipboard (the keyboard's, key and type, are
// the library's edit script commands, qw/qwedit/edit_script.h):
//
//   clipboard set TEXT              puts TEXT on the clipboard as CF_UNICODETEXT
//   clipboard print                 clipboard TEXT (escaped, line breaks as CR LF) or clipboard none
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "script.h"

namespace qwnote {

// Runs `words` (of `line`) when it is one of these commands (nothing
// otherwise).
std::optional<ScriptStatus> RunInputCommand(qw::TQWEdit& e, const std::vector<std::string>& words,
                                            const std::string& line, const std::string& where, std::ostream& out,
                                            std::ostream& err);

}  // namespace qwnote
