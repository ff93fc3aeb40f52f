// SPDX-License-Identifier: MIT
// Word wrap on the fixed-cell engine: Column 72 of 8-pixel characters is
// a 576-pixel row; full-width characters and surrogate pairs take 16.
#include <random>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

String A(size_t n) { return String(n, u'a'); }
const String kPair = u"\U00020BB7";  // 𠮷, one code point in two units

class WrapTest : public ViewTest {
 protected:
  void SetUp() override { Make(800, 400); }
  // Types `s` into row y at column x the way the editing commands do:
  // change the row in place, caret after the text, then WrapLine.
  void Type(int32_t x, int32_t y, const String& s) {
    String row = edit->axLines(y);
    row.insert(size_t(x), s);
    edit->Lines()->Put(y, row);
    edit->PutCaret(x + int32_t(s.size()), y);
    edit->WrapLine(0, y, y, *edit->Lines(), false, true);
  }
};

TEST_F(WrapTest, LinesAreCutWhereTheWidthEnds) {
  struct Row {
    const char* name;
    String text;
    std::vector<String> rows;
  };
  const Row rows[] = {
      {"1000 pixels", A(125) + u"\r\n", {A(72), A(53) + u"\r\n", kEOFRow}},
      {"fits exactly", A(72), {A(72) + kEOFRow}},
      {"CR still fits", A(71) + u"\r\nb", {A(71) + u"\r\n", u"b" + kEOFRow}},
      {"cut before the CR", A(72) + u"\r\n", {A(72), u"\r\n", kEOFRow}},
      {"pair moves whole", A(71) + kPair + u"b", {A(71), kPair + u"b" + kEOFRow}},
      {"pair fits exactly", A(70) + kPair + u"b", {A(70) + kPair, u"b" + kEOFRow}},
      {"full-width moves whole", A(71) + u"あい", {A(71), u"あい" + kEOFRow}},
      {"full-width fills the row", A(70) + u"あい", {A(70) + u"あ", u"い" + kEOFRow}},
      // The tab after 70 columns takes 2; the next row counts tabs from
      // its own start.
      {"tabs per row", A(70) + u"\tb\tc", {A(70) + u"\t", u"b\tc" + kEOFRow}},
      {"long line of pairs",
       [] {
         String s;
         for (int i = 0; i < 40; ++i) s += kPair;
         return s;
       }(),
       {[] {
          String s;
          for (int i = 0; i < 36; ++i) s += kPair;
          return s;
        }(),
        [] {
          String s;
          for (int i = 0; i < 4; ++i) s += kPair;
          return s + kEOFRow;
        }()}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    edit->SetText(r.text);
    EXPECT_EQ(Rows(), r.rows);
    EXPECT_EQ(edit->Text(), r.text);
  }
}

TEST_F(WrapTest, WidthFromColumnAndWindow) {
  edit->SetColumn(5);
  EXPECT_EQ(edit->Column(), 10);
  edit->SetText(A(25));
  EXPECT_EQ(Rows(), (std::vector<String>{A(10), A(10), A(5) + kEOFRow}));

  // AutoWrap: a 300-pixel text area limits the 72 columns to 37 characters.
  edit->SetColumn(72);
  edit->SetAutoWrap(true);
  edit->SetBounds(0, 0, 300 + 10 + 17, 400);
  EXPECT_EQ(edit->DwclientX(), 300);
  EXPECT_EQ(Rows(), (std::vector<String>{A(25) + kEOFRow}));
  edit->SetText(A(80));
  EXPECT_EQ(Rows(), (std::vector<String>{A(37), A(37), A(6) + kEOFRow}));
  // Narrower than ten characters: rows stay ten characters wide.
  edit->SetBounds(0, 0, 40 + 10 + 17, 400);
  EXPECT_EQ(edit->axLines(0), A(10));
  EXPECT_EQ(edit->Text(), A(80));
}

TEST_F(WrapTest, SwitchingAndRewrappingKeepTheText) {
  String text = A(100) + u"\r\n\tあい" + kPair + A(150) + u"\r\n\r\nend";
  edit->SetText(text);
  std::vector<String> wrapped = Rows();
  ASSERT_GT(wrapped.size(), 5u);
  edit->SetWordWrap(false);
  EXPECT_EQ(edit->axLinesCount(), 4);
  EXPECT_EQ(edit->Text(), text);
  edit->SetWordWrap(true);
  EXPECT_EQ(Rows(), wrapped);
  for (int col : {10, 33, 71, 200, 72}) {
    edit->SetColumn(col);
    EXPECT_EQ(edit->Text(), text) << col;
  }
  EXPECT_EQ(Rows(), wrapped);
  edit->RefreshWrap();
  EXPECT_EQ(Rows(), wrapped);
}

// A paste of thousands of lines (fewer than half the text) re-wraps its
// own lines: the rows are those of wrapping everything again, the caret
// stands after the pasted text, and undo gives the text back.
TEST_F(WrapTest, BigPasteRewrapsAsWrappingEverything) {
  edit->SetColumn(10);
  String text, paste;
  for (int i = 0; i < 12000; ++i) text += A(size_t(i % 23)) + u"\r\n";
  for (int i = 0; i < 5000; ++i) paste += String(size_t(i % 31), u'p') + u"\r\n";
  paste += u"tail";
  edit->SetText(text);
  edit->CurSet(3, edit->axLinesCount() / 2, crNormal);
  int32_t at = edit->CurposX(), line = edit->CurposY();
  edit->WtoNcurpos(at, line);
  edit->TextPaste(paste);
  const std::vector<String> rows = Rows();
  int32_t x = edit->CurposX(), y = edit->CurposY();
  edit->WtoNcurpos(x, y);
  EXPECT_EQ(y, line + 5000);
  EXPECT_EQ(x, 4);  // after "tail", which starts a line
  edit->RefreshWrap();
  EXPECT_EQ(Rows(), rows);
  edit->Undo();
  EXPECT_EQ(edit->Text(), text);
}

TEST_F(WrapTest, SwitchingCarriesTheCaretAcrossRows) {
  edit->SetText(A(100) + u"\r\nb");
  edit->PutCaret(80, 0);  // logical column 80 lies in the second row
  edit->SetWordWrap(false);
  edit->SetWordWrap(true);
  EXPECT_EQ(edit->CurposX(), 8);
  EXPECT_EQ(edit->CurposY(), 1);
  edit->SetWordWrap(false);
  EXPECT_EQ(edit->CurposX(), 80);
  EXPECT_EQ(edit->CurposY(), 0);
}

TEST_F(WrapTest, PositionConversions) {
  // Rows: 72 a | 28 a CR LF | b CR LF | EOF.
  edit->SetText(A(100) + u"\r\nb\r\n");
  ASSERT_EQ(edit->axLinesCount(), 4);
  struct Row {
    int32_t lx, ly, wx, wy;
  };
  const Row rows[] = {
      {0, 0, 0, 0},  {72, 0, 72, 0},  // a column at a continuation row's end stays there
      {73, 0, 1, 1}, {100, 0, 28, 1}, {0, 1, 0, 2}, {1, 1, 1, 2}, {0, 2, 0, 3},
  };
  for (const Row& r : rows) {
    int32_t x = r.lx, y = r.ly;
    edit->NtoWcurpos(x, y);
    EXPECT_EQ(x, r.wx) << r.lx << "," << r.ly;
    EXPECT_EQ(y, r.wy) << r.lx << "," << r.ly;
    if (r.lx == 72) continue;  // both 72 and 0 of row 1 mean logical 72
    edit->WtoNcurpos(x, y);
    EXPECT_EQ(x, r.lx);
    EXPECT_EQ(y, r.ly);
  }
  // A line index past the text gives the last row; a column past the
  // line's end stays on the line's last row.
  int32_t x = 0, y = 9;
  edit->NtoWcurpos(x, y);
  EXPECT_EQ(y, 3);
  x = 500, y = 0;
  edit->NtoWcurpos(x, y);
  EXPECT_EQ(y, 1);
}

TEST_F(WrapTest, RowsOfALogicalLine) {
  edit->SetText(u"x\r\n" + A(150) + u"\r\ny");  // x | 72 | 72 | 6 CR LF | y
  ASSERT_EQ(edit->axLinesCount(), 5);
  EXPECT_EQ(edit->GetWrapTopIndex(3), 1);
  EXPECT_EQ(edit->GetWrapTopIndex(0), 0);
  EXPECT_EQ(edit->GetWrapTopIndex(-4), 0);
  EXPECT_EQ(edit->GetWrapendIndex(1), 3);
  EXPECT_EQ(edit->GetWrapendIndex(4), 4);
  EXPECT_FALSE(edit->ISInnerWrap(0));
  EXPECT_TRUE(edit->ISInnerWrap(1));
  EXPECT_TRUE(edit->ISInnerWrap(3));
  EXPECT_FALSE(edit->ISInnerWrap(4));
  int32_t i1 = 2, i2 = -1;
  edit->GetWrapColumn(i1, i2);
  EXPECT_EQ(i1, 1);
  EXPECT_EQ(i2, 3);
  EXPECT_EQ(edit->GetNonWrapStr(2), A(150));
  EXPECT_EQ(edit->GetNonWrapStr(99), u"y");
  TStringList out;
  edit->GetNonWrapLine(out, 0, 4);
  ASSERT_EQ(out.GetCount(), 3);
  EXPECT_EQ(out.Get(0), u"x");
  EXPECT_EQ(out.Get(1), A(150));
  EXPECT_EQ(out.Get(2), u"y");
  // A continuation row as the start yields the rest of its line.
  edit->GetNonWrapLine(out, 2, 2);
  ASSERT_EQ(out.GetCount(), 1);
  EXPECT_EQ(out.Get(0), A(78));
  edit->GetNonWrapLine(out, 3, 1);
  EXPECT_EQ(out.GetCount(), 0);
}

TEST_F(WrapTest, RowsBrokenByTheApplicationNeverJoinPastTheLastRow) {
  edit->axLinesClear();
  edit->axLinesAdd(u"abc");
  edit->axLinesAdd(A(100));  // no EOF row at the end
  String s;
  int32_t last = -1;
  edit->connectline(0, last, s);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(s, u"abc" + A(100));
  EXPECT_EQ(edit->GetWrapendIndex(0), 1);
  EXPECT_EQ(edit->GetNonWrapStr(1), u"abc" + A(100));
  edit->PutCaret(1, 1);
  edit->WrapLine(0, 0, 1, *edit->Lines(), false, true);
  EXPECT_EQ(Rows(), (std::vector<String>{u"abc" + A(69), A(31)}));
  edit->SetWordWrap(false);
  EXPECT_EQ(Rows(), (std::vector<String>{u"abc" + A(100)}));
  edit->SetWordWrap(true);
  edit->axLinesClear();
  edit->SetWordWrap(false);
  EXPECT_EQ(edit->axLinesCount(), 0);
  edit->SetWordWrap(true);
  edit->WrapLine(0, 0, 0, *edit->Lines(), false, true);
  EXPECT_TRUE(robot.Boxes().empty());
}

TEST_F(WrapTest, TypingAtAFullRowMovesTextAndCaretOn) {
  edit->SetText(A(72) + u"b\r\nnext");  // 72 a | b CR LF | next EOF
  Type(72, 0, u"x");
  EXPECT_EQ(Rows(), (std::vector<String>{A(72), u"xb\r\n", u"next" + kEOFRow}));
  EXPECT_EQ(edit->CurposX(), 1);
  EXPECT_EQ(edit->CurposY(), 1);
  // In the middle: the row's last character goes on, the caret stays.
  Type(10, 0, u"y");
  EXPECT_EQ(Rows(), (std::vector<String>{A(10) + u"y" + A(61), u"axb\r\n", u"next" + kEOFRow}));
  EXPECT_EQ(edit->CurposX(), 11);
  EXPECT_EQ(edit->CurposY(), 0);
  // A pair typed at the end moves whole.
  Type(71, 0, kPair);
  EXPECT_EQ(Rows(), (std::vector<String>{A(10) + u"y" + A(60), kPair + u"aaxb\r\n", u"next" + kEOFRow}));
  EXPECT_EQ(edit->CurposX(), 2);
  EXPECT_EQ(edit->CurposY(), 1);
  EXPECT_EQ(edit->GCurposY(), 1);
}

TEST_F(WrapTest, ReturnAtAContinuationRowsEndPutsTheCaretOnTheNewLine) {
  // 150 a: rows of 72, 72 and 6. The caret at a row's end stays on that
  // row; Return there starts a line with the rows after it (a CR LF after
  // a full row is a row of its own).
  for (int32_t row : {0, 1}) {
    edit->SetText(A(150));
    edit->CurSet(72, row, crNormal);
    edit->PushReturn();
    const std::vector<String> want = row == 0 ? std::vector<String>{A(72), u"\r\n", A(72), A(6) + kEOFRow}
                                              : std::vector<String>{A(72), A(72), u"\r\n", A(6) + kEOFRow};
    EXPECT_EQ(Rows(), want) << row;
    EXPECT_EQ(edit->CurposX(), 0) << row;
    EXPECT_EQ(edit->CurposY(), row + 2) << row;
    int32_t x = edit->CurposX(), y = edit->CurposY();
    edit->WtoNcurpos(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 1)) << row;
  }
}

