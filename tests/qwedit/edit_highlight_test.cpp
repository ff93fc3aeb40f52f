// SPDX-License-Identifier: MIT
// Links, tags and spans in colour, read back cell by cell from the fixed
// engine's pixels; the word and link finders.
#include "edit_paint_fixture.h"

namespace qw::test {
namespace {

class HighlightTest : public PaintTest {
 protected:
  static constexpr TColor kLink = 0xFF0000;
  // One character a half-width cell: 'L' where the cell has link-coloured
  // ink, '_' where it is underlined too, '.' elsewhere.
  std::string Cells(int32_t row, int32_t count) {
    std::string out;
    int32_t y = RowTop(row);
    for (int32_t i = 0; i < count; ++i) {
      int32_t x = kLeft + 8 * i;
      bool ink = !PointsOf(kLink, x, y, x + 8, y + 14).empty();
      bool bar = AllOf(kLink, x, y + 15, x + 8, y + 16);
      out += bar ? '_' : ink ? 'L' : '.';
    }
    return out;
  }
};

TEST_F(HighlightTest, LinksTagsAndHtmlInTheLinkColour) {
  struct Case {
    const char16_t* text;
    bool html;
    std::string cells;
  } cases[] = {
      {u"see HTTP://a.b|x", false, "....__________.."},  // any case; "|" ends it
      {u"x mailto:a@b.c y", false, "..____________.."},
      {u"x a@b.c y", false, "................"},  // a bare address is no link
      {u"https:/x", false, "________........"},
      {u"http://a\u3000b c", false, "___________....."},  // a full-width space does not end it
      {u"tag:abc.def:ghi", false, "___________....."},    // up to the first tag end after the dot
      {u"a<b>c", true, ".LLL............"},               // tags without underline
      {u"a<b>c", false, "................"},
      {u"x>y", true, "LL.............."},  // a lone ">" colours from the row start
  };
  for (const Case& c : cases) {
    PaintEdit& e = Make(300, 60);
    e.SetShowHTMLTagColor(c.html);
    e.SetText(c.text);
    EXPECT_EQ(Cells(0, 16), c.cells) << std::string(c.cells);
  }
}

TEST_F(HighlightTest, OffMeansNothingAndAnEmptyLineEndsAnOpenPiece) {
  PaintEdit& e = Make(300, 80, u"http://a.b\r\n");
  e.SetColorPrintF(false);
  e.RefreshLine();
  EXPECT_EQ(Cells(0, 12), "............");
  e.SetColorPrintF(true);
  e.SetShowHTMLTagColor(true);
  e.SetText(u"a<b\r\n\r\nc>d");
  EXPECT_EQ(Cells(0, 4), ".LL.");
  EXPECT_EQ(Cells(2, 4), "LL..");  // the empty line closed the tag; ">" colours from the start
}

TEST_F(HighlightTest, ALinkCutByWrappingIsColouredOnBothRows) {
  PaintEdit& e = Make(400, 100);
  e.SetColumn(10);
  e.SetWordWrap(true);
  e.SetText(
      u"abcdefghht"
      u"tp://x.y z");
  ASSERT_EQ(e.axLines(0), u"abcdefghht");
  EXPECT_EQ(Cells(0, 10), "........__");
  EXPECT_EQ(Cells(1, 10), "________..");
  // Redrawing the second row alone still knows where its link began.
  e.DrawLine(1, 1);
  EXPECT_EQ(Cells(1, 10), "________..");
  int32_t x = 3, y = 1;
  EXPECT_EQ(e.TagSearch(x, y, false), u"http://x.y");
  EXPECT_EQ(y, -1);
}

TEST_F(HighlightTest, SpanColoursComeAndGo) {
  PaintEdit& e = Make(300, 80, u"abcdef\r\nghij");
  const TColor hit = 0x00FFFF;
  // The background shows in the top pixel line of each cell, above the glyph.
  auto bg = [&](int32_t row) {
    std::string out;
    for (int32_t i = 0; i < 8; ++i) out += Px(kLeft + 8 * i + 4, RowTop(row)) == hit ? 'H' : '.';
    return out;
  };
  e.SetTxtColor2(2, 0, 12, 0, hit, false, kLeft + 8, 0, kLeft + 24, 0);  // cut to cells 1 and 2
  EXPECT_EQ(bg(0), "..H.....");
  EXPECT_EQ(bg(1), ".HH.....");  // the span runs on, cut the same way
  e.RefreshLine();
  e.SetTxtColor2(0, 1, 2, 0, hit, false, -1, 0, 0, 0);
  EXPECT_EQ(bg(1), "HH......");
  EXPECT_EQ(bg(0), "........");
}

TEST_F(HighlightTest, WordsAndLinksAtAPosition) {
  PaintEdit& e = Make(300, 80, u"one two|three\r\nsee https://x.jp/a now\r\nplain\r\n");
  int32_t x = 5, y = 0;
  EXPECT_EQ(e.GetLimWord(x, y, u""), u"two");
  EXPECT_EQ(x, 8);  // past the "|" after it
  EXPECT_EQ(y, 0);
  EXPECT_EQ(e.GetLimWord(x, y, u""), u"three");
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 1);
  x = 3;
  EXPECT_EQ(e.GetLimWord(x, y, u""), u"see");  // the word ending at the position
  EXPECT_EQ(x, 4);
  x = 10;
  y = 1;
  EXPECT_EQ(e.TagSearch(x, y, false), u"https://x.jp/a");
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 2);
  x = 20;
  y = 1;
  EXPECT_EQ(e.TagSearch(x, y, false), u"");  // on no link
  y = 0;
  EXPECT_EQ(e.TagSearch(x, y, true), u"one two|three");  // no link: the whole line
  EXPECT_EQ(e.TagSearch(x, y, true), u"https://x.jp/a");
  EXPECT_EQ(e.TagSearch(x, y, true), u"plain");
  EXPECT_EQ(y, 3);
  EXPECT_EQ(e.TagSearch(x, y, true), u"");  // the EOF row
  EXPECT_EQ(y, -1);
}

}  // namespace
}  // namespace qw::test
