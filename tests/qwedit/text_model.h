// SPDX-License-Identifier: MIT
// A plain model of a text for the soaks: logical lines separated by CR LF.
#pragma once

#include <vector>

#include "qw/platform/types.h"

namespace qw::test {

inline bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The logical lines of a model text (CR LF separated).
inline std::vector<String> LinesOf(const String& t) {
  std::vector<String> lines(1);
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'\r') {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += t[i];
    }
  }
  return lines;
}

inline String JoinLines(const std::vector<String>& lines) {
  String t;
  for (size_t i = 0; i < lines.size(); ++i) t += (i ? u"\r\n" : u"") + lines[i];
  return t;
}

}  // namespace qw::test
