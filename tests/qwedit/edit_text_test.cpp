// SPDX-License-Identifier: MIT
// Text, the row-level access and QWSplit.
#include "edit_fixture.h"

namespace qw::test {
namespace {

// Checks how a whole text becomes rows and is read back, how the row-level calls change rows
// directly, and how QWSplit cuts a string. Rows() shows the stored rows with their end codes and
// the EOF mark, which Text() leaves out. Tests that load rows through SetText call Measured()
// first, since without it the text is dropped; the row-level calls and Clear work without it.
TEST_F(EditTest, TextIsIgnoredUntilTheWindowHasMetrics) {
  edit->SetText(u"abc");
  EXPECT_EQ(Rows(), std::vector<String>{kEOF});
  EXPECT_EQ(edit->Text(), u"");
}

TEST_F(EditTest, TextBecomesRows) {
  struct Row {
    const char* name;
    String in;
    std::vector<String> rows;
    String back;
    TEOLCode eol;
  };
  // The rows and the text read back use CR LF whatever came in, while axEOLCode reports the
  // input's own line end: "a\nb" comes back as "a\r\nb" with nlLF. Input without a line break
  // gives nlCRLF.
  const Row rows[] = {
      {"one line", u"abc", {u"abc" + kEOF}, u"abc", nlCRLF},
      {"CR LF lines", u"a\r\nb\r\n", {u"a\r\n", u"b\r\n", kEOF}, u"a\r\nb\r\n", nlCRLF},
      {"LF lines become CR LF rows", u"a\nb", {u"a\r\n", u"b" + kEOF}, u"a\r\nb", nlLF},
      {"CR lines become CR LF rows", u"a\rb", {u"a\r\n", u"b" + kEOF}, u"a\r\nb", nlCR},
      {"empty", u"", {kEOF}, u"", nlCRLF},
      {"U+0000 ends the text", String(u"ab\0cd", 5), {u"ab" + kEOF}, u"ab", nlCRLF},
      {"already ends with the EOF mark", u"ab" + kEOF, {u"ab" + kEOF}, u"ab", nlCRLF},
      {"full-width text", u"日本\r\n語", {u"日本\r\n", u"語" + kEOF}, u"日本\r\n語", nlCRLF},
  };
  Measured();
  // One control takes all the cases in turn, so SetText must also drop what the case before left:
  // the empty text follows a CR text and must report nlCRLF again.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    edit->SetText(r.in);
    EXPECT_EQ(Rows(), r.rows);
    EXPECT_EQ(edit->Text(), r.back);
    EXPECT_EQ(edit->axEOLCode(), r.eol);
  }
}

TEST_F(EditTest, TextResetsTheEditingState) {
  Measured();
  edit->SetText(u"abc\r\ndef");
  // A history record and a caret away from the origin give the zero checks below something to
  // detect.
  edit->Record(uaInsert, u"x");
  edit->MoveCaret(1, 1);
  bool modifyFired = false;
  // The flag turns true when the handler is told false, so SetText has to announce the unmodified
  // state, not just store it.
  edit->OnChangeModify = [&](TObject*, bool m) { modifyFired = !m; };
  edit->SetText(u"xyz");
  EXPECT_TRUE(modifyFired);
  EXPECT_EQ(edit->CurposX(), 0);
  EXPECT_EQ(edit->CurposY(), 0);
  EXPECT_FALSE(edit->HasSelection());
  EXPECT_EQ(edit->UndoCount(), 0);
  EXPECT_FALSE(edit->modified());
}

TEST_F(EditTest, RowAccessWorksOnRowsAsTheyAre) {
  // The list starts with its EOF row, so this row goes before it and the added one lands after it,
  // at index 2.
  edit->axLinesInsert(0, u"a\r\n");
  EXPECT_EQ(edit->axLinesAdd(u"tail"), 2);  // nothing checks the row model
  EXPECT_EQ(Rows(), (std::vector<String>{u"a\r\n", kEOF, u"tail"}));
  EXPECT_EQ(edit->axLines(0), u"a\r\n");  // end code included
  EXPECT_EQ(edit->axLines(-1), u"");      // outside the list: empty
  EXPECT_EQ(edit->axLines(3), u"");
  edit->axLinesDelete(7);  // outside: nothing
  EXPECT_EQ(edit->axLinesCount(), 3);
  edit->axLinesDelete(2);
  edit->axLinesInsert(99, u"b\r\n");  // clamped to the end
  EXPECT_EQ(Rows(), (std::vector<String>{u"a\r\n", kEOF, u"b\r\n"}));
  edit->axLinesClear();
  EXPECT_EQ(edit->axLinesCount(), 0);  // the EOF row is gone too
  EXPECT_EQ(edit->Text(), u"");
}

TEST_F(EditTest, RowAssignCopiesStringsUnchanged) {
  TStringList src;
  src.Add(u"x\r\n");
  src.Add(u"y" + kEOF);
  edit->axLinesAssign(&src);
  EXPECT_EQ(Rows(), (std::vector<String>{u"x\r\n", u"y" + kEOF}));
  EXPECT_EQ(edit->Text(), u"x\r\ny");

  TQWStrings other;
  other.Add(u"z" + kEOF);
  edit->axLinesAssign2(&other);
  // The rows of the first assignment are gone: assigning replaces the list and does not append.
  EXPECT_EQ(Rows(), std::vector<String>{u"z" + kEOF});

  edit->axLinesAssign(nullptr);  // nothing to copy from: rows stay
  edit->axLinesAssign2(nullptr);
  EXPECT_EQ(Rows(), std::vector<String>{u"z" + kEOF});
}

TEST_F(EditTest, CharAndLineEndCodesAreTheRowList) {
  edit->SetaxCharCode(cdEUC);
  edit->SetaxEOLCode(nlLF);
  EXPECT_EQ(edit->axCharCode(), cdEUC);
  EXPECT_EQ(edit->Lines()->CharCode(), cdEUC);
  EXPECT_EQ(edit->Lines()->EOLCode(), nlLF);
}

TEST_F(EditTest, ClearEmptiesRowsMadeByTheApplication) {
  // This removes even the EOF row, so Clear has to put one back rather than just empty the text.
  edit->axLinesClear();
  edit->Clear();
  EXPECT_EQ(Rows(), std::vector<String>{kEOF});
}

TEST(QWSplit, CutsAtTheFirstDelimiter) {
  struct Row {
    const char* name;
    String str, delim, result, rest;
  };
  // An empty rest does not tell "a," from "a": both return "a" and leave nothing, so a trailing
  // empty field is lost to a caller that loops until the rest is empty.
  const Row rows[] = {
      {"comma list", u"a,b,c", u",", u"a", u"b,c"},
      {"no delimiter", u"abc", u",", u"abc", u""},
      {"empty string", u"", u",", u"", u""},
      {"leading delimiter", u",a", u",", u"", u"a"},
      {"trailing delimiter", u"a,", u",", u"a", u""},
      {"longer delimiter is removed whole", u"a::b::c", u"::", u"a", u"b::c"},
      {"empty delimiter is never found", u"abc", u"", u"abc", u""},
      {"full-width delimiter", u"東、西", u"、", u"東", u"西"},
  };
  TQWEdit e(nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // QWSplit cuts the string passed to it down to the rest, so it gets a copy of the const table
    // entry.
    String s = r.str;
    EXPECT_EQ(e.QWSplit(s, r.delim), r.result);
    EXPECT_EQ(s, r.rest);
  }
}

}  // namespace
}  // namespace qw::test
