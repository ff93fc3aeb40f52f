// SPDX-License-Identifier: MIT
// Code tables of qwconv, aligned by display width so that full-width
// names line up in a terminal.
#include "listing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "qw/QWStrings.h"
#include "qw/platform/nls.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/icucodes.h"

namespace qwconv {
namespace {

using qw::String;

// The array is indexed by the code's own number, so its order must follow TCharCode from cdAuto to
// cdNull. A code above cdNull gives "?" instead of reading past the end.
const char* CharCodeIdentifier(qw::TCharCode c) {
  static const char* const names[] = {"cdAuto",     "cdSJis",      "cdUTF_16LE_BOM", "cdUTF_16LE", "cdUTF_16BE_BOM",
                                      "cdUTF_16BE", "cdUTF_8_BOM", "cdUTF_8",        "cdUTF_7",    "cdJIS",
                                      "cdEUC",      "cdBIN",       "cdNull"};
  return c <= qw::cdNull ? names[c] : "?";
}

// As above, the order of the names must follow TEOLCode.
const char* EOLCodeIdentifier(qw::TEOLCode c) {
  static const char* const names[] = {"nlCRLF", "nlCR", "nlLF"};
  return c <= qw::nlLF ? names[c] : "?";
}

// A table of cells, printed with each column padded to its widest cell.
class Table {
 public:
  void Row(std::vector<String> cells) { rows_.push_back(std::move(cells)); }
  // Two passes: the width of a column is known only once all its rows have been measured, so
  // nothing is printed before that.
  void Print(std::ostream& out) const {
    std::vector<int32_t> width;
    for (const auto& r : rows_)
      for (size_t i = 0; i < r.size(); ++i) {
        // The index rises by one from 0, so a single push is enough to make width[i] exist, and
        // rows may differ in length.
        if (width.size() <= i) width.push_back(0);
        // The measure must be the one used for padding below. The length of the UTF-8 output would
        // not do: a kanji takes three bytes there but two columns.
        width[i] = std::max(width[i], qw::AnsiByteLength(r[i]));
      }
    for (const auto& r : rows_) {
      std::string line;
      for (size_t i = 0; i < r.size(); ++i) {
        line += qw::Utf16ToUtf8(r[i]);
        // Two spaces part the columns: a cell of 5 in a column of 11 is followed by 11 - 5 + 2 =
        // 8. The last cell gets none.
        if (i + 1 < r.size()) line.append(size_t(width[i] - qw::AnsiByteLength(r[i]) + 2), ' ');
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out << line << '\n';
    }
  }

 private:
  std::vector<std::vector<String>> rows_;
};

String Ascii(const char* s) { return qw::Utf8ToUtf16(s); }

// The names a code accepts, comma-separated.
String NamesOf(qw::TCharCode c) {
  std::string names;
  // The separator goes before each name but the first; a code without names gives an empty cell.
  for (const std::string& n : qw::CharCodeNames(c)) names += (names.empty() ? "" : ", ") + n;
  return qw::Utf8ToUtf16(names);
}

}  // namespace

void PrintCodeTables(std::ostream& out) {
  Table chars;
  chars.Row({u"value", u"code", u"description", u"text", u"names"});
  for (int v = qw::cdAuto; v <= qw::cdNull; ++v) {
    auto c = qw::TCharCode(v);
    // The cells must stay in the order of the heading row, which is an ordinary row and counts
    // towards the widths.
    chars.Row({qw::IntToStr(v), Ascii(CharCodeIdentifier(c)), qw::CharCodeToDescription(c), qw::CharCodeToText(c),
               NamesOf(c)});
  }
  out << "Character codes (names in any case; '-' and '_' do not matter)\n";
  chars.Print(out);

  // Every other code ICU converts, by region; values are not stable across
  // ICU versions, names are.
  out << "\nCodes converted through ICU\n";
  // A table for each group, so a long name in one region does not widen the others. Codes that are
  // not ICU's are skipped.
  for (const qw::TCharCodeGroup& g : qw::CharCodeGroups()) {
    Table codes;
    for (qw::TCharCode c : g.codes)
      if (qw::IsIcuCharCode(c)) codes.Row({u"  " + Ascii(qw::CharCodeToken(c)), NamesOf(c)});
    out << g.name << '\n';
    codes.Print(out);
  }

  Table eols;
  eols.Row({u"value", u"code", u"name", u"description"});
  for (int v = qw::nlCRLF; v <= qw::nlLF; ++v) {
    auto c = qw::TEOLCode(v);
    eols.Row({qw::IntToStr(v), Ascii(EOLCodeIdentifier(c)), qw::EOLCodeToDescription(c), qw::GeTEOLCodeDescription(c)});
  }
  out << "\nLine-end codes\n";
  eols.Print(out);
}

// This does not go through ParseCodeName, so the answer can differ from what -f and -t take for
// the same name.
void PrintParsedCharCode(std::ostream& out, const std::string& nameUtf8) {
  qw::TCharCode c = qw::GetStrtoCharCode(qw::Utf8ToUtf16(nameUtf8));
  out << int(c) << ' ' << CharCodeIdentifier(c);
  String description = qw::CharCodeToDescription(c);
  if (!description.empty()) out << ' ' << qw::Utf16ToUtf8(description);
  out << '\n';
}

}  // namespace qwconv
