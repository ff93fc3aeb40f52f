// SPDX-License-Identifier: MIT
// The whole-text wrap of a long text, and the wrap of a paste of many
// lines, on several threads give the rows of the wrap on one thread:
// lines short and long, tabs, full-width text, characters outside the BMP
// (which the threads leave to the calling one), with and without the
// line-breaking rules.
#include <random>
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/qwstrings/textfile.h"

namespace qw::test {
namespace {

class WrapPiecesTest : public ViewTest {
 protected:
  void TearDown() override {
    SetTextLoadParallelism(0);
    ViewTest::TearDown();
  }
};

String Text(uint32_t seed, size_t lines, bool pairs) {
  static const char16_t* const kPieces[] = {u"abc ", u"word, ", u"\t",    u"漢字かな", u"「引用」",  u"、。",
                                            u"ｱｲｳ",  u"　",     u"12345", u"ーー",     u"\U00020BB7"};
  std::mt19937 rng(seed);
  String t;
  for (size_t i = 0; i < lines; ++i) {
    if (i) t += u"\r\n";
    for (int k = int(rng() % 40); k > 0; --k) {
      size_t p = rng() % (std::size(kPieces) - (pairs ? 0 : 1));
      t += kPieces[p];
    }
  }
  return t;
}

TEST_F(WrapPiecesTest, RowsAreThoseOfTheWrapOnOneThread) {
  for (bool pairs : {false, true}) {
    for (bool rules : {false, true}) {
      SCOPED_TRACE(std::string(pairs ? "with" : "without") + " pairs, rules " + (rules ? "on" : "off"));
      const String text = Text(pairs ? 5 : 6, 70000, pairs);
      std::vector<std::vector<String>> rows;
      for (int threads : {1, 4}) {
        SetTextLoadParallelism(threads);
        ViewEdit& e = Make(400, 200);
        e.SetKinsoku(rules);
        e.SetWordBreakLatin(rules);
        e.SetColumn(24);
        e.SetWordWrap(false);
        e.SetText(text);
        e.SetWordWrap(true);
        rows.push_back(Rows());
      }
      ASSERT_GT(rows[0].size(), 70000u);  // cut into more rows than lines
      ASSERT_EQ(rows[0].size(), rows[1].size());
      for (size_t r = 0; r < rows[0].size(); ++r) ASSERT_EQ(rows[0][r], rows[1][r]) << "row " << r;
    }
  }
}

TEST_F(WrapPiecesTest, APasteOfManyLinesWrapsAsOnOneThread) {
  // The pasted lines are cut on the threads (the paste is less than half
  // of the text, so only its lines are wrapped again); the rows and where
  // the caret ends are those of the paste on one thread.
  for (bool pairs : {false, true}) {
    SCOPED_TRACE(pairs ? "with pairs" : "without pairs");
    const String text = Text(7, 150000, false), paste = Text(8, 70000, pairs);
    std::vector<std::vector<String>> rows;
    std::vector<std::pair<int32_t, int32_t>> caret;
    for (int threads : {1, 4}) {
      SetTextLoadParallelism(threads);
      ViewEdit& e = Make(400, 200);
      e.SetColumn(24);
      e.SetWordWrap(true);
      e.SetText(text);
      e.CurSet(5, 1000, crNormal);
      e.SetSelText3(paste);
      rows.push_back(Rows());
      caret.emplace_back(e.CurposX(), e.CurposY());
    }
    ASSERT_GT(rows[0].size(), 220000u);
    EXPECT_EQ(caret[0], caret[1]);
    ASSERT_EQ(rows[0].size(), rows[1].size());
    for (size_t r = 0; r < rows[0].size(); ++r) ASSERT_EQ(rows[0][r], rows[1][r]) << "row " << r;
  }
}

}  // namespace
}  // namespace qw::test
