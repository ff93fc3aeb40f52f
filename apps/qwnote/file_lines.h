// SPDX-License-Identifier: MIT
// Lines as the file has them: the control's rows are display rows (a
// wrapped line takes several), while people and other programs count the
// file's lines.
#pragma once

#include <cstdint>

#include "qw/QWEdit.h"

namespace qwnote {

// The file line (from 1) of the caret.
int32_t CaretFileLine(qw::TQWEdit& edit);
// Puts the caret at the start of file line `line` (from 1; one past the
// last goes to the last), centred in the view.
void GoToFileLine(qw::TQWEdit& edit, int32_t line);

}  // namespace qwnote