TEST_F(WrapTest, DeletingLetsRowsJoinAndTheRowBeforeTakeBack) {
  edit->SetText(A(72) + u"b\r\nnext");
  // Delete two a: the line with its CR fits one row, the rows below move up.
  String row = edit->axLines(0);
  edit->Lines()->Put(0, row.substr(2));
  edit->PutCaret(0, 0);
  edit->WrapLine(0, 0, 0, *edit->Lines(), false, true);
  EXPECT_EQ(Rows(), (std::vector<String>{A(70) + u"b\r\n", u"next" + kEOFRow}));

  // 71 a leave 8 pixels that あ does not fit; once it is deleted from the
  // second row, the first row takes the x back.
  edit->SetText(A(71) + u"あxyz");
  ASSERT_EQ(edit->axLines(1), u"あxyz" + kEOFRow);
  edit->Lines()->Put(1, u"xyz" + kEOFRow);
  edit->PutCaret(0, 1);
  edit->WrapLine(0, 1, 1, *edit->Lines(), false, false);
  EXPECT_EQ(Rows(), (std::vector<String>{A(71) + u"x", u"yz" + kEOFRow}));
  EXPECT_EQ(edit->CurposX(), 71);  // still before the x
  EXPECT_EQ(edit->CurposY(), 0);
  EXPECT_EQ(edit->CaretPixX(), 71 * 8);
}

