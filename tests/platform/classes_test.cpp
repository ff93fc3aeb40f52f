#include <gtest/gtest.h>

#include "qw/platform/classes.h"
#include "qw/platform/headless.h"
#include "qw/platform/nls.h"
#include "qw/platform/ui.h"

namespace qw {
namespace {

TEST(StringList, IndexErrorsRaiseEListError) {
  TStringList l;
  l.Add(u"a");
  EXPECT_THROW(l.Get(1), EListError);
  EXPECT_THROW(l.Get(-1), EListError);
  EXPECT_THROW(l.Exchange(0, 5), EListError);
  EXPECT_THROW(l.Move(3, 0), EListError);
  EXPECT_THROW(l.Insert(2, u"x"), EListError);
  try {
    l.Delete(7);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (7)");
  }
}

TEST(StringList, KeepsObjectsThroughMoves) {
  TStringList l;
  TObject a, b, c;
  l.AddObject(u"a", &a);
  l.AddObject(u"b", &b);
  l.AddObject(u"c", &c);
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

TEST(Component, OwnerFreesOwnedComponentsOnce) {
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
  EXPECT_EQ(freed, 2);
}

TEST(Nls, DisplayWidthUnderCodePage932) {
  struct Case { const char16_t* text; int32_t width; };
  const Case cases[] = {
      {u"", 0}, {u"a", 1}, {u"aあ", 3}, {u"ｱ", 1}, {u"漢字", 4}, {u"é", 1}, {u"\U0001F600", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)).size());
    EXPECT_EQ(AnsiByteLength(String(c.text)), c.width);
  }
  String withNul(u"a\0bc", 4);
  EXPECT_EQ(AnsiByteLength(withNul), 1);
  EXPECT_EQ(WideToAnsiNoBestFit(u"aあé", 3), std::string("a\x82\xa0?"));
}

TEST(Nls, CaseAndCompare) {
  EXPECT_EQ(AnsiLowerCase(u"UTF-16 BOMなし"), u"utf-16 bomなし");
  EXPECT_EQ(WideCompareText(u"abc", u"ABC"), 0);
  EXPECT_NE(WideCompareStr(u"abc", u"ABC"), 0);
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
  SetBackend(nullptr);
  ASSERT_EQ(backend.messages.boxes.size(), 2u);
  EXPECT_EQ(backend.messages.boxes[0].caption, u"MyApp");
  EXPECT_EQ(backend.messages.boxes[0].text, u"hello");
  EXPECT_EQ(backend.messages.boxes[1].caption, u"test_platform");
  EXPECT_EQ(ExtractBaseName(u"C:\\dir/a.b.exe"), u"a.b");
  EXPECT_EQ(ExtractBaseName(u"noext"), u"noext");
}

TEST(Ui, TimerFiresOnVirtualClock) {
  HeadlessBackend backend;
  SetBackend(&backend);
  int ticks = 0;
  {
    TTimer t(nullptr);
    t.SetEnabled(false);
    t.SetInterval(40);
    t.OnTimer = [&](TObject*) { ++ticks; };
    backend.clock.Advance(100);
    EXPECT_EQ(ticks, 0);
    t.SetEnabled(true);
    backend.clock.Advance(100);
    EXPECT_EQ(ticks, 2);
  }
  backend.clock.Advance(100);
  EXPECT_EQ(ticks, 2);
  SetBackend(nullptr);
}

}  // namespace
}  // namespace qw
