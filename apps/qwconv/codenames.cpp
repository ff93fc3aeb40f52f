// SPDX-License-Identifier: MIT
// Character-code and line-end names on the command line: the library's
// tokens and aliases, ICU's names, then the free-form names the code
// parser reads.
#include "codenames.h"

#include <algorithm>
#include <bit>
#include <cctype>

#include "qw/platform/strutil.h"
#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/icucodes.h"

namespace qwconv {

using namespace qw;

namespace {

// Upper case without the characters names differ in: as names compare.
std::string Folded(const std::string& s) {
  std::string r;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) r.push_back(char(std::toupper(static_cast<unsigned char>(c))));
  return r;
}

size_t Distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// Every name a code is known by, the library's and ICU's.
std::vector<std::string> KnownNames() {
  std::vector<std::string> names;
  for (const TCharCodeGroup& g : CharCodeGroups())
    for (TCharCode c : g.codes)
      for (std::string& n : CharCodeNames(c)) names.push_back(std::move(n));
  return names;
}

}  // namespace

const char* CodeToken(TCharCode code) { return CharCodeToken(code); }

std::optional<TCharCode> ParseCodeName(const std::string& name, CodeSide side) {
  // The tokens and ICU's names first: the free-form parser reads "SJIS"
  // as JIS and knows no "cp932".
  TCharCode code;
  // ICU's UTF-16 by any of its names (the library's "UTF16" among them):
  // read, it follows the mark; written, a mark and this machine's order.
  const char* converter = IcuNameToCharCode(name, code) ? IcuConverterOf(code) : nullptr;
  if (converter && std::string_view(converter) == "UTF-16") {
    if (side == CodeSide::kSource) return code;
    return std::endian::native == std::endian::big ? cdUTF_16BE_BOM : cdUTF_16LE_BOM;
  }
  if (ParseCharCodeToken(name, code)) return code;
  code = GetStrtoCharCode(Utf8ToUtf16(name));
  if (code == cdBIN || code == cdNull) return std::nullopt;  // no code named
  return code;
}

std::string UnknownCodeText(const std::string& name) {
  const std::string key = Folded(name);
  std::vector<std::pair<size_t, std::string>> scored;
  for (std::string& n : KnownNames()) scored.emplace_back(Distance(key, Folded(n)), std::move(n));
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text = "unknown character code: " + name + " (closest:";
  for (size_t i = 0; i < scored.size() && i < 3; ++i) text += (i ? ", " : " ") + scored[i].second;
  return text + "; --list shows them all)";
}

std::optional<TEOLCode> ParseEolName(const std::string& name) {
  TEOLCode eol;
  if (ParseEOLCodeToken(name, eol)) return eol;
  return std::nullopt;
}

}  // namespace qwconv
