// SPDX-License-Identifier: MIT
// Searching, reordering and sorting of TQWStrings.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "qw/QWStrings.h"
#include "qw/platform/nls.h"
#include "qw/platform/strutil.h"

namespace qw {
namespace {

// Reads through Get, which descendants may override, so the tests compare what a caller of the
// list sees and not the inner rows. The result is a copy and stays as it was when the list changes
// later.
std::vector<String> Items(TQWStrings& l) {
  std::vector<String> out;
  for (int32_t i = 0; i < l.Count(); ++i) out.push_back(l.Get(i));
  return out;
}

// Goes through Add, so the list's own insertion rules apply. The tests fill a list before they
// turn Sorted on; until then the items keep the order given here, even a deliberately wrong one.
void Fill(TQWStrings& l, std::initializer_list<const char16_t*> items) {
  for (const char16_t* s : items) l.Add(s);
}

// Counts OnChange of a list.
struct ChangeCounter {
  int count = 0;
  // The handler keeps the address of this counter, so the counter must not be copied or moved and
  // must stay alive while the list can still change. Create it after Fill, or the additions are
  // counted too.
  explicit ChangeCounter(TQWStrings& l) {
    l.SetOnChange([this](TObject*) { ++count; });
  }
};

// An object that tells when it is freed and which element it started on.
struct Tag : TObject {
  // A null freed turns the counting off, for tests where unique_ptrs own the Tags. Otherwise the
  // counter is written from the destructor and must outlive the Tag.
  Tag(int id, int* freed) : id(id), freed(freed) {}
  ~Tag() override {
    if (freed) ++*freed;
  }
  int id;
  int* freed;
};

// The cast is unchecked and the result is dereferenced at once: element i must hold a Tag, not
// null and not another TObject.
int IdOf(TQWStrings& l, int32_t i) { return static_cast<Tag*>(l.GetObject(i))->id; }

// Reduces a comparison result to -1, 0 or 1, so that a table can state it exactly and negate it
// for the swapped arguments.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// ---- searching ----

TEST(ListSearch, FindGivesTheInsertionPoint) {
  struct Row {
    std::initializer_list<const char16_t*> list;
    const char16_t* s;
    bool found;
    int32_t index;
  };
  // The index is the element found or else the place to insert at: "b" in {a, c} gives 1, "d"
  // gives 2, the end. In the last row "a" is at 1 but the list is out of order, and Find misses it
  // with index 0: it relies on the order and does not try each element.
  const Row rows[] = {
      {{u"a", u"c"}, u"b", false, 1}, {{u"a", u"c"}, u"d", false, 2}, {{}, u"a", false, 0},
      {{u"a", u"c"}, u"c", true, 1},  {{u"a", u"c"}, u"A", true, 0},  {{u"b", u"a"}, u"a", false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(String(r.s)));
    TQWStrings l;
    Fill(l, r.list);
    // A start value that no row expects, so an index left unset shows up, also when nothing is
    // found.
    int32_t index = -7;
    EXPECT_EQ(l.Find(r.s, index), r.found);
    EXPECT_EQ(index, r.index);
  }
  TQWStrings cs;
  cs.SetCaseSensitive(true);
  Fill(cs, {u"a", u"c"});
  int32_t index = -1;
  EXPECT_FALSE(cs.Find(u"A", index));
}

TEST(ListSearch, IndexOfAndSubstringSearches) {
  TQWStrings l;
  // The neighbours 1 and 2, and likewise 3 and 4, differ only in case, so the index returned tells
  // which of the two matched.
  Fill(l, {u"x", u"ABCD", u"abcd", u"Ä", u"ä"});
  struct Row {
    const char* name;
    bool caseSensitive;
    // A plain function pointer: the lambdas below capture nothing and convert to it, and each
    // picks the overload that takes a start index.
    int32_t (*op)(TQWStrings&, const String&, int32_t);
    String s;
    int32_t start, expect;
  };
  auto indexOf = [](TQWStrings& t, const String& s, int32_t i) { return t.IndexOf(s, i); };
  auto in = [](TQWStrings& t, const String& s, int32_t i) { return t.InStringOf(s, i); };
  auto head = [](TQWStrings& t, const String& s, int32_t i) { return t.InHeadStringOf(s, i); };
  const Row rows[] = {
      {"IndexOf ignoring case", false, indexOf, u"abcd", 0, 1},
      {"IndexOf with case", true, indexOf, u"abcd", 0, 2},
      {"IndexOf from an index", false, indexOf, u"abcd", 2, 2},
      {"IndexOf from below 0", false, indexOf, u"ABCD", -5, 1},
      {"IndexOf missing", false, indexOf, u"abc", 0, -1},
      {"InStringOf ignoring case", false, in, u"bc", 0, 1},
      {"InStringOf with case", true, in, u"bc", 0, 2},
      {"InStringOf from an index", false, in, u"bc", 2, 2},
      {"InStringOf empty needle", false, in, u"", 0, -1},
      {"InHeadStringOf not at head", false, head, u"bc", 0, -1},
      {"InHeadStringOf at head", false, head, u"ab", 0, 1},
      {"InHeadStringOf with case", true, head, u"ab", 0, 2},
      {"InHeadStringOf empty needle", false, head, u"", 0, -1},
      // Elements get only the ASCII mapping: a non-ASCII letter matches
      // where the element holds its upper-case form, never the lower.
      {"non-ASCII lower needle", false, in, u"ä", 0, 3},
      {"non-ASCII lower element", false, in, u"ä", 4, -1},
      {"non-ASCII with case", true, in, u"ä", 0, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // All rows share one list, so each sets the flag it needs and does not inherit that of the row
    // before.
    l.SetCaseSensitive(r.caseSensitive);
    EXPECT_EQ(r.op(l, r.s, r.start), r.expect);
  }
  // The last row left case sensitivity on. Without this reset InStringOf(u"bc") would skip "ABCD"
  // and give 2, not 1.
  l.SetCaseSensitive(false);
  EXPECT_EQ(l.IndexOf(u"ABCD"), 1);
  EXPECT_EQ(l.InStringOf(u"bc"), 1);
  EXPECT_EQ(l.InHeadStringOf(u"x"), 0);
}

TEST(ListSearch, Equals) {
  TQWStrings a, b;
  Fill(a, {u"a", u"B"});
  Fill(b, {u"A", u"b"});
  EXPECT_TRUE(a.Equals(&b));
  // The flag of the list that is asked decides; b keeps its own setting throughout.
  a.SetCaseSensitive(true);
  EXPECT_FALSE(a.Equals(&b));
  // Now the counts differ, 2 against 3, which makes the lists unequal although the first two
  // elements still match.
  b.Add(u"c");
  a.SetCaseSensitive(false);
  EXPECT_FALSE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(nullptr));
}

// ---- reordering ----

TEST(ListReorder, ExchangeAndMoveFireOnChangeAndPassIndexErrorsOn) {
  // Declared before the list and so destroyed after it: a Tag freed together with the list still
  // has a counter to write to.
  int freed = 0;
  TQWStrings l;
  Fill(l, {u"a", u"b", u"c"});
  l.PutObject(0, new Tag(0, &freed));
  // With freeing on, a reordering that deleted and re-inserted an element through Delete would
  // free its Tag, and the check of freed at the end would fail.
  l.SetObjectsFree(true);
  ChangeCounter changes(l);
  l.Exchange(0, 2);
  EXPECT_EQ(Items(l), (std::vector<String>{u"c", u"b", u"a"}));
  EXPECT_EQ(IdOf(l, 2), 0);
  // Takes "a" from 2 and puts it at 0; the others close up, so {c, b, a} becomes {a, c, b}. An
  // exchange of the two would have given {a, b, c}.
  l.Move(2, 0);
  EXPECT_EQ(Items(l), (std::vector<String>{u"a", u"c", u"b"}));
  EXPECT_EQ(changes.count, 2);
  // Index 3 is one past the end. The failed calls must not fire OnChange either, hence the second
  // check of the count.
  EXPECT_THROW(l.Exchange(0, 3), EListError);
  EXPECT_THROW(l.Move(-1, 0), EListError);
  EXPECT_EQ(changes.count, 2);
  EXPECT_EQ(freed, 0);
}

TEST(ListReorder, ReverseExchangesTheMiddleWithItself) {
  struct Row {
    std::initializer_list<const char16_t*> in;
    std::vector<String> out;
    // One change for each exchange, (n + 1) / 2 in all: three elements take (0, 2) and (1, 1),
    // four take (0, 3) and (1, 2), and a single one is exchanged with itself.
    int changes;
  };
  const Row rows[] = {
      {{u"a", u"b", u"c"}, {u"c", u"b", u"a"}, 2},
      {{u"a", u"b", u"c", u"d"}, {u"d", u"c", u"b", u"a"}, 2},
      {{u"a"}, {u"a"}, 1},
      {{}, {}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.out.size());
    TQWStrings l;
    Fill(l, r.in);
    ChangeCounter changes(l);
    l.Reverse();
    EXPECT_EQ(Items(l), r.out);
    EXPECT_EQ(changes.count, r.changes);
  }
}

TEST(ListReorder, SortDupDeleteKeepsObjectsAndIsSilent) {
  for (bool caseSensitive : {false, true}) {
    SCOPED_TRACE(caseSensitive);
    TQWStrings l;
    l.SetCaseSensitive(caseSensitive);
    Fill(l, {u"a", u"A", u"b", u"b"});
    int freed = 0;
    // Owned here because the removal of element 3 does not free its object, even with
    // SetObjectsFree on. Deleting through Delete does free it, as the insertion sort test shows.
    auto dup = std::make_unique<Tag>(3, &freed);
    l.PutObject(3, dup.get());
    l.SetObjectsFree(true);
    ChangeCounter changes(l);
    l.SortDupDelete();
    // The first of each run of equal elements stays: ignoring case, "A" goes and "a" is kept.
    EXPECT_EQ(Items(l), caseSensitive ? (std::vector<String>{u"a", u"A", u"b"}) : (std::vector<String>{u"a", u"b"}));
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(freed, 0);  // the inner list deletes; the object is ours to free
    // Locals go in reverse order, so dup and freed are gone before the list is. Freeing is turned
    // off first so that the list cannot reach them then.
    l.SetObjectsFree(false);
  }
}

// ---- merge sort ----

TEST(ListMergeSort, SortIsStableAndMovesObjects) {
  TQWStrings l;
  Fill(l, {u"B", u"a", u"A"});
  std::vector<std::unique_ptr<Tag>> tags;
  for (int i = 0; i < 3; ++i) {
    tags.push_back(std::make_unique<Tag>(i, nullptr));
    l.PutObject(i, tags.back().get());
  }
  ChangeCounter changes(l);
  l.Sort();
  // "a" and "A" compare equal and keep their order, so the objects read 1, 2, 0 from the top. The
  // merge sort moves them with their text but fires no OnChange, unlike the sorts that work by
  // exchanges.
  EXPECT_EQ(Items(l), (std::vector<String>{u"a", u"A", u"B"}));
  EXPECT_EQ(IdOf(l, 0), 1);
  EXPECT_EQ(IdOf(l, 1), 2);
  EXPECT_EQ(IdOf(l, 2), 0);
  EXPECT_EQ(changes.count, 0);
  // A custom comparison that is not the default one takes the callback path.
  l.CustomSort([](TQWStrings& t, int32_t i, int32_t j) { return -TQWStrings::DefaultCompare(t, i, j); });
  // Negating the comparison puts "B" first but leaves a tie at 0, so "a" still stands before "A".
  EXPECT_EQ(Items(l), (std::vector<String>{u"B", u"a", u"A"}));
}

TEST(ListMergeSort, ProgressCountsEveryStep) {
  struct Row {
    int n;
    int64_t steps;  // every part, down to the single ones, is one step
  };
  // Halving n elements down to single ones makes n parts of one and n - 1 larger ones, 2n - 1
  // steps: 5 for three, 15 for eight. An empty list still counts the one call on its empty range.
  for (Row r : {Row{0, 1}, Row{1, 1}, Row{3, 5}, Row{8, 15}}) {
    TQWStrings l;
    for (int i = 0; i < r.n; ++i) l.Add(String(1, char16_t(u'z' - i)));
    l.MergeSort();
    EXPECT_EQ(l.SortDepth(), r.steps);
    EXPECT_EQ(l.ProgressMsg(), u"リストのソート中 [" + IntToStr(r.steps) + u"]");
  }
}

TEST(ListMergeSort, RangesAndRangesBeyondTheList) {
  TQWStrings l;
  Fill(l, {u"d", u"c", u"b", u"a"});
  // Both bounds are inclusive: only "c" and "b" at 1 and 2 change places.
  l.MergeSort(1, 2);
  EXPECT_EQ(Items(l), (std::vector<String>{u"d", u"b", u"c", u"a"}));
  l.MergeSort(3, 1);  // empty range
  EXPECT_EQ(Items(l), (std::vector<String>{u"d", u"b", u"c", u"a"}));
  // Positions outside the list are not sorted in as empty strings, which
  // would push real elements out to dropped writes.
  l.MergeSort(-3, 10);
  EXPECT_EQ(Items(l), (std::vector<String>{u"a", u"b", u"c", u"d"}));
}

// A failure inside a bracketed sort still ends the inner list's bracket.
TEST(ListSorts, FailingComparisonEndsTheUpdateBracket) {
  const TMyWStringsSortCompare boom = [](TQWStrings&, int32_t, int32_t) -> int32_t {
    throw std::runtime_error("boom");
  };
  struct Row {
    const char* name;
    void (*sort)(TQWStrings&, const TMyWStringsSortCompare&);
  };
  const Row rows[] = {
      {"merge", [](TQWStrings& l, const TMyWStringsSortCompare& c) { l.MergeSort(c, true); }},
      {"quick", [](TQWStrings& l, const TMyWStringsSortCompare& c) { l.QuickSort(c, true); }},
      {"insertion", [](TQWStrings& l, const TMyWStringsSortCompare& c) { l.InsertionSort(c, true); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TQWStrings l;
    // Two elements are enough to make each sort compare at least once, and the first comparison
    // throws.
    Fill(l, {u"b", u"a"});
    EXPECT_THROW(r.sort(l, boom), std::runtime_error);
    // The exception must reach the caller with the bracket closed; a count left above 0 would keep
    // the inner list in its updating state.
    EXPECT_EQ(l.RawStrings()->UpdateCount(), 0);
  }
}

// ---- quick and insertion sorts ----

TEST(ListQuickSort, SortsByExchangesAndRemovesDuplicates) {
  TQWStrings l;
  Fill(l, {u"c", u"b", u"a"});
  ChangeCounter changes(l);
  l.QuickSort(&TQWStrings::DefaultCompare);
  EXPECT_EQ(Items(l), (std::vector<String>{u"a", u"b", u"c"}));
  // (0, 2), then the pivot with itself.
  EXPECT_EQ(changes.count, 2);

  TQWStrings d;
  // The quick sort is not stable, so either "b" or "B" may be the one that survives. The checks
  // below therefore compare those elements without case, while "c", which occurs once, is compared
  // exactly.
  Fill(d, {u"b", u"a", u"B", u"c", u"a"});
  d.QuickSort(&TQWStrings::DefaultCompare, true);
  EXPECT_EQ(d.Count(), 3);
  EXPECT_EQ(WideCompareText(d.Get(0), u"a"), 0);
  EXPECT_EQ(WideCompareText(d.Get(1), u"b"), 0);
  EXPECT_EQ(d.Get(2), u"c");

  // A single element is not exchanged with itself here, whereas Reverse does so and reports one
  // change.
  TQWStrings one;
  Fill(one, {u"x"});
  ChangeCounter none(one);
  one.QuickSort(&TQWStrings::DefaultCompare);
  EXPECT_EQ(none.count, 0);
}

TEST(ListQuickSort, InconsistentComparisonStillEnds) {
  TQWStrings l;
  Fill(l, {u"c", u"b", u"a", u"d", u"e"});
  // Every element claims to be below every other, itself included, so no scan can count on the
  // pivot to stop it. Only the end of the sort and the count are checked, since no order would be
  // right.
  l.QuickSort([](TQWStrings&, int32_t, int32_t) { return -1; });
  EXPECT_EQ(l.Count(), 5);
  l.QuickSort([](TQWStrings&, int32_t, int32_t) { return 1; });
  EXPECT_EQ(l.Count(), 5);
}

TEST(ListInsertionSort, UniqueDeletesThroughDelete) {
  int freed = 0;
  TQWStrings l;
  Fill(l, {u"a", u"b", u"a"});
  l.PutObject(2, new Tag(2, &freed));
  l.SetObjectsFree(true);
  ChangeCounter changes(l);
  // The last "a" is exchanged with "b", giving {a, a, b}, then found equal to the first and
  // deleted. Its Tag travelled with it in the exchange, so it is the one freed.
  l.InsertionSort(true);
  EXPECT_EQ(Items(l), (std::vector<String>{u"a", u"b"}));
  EXPECT_EQ(changes.count, 2);  // the exchange and the deletion
  EXPECT_EQ(freed, 1);          // the second a went with its object
}

TEST(ListInsertionSort, StableWithoutUnique) {
  TQWStrings l;
  Fill(l, {u"B", u"a", u"c", u"A", u"a"});
  l.InsertionSort(false);
  EXPECT_EQ(Items(l), (std::vector<String>{u"a", u"A", u"a", u"B", u"c"}));
  TQWStrings files;
  Fill(files, {u"x10", u"x9", u"X9"});
  files.FileInsertionSort();
  EXPECT_EQ(Items(files), (std::vector<String>{u"x9", u"X9", u"x10"}));
  files.Add(u"x9");
  // The list is {x9, X9, x10, x9} at this point; the three that compare equal shrink to the first
  // of them.
  files.FileInsertionSort(true);
  EXPECT_EQ(Items(files), (std::vector<String>{u"x9", u"x10"}));
}

// ---- file-name sort and the natural comparison ----

int32_t FileCompareOf(const String& a, const String& b) {
  TQWStrings l;
  l.Add(a);
  l.Add(b);
  return Sign(TQWStrings::FileCompare(l, 0, 1));
}

TEST(ListFileSort, NaturalComparison) {
  struct Row {
    const char* name;
    String a, b;
    int expect;
  };
  // Expected signs for a against b. Digits count as numbers: "file2" goes before "file10" as 2 <
  // 10. Once a number exceeds 9223372036854775807 the text decides: "a9223372036854775808" goes
  // before "a99" because 2 < 9 at the second digit.
  const Row rows[] = {
      {"numbers by value", u"file2.txt", u"file10.txt", -1},
      {"leading zeros", u"a007", u"a7", 0},
      {"value, not length", u"a0000000000000000000001", u"a01", 0},
      {"case ignored in the head", u"File2", u"file10", -1},
      {"same text but case", u"ABC", u"abc", 0},
      {"tails compared on", u"a1b2", u"a1b10", -1},
      {"no number goes first", u"a", u"a1", -1},
      {"empty first", u"", u"x", -1},
      {"empty last", u"x", u"", 1},
      {"one head empty: locale order", u"10", u"a", -1},
      {"accented head", u"é1", u"e1", 1},
      {"equal collation, the longer first", u"e\u0301", u"é", -1},
      {"largest 64-bit value", u"a9223372036854775807", u"a9223372036854775806", 1},
      // Too long for 64 bits: the plain case-blind order decides, which
      // here disagrees with the values.
      {"overflow", u"a9223372036854775808", u"a99", -1},
      {"overflow other side", u"a99", u"a10000000000000000000", 1},
      {"folders first", u"b\\a.txt", u"a\\z.txt", 1},
      {"either slash", u"x/b", u"x\\a", 1},
      {"drive colon stays with the folder", u"c:z", u"c:\\a", 1},
      {"no folder first", u"z", u"a\\a", -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(FileCompareOf(r.a, r.b), r.expect);
    // Swapping the arguments must flip the sign, or keep 0; a sort cannot give a steady order
    // otherwise.
    EXPECT_EQ(FileCompareOf(r.b, r.a), -r.expect);
  }
}

TEST(ListFileSort, SortsPathsWithAndWithoutDuplicates) {
  TQWStrings l;
  Fill(l, {u"c:\\x\\file10.txt", u"c:\\x\\file2.txt", u"c:\\a\\z.txt"});
  l.FileSort();
  EXPECT_EQ(Items(l), (std::vector<String>{u"c:\\a\\z.txt", u"c:\\x\\file2.txt", u"c:\\x\\file10.txt"}));

  for (bool unique : {false, true}) {
    TQWStrings d;
    Fill(d, {u"c:\\x\\file10.txt", u"c:\\x\\file2.txt", u"c:\\a\\z.txt", u"c:\\x\\file2.txt"});
    d.FileSort(unique);
    EXPECT_EQ(d.Count(), unique ? 3 : 4);
    // Holds in both passes: with duplicates kept, the two file2.txt stand at 1 and 2, before
    // file10.txt.
    EXPECT_EQ(d.Get(1), u"c:\\x\\file2.txt");
    EXPECT_EQ(d.RawStrings()->UpdateCount(), 0);
  }

  TQWStrings part;
  Fill(part, {u"z10", u"z9", u"z1", u"a"});
  // The upper bound is inclusive, and "a" at 3 lies outside the range: it stays last although it
  // would sort first.
  part.FileSort(0, 2);
  EXPECT_EQ(Items(part), (std::vector<String>{u"z1", u"z9", u"z10", u"a"}));
}

// ---- sorted mode ----

TEST(ListSortedMode, SettingSortedSortsAndDropsDuplicates) {
  TQWStrings l;
  Fill(l, {u"d", u"a", u"a"});
  // Set before SetSorted, because it is the switch to sorted mode that drops the duplicates,
  // according to this setting.
  l.SetDuplicates(dupIgnore);
  l.SetSorted(true);
  EXPECT_TRUE(l.Sorted());
  EXPECT_EQ(Items(l), (std::vector<String>{u"a", u"d"}));
  // Insertions go to the place Find gives; an equal element is a duplicate.
  l.Add(u"b");
  // Equal to "a" without case, so it is ignored and the element already there keeps its spelling.
  l.Add(u"A");
  EXPECT_EQ(Items(l), (std::vector<String>{u"a", u"b", u"d"}));

  TQWStrings keep;
  Fill(keep, {u"d", u"a", u"a"});
  keep.SetDuplicates(dupAccept);
  keep.SetSorted(true);
  EXPECT_EQ(Items(keep), (std::vector<String>{u"a", u"a", u"d"}));
}

// ---- stability on a larger list ----

TEST(ListMergeSort, MatchesStdStableSortOnARandomList) {
  // A fixed seed gives the same list on every run, so a failure can be repeated.
  std::mt19937 rng(20240611);
  const String alphabet[] = {u"a", u"A", u"b", u"B", u"あ", u"ア", u"ｱ", u"1", u"\r\n"};
  std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 1);
  // Up to three picks from nine pieces give at most 1 + 9 + 81 + 729 = 820 different strings.
  // Among 3000 elements many must therefore repeat, which is what puts stability to the test;
  // empty strings occur too.
  std::uniform_int_distribution<int> len(0, 3);
  for (bool caseSensitive : {false, true}) {
    SCOPED_TRACE(caseSensitive);
    TQWStrings l;
    l.SetCaseSensitive(caseSensitive);
    std::vector<std::unique_ptr<Tag>> tags;
    // Each text with its original position, the same number its Tag carries. The comparison below
    // looks at the text alone, so stable_sort keeps equal ones in rising position.
    std::vector<std::pair<String, int>> model;
    for (int i = 0; i < 3000; ++i) {
      String s;
      for (int k = len(rng); k > 0; --k) s += alphabet[pick(rng)];
      tags.push_back(std::make_unique<Tag>(i, nullptr));
      l.AddObject(s, tags.back().get());
      model.emplace_back(s, i);
    }
    std::stable_sort(model.begin(), model.end(), [&](const auto& x, const auto& y) {
      return (caseSensitive ? WideCompareStr(x.first, y.first) : WideCompareText(x.first, y.first)) < 0;
    });
    // Once through the collation keys (the default comparison), once
    // through a callback that collates per step.
    TQWStrings byCallback;
    // DefaultCompare is handed the list it works on, so this copy needs the same case setting as
    // l.
    byCallback.SetCaseSensitive(caseSensitive);
    // Must come before l.Sort(), so that both sorts start from the same unsorted order. The
    // objects come along and are read back through IdOf below.
    byCallback.AddStrings(l.RawStrings());
    l.Sort();
    byCallback.MergeSort([](TQWStrings& t, int32_t i, int32_t j) { return TQWStrings::DefaultCompare(t, i, j); });
    for (int i = 0; i < 3000; ++i) {
      ASSERT_EQ(l.Get(i), model[size_t(i)].first) << "at " << i;
      // The text alone would not show two equal elements that changed places; the id does.
      ASSERT_EQ(IdOf(l, i), model[size_t(i)].second) << "at " << i;
      ASSERT_EQ(IdOf(byCallback, i), model[size_t(i)].second) << "at " << i;
    }
  }
}

}  // namespace
}  // namespace qw
