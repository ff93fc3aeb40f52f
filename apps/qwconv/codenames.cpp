// Character-code and line-end names on the command line: the library's
// tokens and aliases, then the free-form names the code parser reads.
#include "codenames.h"

#include "qw/platform/strutil.h"
#include "qw/qwstrings/codenames.h"

namespace qwconv {

using namespace qw;

const char* CodeToken(TCharCode code) { return CharCodeToken(code); }

std::optional<TCharCode> ParseCodeName(const std::string& name) {
  // The tokens first: the free-form parser reads "SJIS" as JIS and knows
  // no "cp932".
  TCharCode code;
  if (ParseCharCodeToken(name, code)) return code;
  code = GetStrtoCharCode(Utf8ToUtf16(name));
  if (code == cdBIN || code == cdNull) return std::nullopt;  // no code named
  return code;
}

std::optional<TEOLCode> ParseEolName(const std::string& name) {
  TEOLCode eol;
  if (ParseEOLCodeToken(name, eol)) return eol;
  return std::nullopt;
}

}  // namespace qwconv
