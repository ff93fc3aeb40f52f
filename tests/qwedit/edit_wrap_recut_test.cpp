// SPDX-License-Identifier: MIT
// Word wrap under the line-breaking rules re-cuts only the rows near an
// edit. Seeded keys, deletions, pastes and line breaks at random places of
// long lines of Japanese punctuation, Latin words and digits, under each
// combination of Kinsoku, HangingPunctuation and WordBreakLatin: after
// every step the rows are those of a fresh control given the same text.
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/platform/clusters.h"
#include "qw/platform/displaylist.h"
#include "qw/platform/strutil.h"
#include "qw/platform/window.h"
#include "text_model.h"

namespace qw::test {
namespace {

struct Rules {
  bool kinsoku, hanging, latin;
};

std::string Name(const Rules& r) {
  std::string s = std::string(r.kinsoku ? "Kinsoku" : "") + (r.hanging ? "Hanging" : "") + (r.latin ? "Latin" : "");
  return s.empty() ? "NoRules" : s;
}

class WrapRecutTest : public ViewTest, public ::testing::WithParamInterface<Rules> {
 protected:
  std::mt19937 rng;
  size_t Pick(size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); }

  void Configure(TQWEdit& e) {
    e.SetWordWrap(true);
    e.SetColumn(16);
    e.SetAutoIndent(false);
    e.SetKinsoku(GetParam().kinsoku);
    e.SetHangingPunctuation(GetParam().hanging);
    e.SetWordBreakLatin(GetParam().latin);
  }
  ViewEdit& Start(const String& text) {
    ViewEdit& e = Make(400, 200);
    Configure(e);
    e.SetText(text);
    robot.Focus(e);
    return e;
  }

  // Runs of one kind: line-start marks (closing brackets, 、。, small kana,
  // the long vowel mark), opening brackets, Latin words with an accent
  // spelt by a combining mark, digits, kana and kanji, spaces, a tab.
  String Piece() {
    static const char16_t* const kRuns[] = {u"、",     u"。",   u"」",   u"）",     u"ー",   u"っ",
                                            u"ゃ",     u"、。", u"」。", u"「",     u"（",   u"『",
                                            u"あいう", u"漢字", u"カナ", u"abc",    u"word", u"longerword",
                                            u"2024",   u"12",   u" ",    u"\u3000", u"\t",   u"e\u0301te"};
    return kRuns[Pick(0, std::size(kRuns) - (marks ? 1 : 2))];
  }
  bool marks = false;  // a combining mark among the pieces
  String Text(size_t pieces) {
    String s;
    while (pieces-- > 0) s += Piece();
    return s;
  }

  // The row position of logical (x, line), x moved back to a character
  // boundary.
  std::pair<int32_t, int32_t> RowPos(const std::vector<String>& lines, size_t x, size_t line) {
    x = clusters::StartAt(lines[line].data(), lines[line].size(), x);
    int32_t rx = int32_t(x), ry = int32_t(line);
    edit->NtoWcurpos(rx, ry);
    return {rx, ry};
  }

  // Keys: what a keyboard types through the key path, the rest as the
  // input method gives it, a user-perceived character at a time.
  void Type(const String& s) {
    for (size_t i = 0, next; i < s.size(); i = next) {
      next = clusters::Next(s, i);
      if (next == i + 1 && s[i] >= 0x20 && s[i] <= 0x7E)
        robot.Type(s.substr(i, 1));
      else
        edit->TextWrite(s.substr(i, next - i));
    }
  }

  // What is on screen, once pending paints are done, is a full redraw.
  void ExpectScreenOfAFullRedraw(const std::string& what) {
    robot.Process();
    const PixelBuffer* s = GetWindowSurface(edit->Handle());
    ASSERT_NE(s, nullptr);
    const std::vector<uint32_t> before(s->Data(), s->Data() + size_t(s->Width()) * size_t(s->Height()));
    edit->ClearText();
    for (int32_t y = 0; y < s->Height(); ++y)
      for (int32_t x = 0; x < s->Width(); ++x)
        ASSERT_EQ(before[size_t(y) * size_t(s->Width()) + size_t(x)], s->At(x, y))
            << what << ": pixel (" << x << ", " << y << ") differs from a full redraw";
  }

