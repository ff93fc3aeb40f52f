// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "qw/platform/classes.h"
#include "qw/platform/headless.h"
#include "qw/platform/hooks.h"
#include "qw/platform/nls.h"
#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

// With one element, 0 is the only index that can be read, and both indexes of Exchange and Move
// are subject to the check.
TEST(StringList, IndexErrorsRaiseEListError) {
  TStringList l;
  l.Add(u"a");
  EXPECT_THROW(l.Get(1), EListError);
  EXPECT_THROW(l.Get(-1), EListError);
  EXPECT_THROW(l.Exchange(0, 5), EListError);
  EXPECT_THROW(l.Move(3, 0), EListError);
  EXPECT_THROW(l.Insert(2, u"x"), EListError);
  // EXPECT_THROW checks only the type, so the message with the offending index is caught by hand.
  try {
    l.Delete(7);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (7)");
  }
}

TEST(StringList, KeepsObjectsThroughMoves) {
  TStringList l;
  // The objects live on the stack, so the list must not own them; the test leaves ownership unset.
  TObject a, b, c;
  l.AddObject(u"a", &a);
  l.AddObject(u"b", &b);
  l.AddObject(u"c", &c);
  // The order becomes b, c, a, and the exchange below makes it c, b, a. Each object has to travel
  // with its text.
  l.Move(0, 2);
  EXPECT_EQ(l.Get(2), u"a");
  EXPECT_EQ(l.GetObject(2), &a);
  l.Exchange(0, 1);
  EXPECT_EQ(l.Get(0), u"c");
  EXPECT_EQ(l.GetObject(0), &c);
  TStringList copy;
  copy.Assign(l);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.GetObject(2), &a);
}

// Counts its destructions.
struct Counted : TObject {
  explicit Counted(int& n) : n(n) {}
  ~Counted() override { ++n; }
  int& n;
};

// Run with and without ownership. Refill starts a list afresh while keeping string blocks that
// suit the new texts, and it reports the whole change once, whatever the number of Add calls.
TEST(StringList, RefillReplacesTheContentsAndReusesOnlyFittingBlocks) {
  const String longText(10000, u'x');
  for (bool owns : {false, true}) {
    SCOPED_TRACE(owns);
    int freed = 0;
    TObject plain;
    TStringList l;
    l.SetOwnsObjects(owns);
    // The text must be too long for the string's internal buffer, or data() would not point to a
    // separate block whose reuse can be seen.
    l.AddObject(u"a line of some forty units, well past SSO", owns ? new Counted(freed) : &plain);
    l.AddObject(longText, owns ? new Counted(freed) : &plain);
    l.AddObject(u"dropped", owns ? new Counted(freed) : &plain);
    l.Add(u"dropped too");
    int changes = 0;
    l.OnChange = [&](TObject*) { ++changes; };
    // The address is taken before the refill and compared after it: 41 units were stored here, and
    // the 31 units that replace them fit in the same block.
    const char16_t* fitting = l.Ref(0).data();
    {
      TStringList::Refill refill(l, 2);
      EXPECT_EQ(freed, owns ? 3 : 0);  // owned objects go first, as in Clear
      refill.Add(u"a line of some thirty units..", u"\r\n");
      refill.Add(u"b", String(1, u'\0'));  // a 10000-unit block is not kept for 2
      EXPECT_EQ(refill.Count(), 2);
    }
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Ref(0), u"a line of some thirty units..\r\n");
    EXPECT_EQ(l.Ref(1), String(u"b\0", 2));
    EXPECT_EQ(l.Ref(0).data(), fitting);
    // Keeping the old block would leave a capacity of at least 10000 for a text of 2 units.
    EXPECT_LT(l.Ref(1).capacity(), 100u);
    EXPECT_EQ(l.GetObject(0), nullptr);
    EXPECT_EQ(l.GetObject(1), nullptr);

    // Growing past the old count appends; an empty refill empties.
    {
      // The count given is no upper limit: five rows are added after passing 0. Their lengths are
      // 0, 20, 40, 60 and 80 units plus the line break.
      TStringList::Refill refill(l, 0);
      for (int i = 0; i < 5; ++i) refill.Add(String(size_t(i) * 20, u'y'), u"\r\n");
    }
    ASSERT_EQ(l.Count(), 5);
    EXPECT_EQ(l.Ref(4), String(80, u'y') + u"\r\n");
    { TStringList::Refill refill(l, 0); }
    EXPECT_EQ(l.Count(), 0);
    // Still 3: the refills that followed had no objects left to free, and none was freed twice.
    EXPECT_EQ(freed, owns ? 3 : 0);
  }
}

