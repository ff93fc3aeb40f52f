// SPDX-License-Identifier: MIT
// Names of character codes and line ends on qwconv's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qw/qwstrings/codes.h"

namespace qwconv {

// The token --guess prints for a code: SJIS, EUC-JP, JIS, UTF-8,
// UTF-8-BOM, UTF-16LE, UTF-16LE-BOM, UTF-16BE, UTF-16BE-BOM, UTF-7,
// BINARY, or NONE (cdNull); AUTO for cdAuto; an ICU code's name.
const char* CodeToken(qw::TCharCode code);

// Whether a name names the code read (-f) or the code written (-t).
enum class CodeSide { kSource, kTarget };

// A code from its name (UTF-8): the tokens above and the library's
// aliases, then every name ICU knows (its aliases of the library's
// converters among them: sjis, ms932, ujis, csISO2022JP, utf8, ...) in any
// case; any other name as GetStrtoCharCode reads it, unless that finds no
// code in it (binary or none). ICU's UTF-16 (utf-16, ucs-2, unicode) read
// follows a byte-order mark, big endian without one (the ICU code, which
// the converter resolves on the first bytes); written, it is UTF-16 with
// a mark in the machine's order, as iconv writes it.
std::optional<qw::TCharCode> ParseCodeName(const std::string& name, CodeSide side = CodeSide::kTarget);

// The usage error for a name no code has, naming the closest known names.
std::string UnknownCodeText(const std::string& name);

// CRLF, CR or LF, in any case.
std::optional<qw::TEOLCode> ParseEolName(const std::string& name);

}  // namespace qwconv
