// SPDX-License-Identifier: MIT
// A control's text with its caret and selection marked in it, as short
// tests and scripts write them:
//
//   ab|c        the caret between b and c, nothing selected
//   a[bc]d      bc selected, the caret at its end
//   a[|bc]d     bc selected backwards, the caret at its start
//   ab\ncd|     two lines (a line break is LF here, CR LF in the control)
//
// `\|`, `\[`, `\]` and `\\` stand for the characters themselves. Without
// any mark the caret is at the end of the text.
#pragma once

#include <cstdint>
#include <string>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

class TQWEdit;

struct MarkedText {
  String text;         // line breaks as LF
  int32_t caret = 0;   // UTF-16 units into `text`
  int32_t anchor = 0;  // the selection's other end (= caret: none)
  bool operator==(const MarkedText&) const = default;
};

// False, with the reason in `why`, for marks that do not make one caret
// and at most one selection.
QW_API bool ParseMarkedText(const String& marked, MarkedText& out, std::string* why = nullptr);
QW_API String FormatMarkedText(const MarkedText& m);

// Gives the control the text, its caret and its selection.
QW_API bool SetMarkedText(TQWEdit& e, const String& marked, std::string* why = nullptr);
// The control's text (its line breaks as LF, wrapped rows joined) with
// its caret and selection marked.
QW_API String MarkedTextOf(TQWEdit& e);

}  // namespace qw