TEST(StringList, ReplaceMovedSwapsARunOfElementsInOneNotice) {
  struct Case {
    const char* name;
    int32_t index, count;
    std::vector<String> rows, result;
  } cases[] = {
      {"more rows than replaced", 1, 1, {u"x", u"y", u"z"}, {u"a", u"x", u"y", u"z", u"c", u"d"}},
      {"fewer", 0, 3, {u"x"}, {u"x", u"d"}},
      {"as many", 2, 2, {u"x", u"y"}, {u"a", u"b", u"x", u"y"}},
      {"none replaced: an insertion", 4, 0, {u"e"}, {u"a", u"b", u"c", u"d", u"e"}},
      {"none given: a deletion", 1, 2, {}, {u"a", u"d"}},
  };
  // Not const, because each case's rows are moved into the list.
  for (Case& c : cases) {
    int freed = 0, changes = 0;
    TStringList l;
    l.SetOwnsObjects(true);
    for (const char16_t* s : {u"a", u"b", u"c", u"d"}) l.AddObject(s, new Counted(freed));
    l.OnChange = [&](TObject*) { ++changes; };
    l.ReplaceMoved(c.index, c.count, std::move(c.rows));
    std::vector<String> got;
    for (int32_t i = 0; i < l.Count(); ++i) got.push_back(l.Ref(i));
    EXPECT_EQ(got, c.result) << c.name;
    // Every element owns an object, so the count shows that the replaced ones were freed and the
    // neighbours kept theirs.
    EXPECT_EQ(freed, c.count) << c.name << ": the replaced elements' objects go";
    EXPECT_EQ(changes, 1) << c.name;
  }
  TStringList l;
  l.Add(u"a");
  std::vector<String> rows{u"x"};
  // Index 1 plus a count of 1 reaches past the single element, so the range is rejected.
  EXPECT_THROW(l.ReplaceMoved(1, 1, std::move(rows)), EListError);
}

// The list's texts joined: what a rewrite that cuts or joins must keep.
String Joined(const TStringList& l) {
  String s;
  for (int32_t i = 0; i < l.Count(); ++i) s += l.Ref(i);
  return s;
}

// A list of `n` elements "<i>:abcdef".
void FillNumbered(TStringList& l, int n) {
  for (int i = 0; i < n; ++i) {
    std::string t = std::to_string(i) + ":abcdef";
    l.Add(String(t.begin(), t.end()));
  }
}

TEST(StringList, RewriteCutsAndJoinsInPlaceWithOneNotice) {
  // Enough elements that the rate of the first part sizes the array.
  int freed = 0;
  TStringList l;
  l.SetOwnsObjects(true);
  FillNumbered(l, 1000);
  // Only one element carries an object, enough to show that a rewrite frees owned objects and that
  // the new elements start without them.
  l.PutObject(3, new Counted(freed));
  const String text = Joined(l);
  int changes = 0;
  l.OnChange = [&](TObject*) { ++changes; };
  // Cut every element into pieces of 3 units.
  l.Rewrite([](const String& s, bool, TStringList::Appender& out) {
    // Pieces are 3 units long except perhaps the last: "0:abcdef" gives "0:a", "bcd" and "ef".
    for (size_t p = 0; p < s.size(); p += 3) out(s.data() + p, std::min<size_t>(3, s.size() - p));
  });
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(Joined(l), text);
  EXPECT_EQ(l.Ref(0), u"0:a");
  EXPECT_EQ(l.Ref(1), u"bcd");
  EXPECT_EQ(l.GetObject(0), nullptr);
  // Reserved from the rate seen, not grown by doubling.
  EXPECT_LE(l.GetCapacity(), l.Count() + l.Count() / 8 + 64);

  // Join them back: an element that makes nothing is fine, and `last`
  // lets the final one flush.
  String pending;
  // The pending text outlives each call, as one element is built from several pieces. An "f" ends
  // every original text, so that is where the joined one is put out.
  l.Rewrite([&pending](const String& s, bool last, TStringList::Appender& out) {
    pending += s;
    if (s.back() == u'f' || last) {
      out(std::move(pending));
      // A moved-from string has an unspecified value, so it is cleared before the next piece is
      // appended.
      pending.clear();
    }
  });
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(l.Count(), 1000);
  EXPECT_EQ(l.Ref(999), u"999:abcdef");
  EXPECT_EQ(Joined(l), text);

  // Texts taken over are moved, not copied, past the first part.
  const char16_t* block = l.Ref(900).data();
  // The callback takes a non-const String& so that it can give its block away; an equal address
  // afterwards shows that no copy was made.
  l.Rewrite([](String& s, bool, TStringList::Appender& out) { out(std::move(s)); });
  EXPECT_EQ(l.Ref(900).data(), block);
  EXPECT_EQ(Joined(l), text);

  TStringList empty;
  // With no elements the callback must not run at all, not even for a final flush.
  empty.Rewrite([](const String&, bool, TStringList::Appender&) { FAIL(); });
  EXPECT_EQ(empty.Count(), 0);
}

