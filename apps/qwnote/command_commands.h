// SPDX-License-Identifier: MIT
// The script commands that run the control's editing commands.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "script.h"

namespace qwnote {

// Runs `words` when it is one of these commands (nothing otherwise).
std::optional<ScriptStatus> RunCommandCommand(qw::TQWEdit& e, const std::vector<std::string>& words,
                                              const std::string& where, std::ostream& out, std::ostream& err);

}  // namespace qwnote
