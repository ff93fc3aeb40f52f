// Character-code and line-end names on the command line.
#include "codenames.h"

#include <cctype>
#include <string_view>

#include "qw/platform/strutil.h"

namespace qwconv {
namespace {

using namespace qw;

// Translates between command-line spellings and the code enumerations. Going in, a name is
// lower-cased and compared with a fixed alias table; a character-code name that misses there goes,
// in its original spelling, to the library's free-form parser, while a line-end name has no such
// fallback. Going out, a switch gives the token for a code. A failed lookup is an empty optional,
// which the option parser turns into a usage error.
struct Alias {
  std::string_view name;  // lower case
  TCharCode code;
};

// Checked before the free-form parser, which reads "SJIS" as JIS and knows
// no "cp932".
constexpr Alias kAliases[] = {
    {"sjis", cdSJis},          {"shift_jis", cdSJis},         {"shift-jis", cdSJis},
    {"shiftjis", cdSJis},      {"cp932", cdSJis},             {"ms932", cdSJis},
    {"windows-31j", cdSJis},   {"ms_kanji", cdSJis},          {"x-sjis", cdSJis},
    {"euc-jp", cdEUC},         {"eucjp", cdEUC},              {"euc_jp", cdEUC},
    {"iso-2022-jp", cdJIS},    {"iso2022jp", cdJIS},          {"jis", cdJIS},
    {"utf-8", cdUTF_8},        {"utf8", cdUTF_8},             {"utf-8-bom", cdUTF_8_BOM},
    {"utf8-bom", cdUTF_8_BOM}, {"utf-16le", cdUTF_16LE},      {"utf16le", cdUTF_16LE},
    {"utf-16le-bom", cdUTF_16LE_BOM},                         {"utf-16be", cdUTF_16BE},
    {"utf16be", cdUTF_16BE},   {"utf-16be-bom", cdUTF_16BE_BOM},
    {"utf-16", cdUTF_16LE_BOM}, {"utf16", cdUTF_16LE_BOM},    {"utf-7", cdUTF_7},
    {"utf7", cdUTF_7},         {"binary", cdBIN},             {"none", cdNull},
    {"auto", cdAuto},
};

std::string AsciiLower(std::string s) {
  // tolower is undefined for negative values other than EOF, and UTF-8 bytes from 0x80 up are
  // negative where char is signed, hence the cast.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const char* CodeToken(TCharCode code) {
  switch (code) {
    case cdAuto: return "AUTO";
    case cdSJis: return "SJIS";
    case cdUTF_16LE_BOM: return "UTF-16LE-BOM";
    case cdUTF_16LE: return "UTF-16LE";
    case cdUTF_16BE_BOM: return "UTF-16BE-BOM";
    case cdUTF_16BE: return "UTF-16BE";
    case cdUTF_8_BOM: return "UTF-8-BOM";
    case cdUTF_8: return "UTF-8";
    case cdUTF_7: return "UTF-7";
    case cdJIS: return "JIS";
    case cdEUC: return "EUC-JP";
    case cdBIN: return "BINARY";
    case cdNull: break;
  }
  // Reached for cdNull and for a value outside the enumeration, so callers can stream the result
  // without a null check.
  return "NONE";
}

std::optional<TCharCode> ParseCodeName(const std::string& name) {
  const std::string lower = AsciiLower(name);
  for (const Alias& a : kAliases) {
    // A match returns even cdBIN or cdNull, so "binary" and "none" are accepted here although the
    // fallback below rejects those codes.
    if (a.name == lower) return a.code;
  }
  TCharCode code = GetStrtoCharCode(Utf8ToUtf16(name));
  if (code == cdBIN || code == cdNull) return std::nullopt;  // no code named
  return code;
}

std::optional<TEOLCode> ParseEolName(const std::string& name) {
  const std::string lower = AsciiLower(name);
  if (lower == "crlf") return nlCRLF;
  if (lower == "cr") return nlCR;
  if (lower == "lf") return nlLF;
  return std::nullopt;
}

}  // namespace qwconv
