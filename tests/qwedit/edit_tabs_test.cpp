// SPDX-License-Identifier: MIT
// Tab expansion: stops every TabCount display columns from the row start,
// full-width characters taking two columns.
#include <random>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

// Checks tab expansion on a 200 by 100 view against hand-written strings, against random strings
// expanded one tab at a time, and against the pixel pairs TabtoSpace2 records. Tests that set no
// tab count rely on the view starting at 6. Spaces builds the expected runs.
String Spaces(size_t n) { return String(n, u' '); }

TEST_F(ViewTest, TabsExpandToTheNextStop) {
  ViewEdit& e = Make(200, 100);
  struct Row {
    const char* name;
    int tabcount;
    String in, out;
  };
  // The width of a tab depends on the columns before it: "abcdeあ" takes 5 + 2 = 7, so the tab runs
  // to stop 12 and gives 5 spaces.
  const Row rows[] = {
      {"at the start", 6, u"\tx", Spaces(6) + u"x"},
      {"after one letter", 6, u"a\tb", u"a" + Spaces(5) + u"b"},
      {"on a stop", 6, u"abcdef\tg", u"abcdef" + Spaces(6) + u"g"},
      {"after full-width", 6, u"あ\tb", u"あ" + Spaces(4) + u"b"},
      {"full-width across a stop", 6, u"abcdeあ\t", u"abcdeあ" + Spaces(5)},
      {"two at the start", 6, u"\t\t", Spaces(12)},
      {"end code kept", 6, u"a\t\r\n", u"a" + Spaces(5) + u"\r\n"},
      {"CJK Extension B takes two columns", 6, u"\U00020BB7\t", u"\U00020BB7" + Spaces(4)},
      {"Hangul takes two columns", 6, u"한\t", u"한" + Spaces(4)},
      {"a combining mark takes none", 6, u"e\u0301\t", u"e\u0301" + Spaces(5)},
      {"no tabs", 6, u"plain", u"plain"},
      {"empty", 6, u"", u""},
      {"all eight spaces", 8, u"\t", Spaces(8)},
      {"width one", 1, u"a\tb\t", u"a b "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    e.SetTabCount(uint8_t(r.tabcount));
    EXPECT_EQ(e.TabtoSpace(r.in), r.out);
  }
}

// The rule as written: expand the first tab, then measure again.
String TabByTab(TQWEdit& e, String s) {
  // Left of the tab found, all tabs are already spaces, so GetTabCount measures final columns. It
  // takes a position counted from 1, hence p + 1.
  for (size_t p; (p = s.find(u'\t')) != String::npos;) {
    int32_t n = e.GetTabCount(int32_t(p) + 1, s);
    s.replace(p, 1, Spaces(size_t(n)));
  }
  return s;
}

TEST_F(ViewTest, OnePassExpansionMatchesTabByTab) {
  ViewEdit& e = Make(200, 100);
  std::mt19937 rng(7);
  const String pieces[] = {u"a", u"\t", u"あ", u"ｱ", u"\U00020BB7", String(1, char16_t(0xD800)), u"\r\n"};
  for (int round = 0; round < 400; ++round) {
    e.SetTabCount(uint8_t(1 + rng() % 8));
    String s;
    for (int i = int(rng() % 30); i > 0; --i) s += pieces[rng() % 7];
    EXPECT_EQ(e.TabtoSpace(s), TabByTab(e, s)) << round;
  }
}

TEST_F(ViewTest, TabCountAndItsRange) {
  ViewEdit& e = Make(200, 100);
  EXPECT_EQ(e.GetTabCount(1, u"\t"), 6);
  EXPECT_EQ(e.GetTabCount(2, u"a\t"), 5);
  EXPECT_EQ(e.GetTabCount(3, u"あ\t"), 4);
  e.SetTabCount(0);
  EXPECT_EQ(e.TabCount(), 1);
  e.SetTabCount(9);
  EXPECT_EQ(e.TabCount(), 8);
}

TEST_F(ViewTest, TabPointsRecordTheFirstHundredTabs) {
  ViewEdit& e = Make(200, 100);
  TTabPointBuff buff;
  // Filling with 7 proves that a -1 found later was written by the call.
  buff.fill(7);
  EXPECT_EQ(e.TabtoSpace2(u"a\tあ\tb", buff), u"a     あ    b");
  // (x, width) pairs in pixels from the row start: 8-pixel half-width.
  EXPECT_EQ(buff[0], 8);
  EXPECT_EQ(buff[1], 40);
  // あ ends at column 8, so the second tab starts at 8 * 8 = 64 and fills 4 * 8 = 32 pixels to stop
  // 12.
  EXPECT_EQ(buff[2], 64);
  EXPECT_EQ(buff[3], 32);
  EXPECT_EQ(buff[4], -1);

  buff.fill(7);
  e.TabtoSpace2(u"none", buff);
  EXPECT_EQ(buff[0], -1);

  buff.fill(7);
  String many(101, u'\t');
  EXPECT_EQ(e.TabtoSpace2(many, buff), Spaces(606));
  // The hundredth pair sits at 198 and 199; the 101st tab is expanded but not recorded, and -1
  // takes its place.
  EXPECT_EQ(buff[198], 99 * 48);
  EXPECT_EQ(buff[199], 48);
  EXPECT_EQ(buff[200], -1);
}

TEST_F(ViewTest, TabtoSpcClampsTheRow) {
  ViewEdit& e = Make(200, 100);
  e.SetText(u"\ta\r\nb");
  EXPECT_EQ(e.TabtoSpc(-3), Spaces(6) + u"a\r\n");
  EXPECT_EQ(e.TabtoSpc(9), String(u"b") + kEOFRow);
}

}  // namespace
}  // namespace qw::test
