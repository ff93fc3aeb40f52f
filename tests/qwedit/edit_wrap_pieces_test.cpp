// SPDX-License-Identifier: MIT
// The whole-text wrap of a long text on several threads gives the rows
// of the wrap on one thread: lines short and long, tabs, full-width text,
// characters outside the BMP (which the threads leave to the calling
// one), with and without the line-breaking rules.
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
  static const char16_t* const kPieces[] = {u"abc ", u"word, ", u"\t", u"漢字かな", u"「引用」", u"、。",
                                            u"ｱｲｳ", u"　", u"12345", u"ーー", u"\U00020BB7"};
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

}  // namespace
}  // namespace qw::test
