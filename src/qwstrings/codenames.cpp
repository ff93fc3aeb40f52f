// SPDX-License-Identifier: MIT
// Short names of the character codes and line ends.
#include "qw/qwstrings/codenames.h"

#include <cctype>
#include <vector>

#include "qw/qwstrings/icucodes.h"

namespace qw {
namespace {

// Upper case with '-', '_' and '+' dropped, so that spellings compare.
std::string Squeeze(std::string_view s) {
  std::string r;
  for (char c : s) {
    // Spellings meet here: "utf-16le_bom" and "UTF-16LE-BOM" both become "UTF16LEBOM".
    if (c == '-' || c == '_' || c == '+') continue;
    // The cast matters because toupper is undefined for a negative char, which a byte from 0x80 on
    // can be.
    r.push_back(char(std::toupper(static_cast<unsigned char>(c))));
  }
  return r;
}

// `squeezed` must already be in the form Squeeze produces, since the lookup squeezes only the
// token; an entry with a hyphen or a small letter would not match.
struct Alias {
  const char* squeezed;
  TCharCode code;
};

constexpr Alias kAliases[] = {
    {"AUTO", cdAuto},
    {"SJIS", cdSJis},
    {"SHIFTJIS", cdSJis},
    {"CP932", cdSJis},
    {"MS932", cdSJis},
    {"WINDOWS31J", cdSJis},
    {"MSKANJI", cdSJis},
    {"XSJIS", cdSJis},
    {"UTF16", cdUTF_16LE_BOM},
    {"EUCJP", cdEUC},
    {"EUC", cdEUC},
    {"JIS", cdJIS},
    {"ISO2022JP", cdJIS},
    {"UTF8", cdUTF_8},
    {"UTF8BOM", cdUTF_8_BOM},
    {"UTF16LE", cdUTF_16LE},
    {"UTF16LEBOM", cdUTF_16LE_BOM},
    {"UTF16BE", cdUTF_16BE},
    {"UTF16BEBOM", cdUTF_16BE_BOM},
    {"UTF7", cdUTF_7},
    {"BINARY", cdBIN},
    {"BIN", cdBIN},
    {"NONE", cdNull},
    {"NULL", cdNull},
};

}  // namespace

// Each fixed name here squeezes to an entry of kAliases, so ParseCharCodeToken reads it back to
// the same code.
const char* CharCodeToken(TCharCode code) {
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
  // Reached by cdNull and by values without a case above. The ICU name points into a registry that
  // lives as long as the program, so callers need not free it.
  if (const char* name = IcuCodeName(code)) return name;
  return "NONE";
}

// The alias table is asked first, so the library's meaning of a name such as "UTF16" wins over
// ICU's. ICU then gets the token unsqueezed, because its own names carry punctuation and options.
// `code` stays untouched when the result is false.
bool ParseCharCodeToken(std::string_view token, TCharCode& code) {
  std::string s = Squeeze(token);
  for (const Alias& a : kAliases) {
    if (s == a.squeezed) {
      code = a.code;
      return true;
    }
  }
  return IcuNameToCharCode(token, code);
}

// The preferred token comes first, then ICU's aliases, then the table's spellings. For cdEUC the
// list starts with "EUC-JP", and the table's "EUCJP" is dropped as a repeat.
std::vector<std::string> CharCodeNames(TCharCode code) {
  std::vector<std::string> names{CharCodeToken(code)};
  auto add = [&](std::string name) {
    for (const std::string& n : names)
      if (Squeeze(n) == Squeeze(name)) return;
    names.push_back(std::move(name));
  };
  for (std::string& a : IcuAliasesOf(code)) add(std::move(a));
  for (const Alias& a : kAliases)
    if (a.code == code) add(a.squeezed);
  return names;
}

// nlCRLF and values outside the enumeration give "CRLF".
const char* EOLCodeToken(TEOLCode code) {
  switch (code) {
    case nlCR: return "CR";
    case nlLF: return "LF";
    case nlCRLF: break;
  }
  return "CRLF";
}

// Squeeze drops the plus sign, so "cr+lf" is accepted as CRLF. Unlike GetStrtoEOLCode this demands
// a whole match: other text, the empty token included, returns false and leaves `code` as it was.
bool ParseEOLCodeToken(std::string_view token, TEOLCode& code) {
  std::string s = Squeeze(token);
  if (s == "CRLF")
    code = nlCRLF;
  else if (s == "CR")
    code = nlCR;
  else if (s == "LF")
    code = nlLF;
  else
    return false;
  return true;
}

}  // namespace qw