  // The rows are those of the text wrapped anew.
  void ExpectFreshRows(const std::string& what) {
    ViewEdit fresh(nullptr);
    robot.Place(fresh, 0, 0, 400, 200);
    Configure(fresh);
    fresh.SetText(edit->Text());
    ASSERT_EQ(edit->axLinesCount(), fresh.axLinesCount()) << what;
    for (int32_t r = 0; r < edit->axLinesCount(); ++r)
      ASSERT_EQ(Utf16ToUtf8(edit->axLines(r)), Utf16ToUtf8(fresh.axLines(r))) << what << ", row " << r;
  }
};

TEST_P(WrapRecutTest, RandomEditsInLongLinesKeepTheRowsOfAWholeWrap) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    rng.seed(seed);
    marks = seed > 2;
    std::vector<String> start;
    for (int i = 0; i < 3; ++i) start.push_back(Text(Pick(100, 300)));
    ViewEdit& e = Start(JoinLines(start));
    for (int step = 0; step < 250; ++step) {
      const std::vector<String> lines = LinesOf(e.Text());
      const size_t k = Pick(0, lines.size() - 1);
      const size_t op = Pick(0, 9);
      // Mostly at a line's end or near a row's start, where cuts move.
      const size_t x = Pick(0, 2) == 0 ? lines[k].size() : Pick(0, lines[k].size());
      auto [rx, ry] = RowPos(lines, x, k);
      std::ostringstream did;
      did << "seed " << seed << " step " << step << ": ";
      // Where the caret ends, in logical (column, line); -1: not checked.
      const int32_t at = int32_t(clusters::StartAt(lines[k].data(), lines[k].size(), x));
      int32_t ex = -1, ey = int32_t(k);
      if (op <= 3) {
        const String s = op == 0 ? Text(1) : Text(Pick(1, 3));
        e.CurSet(rx, ry, crNormal);
        Type(s);
        ex = at + int32_t(s.size());
        did << "type \"" << Utf16ToUtf8(s) << "\" at (" << rx << ", " << ry << ")";
      } else if (op == 4) {
        e.CurSet(rx, ry, crNormal);
        e.BackKey();
        did << "Backspace at (" << rx << ", " << ry << ")";
      } else if (op == 5) {
        e.CurSet(rx, ry, crNormal);
        e.DeleteKey();
        ex = at;
        did << "Delete at (" << rx << ", " << ry << ")";
      } else if (op == 6) {
        e.CurSet(rx, ry, crNormal);
        e.PushReturn();
        ex = 0;
        ey = int32_t(k) + 1;
        did << "Return at (" << rx << ", " << ry << ")";
      } else if (op == 7) {
        // A paste of a few pieces, sometimes over lines.
        String s = Text(Pick(1, 20));
        if (Pick(0, 2) == 0) s += u"\r\n" + Text(Pick(0, 20));
        e.CurSet(rx, ry, crNormal);
        e.SetSelText3(s);
        if (s.find(u'\r') == String::npos) ex = at + int32_t(s.size());
        did << "paste \"" << Utf16ToUtf8(s) << "\" at (" << rx << ", " << ry << ")";
      } else if (op == 8) {
        const size_t x2 = std::min(lines[k].size(), x + Pick(0, 40));
        auto [bx, by] = RowPos(lines, x2, k);
        e.SetSelLine(rx, ry, bx, by);
        e.DelSelText(true, false);
        did << "delete (" << rx << ", " << ry << ") … (" << bx << ", " << by << ")";
      } else {
        if (Pick(0, 1))
          e.Undo();
        else
          e.Redo();
        did << "undo or redo";
      }
      ASSERT_NO_FATAL_FAILURE(ExpectFreshRows(did.str()));
      ASSERT_NO_FATAL_FAILURE(ExpectScreenOfAFullRedraw(did.str()));
      if (ex >= 0) {
        int32_t cx = e.CurposX(), cy = e.CurposY();
        e.WtoNcurpos(cx, cy);
        ASSERT_EQ(std::make_pair(cx, cy), std::make_pair(ex, ey)) << did.str();
      }
      // Lines stay long: a short one grows back.
      if (LinesOf(e.Text()).size() > 6) {
        e.SelectAll();
        e.SetSelText3(JoinLines({Text(200), Text(200)}));
      }
    }
  }
}

