// SPDX-License-Identifier: MIT
// The wrap engine on its own: cutting lines at a pixel width with a face
// of 8-pixel ASCII and 16-pixel other characters, reading rows, and
// refilling a row list.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "edit_wrap_engine.h"

namespace qw {
namespace {

// Units do not mix: a pixel width is no row, column or plain integer.
static_assert(!std::is_convertible_v<int32_t, Pixels>);
static_assert(!std::is_convertible_v<Pixels, int32_t>);
static_assert(!std::is_convertible_v<RowIndex, Pixels>);
static_assert(!std::is_constructible_v<Utf16Col, DisplayCol>);
static_assert((Utf16Col(3) + Utf16Col(4)).get() == 7 && Pixels(1) < Pixels(2));

class CellFace : public IFontFace {
 public:
  const FontMetrics& Metrics() const override { return metrics_; }
  int32_t Advance(char32_t cp) override { return cp < 0x80 ? 8 : 16; }
  void DrawText(PixelBuffer&, int32_t, int32_t, std::u16string_view, TColor, const TRect&) override {}

 private:
  FontMetrics metrics_{};
};

struct Row {
  String text;
  bool continuation;
  bool operator==(const Row&) const = default;
};

std::vector<Row> CutRows(int32_t limit, const String& line, int32_t tabcount = 4) {
  WidthCache widths;
  widths.Bind(std::make_shared<CellFace>());
  Cutter cut(widths, Pixels(limit), tabcount);
  std::vector<Row> rows;
  cut.Cut(line, [&](const char16_t* p, size_t n, bool c) { rows.push_back({String(p, n), c}); });
  return rows;
}

TEST(WrapEngine, CutsLinesIntoRowsThatFit) {
  const String pair = u"\U00020BB7";  // one 16-pixel code point in two units
  struct Case {
    const char* name;
    int32_t limit;
    String line;
    std::vector<String> rows;  // every row but the last is a continuation
  } cases[] = {
      {"fits", 80, u"abc\r\n", {u"abc\r\n"}},
      {"the LF does not count", 40, u"abcd\r\n", {u"abcd\r\n"}},
      {"the EOF mark does not count", 40, String(u"abcde") + kEOFMark, {String(u"abcde") + kEOFMark}},
      {"cut where the width ends", 40, u"abcdefgh\r\n", {u"abcde", u"fgh\r\n"}},
      {"the end code goes whole to a row", 36, u"abcd\r\n", {u"abcd", u"\r\n"}},
      {"never after an inner CR", 24, u"ab\rcdef", {u"ab", u"\rcd", u"ef"}},
      {"a pair moves whole", 40, u"abcd" + pair + u"e", {u"abcd", pair + u"e"}},
      {"full-width", 40, u"abcあい", {u"abcあ", u"い"}},
      {"tabs count from each row's start", 48, u"abcdef\tgh", {u"abcdef", u"\tgh"}},
      {"a tab to its stop", 48, u"ab\tcdefgh", {u"ab\tcd", u"efgh"}},
      {"nothing fits: a code point a row", 8, u"あ" + pair + u"a\r\n", {u"あ", pair, u"a", u"\r\n"}},
      {"no limit", 0, u"abcdefgh\r\n", {u"abcdefgh\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Row> want;
    for (size_t i = 0; i < c.rows.size(); ++i) want.push_back({c.rows[i], i + 1 < c.rows.size()});
    EXPECT_EQ(CutRows(c.limit, c.line), want);
  }
}

TEST(WrapEngine, FitCountsTabsFromWhereItStarts) {
  WidthCache widths;
  widths.Bind(std::make_shared<CellFace>());
  Cutter cut(widths, Pixels(40), 4);
  // From unit 2 the tab stands at the row's first column: 4 spaces.
  EXPECT_EQ(cut.Fit(u"xx\tabc", 2), 2u);
  // From unit 0 it stands at the third: 2 spaces, and "a" fits too.
  EXPECT_EQ(cut.Fit(u"xx\tabc", 0), 4u);
  EXPECT_EQ(cut.Fit(u"", 0), 0u);
}

// A row list from outside whose elements read differently from the
// inner list.
class Marked : public TQWStrings {
 public:
  String Get(int32_t i) override { return u"<" + TQWStrings::Get(i) + u">"; }
};

TEST(WrapEngine, RowReaderReadsAsGetDoes) {
  TQWStrings plain;
  plain.Add(u"a");
  plain.Add(u"b");
  RowReader direct(plain);
  EXPECT_EQ(direct.Count(), 2);
  EXPECT_EQ(&direct(1), &plain.DirectRows()->Ref(1));  // no copy
  EXPECT_EQ(direct(2), u"");                           // tolerant past the end, as Get

  Marked marked;
  marked.Add(u"a");
  RowReader through(marked);
  EXPECT_EQ(through(0), u"<a>");
}

std::vector<String> ElementsOf(TQWStrings& l) {
  std::vector<String> out;
  for (int32_t i = 0; i < l.Count(); ++i) out.push_back(l.Get(i));
  return out;
}

TEST(WrapEngine, ReplaceRowsAddsWhereAddingDiffers) {
  std::vector<String> rows = {u"b", u"a", u"b"};
  TQWStrings plain;
  plain.Add(u"old");
  ReplaceRows(plain, rows);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(ElementsOf(plain), (std::vector<String>{u"b", u"a", u"b"}));

  // A sorted list without duplicates sorts and drops them as Add does;
  // a change handler hears of every row.
  rows = {u"b", u"a", u"b"};
  TQWStrings sorted;
  sorted.SetSorted(true);
  int changes = 0;
  sorted.SetOnChange([&](TObject*) { ++changes; });
  ReplaceRows(sorted, rows);
  EXPECT_EQ(ElementsOf(sorted), (std::vector<String>{u"a", u"b"}));
  EXPECT_GE(changes, 2);
}

TEST(WrapEngine, CutAndJoinRowsAlikeInPlaceAndThroughAdd) {
  // The plain list is rewritten in place; a sorted one accepting
  // duplicates goes through Add.
  const std::vector<String> lines = {u"abcdefgh\r\n", u"\r\n", u"ab\tcdefghijk\r\n", String(u"xyz") + kEOFMark};
  const std::vector<String> rows = {
      u"abcde", u"fgh\r\n", u"\r\n", u"ab\tc", u"defgh", u"ijk\r\n", String(u"xyz") + kEOFMark};
  WidthCache widths;
  widths.Bind(std::make_shared<CellFace>());
  Cutter cut(widths, Pixels(40), 4);
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct);
    TQWStrings l;
    if (!direct) {
      l.SetDuplicates(dupAccept);
      l.SetOnChange([](TObject*) {});
    }
    for (const String& s : lines) l.Add(s);
    EXPECT_EQ(l.DirectAppendRows() != nullptr, direct);
    CutRows(l, cut);
    EXPECT_EQ(ElementsOf(l), rows);
    JoinRows(l);
    EXPECT_EQ(ElementsOf(l), lines);
  }
  // The last row closes its line even without an end code.
  TQWStrings open;
  open.Add(u"ab");
  open.Add(u"cd");
  JoinRows(open);
  EXPECT_EQ(ElementsOf(open), (std::vector<String>{u"abcd"}));
}

}  // namespace
}  // namespace qw
