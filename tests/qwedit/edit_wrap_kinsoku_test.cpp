// SPDX-License-Identifier: MIT
// Word wrap under the line-breaking rules, on the fixed-cell engine with
// rows of 10 half-width cells (Column 10 of 8-pixel characters): five
// full-width characters fill a row.
#include "edit_window_fixture.h"

namespace qw::test {
namespace {

class KinsokuTest : public ViewTest {
 protected:
  void SetUp() override {
    Make(800, 400);
    edit->SetColumn(10);
  }
  // The rows `text` wraps into, the EOF row's mark left off the last.
  std::vector<String> Wrapped(const String& text) {
    edit->SetText(text);
    std::vector<String> rows = Rows();
    if (!rows.empty() && !rows.back().empty() && rows.back().back() == 0) rows.back().pop_back();
    EXPECT_EQ(edit->Text(), text);  // the rules move cuts, never text
    return rows;
  }
};

TEST_F(KinsokuTest, NoRowStartsWithALineStartCharacter) {
  edit->SetKinsoku(true);
  const String kHanging = u"、。，．､｡,.";
  // Each character at the column edge: one that may hang stays on the
  // full row, any other takes the character before it to the next row.
  for (char16_t c : String(u"）］｝〉》」』】〕〙〟’”»)]}｣、。，．・：；？！､｡･,.:;?!ーｰゝゞヽヾ々"
                           u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶｧｨｩｪｫｬｭｮｯ")) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c));
    String text = String(u"あいうえお") + c + u"かき";
    std::vector<String> want = kHanging.find(c) != String::npos
                                   ? std::vector<String>{String(u"あいうえお") + c, u"かき"}
                                   : std::vector<String>{u"あいうえ", String(u"お") + c + u"かき"};
    EXPECT_EQ(Wrapped(text), want);
  }
}

TEST_F(KinsokuTest, NoRowEndsWithALineEndCharacter) {
  edit->SetKinsoku(true);
  for (char16_t c : String(u"（［｛〈《【〔“‘「『([{｢")) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c));
    EXPECT_EQ(Wrapped(String(u"あいうえ") + c + u"かきく"),
              (std::vector<String>{u"あいうえ", String(1, c) + u"かきく"}));
  }
}

