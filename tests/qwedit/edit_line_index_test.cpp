// SPDX-License-Identifier: MIT
// Row-to-line conversions with word wrap on, after every kind of change of
// the rows, against the plain count of rows ending with LF from the top.
// Each check asks about every row and every line, so the index is whole
// before the next change: a change that did not drop the checkpoints
// after it shows in the check that follows.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "edit_window_fixture.h"
#include "qw/platform/strutil.h"

namespace qw::test {
namespace {

bool EndsWithLF(const String& s) { return !s.empty() && s.back() == u'\n'; }

// 240 lines of 0 … 37 characters; at Column 10 they make about 600 rows.
String Document() {
  String t;
  for (int i = 0; i < 240; ++i) {
    if (i) t += u"\r\n";
    for (int k = 0; k < (i * 7) % 38; ++k) t += char16_t(u'a' + (i + k) % 26);
  }
  return t;
}

// Many lines, some long enough to wrap, for pastes.
String ManyLines(int n) {
  String t;
  for (int i = 0; i < n; ++i) t += String(size_t(i % 25), u'p') + u"\r\n";
  return t;
}

class LineIndexTest : public ViewTest {
 protected:
  void SetUp() override {
    Make(800, 400);
    edit->SetColumn(10);
    edit->SetWordWrap(true);
    edit->SetText(Document());
    ASSERT_GT(edit->axLinesCount(), 500);
  }

  // WtoNcurpos and NtoWcurpos of every row and every line (and one past
  // each end) against the loops that count from the top.
  void ExpectMatchesPlainCount(const std::string& where) {
    SCOPED_TRACE(where);
    const std::vector<String> rows = Rows();
    const int32_t n = int32_t(rows.size()), lastRow = n - 1;
    std::vector<int32_t> before(size_t(n) + 1, 0);  // LF rows before row y
    std::vector<int32_t> start{0};                  // first row of each line
    for (int32_t y = 0; y < n; ++y) {
      before[size_t(y) + 1] = before[size_t(y)] + EndsWithLF(rows[size_t(y)]);
      if (y < lastRow && EndsWithLF(rows[size_t(y)])) start.push_back(y + 1);
    }
    int32_t failures = 0;
    for (int32_t y = -1; y <= n + 1 && failures < 5; ++y) {
      int32_t wantX = 1, wantY = before[size_t(std::clamp(y, 0, n))];
      for (int32_t k = std::min(y, n) - 1; k >= 0 && !EndsWithLF(rows[size_t(k)]); --k)
        wantX += int32_t(rows[size_t(k)].size());
      int32_t x = 1, yy = y;
      edit->WtoNcurpos(x, yy);
      if (x != wantX || yy != wantY) {
        ++failures;
        ADD_FAILURE() << "WtoNcurpos(1, " << y << ") = (" << x << ", " << yy << "), want (" << wantX << ", " << wantY
                      << ")";
      }
    }
    const int32_t lines = int32_t(start.size());
    for (int32_t L = -1; L <= lines + 1 && failures < 5; ++L) {
      // Without rows nothing moves.
      const int32_t wantY = n == 0 ? L : L < 1 ? 0 : L < lines ? start[size_t(L)] : lastRow;
      for (int32_t col : {0, 3, 25}) {
        // Step 2 of the conversion: down the line's rows by their lengths.
        int32_t wx = col, wy = wantY;
        for (int32_t r = col, i = wantY; n > 0 && r > 0; ++i) {
          wx = r;
          wy = i;
          if (i >= lastRow || ChkEndCode(rows[size_t(i)])) break;
          r -= int32_t(rows[size_t(i)].size());
        }
        int32_t x = col, y = L;
        edit->NtoWcurpos(x, y);
        if (x != wx || y != wy) {
          ++failures;
          ADD_FAILURE() << "NtoWcurpos(" << col << ", " << L << ") = (" << x << ", " << y << "), want (" << wx << ", "
                        << wy << ")";
        }
      }
    }
  }

