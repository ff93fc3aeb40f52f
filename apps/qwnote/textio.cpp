// SPDX-License-Identifier: MIT
// Escapes and UTF-8 plumbing of the script.
#include "textio.h"

#include <cctype>
#include <cstdio>

#include "qw/platform/strutil.h"
#include "qw/qwedit/edit_script.h"

namespace qwnote {

// The escapes and the rest of a line are the edit scripts' (one rule for
// every command).
std::string Unescape(std::string_view s) { return qw::UnescapeScriptText(s); }

// The backslash is doubled so that Unescape can tell a typed backslash and n from a real line
// feed. Working byte by byte leaves UTF-8 intact, because the bytes of multibyte characters are
// all 0x80 or above.
std::string Escape(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\t': r += "\\t"; break;
      case '\0': r += "\\0"; break;
      case '\\': r += "\\\\"; break;
      default: r.push_back(c);
    }
  }
  return r;
}

qw::String FromUtf8(std::string_view s) { return qw::Utf8ToUtf16(s); }
std::string ToUtf8(const qw::String& s) { return qw::Utf16ToUtf8(s); }

std::string CodePointName(char32_t c) {
  char buf[16];
  // Pads to four digits but doesn't cut longer values: 0x41 gives U+0041.
  std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
  return buf;
}

bool SameName(std::string_view a, std::string_view b) {
  // Different lengths can't match, and the loop relies on equal sizes to index b.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string RestOfLine(std::string_view line, int n) { return qw::ScriptRestOfLine(line, n); }

bool ToInt(const std::string& s, int32_t& v) {
  try {
    size_t used = 0;
    long long x = std::stoll(s, &used, 10);
    // The range is checked before narrowing, and v stays untouched on failure. Base 10 stops at
    // the x of "0x10", so that word is refused.
    if (used != s.size() || x < INT32_MIN || x > INT32_MAX) return false;
    v = int32_t(x);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace qwnote
