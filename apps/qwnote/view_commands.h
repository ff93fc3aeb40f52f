// SPDX-License-Identifier: MIT
// The script commands that focus the control, move its caret, scroll it
// and send it messages, and the prints of the caret and scroll bars.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "script.h"

namespace qwnote {

// Runs `words` when it is one of these commands (nothing otherwise).
std::optional<ScriptStatus> RunViewCommand(qw::TQWEdit& e, const std::vector<std::string>& words,
                                           const std::string& where, std::ostream& out, std::ostream& err);

}  // namespace qwnote
