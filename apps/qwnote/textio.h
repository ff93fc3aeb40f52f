// SPDX-License-Identifier: MIT
// Text in and out of the script: UTF-8 to the control's UTF-16 and back,
// and the backslash escapes that keep line ends and control characters on
// one line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qw/platform/types.h"

namespace qwnote {

// \n \r \t \0 \\ become the characters; a backslash before anything else
// stays as it is.
std::string Unescape(std::string_view s);
// The reverse: CR, LF, tab, U+0000 and the backslash written as escapes.
std::string Escape(std::string_view s);

qw::String FromUtf8(std::string_view s);
std::string ToUtf8(const qw::String& s);

// What follows the first `n` words of a script line, without the blanks
// before it and without the double quotes around it.
std::string RestOfLine(std::string_view line, int n);

// A whole word as a decimal 32-bit integer; false when it is not one.
bool ToInt(const std::string& s, int32_t& v);

// "U+20BB7": a character's code point as it is named.
std::string CodePointName(char32_t c);

// Case-insensitive ASCII comparison.
bool SameName(std::string_view a, std::string_view b);

}  // namespace qwnote
