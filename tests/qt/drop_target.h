// SPDX-License-Identifier: MIT
// Another program on a display for the window tests to drag into: a
// window that takes any text dropped on it with the action it is told
// (move or copy) and writes the text to a file. Run by the test binary
// itself with --drop-target.
#pragma once

namespace qw::test {

// argv: --drop-target move|copy FILE. Runs on the X display of DISPLAY
// until it is stopped; returns the exit status.
int RunDropTarget(int argc, char** argv);

}  // namespace qw::test