// Each element is cut after 2 units, and the throw comes between its two pieces. The piece already
// put out has to be dropped, or those 2 units would appear twice in the joined text.
TEST(StringList, RewriteLosesNoTextWhenAnElementFails) {
  // Failing in the first part gives the list back as it was; failing later
  // keeps the elements made so far and the old ones from the failing one.
  for (int failAt : {0, 700}) {
    SCOPED_TRACE(failAt);
    TStringList l;
    FillNumbered(l, 1000);
    const String text = Joined(l);
    int seen = 0;
    EXPECT_THROW(l.Rewrite([&](const String& s, bool, TStringList::Appender& out) {
      out(s.data(), 2);
      if (seen++ == failAt) throw std::runtime_error("cut failed");  // after a partial output
      out(s.data() + 2, s.size() - 2);
    }),
                 std::runtime_error);
    EXPECT_EQ(Joined(l), text);
    // Failing at 700 leaves 700 * 2 = 1400 new elements and the 300 old ones from the failing one
    // on, 1700 in all.
    EXPECT_EQ(l.Count(), failAt == 0 ? 1000 : 1000 + failAt);
    EXPECT_EQ(l.Ref(l.Count() - 1), u"999:abcdef");
  }
}

TEST(Component, OwnerFreesOwnedComponentsOnce) {
  // Static because a local class cannot use the automatic variables of its function; it is reset
  // below so that a repeated run starts from 0.
  static int freed = 0;
  struct Counted : TComponent {
    using TComponent::TComponent;
    ~Counted() override { ++freed; }
  };
  freed = 0;
  {
    TComponent owner;
    auto* c1 = new Counted(&owner);
    new Counted(&owner);
    EXPECT_EQ(owner.ComponentCount(), 2);
    delete c1;  // removes itself from the owner
    EXPECT_EQ(owner.ComponentCount(), 1);
  }
  // One was deleted by hand and one by the owner's destructor. If the first had stayed registered,
  // the owner would have deleted it again.
  EXPECT_EQ(freed, 2);
}

// The width is the byte count in code page 932: ASCII and half-width katakana take 1, other kana
// and kanji 2. Characters without a mapping count 1, and a surrogate pair also counts 1 in total.
TEST(Nls, DisplayWidthUnderCodePage932) {
  struct Case {
    const char16_t* text;
    int32_t width;
  };
  const Case cases[] = {
      {u"", 0}, {u"a", 1}, {u"aあ", 3}, {u"ｱ", 1}, {u"漢字", 4}, {u"é", 1}, {u"\U0001F600", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)).size());
    EXPECT_EQ(AnsiByteLength(String(c.text)), c.width);
  }
  String withNul(u"a\0bc", 4);
  // Counting stops at the NUL, so only the "a" is measured although the string holds 4 units.
  EXPECT_EQ(AnsiByteLength(withNul), 1);
  EXPECT_EQ(WideToAnsiNoBestFit(u"aあé", 3), std::string("a\x82\xa0?"));
}

