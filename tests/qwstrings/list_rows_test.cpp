// Direct row access: handed out only where reading or appending straight
// to the inner list is what the virtual entries would do.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qw
