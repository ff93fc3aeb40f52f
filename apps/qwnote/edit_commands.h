// SPDX-License-Identifier: MIT
// The script commands that edit the text, select and undo, and the prints
// of the selection and the history.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "script.h"

namespace qwnote {

// Runs `words` (of `line`) when it is one of these commands (nothing
// otherwise).
std::optional<ScriptStatus> RunEditCommand(qw::TQWEdit& e, const std::vector<std::string>& words,
                                           const std::string& line, const std::string& where, std::ostream& out,
                                           std::ostream& err);

}  // namespace qwnote
