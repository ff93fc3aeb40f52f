// SPDX-License-Identifier: MIT
// Short ASCII names of the character codes and line ends, as programs
// take them on their command lines and print them: SJIS EUC-JP JIS UTF-8
// UTF-8-BOM UTF-16LE UTF-16LE-BOM UTF-16BE UTF-16BE-BOM UTF-7 BINARY NONE,
// AUTO for detection, and CRLF CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qw/platform/export.h"
#include "qw/qwstrings/codes.h"

namespace qw {

// The token of a code ("UTF-8-BOM", "NONE" for cdNull, "AUTO" for cdAuto;
// an ICU code's name, icucodes.h).
QW_API const char* CharCodeToken(TCharCode code);
// Reads a token or a common alias (Shift_JIS, CP932, EUCJP, ISO-2022-JP,
// UTF8, UTF-16 (little endian with mark), BIN, ...): case, '-' and '_' do
// not matter; then any name ICU knows (IcuNameToCharCode). False, with
// `code` untouched, for anything else.
QW_API bool ParseCharCodeToken(std::string_view token, TCharCode& code);
// The names ParseCharCodeToken reads as `code`: the token first, then
// ICU's names of its converter and the library's own aliases (as the
// parser compares them, upper case without '-' and '_'), each once.
QW_API std::vector<std::string> CharCodeNames(TCharCode code);

// "CRLF", "CR" or "LF".
QW_API const char* EOLCodeToken(TEOLCode code);
// CRLF (also CR+LF), CR or LF in any case.
QW_API bool ParseEOLCodeToken(std::string_view token, TEOLCode& code);

}  // namespace qw
