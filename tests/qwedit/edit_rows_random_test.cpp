// SPDX-License-Identifier: MIT
// Seeded line breaks, joins, pastes and deletions of many lines at random
// places of a text of a few thousand lines (rows over several chunks of
// the row store), word wrap off and on, against a plain vector of lines;
// with wrap the rows are also compared with those of a fresh control
// given the same text.
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/platform/strutil.h"
#include "text_model.h"

namespace qw::test {
namespace {

class EditRowsRandomTest : public ViewTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::mt19937 rng;
  size_t Pick(size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); }

  // A line of 0 to 60 units, half-width and full-width (no pairs or marks,
  // so that every unit is a boundary).
  String Line() {
    static const char16_t kChars[] = u"abcxyz 019あいう漢字カナ　、。";
    String s;
    for (size_t n = Pick(0, 3) ? Pick(0, 20) : Pick(20, 60); n > 0; --n) s += kChars[Pick(0, std::size(kChars) - 2)];
    return s;
  }
  std::vector<String> Lines(size_t n) {
    std::vector<String> v;
    for (size_t i = 0; i < n; ++i) v.push_back(Line());
    return v;
  }
  // The row position of logical (x, line).
  std::pair<int32_t, int32_t> RowPos(size_t x, size_t line) {
    int32_t rx = int32_t(x), ry = int32_t(line);
    edit->NtoWcurpos(rx, ry);
    return {rx, ry};
  }
  void Configure(TQWEdit& e) {
    e.SetWordWrap(GetParam());
    e.SetColumn(16);
    e.SetAutoIndent(false);
  }
};

TEST_P(EditRowsRandomTest, EditsAtRandomLinesMatchAPlainVector) {
  for (uint32_t seed : {11u, 12u}) {
    SCOPED_TRACE(seed);
    rng.seed(seed);
    ViewEdit& e = Make(400, 200);
    Configure(e);
    std::vector<String> lines = Lines(2500);
    e.SetText(JoinLines(lines));
    ASSERT_GT(e.axLinesCount(), int32_t(2 * RowStore::kChunk));  // rows over several chunks
    for (int step = 0; step < 120; ++step) {
      std::ostringstream did;
      const size_t op = Pick(0, 3);
      const size_t k = Pick(0, lines.size() - 1);
      if (op == 0) {  // Return inside a line
        const size_t x = Pick(0, lines[k].size());
        auto [rx, ry] = RowPos(x, k);
        e.CurSet(rx, ry, crNormal);
        e.PushReturn();
        lines.insert(lines.begin() + ptrdiff_t(k + 1), lines[k].substr(x));
        lines[k].resize(x);
        did << "Return at " << x << " of line " << k;
      } else if (op == 1 && k > 0) {  // Backspace at a line's start
        auto [rx, ry] = RowPos(0, k);
        e.CurSet(rx, ry, crNormal);
        e.BackKey();
        lines[k - 1] += lines[k];
        lines.erase(lines.begin() + ptrdiff_t(k));
        did << "Backspace at line " << k;
      } else {
        // A range from here over up to 1,500 lines replaced by up to 1,500
        // lines (op 2), or by nothing (op 3).
        const size_t k2 = std::min(lines.size() - 1, k + Pick(0, Pick(0, 1) ? 3 : 1500));
        const size_t x1 = Pick(0, lines[k].size()), x2 = k2 > k ? Pick(0, lines[k2].size()) : Pick(x1, lines[k].size());
        std::vector<String> in = op == 2 ? Lines(Pick(1, Pick(0, 1) ? 3 : 1500)) : std::vector<String>{String()};
        auto [ax, ay] = RowPos(x1, k);
        auto [bx, by] = RowPos(x2, k2);
        e.SetSelLine(ax, ay, bx, by);
        const String tail = lines[k2].substr(x2);
        std::vector<String> made = in;
        made.front() = lines[k].substr(0, x1) + made.front();
        made.back() += tail;
        lines.erase(lines.begin() + ptrdiff_t(k), lines.begin() + ptrdiff_t(k2 + 1));
        lines.insert(lines.begin() + ptrdiff_t(k), made.begin(), made.end());
        if (op == 2)
          e.SetSelText3(JoinLines(in));
        else
          e.DelSelText(true, false);
        did << (op == 2 ? "paste " : "delete ") << "(" << x1 << ", " << k << ") … (" << x2 << ", " << k2 << ")"
            << (op == 2 ? " by " + std::to_string(in.size()) + " lines" : "");
      }
      const String model = JoinLines(lines);
      ASSERT_EQ(e.Text(), model) << "seed " << seed << " step " << step << ": " << did.str();
      if (GetParam() && (step % 20 == 19 || step == 119)) {
        // The rows the edits left are the rows of the text wrapped anew.
        ViewEdit fresh(nullptr);
        robot.Place(fresh, 0, 0, 400, 200);
        Configure(fresh);
        fresh.SetText(model);
        ASSERT_EQ(e.axLinesCount(), fresh.axLinesCount()) << "seed " << seed << " step " << step;
        for (int32_t r = 0; r < e.axLinesCount(); ++r)
          ASSERT_EQ(e.axLines(r), fresh.axLines(r)) << "seed " << seed << " step " << step << " row " << r;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Wrap, EditRowsRandomTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

}  // namespace
}  // namespace qw::test
