// SPDX-License-Identifier: MIT
// User-perceived characters (grapheme clusters) as one unit for the caret,
// the mouse, Delete and Backspace, on the fixed-cell engine: each cluster
// stands between an a and a b in one row.
#include "edit_window_fixture.h"
#include "qw/platform/clusters.h"

namespace qw::test {
namespace {

struct Cluster {
  const char* name;
  String text;
  int32_t cells;          // half-width cells it takes
  String afterBackspace;  // what Backspace after it leaves of it
};

const Cluster kClusters[] = {
    {"a combining acute", u"e\u0301", 1, u"e"},
    {"two marks", u"e\u0301\u0323", 1, u"e\u0301"},
    {"VS16 on a heart", u"\u2764\uFE0F", 1, u""},
    {"ZWJ family", u"\U0001F468\u200D\U0001F469\u200D\U0001F467", 6, u""},
    {"a flag", u"\U0001F1EF\U0001F1F5", 2, u""},
    {"a skin-tone modifier", u"\U0001F44D\U0001F3FD", 4, u""},
    {"Hangul jamo", u"\u1112\u1161\u11AB", 2, u"\u1112\u1161"},
    {"a Hangul syllable", u"한", 2, u""},
    {"an ideographic variation sequence", u"葛\U000E0100", 2, u""},
    {"a surrogate pair", u"\U00020BB7", 2, u""},
};

class ClusterTest : public ViewTest {
 protected:
  ViewEdit& With(const Cluster& c) {
    ViewEdit& e = Open(u"a" + c.text + u"b");
    return e;
  }
  int32_t Col() const { return edit->CurposX(); }
  String Row0() const { return DelEndCode(edit->axLines(0)); }
};

TEST_F(ClusterTest, CaretMovesStepOverAWholeCluster) {
  for (const Cluster& c : kClusters) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = With(c);
    const int32_t end = 1 + int32_t(c.text.size());
    e.CurSet(1, 0, crNormal);
    e.MoveRightCur(singlestep, false);
    EXPECT_EQ(Col(), end);
    e.MoveRightCur(singlestep, false);
    EXPECT_EQ(Col(), end + 1);
    e.MoveLeftCur(singlestep, false);
    e.MoveLeftCur(singlestep, false);
    EXPECT_EQ(Col(), 1);
    // A column inside the cluster puts the caret before it.
    if (c.text.size() > 1) {
      e.CurSet(2, 0, crNormal);
      EXPECT_EQ(Col(), 1);
    }
    // Shift+Right selects the whole of it.
    e.MoveRightCur(singlestep, true);
    EXPECT_EQ(e.SelText(), c.text);
  }
}

TEST_F(ClusterTest, MouseHitsTakeTheNearerEdgeOfTheCluster) {
  for (const Cluster& c : kClusters) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = With(c);
    const int32_t left = e.TextLeft() + 8, width = 8 * c.cells;
    robot.Click(e, left + width / 2 - 1, Y(0));
    EXPECT_EQ(Col(), 1);
    robot.Click(e, left + width / 2 + 2, Y(0));
    EXPECT_EQ(Col(), 1 + int32_t(c.text.size()));
    // The caret is drawn where the cluster's cells end.
    EXPECT_EQ(e.GetCurPostoPix(Col(), 0).X, left + width);
  }
}

TEST_F(ClusterTest, DeleteTakesTheClusterAndBackspaceAsTheTableSays) {
  for (const Cluster& c : kClusters) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = With(c);
    e.CurSet(1, 0, crNormal);
    e.DeleteKey();
    EXPECT_EQ(Row0(), u"ab");
    EXPECT_EQ(Col(), 1);
    e.Undo();
    EXPECT_EQ(Row0(), u"a" + c.text + u"b");

    e.CurSet(1 + int32_t(c.text.size()), 0, crNormal);
    e.BackKey();
    EXPECT_EQ(Row0(), u"a" + c.afterBackspace + u"b");
    EXPECT_EQ(Col(), 1 + int32_t(c.afterBackspace.size()));
    e.Undo();
    EXPECT_EQ(Row0(), u"a" + c.text + u"b");
  }
}

// A box of character columns whose edge falls inside a cluster keeps only
// what it wholly covers; the row below it, without clusters, is cut at the
// same columns.
TEST_F(ClusterTest, BoxEdgesNeverSplitACluster) {
  struct Case {
    const char* name;
    String row;
    int32_t x1, x2;
    String left;  // what deleting the box leaves of `row`
  };
  const Case cases[] = {
      {"the left edge inside a mark's cluster", u"ae\u0301bcd", 2, 4, u"ae\u0301cd"},
      {"the right edge inside a mark's cluster", u"abe\u0301cd", 1, 3, u"ae\u0301cd"},
      {"both edges inside a flag", u"a\U0001F1EF\U0001F1F5b", 2, 4, u"a\U0001F1EF\U0001F1F5b"},
      {"a whole ZWJ sequence", u"a\U0001F468\u200D\U0001F469bc", 1, 6, u"abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewEdit& e = Open(c.row + u"\r\nabcdefgh");
    e.SetBoxSelMode(true);
    e.SetBoxColumFix(true);
    e.SetSelLine(c.x1, 0, c.x2, 1);
    e.DelSelText(true, true);
    EXPECT_EQ(e.Text(), c.left + u"\r\n" + String(u"abcdefgh").erase(size_t(c.x1), size_t(c.x2 - c.x1)));
    e.Undo();
    EXPECT_EQ(e.Text(), c.row + u"\r\nabcdefgh");
  }
}

TEST(Clusters, CountsUserPerceivedCharacters) {
  String all;
  for (const Cluster& c : kClusters) all += c.text;
  EXPECT_EQ(clusters::Count(all.data(), all.size()), int32_t(std::size(kClusters)));
  // Line ends stay apart from what is around them.
  const String crlf = u"a\r\n\u0301";
  EXPECT_TRUE(clusters::IsBoundary(crlf, 2));
  EXPECT_TRUE(clusters::IsBoundary(crlf, 3));
}

}  // namespace
}  // namespace qw::test
