// SPDX-License-Identifier: MIT
// File lines and the control's rows (file_lines.h).
#include "file_lines.h"

#include <algorithm>

namespace qwnote {

int32_t CaretFileLine(qw::TQWEdit& edit) {
  int32_t x = edit.CurposX(), y = edit.CurposY();
  edit.WtoNcurpos(x, y);
  return y + 1;
}

void GoToFileLine(qw::TQWEdit& edit, int32_t line) {
  const int32_t rows = edit.Lines()->Count();
  if (rows <= 0) return;
  int32_t x = 0, y = std::max(line, 1) - 1;
  // The last file line is the last row's.
  int32_t last_x = 0, last_y = rows - 1;
  edit.WtoNcurpos(last_x, last_y);
  y = std::min(y, last_y);
  edit.NtoWcurpos(x, y);
  edit.CurSet(0, std::clamp(y, 0, rows - 1), qw::crSetCenter);
}

}  // namespace qwnote
