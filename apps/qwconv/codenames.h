// Names of character codes and line ends on qwconv's command line.
#pragma once

#include <optional>
#include <string>

#include "qw/qwstrings/codes.h"

namespace qwconv {

// The token --guess prints for a code: SJIS, EUC-JP, JIS, UTF-8,
// UTF-8-BOM, UTF-16LE, UTF-16LE-BOM, UTF-16BE, UTF-16BE-BOM, UTF-7,
// BINARY, or NONE (cdNull); AUTO for cdAuto.
const char* CodeToken(qw::TCharCode code);

// A code from its name (UTF-8): the tokens above and the usual aliases
// (shift_jis, cp932, euc-jp, iso-2022-jp, utf8, utf-16 = UTF-16LE with
// mark, ...) in any case; any other name as GetStrtoCharCode reads it,
// unless that finds no code in it (binary or none).
std::optional<qw::TCharCode> ParseCodeName(const std::string& name);

// CRLF, CR or LF, in any case.
std::optional<qw::TEOLCode> ParseEolName(const std::string& name);

}  // namespace qwconv
