// SPDX-License-Identifier: MIT
// Short scripts of what a person does to a control and what it then
// shows, one command a line; qwnote runs the same lines in its scripts, so
// a test written as a script replays there as it is:
//
//   marked TEXT                     the text, caret and selection (marked_text.h)
//   expect TEXT                     fails unless the control shows TEXT so marked
//   key NAME [shift] [ctrl] [alt]   a key press (VK_ name without VK_, a letter or a digit)
//   type TEXT                       one WM_CHAR per UTF-16 unit of TEXT
//   print marked                    the text so marked, on a line of its own
//
// TEXT is the rest of the line (in double quotes to keep spaces at its
// ends), UTF-8, with the escapes \n \r \t \0 and \\. Keys and characters
// go to the focused window; with none, the control takes the focus first.
// Blank lines and lines starting with # are skipped.
#pragma once

#include <string>
#include <string_view>

#include "qw/platform/export.h"
#include "qw/platform/input_driver.h"

namespace qw {

class TQWEdit;

enum class EditScriptResult {
  kNotMine,  // none of these commands: the caller's own, or unknown
  kOk,
  kFailed,  // an expectation not met
  kBad,     // a malformed command
};

// Runs one line. `out` gets what print prints, `message` why a line failed
// or is malformed.
QW_API EditScriptResult RunEditScriptLine(TQWEdit& e, InputDriver& driver, std::string_view line, std::string& out,
                                          std::string& message);
// Runs every line until the first that does not give kOk (an unknown
// command is kBad); `message` then starts with "line N: ".
QW_API EditScriptResult RunEditScript(TQWEdit& e, InputDriver& driver, std::string_view script, std::string& out,
                                      std::string& message);

// The escapes of script text: \n \r \t \0 \\ (a backslash before any
// other character stays as it is).
QW_API std::string UnescapeScriptText(std::string_view s);
// The line after its first `n` words, without the blanks before it and
// without the double quotes around it.
QW_API std::string ScriptRestOfLine(std::string_view line, int n);

}  // namespace qw
