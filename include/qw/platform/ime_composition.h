// SPDX-License-Identifier: MIT
// The input method's state as the window system keeps it for the process:
// the composition in progress and the last result, as the inbound input
// edge (backend.h, IUserInput) reported them. The IME functions read it.
#pragma once

#include <string>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

struct QW_API ImeComposition {
  bool composing = false;     // between start and end of a composition
  String text;                // the composition string (GCS_COMPSTR)
  std::u16string attributes;  // one ATTR_* per unit of `text` (GCS_COMPATTR)
  int32_t cursor = 0;         // caret within `text` in units (GCS_CURSORPOS)
  String result;              // the last committed string (GCS_RESULTSTR)
};

QW_API const ImeComposition& CurrentImeComposition();

}  // namespace qw