// Cuts that hang on the text before the row: the change is at a row's
// start or end, and the rows before it must follow.
TEST_P(WrapRecutTest, ChangesAtARowEdgeMoveTheCutsBeforeIt) {
  const struct Case {
    const char16_t* text;
    int32_t row;            // the row of the change
    bool atEnd;             // at the row's end, else at its start
    const char16_t* typed;  // empty: Backspace
  } kCases[] = {
      // A Latin word running across the cut before the row, typed onto.
      {u"あいうえおかきくけこさしwordsmith", 1, false, u"s"},
      {u"あいうえおかきくけこさwordsmithing", 1, false, u"x"},
      // A line-start character typed at the start of a row.
      {u"あいうえおかきくけこさしすせそたちつてと", 1, false, u"。"},
      {u"あいうえおかきくけこさしすせそたちつてと", 1, false, u"」"},
      {u"あいうえおかきくけこさしすせそたちつてと", 2, false, u"ー"},
      // A hanging 。 at the column, and the row after it.
      {u"あいうえおかきく。けこさしすせそたちつてと", 0, true, u"。"},
      {u"あいうえおかきくけこさしすせそたちつてと", 0, true, u"、。"},
      // An opening bracket typed at a row's end goes down with the next.
      {u"あいうえおかきくけこさしすせそたちつてと", 0, true, u"「"},
      // A deletion at a row's start lets the rows before take text back.
      {u"あいうえおかきくけこさしすせwordそたちつてと", 1, false, nullptr},
      {u"あいうえおかきくけ「こさしすせそたちつてとなにぬ", 2, false, nullptr},
      {u"abc defghij klmnopqrstu vwxyz0123 456789 abcdefghijklmnop", 2, false, nullptr},
  };
  for (const Case& c : kCases) {
    const String text = String(c.text) + c.text + c.text;
    ViewEdit& e = Start(text);
    const int32_t row = std::min(c.row, e.axLinesCount() - 1);
    const int32_t x = c.atEnd ? int32_t(DelEndCode(e.axLines(row)).size()) : 0;
    int32_t lx = x, ly = row;
    e.WtoNcurpos(lx, ly);
    e.CurSet(x, row, crNormal);
    if (c.typed)
      Type(c.typed);
    else
      e.BackKey();
    const std::string what = Utf16ToUtf8(c.text) + " at row " + std::to_string(row);
    ASSERT_EQ(e.Text().size(), text.size() + (c.typed ? String(c.typed).size() : 0) - (c.typed ? 0 : 1)) << what;
    ASSERT_NO_FATAL_FAILURE(ExpectFreshRows(what));
    ASSERT_NO_FATAL_FAILURE(ExpectScreenOfAFullRedraw(what));
    // The caret stands after what was typed (before what was deleted),
    // wherever the rows went.
    int32_t cx = e.CurposX(), cy = e.CurposY();
    e.WtoNcurpos(cx, cy);
    EXPECT_EQ(cy, ly) << what;
    EXPECT_EQ(cx, c.typed ? lx + int32_t(String(c.typed).size()) : lx - 1) << what;
  }
}

// A combining mark is drawn over its base's cell: one typed alone after
// its base, or one Backspace takes from its base, repaints that cell.
TEST_P(WrapRecutTest, AMarkTypedOrDeletedAloneRepaintsItsBase) {
  for (bool wrap : {true, false}) {
    for (bool typed : {true, false}) {
      const std::string what = std::string(typed ? "typed" : "Backspace") + (wrap ? ", wrap" : "");
      ViewEdit& e = Start(typed ? u"abcde\r\nxyz" : u"abcde\u0301\r\nxyz");
      e.SetWordWrap(wrap);
      robot.Process();
      if (typed) {
        e.CurSet(5, 0, crNormal);
        e.TextWrite(u"\u0301");
      } else {
        e.CurSet(6, 0, crNormal);
        e.BackKey();
      }
      ASSERT_EQ(e.Text(), typed ? u"abcde\u0301\r\nxyz" : u"abcde\r\nxyz") << what;
      EXPECT_NO_FATAL_FAILURE(ExpectScreenOfAFullRedraw(what));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, WrapRecutTest,
                         ::testing::Values(Rules{true, false, false}, Rules{true, true, false},
                                           Rules{false, false, true}, Rules{true, true, true}, Rules{true, false, true},
                                           Rules{false, false, false}),
                         [](const ::testing::TestParamInfo<Rules>& p) { return Name(p.param); });

}  // namespace
}  // namespace qw::test