  // The first continuation row from `row` on.
  int32_t ContinuationFrom(int32_t row) {
    while (row < edit->axLinesCount() - 1 && ChkEndCode(edit->axLines(row))) ++row;
    return row;
  }
  // The caret at column 2 of row `row` (clamped by the control).
  void At(int32_t row) { edit->CurSet(2, row, crNormal); }
};

TEST_F(LineIndexTest, ConversionsFollowEveryChangeOfTheRows) {
  using Change = std::function<void(ViewEdit&, int32_t row)>;
  const String kFile = u"/tmp/qw_line_index_test.txt";
  struct Case {
    const char* name;
    Change change;
  };
  const Case cases[] = {
      {"typing",
       [this](ViewEdit& e, int32_t r) {
         At(r);
         e.TextWrite(u"typed!");
       }},
      {"typing a whole row's worth",
       [this](ViewEdit& e, int32_t r) {
         At(r);
         e.TextWrite(u"0123456789abc");
       }},
      {"line break",
       [this](ViewEdit& e, int32_t r) {
         At(r);
         e.PushReturn();
       }},
      {"Backspace at a line start joins",
       [](ViewEdit& e, int32_t r) {
         e.CurSet(0, e.GetWrapTopIndex(r), crNormal);
         e.BackKey();
       }},
      {"Delete",
       [this](ViewEdit& e, int32_t r) {
         At(r);
         e.DeleteKey();
       }},
      {"delete across lines",
       [](ViewEdit& e, int32_t r) {
         e.SetSelLine(1, r, 4, std::min(r + 9, e.axLinesCount() - 1));
         e.ClearSelection();
       }},
      {"paste of many lines",
       [this](ViewEdit& e, int32_t r) {
         At(r);
         e.TextPaste(ManyLines(120));
       }},
      {"paste over a selection",
       [](ViewEdit& e, int32_t r) {
         e.SetSelLine(0, r, 3, std::min(r + 30, e.axLinesCount() - 1));
         e.TextPaste(u"one\r\ntwo");
       }},
      {"undo and redo",
       [this](ViewEdit& e, int32_t r) {
         At(r);
         e.TextPaste(ManyLines(40));
         e.PushReturn();
         e.Undo();
         e.Undo();
         ExpectMatchesPlainCount("after the undos");
         e.Redo();
       }},
      {"Lines: Insert, Put, Delete",
       [this](ViewEdit& e, int32_t r) {
         e.Lines()->Insert(r, u"inserted\r\n");
         ExpectMatchesPlainCount("after Insert");
         e.Lines()->Put(r + 1, e.Lines()->Get(r + 1) + u"\r\n");  // a continuation row ends its line
         ExpectMatchesPlainCount("after Put");
         e.Lines()->Delete(r + 2);
       }},
      {"replacements without the end job end continuation rows",
       [this](ViewEdit& e, int32_t r) {
         int32_t c = ContinuationFrom(r);
         const int32_t x = int32_t(e.axLines(c).size());
         e.ReplaceText(x, c, x, c, u"\r\n");  // one row
         ExpectMatchesPlainCount("after the first");
         c = ContinuationFrom(c);
         e.ReplaceText(0, c, 0, c + 1, u"q\r\n");  // two rows for two
       }},
      {"Lines: Exchange and Move",
       [this](ViewEdit& e, int32_t r) {
         // A continuation row trades places with a row ending a line
         // further down than the checkpoints stand apart.
         const int32_t c = ContinuationFrom(r);
         const int32_t far = c + 40 < e.axLinesCount() - 1 ? c + 40 : c - 40;
         e.Lines()->Exchange(c, e.GetWrapendIndex(far));
         ExpectMatchesPlainCount("after Exchange");
         e.Lines()->Move(r + 7, r + 1);
       }},
      {"Lines: text, AddStrings, InsertStrings",
       [this](ViewEdit& e, int32_t r) {
         TStringList more;
         more.Add(u"x\r\n");
         more.Add(u"continued ");
         more.Add(u"y\r\n");
         e.Lines()->InsertStrings(r, &more);
         ExpectMatchesPlainCount("after InsertStrings");
         e.Lines()->AddStrings(&more);
         ExpectMatchesPlainCount("after AddStrings");
         e.Lines()->SetTextStr(Document().substr(size_t(r)));
       }},
      {"Lines: Clear and Assign",
       [this](ViewEdit& e, int32_t) {
         e.Lines()->Clear();
         ExpectMatchesPlainCount("after Clear");
         TQWStrings other;
         other.SetTextStr(ManyLines(50));
         e.Lines()->Assign(&other);
       }},
      {"Lines: sorting", [](ViewEdit& e, int32_t) { e.Lines()->Sort(); }},
      {"Lines: loading",
       [&kFile](ViewEdit& e, int32_t r) {
         std::ofstream(Utf16ToUtf8(kFile), std::ios::binary) << Utf16ToUtf8(ManyLines(r % 100 + 10));
         e.Lines()->LoadFromFile(kFile);
       }},
      {"loading into the control",
       [&kFile](ViewEdit& e, int32_t r) {
         std::ofstream(Utf16ToUtf8(kFile), std::ios::binary) << Utf16ToUtf8(ManyLines(r % 100 + 10));
         e.LoadFromFile(kFile);
       }},
      {"Text", [](ViewEdit& e, int32_t r) { e.SetText(Document().substr(0, size_t(r) * 3)); }},
      {"re-wrap at another column", [](ViewEdit& e, int32_t r) { e.SetColumn(10 + r % 7); }},
      {"wrap off and on",
       [](ViewEdit& e, int32_t) {
         e.SetWordWrap(false);
         e.SetWordWrap(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetColumn(10);
    edit->SetText(Document());
    ExpectMatchesPlainCount("before");
    // Near the top, in the middle and near the end; the last row count
    // decides where the next goes.
    for (double at : {0.01, 0.5, 0.97}) {
      const int32_t row = std::max(1, int32_t(at * edit->axLinesCount()) - 1);
      c.change(*edit, std::min(row, std::max(0, edit->axLinesCount() - 12)));
      ExpectMatchesPlainCount("at " + std::to_string(row));
      if (HasFailure()) break;
    }
  }
  std::remove(Utf16ToUtf8(kFile).c_str());
}

// An inner list of the application's own class: the rows are read through
// Get and written one by one, and the index still follows the edits.
TEST_F(LineIndexTest, ConversionsFollowEditsOnAnInnerListOfAnotherClass) {
  class CountingList : public TStringList {
   public:
    String Get(int32_t index) const override {
      ++reads;
      return TStringList::Get(index);
    }
    mutable int64_t reads = 0;
  };
  CountingList inner;
  const String text = edit->Text();
  edit->Lines()->Attach(&inner);
  edit->SetText(text);
  ExpectMatchesPlainCount("attached");
  for (int32_t row : {3, 300, edit->axLinesCount() - 5}) {
    At(row);
    edit->TextWrite(u"some typing");
    edit->PushReturn();
    edit->TextPaste(ManyLines(20));
    ExpectMatchesPlainCount("edited at " + std::to_string(row));
  }
  // The checkpoints are kept: a question after an edit near the end reads
  // rows near it, not the text from the top.
  At(edit->axLinesCount() - 5);
  edit->TextWrite(u"x");
  inner.reads = 0;
  int32_t x = 0, y = edit->CurposY();
  edit->WtoNcurpos(x, y);
  EXPECT_LT(inner.reads, 100);
  edit->Lines()->Attach(nullptr);  // back to a list of its own
  edit->SetText(text);
}

}  // namespace
}  // namespace qw::test