TEST_F(KinsokuTest, WrapCases) {
  struct Case {
    const char* name;
    bool kinsoku, hanging, latin;
    String text;
    std::vector<String> rows;
  };
  const Case cases[] = {
      {"off: cut by width alone", false, true, false, u"あいうえお、かき", {u"あいうえお", u"、かき"}},
      {"off: Latin split at the width", false, true, false, u"abc defghij", {u"abc defghi", u"j"}},
      {"hanging off: the mark takes its character along",
       true,
       false,
       false,
       u"あいうえお、かき",
       {u"あいうえ", u"お、かき"}},
      {"a hung mark keeps the line end with it",
       true,
       true,
       false,
       u"あいうえお。\r\nか",
       {u"あいうえお。\r\n", u"か"}},
      {"a hung mark at the end of the text", true, true, false, u"あいうえお。", {u"あいうえお。"}},
      {"a closing bracket after the hung mark", true, true, false, u"あいうえお。」かき", {u"あいうえ", u"お。」かき"}},
      {"a run of line-start characters goes back whole",
       true,
       true,
       false,
       u"あいうえ」』）かき",
       {u"あいう", u"え」』）か", u"き"}},
      {"an opening bracket before a small kana", true, true, false, u"あいうえ「っかき", {u"あいうえ", u"「っかき"}},
      {"a row of only closing brackets is cut at the width",
       true,
       true,
       false,
       u"」」」」」」」」",
       {u"」」」」」", u"」」」"}},
      {"a row of only commas is cut at the width", true, true, false, u"、、、、、、、", {u"、、、、、", u"、、"}},
      {"a Latin word moves whole", false, true, true, u"abc defghij", {u"abc ", u"defghij"}},
      {"after Japanese", false, true, true, u"日本語でtext", {u"日本語で", u"text"}},
      {"a word longer than a row is cut at the width", false, true, true, u"abcdefghijklmn", {u"abcdefghij", u"klmn"}},
      {"a word that fits no row from its start", true, true, true, u"あabcdefghijk", {u"あabcdefgh", u"ijk"}},
      {"digits with letters", false, true, true, u"abcd 12ab34", {u"abcd ", u"12ab34"}},
      {"an accented word", false, true, true, u"caf\u00E9 na\u00EFvet\u00E9", {u"caf\u00E9 ", u"na\u00EFvet\u00E9"}},
      {"a bracket before the moved word", true, true, true, u"abcd (efghi", {u"abcd ", u"(efghi"}},
      {"a comma after a word hangs", true, true, true, u"abcd efghi, j", {u"abcd efghi,", u" j"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetKinsoku(c.kinsoku);
    edit->SetHangingPunctuation(c.hanging);
    edit->SetWordBreakLatin(c.latin);
    EXPECT_EQ(Wrapped(c.text), c.rows);
  }
}

TEST_F(KinsokuTest, TheSetsArePropertiesAndChangingThemRewraps) {
  edit->SetKinsoku(true);
  EXPECT_NE(edit->KinsokuLineStart().find(u'」'), String::npos);
  EXPECT_NE(edit->KinsokuLineEnd().find(u'「'), String::npos);
  EXPECT_NE(edit->HangingChars().find(u'、'), String::npos);
  edit->SetText(u"あいうえおーかき");
  EXPECT_EQ(edit->axLines(0), u"あいうえ");
  // Without ー among the line-start characters the row is cut at the width.
  String set = edit->KinsokuLineStart();
  set.erase(set.find(u'ー'), 1);
  edit->SetKinsokuLineStart(set);
  EXPECT_EQ(edit->axLines(0), u"あいうえお");
  edit->SetKinsokuLineEnd(u"お");
  EXPECT_EQ(edit->axLines(0), u"あいうえ");
  edit->SetHangingChars(u"ー");
  EXPECT_EQ(edit->axLines(0), u"あいうえおー");
  edit->SetKinsoku(false);
  EXPECT_EQ(edit->axLines(0), u"あいうえお");
}

TEST_F(KinsokuTest, ClustersAreNeverSplitByTheCut) {
  struct Case {
    const char* name;
    String text;
    std::vector<String> rows;
  };
  const Case cases[] = {
      {"a flag's two indicators", u"abcdefghi\U0001F1EF\U0001F1F5", {u"abcdefghi", u"\U0001F1EF\U0001F1F5"}},
      {"a mark stays with its base", u"abcdefghie\u0301x", {u"abcdefghie\u0301", u"x"}},
      {"an emoji with its modifier", u"abcdefgh\U0001F44D\U0001F3FD", {u"abcdefgh", u"\U0001F44D\U0001F3FD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Wrapped(c.text), c.rows);
  }
}

// Typing moves cuts by the rules as the whole wrap does, on every row of
// the line, and undo gives back the rows before.
TEST_F(KinsokuTest, EditsRewrapByTheRules) {
  edit->SetKinsoku(true);
  edit->SetText(u"あいうえおかきくけこさしすせそ");
  robot.Focus(*edit);
  std::vector<String> before = Rows();
  // A closing bracket typed at the start of the third row pulls こ along.
  edit->CurSet(0, 2, crNormal);
  edit->TextWrite(u"」");
  EXPECT_EQ(Rows(), (std::vector<String>{u"あいうえお", u"かきくけ", u"こ」さしす", String(u"せそ") + kEOFRow}));
  EXPECT_EQ(edit->CurposY(), 2);
  EXPECT_EQ(edit->CurposX(), 2);
  edit->Undo();
  EXPECT_EQ(Rows(), before);
}

}  // namespace
}  // namespace qw::test