TEST(Nls, CaseAndCompare) {
  EXPECT_EQ(AnsiLowerCase(u"UTF-16 BOMなし"), u"utf-16 bomなし");
  EXPECT_EQ(WideCompareText(u"abc", u"ABC"), 0);
  EXPECT_NE(WideCompareStr(u"abc", u"ABC"), 0);
  // By code unit "a" (0x61) would come after "B" (0x42); ignoring case puts it before.
  EXPECT_LT(WideCompareText(u"a", u"B"), 0);
}

TEST(Ui, RegisteredMessagesAreStablePerName) {
  uint32_t a = RegisterWindowMessage(u"WM_TEST_A");
  uint32_t b = RegisterWindowMessage(u"WM_TEST_B");
  EXPECT_GE(a, kFirstRegisteredMessage);
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterWindowMessage(u"WM_TEST_A"), a);
}

TEST(Ui, MessageBoxesAreRecordedWithTitle) {
  HeadlessBackend backend;
  SetBackend(&backend);
  Application().SetTitle(u"MyApp");
  ShowMessage(u"hello");
  Application().SetTitle(u"");
  ShowMessage(u"again");
  // The backend is a local variable, so it is detached before it goes out of scope. The recorded
  // boxes can still be read from it.
  SetBackend(nullptr);
  ASSERT_EQ(backend.message_boxes.boxes.size(), 2u);
  EXPECT_EQ(backend.message_boxes.boxes[0].caption, u"MyApp");
  EXPECT_EQ(backend.message_boxes.boxes[0].text, u"hello");
  EXPECT_EQ(backend.message_boxes.boxes[1].caption, u"test_platform");
  // Both kinds of separator are accepted, and only the last extension is removed.
  EXPECT_EQ(ExtractBaseName(u"C:\\dir/a.b.exe"), u"a.b");
  EXPECT_EQ(ExtractBaseName(u"noext"), u"noext");
}

// What the lower layers report comes up as a box of the application, and
// their long loops let queued messages run.
TEST(Ui, InstallsTheLowerLayersHooks) {
  uint32_t msg = RegisterWindowMessage(u"WM_TEST_IDLE");
  struct Probe : TWinControl {
    Probe(uint32_t msg, int& seen) : TWinControl(nullptr) {
      SetMessageHandler(msg, [&seen](TMessage&) { ++seen; });
    }
  };
  int seen = 0;
  test::UiRobot robot;
  Probe probe(msg, seen);
  probe.HandleNeeded();
  // The message is posted, not sent, so the handler runs only once Idle lets the queue be
  // processed.
  PostMessage(probe.Handle(), msg, 0, 0);
  Idle();
  EXPECT_EQ(seen, 1);

  Application().SetTitle(u"ListCoreTitle");
  ReportError(u"操作が完了できませんでした");
  Application().SetTitle(u"");
  ASSERT_EQ(robot.Boxes().size(), 1u);
  EXPECT_EQ(robot.Boxes()[0].text, u"操作が完了できませんでした");
  EXPECT_EQ(robot.Boxes()[0].caption, u"ListCoreTitle");
  EXPECT_EQ(robot.Boxes()[0].style, MB_OK | MB_SETFOREGROUND);
}

TEST(Ui, TimerFiresOnVirtualClock) {
  HeadlessBackend backend;
  SetBackend(&backend);
  int ticks = 0;
  {
    // The inner scope destroys the timer while the backend is still set, so the last Advance can
    // show that a destroyed timer no longer ticks.
    TTimer t(nullptr);
    t.SetEnabled(false);
    t.SetInterval(40);
    t.OnTimer = [&](TObject*) { ++ticks; };
    backend.clock.Advance(100);
    EXPECT_EQ(ticks, 0);
    t.SetEnabled(true);
    backend.clock.Advance(100);
    // Ticks fall at 40 and 80 after enabling; the next would come at 120, beyond the 100 advanced.
    EXPECT_EQ(ticks, 2);
  }
  backend.clock.Advance(100);
  EXPECT_EQ(ticks, 2);
  SetBackend(nullptr);
}

}  // namespace
}  // namespace qw
