// SPDX-License-Identifier: MIT
// Small string helpers used across the layers.
#pragma once

#include <string>
#include <string_view>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

// Lenient UTF-8 <-> UTF-16 for the program's own plumbing (arguments,
// messages, file names): invalid sequences become U+FFFD.
QW_API String Utf8ToUtf16(std::string_view s);
QW_API std::string Utf16ToUtf8(std::u16string_view s);

// A Pascal-style "%s=%s" and friends are plain concatenation; Format
// covers the few numeric formats the system uses.
QW_API String IntToStr(int64_t v);

}  // namespace qw
