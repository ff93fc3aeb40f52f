// SPDX-License-Identifier: MIT
// The script commands of the mouse, the virtual clock and the IME.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "script.h"

namespace qwnote {

// Runs `words` (from `line`) when it is one of these commands.
std::optional<ScriptStatus> RunPointerCommand(qw::TQWEdit& e, qw::HeadlessBackend& backend,
                                              const std::vector<std::string>& words, const std::string& line,
                                              const std::string& where, std::ostream& out, std::ostream& err);

}  // namespace qwnote