// The rows a naive reading of the rules gives: the longest prefix whose
// tab-expanded width fits, then the end-code and pair adjustments.
std::vector<String> NaiveRows(ViewEdit& e, String t, int32_t limit) {
  std::vector<String> out;
  for (;;) {
    size_t len = t.size() - (ChkEndCode(t) ? 1 : 0);
    size_t a = 0;
    while (a < t.size() && e.Canvas().TextWidth(e.TabtoSpace(t.substr(0, a + 1))) <= limit) ++a;
    // A prefix may not end inside a pair even when the half would fit.
    if (a < t.size() && a > 0 && t[a - 1] >= 0xD800 && t[a - 1] <= 0xDBFF) --a;
    if (a >= len) break;
    if (a > 0 && (t[a - 1] == u'\r' || t[a - 1] == 0)) --a;
    if (a > 0 && t[a - 1] >= 0xD800 && t[a - 1] <= 0xDBFF) --a;
    out.push_back(t.substr(0, a));
    t.erase(0, a);
  }
  out.push_back(t);
  return out;
}

TEST_F(WrapTest, CutsMatchANaiveModelOnRandomLines) {
  std::mt19937 rng(20240521);
  const String pieces[] = {u"a", u"b", u"\t", u"あ", u"ｱ", kPair, u" ", u"　"};
  edit->SetColumn(12);  // 96 pixels
  for (int round = 0; round < 300; ++round) {
    String line;
    int n = int(rng() % 60);
    for (int i = 0; i < n; ++i) line += pieces[rng() % 8];
    SCOPED_TRACE(round);
    edit->SetText(line);
    EXPECT_EQ(Rows(), NaiveRows(*edit, line + kEOFRow, 96));
  }
}

}  // namespace
}  // namespace qw::test
