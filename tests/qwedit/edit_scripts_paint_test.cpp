// SPDX-License-Identifier: MIT
// Characters of every script in the control's rows, pixel by pixel on the
// fixed-cell engine: a combining mark in its base's cell, Hangul and
// emoji in two cells.
#include "edit_paint_fixture.h"

namespace qw::test {
namespace {

class ScriptsPaintTest : public PaintTest {
 protected:
  // The black points of screen row 0.
  std::set<std::pair<int32_t, int32_t>> Ink(const String& text) {
    Make(200, 60, text);
    return PointsOf(kBlack, 0, RowTop(0), 200, RowTop(1));
  }
  static std::pair<int32_t, int32_t> Span(const std::set<std::pair<int32_t, int32_t>>& ink, int32_t l, int32_t r) {
    int32_t lo = INT32_MAX, hi = INT32_MIN;
    for (auto [x, y] : ink)
      if (x >= l && x < r) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
  }
};

TEST_F(ScriptsPaintTest, ACombiningMarkIsDrawnInsideItsBasesCell) {
  auto plain = Ink(u"aeb");
  auto marked = Ink(u"ae\u0301b");
  std::set<std::pair<int32_t, int32_t>> added;
  for (auto p : marked)
    if (!plain.count(p)) added.insert(p);
  ASSERT_FALSE(added.empty());
  // e's cell is [18, 26): the mark adds nothing outside it, and b stays.
  for (auto [x, y] : added) EXPECT_TRUE(x >= kLeft + 8 && x < kLeft + 16) << x << "," << y;
  for (auto p : plain) EXPECT_TRUE(marked.count(p)) << p.first << "," << p.second;
}

TEST_F(ScriptsPaintTest, HangulAndEmojiFillTwoCells) {
  for (const String& wide : {String(u"한"), String(u"\U0001F600"), String(u"\U00020BB7")}) {
    auto ink = Ink(u"a" + wide + u"b");
    // The glyph box of a 16-pixel cell from x 18, then b's from 34.
    EXPECT_EQ(Span(ink, kLeft + 8, kLeft + 24), std::make_pair(kLeft + 9, kLeft + 22));
    EXPECT_EQ(Span(ink, kLeft + 24, kLeft + 32), std::make_pair(kLeft + 25, kLeft + 30));
  }
}

}  // namespace
}  // namespace qw::test
