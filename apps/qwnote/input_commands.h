// SPDX-License-Identifier: MIT
// The script commands that act as the keyboard and the clipboard:
//
// Keys and characters go to the focused window (the control takes the
// focus when no window has it).
//
//   key NAME [shift] [ctrl] [alt]   a key press (VK_ name without VK_, a letter or a digit)
//   type TEXT                       one WM_CHAR per UTF-16 unit of TEXT (escapes as in insert)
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
