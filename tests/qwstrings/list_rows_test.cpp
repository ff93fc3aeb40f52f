// SPDX-License-Identifier: MIT
// Direct row access: handed out only where reading or appending straight
// to the inner list is what the virtual entries would do.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "qw/qwstrings/list.h"

namespace qw {
namespace {

// A descendant from outside that changes what its elements read as.
class Shouted : public TQWStrings {
 public:
  String Get(int32_t i) override { return TQWStrings::Get(i) + u"!"; }
};

// An inner list of its own kind.
class CountingList : public TStringList {};

TEST(ListRows, HandedOutOnlyWhereTheyReadAndAppendAsTheEntries) {
  TQWStrings plain;
  TMyWStringList utf7;
  Shouted shouted;
  CountingList inner;
  TQWStrings wrapping(&inner);
  TQWStrings sortedUnique, sortedAll, watched, innerWatched;
  sortedUnique.SetSorted(true);
  sortedAll.SetSorted(true);
  sortedAll.SetDuplicates(dupAccept);
  watched.SetOnChange([](TObject*) {});
  innerWatched.RawStrings()->OnChange = [](TObject*) {};
  struct Case {
    const char* name;
    TQWStrings& list;
    bool read, append;
  } cases[] = {
      {"plain", plain, true, true},
      {"own descendant", utf7, true, true},
      {"outside descendant", shouted, false, false},
      {"inner list of another kind", wrapping, false, false},
      {"sorted, duplicates ignored", sortedUnique, true, false},
      {"sorted, duplicates accepted", sortedAll, true, true},
      {"change handler", watched, true, false},
      {"change handler on the inner list", innerWatched, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.list.DirectRows() != nullptr, c.read);
    EXPECT_EQ(c.list.DirectAppendRows() != nullptr, c.append);
    if (c.read) {
      EXPECT_EQ(c.list.DirectRows(), c.list.RawStrings());
    }
  }
  // What the reader gets is what Get gives.
  shouted.Add(u"a\r\n");
  shouted.Add(u"b");
  EXPECT_EQ(shouted.GetTextStr(), u"a\r\n!b");
}

// A descendant from outside that changes what it stores, through the
// base entry.
class Bracketed : public TQWStrings {
 public:
  void Put(int32_t i, const String& s) override { TQWStrings::Put(i, u"[" + s + u"]"); }
};

// The change mark is the lowest row any entry changed since it was taken:
// rows above it are exactly as they were.
TEST(ListRows, ChangeMarkIsTheLowestRowAnEntryChanged) {
  const int32_t kNone = INT32_MAX;
  TStringList three;
  for (const char16_t* s : {u"x\r\n", u"y\r\n", u"z\r\n"}) three.Add(s);
  struct Case {
    const char* name;
    std::function<void(TQWStrings&)> change;
    int32_t mark;
  } cases[] = {
      {"Put", [](TQWStrings& l) { l.Put(4, u"new\r\n"); }, 4},
      {"Put out of range", [](TQWStrings& l) { l.Put(10, u"new\r\n"); }, kNone},
      {"Insert", [](TQWStrings& l) { l.Insert(3, u"new\r\n"); }, 3},
      {"Insert past the end", [](TQWStrings& l) { l.Insert(99, u"new\r\n"); }, 10},
      {"Add", [](TQWStrings& l) { l.Add(u"new"); }, 10},
      {"Delete", [](TQWStrings& l) { l.Delete(6); }, 6},
      {"Delete out of range", [](TQWStrings& l) { l.Delete(-1); }, kNone},
      {"Clear", [](TQWStrings& l) { l.Clear(); }, 0},
      {"Exchange", [](TQWStrings& l) { l.Exchange(7, 2); }, 2},
      {"Move", [](TQWStrings& l) { l.Move(8, 5); }, 5},
      {"Reverse", [](TQWStrings& l) { l.Reverse(); }, 0},
      {"MergeSort of a range", [](TQWStrings& l) { l.MergeSort(5, 9); }, 5},
      {"QuickSort", [](TQWStrings& l) { l.QuickSort(nullptr); }, 0},
      {"SortDupDelete",
       [](TQWStrings& l) {
         l.Put(8, l.Get(7));
         l.TakeRowsChanged();
         l.SortDupDelete();
       },
       8},
      {"AddStrings", [&](TQWStrings& l) { l.AddStrings(&three); }, 10},
      {"InsertStrings", [&](TQWStrings& l) { l.InsertStrings(2, &three); }, 2},
      {"Assign", [&](TQWStrings& l) { l.Assign(&three); }, 0},
      {"SetTextStr", [](TQWStrings& l) { l.SetTextStr(u"a\r\nb"); }, 0},
      {"AddText", [](TQWStrings& l) { l.AddText(u"a\r\nb"); }, 0},
      {"Attach", [&](TQWStrings& l) { l.Attach(&three); }, 0},
      {"Attach of none empties an own list", [](TQWStrings& l) { l.Attach(nullptr); }, 0},
      {"DirectAppendRows", [](TQWStrings& l) { l.DirectAppendRows(); }, 0},
      {"MarkRowsChanged", [](TQWStrings& l) { l.MarkRowsChanged(-3); }, 0},
      {"reading and objects",
       [](TQWStrings& l) {
         l.Get(3);
         l.GetTextStr();
         l.DirectRows();
         l.PutObject(3, nullptr);
       },
       kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQWStrings list;
    for (int i = 0; i < 10; ++i) list.Add(u"row " + String(1, char16_t(u'0' + (i * 7) % 10)) + u"\r\n");
    EXPECT_EQ(list.TakeRowsChanged(), 0);  // a new list: nothing is known yet
    const uint64_t stamp = list.RowsStamp();
    c.change(list);
    EXPECT_EQ(list.TakeRowsChanged(), c.mark);
    EXPECT_EQ(list.TakeRowsChanged(), kNone);  // taken
    // The stamps tell every reader the same, however many read them.
    EXPECT_EQ(list.RowsChangedSince(stamp), c.mark);
    EXPECT_EQ(list.RowsChangedSince(stamp), c.mark);
    EXPECT_EQ(list.RowsStamp() != stamp, c.mark != kNone);
    list.Attach(nullptr);
  }
  {
    // More marks than are kept: nothing sure but row 0. A stamp older than
    // the list says the same.
    TQWStrings list;
    const uint64_t before = list.RowsStamp();
    TQWStrings other;
    list.Add(u"a\r\n");
    list.Add(u"b\r\n");
    const uint64_t stamp = list.RowsStamp();
    for (int i = 0; i < 20; ++i) list.Put(1, u"c\r\n");
    EXPECT_EQ(list.RowsChangedSince(stamp), 1);
    for (int i = 0; i < 20; ++i) list.Put(1, u"d\r\n");
    EXPECT_EQ(list.RowsChangedSince(stamp), 0);
    EXPECT_EQ(other.RowsChangedSince(before), 0);
    EXPECT_EQ(list.RowsChangedSince(list.RowsStamp()), kNone);
  }
  // An outside descendant that stores through the base entry marks too.
  Bracketed b;
  b.SetTextStr(u"a\r\nb\r\nc");
  b.TakeRowsChanged();
  b.Put(1, u"q");
  EXPECT_EQ(b.TakeRowsChanged(), 1);
  EXPECT_EQ(b.Get(1), u"[q]");
}

}  // namespace
}  // namespace qw
