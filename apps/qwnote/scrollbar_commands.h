// SPDX-License-Identifier: MIT
// The standard scroll bars by mouse for qwnote scripts.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "qw/QWEdit.h"
#include "qw/platform/headless.h"
#include "script.h"

namespace qwnote {

// Runs `bar …` and `print bar …`; nullopt for any other command.
std::optional<ScriptStatus> RunScrollBarCommand(qw::TQWEdit& e, qw::HeadlessBackend& backend,
                                                const std::vector<std::string>& words, const std::string& where,
                                                std::ostream& out, std::ostream& err);

}  // namespace qwnote
