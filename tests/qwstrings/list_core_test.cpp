// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "qw/platform/hooks.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/list.h"

namespace qw {
namespace {

using Elements = std::vector<String>;

Elements ElementsOf(TQWStrings& l) {
  Elements out;
  for (int32_t i = 0; i < l.Count(); ++i) out.push_back(l.Get(i));
  return out;
}

std::string Show(const String& s) {
  std::string out;
  for (char16_t c : s) {
    if (c == u'\r')
      out += "<CR>";
    else if (c == u'\n')
      out += "<LF>";
    else if (c == 0)
      out += "<EOF>";
    else
      out += Utf16ToUtf8(String(1, c));
  }
  return out;
}

// Records the order in which objects are freed.
struct Tracked : TObject {
  Tracked(int id, std::vector<int>& log) : id(id), log(log) {}
  ~Tracked() override { log.push_back(id); }
  int id;
  std::vector<int>& log;
};

// Overrides the insertion entry, so every insertion must go through it and
// none of the direct paths may be taken.
struct CountingList : TQWStrings {
  using TQWStrings::TQWStrings;
  void InsertObject(int32_t Index, const String& S, TObject* AObject) override {
    ++inserts;
    TQWStrings::InsertObject(Index, S, AObject);
  }
  int inserts = 0;
};

// Sorted mode needs Find: an ordinal search that gives the insertion point.
struct FindingList : TQWStrings {
  bool Find(const String& s, int32_t& index) override {
    ++finds;
    for (index = 0; index < Count(); ++index) {
      if (Get(index) == s) return true;
      if (Get(index) > s) return false;
    }
    return false;
  }
  int finds = 0;
};

// An inner list whose insertions fail when told to.
struct FailingList : TStringList {
  enum Mode { kNone, kOutOfMemory, kOther, kPlatformOutOfMemory } mode = kNone;
  int fail_at = -1;  // fail only the n-th insertion (0-based), -1: every one
  int calls = 0;
  void InsertObject(int32_t index, const String& s, TObject* obj) override {
    int n = calls++;
    if (mode != kNone && (fail_at < 0 || n == fail_at)) {
      if (mode == kOutOfMemory) throw std::bad_alloc();
      if (mode == kPlatformOutOfMemory) throw EOutOfMemory();
      throw std::runtime_error("disk on fire");
    }
    TStringList::InsertObject(index, s, obj);
  }
};

// An inner list that cannot even tell its count.
struct BrokenCountList : TStringList {
  int32_t GetCount() const override { throw std::runtime_error("gone"); }
};

// The list reports its errors through the core's hook; the window system
// turns them into boxes (tested with it).
struct Report {
  String text;
};

class ListCore : public ::testing::Test {
 protected:
  void SetUp() override {
    SetErrorReportHook([this](const String& text) { reports_.push_back({text}); });
  }
  void TearDown() override { SetErrorReportHook(nullptr); }
  std::vector<Report>& boxes() { return reports_; }
  std::vector<Report> reports_;
};

// ---- text model ----

TEST_F(ListCore, SetTextStrSplitsLinesAndJoinsBack) {
  struct Row {
    const char* name;
    String text;
    Elements elements;
    TEOLCode eol;
    String crlfText;  // what Text reads back
  };
  const Row rows[] = {
      {"empty", u"", {String(1, 0)}, nlCRLF, u""},
      {"one line", u"abc", {String(u"abc\0", 4)}, nlCRLF, u"abc"},
      {"CR only", u"a\rb\rc", {u"a\r\n", u"b\r\n", String(u"c\0", 2)}, nlCR, u"a\r\nb\r\nc"},
      {"LF only, trailing", u"a\nb\n", {u"a\r\n", u"b\r\n", String(1, 0)}, nlLF, u"a\r\nb\r\n"},
      {"trailing CRLF", u"x\r\n", {u"x\r\n", String(1, 0)}, nlCRLF, u"x\r\n"},
      {"EOF inside", String(u"ab\0cd", 5), {String(u"ab\0", 3)}, nlCRLF, u"ab"},
      {"LF CR is two ends", u"a\n\rb", {u"a\r\n", u"\r\n", String(u"b\0", 2)}, nlCRLF, u"a\r\n\r\nb"},
      {"mixed CR and LF", u"a\rb\nc", {u"a\r\n", u"b\r\n", String(u"c\0", 2)}, nlCRLF, u"a\r\nb\r\nc"},
      {"only a line end", u"\r\n", {u"\r\n", String(1, 0)}, nlCRLF, u"\r\n"},
      {"Japanese", u"日本語\r\nかな", {u"日本語\r\n", String(u"かな\0", 3)}, nlCRLF, u"日本語\r\nかな"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Once on the plain list, once through an overridden entry, which must
    // see every element and give the same result.
    TQWStrings plain;
    CountingList counted;
    counted.SetEOLCode(nlLF);  // must be overwritten
    plain.SetEOLCode(nlLF);
    for (TQWStrings* l : {static_cast<TQWStrings*>(&plain), static_cast<TQWStrings*>(&counted)}) {
      l->Add(u"old");
      l->SetTextStr(r.text);
      EXPECT_EQ(ElementsOf(*l), r.elements);
      EXPECT_EQ(l->EOLCode(), r.eol);
      EXPECT_EQ(Show(l->Text()), Show(r.crlfText));
    }
    EXPECT_EQ(counted.inserts, int(r.elements.size()) + 1);
  }
}

// Long lines with every kind of line end at every offset, against a plain
// reading of the splitting rule.
TEST_F(ListCore, SetTextStrMatchesASimpleSplitOnLongLines) {
  auto reference = [](const String& text, TEOLCode& eol) {
    Elements out;
    bool cr = false, lf = false;
    size_t i = 0, n = text.find(u'\0');
    if (n == String::npos) n = text.size();
    String line;
    for (; i < n; ++i) {
      if (text[i] == u'\r' || text[i] == u'\n') {
        out.push_back(line + u"\r\n");
        line.clear();
        if (text[i] == u'\r') cr = true;
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        if (text[i] == u'\n') lf = true;
      } else {
        line += text[i];
      }
    }
    out.push_back(line + String(1, u'\0'));
    eol = cr == lf ? nlCRLF : (cr ? nlCR : nlLF);
    return out;
  };
  const String ends[] = {u"\r\n", u"\r", u"\n", u"\n\r"};
  for (int variant = 0; variant < 6; ++variant) {
    SCOPED_TRACE(variant);
    String text;
    for (int len = 0; len < 40; ++len) {
      for (int k = 0; k < len; ++k) text += char16_t(k % 3 == 0 ? u'字' : u'a' + k % 26);
      // Variants 0-3 use one kind of end, 4-5 mix them; 5 cuts the text
      // short with an EOF mark in the middle of a line.
      text += ends[variant < 4 ? variant : len % 4];
      if (variant == 5 && len == 29) text += String(u"tail\0ignored\r\nmore", 18);
    }
    TEOLCode want;
    Elements expected = reference(text, want);
    TQWStrings l;
    l.SetTextStr(text);
    EXPECT_EQ(ElementsOf(l), expected);
    EXPECT_EQ(l.EOLCode(), want);
    if (variant < 3) {
      EXPECT_EQ(l.GetTextStr2(want), text);  // one kind of end: exact round trip
    }
  }
}

// Splitting over a list that already holds elements gives what a split
// into a new list gives, whatever was there before.
TEST_F(ListCore, SetTextStrOverOldContentsMatchesAFreshSplit) {
  String many, longLines;
  for (int i = 0; i < 300; ++i) many += String(size_t(i % 50), u'字') + u"\n";
  for (int i = 0; i < 5; ++i) longLines += String(size_t(2000 * (i + 1)), u'a') + u"\r";
  const String texts[] = {u"", u"x", many, longLines, u"short\r\nlines\r\n", String(u"cut\0off", 7)};
  for (const String& before : texts) {
    for (const String& after : texts) {
      SCOPED_TRACE(Show(before.substr(0, 20)) + " then " + Show(after.substr(0, 20)));
      TQWStrings fresh;
      fresh.SetTextStr(after);
      TStringList inner;
      TObject obj;
      TQWStrings l(&inner);
      l.SetTextStr(before);
      l.PutObject(0, &obj);
      l.SetTextStr(after);
      EXPECT_EQ(ElementsOf(l), ElementsOf(fresh));
      EXPECT_EQ(l.EOLCode(), fresh.EOLCode());
      EXPECT_EQ(l.GetObject(0), nullptr);
    }
  }
}

TEST_F(ListCore, GetTextStr2TranslatesLineEnds) {
  TQWStrings l;
  l.SetTextStr(u"a\rb\rc");
  EXPECT_EQ(l.GetTextStr2(nlCR), u"a\rb\rc");
  EXPECT_EQ(l.GetTextStr2(nlLF), u"a\nb\nc");
  EXPECT_EQ(l.GetTextStr2(TEOLCode(9)), u"a\r\nb\r\nc");

  struct Row {
    const char* name;
    Elements elements;
    String lf;
  };
  const Row rows[] = {
      {"empty list", {}, u""},
      {"added without ends", {u"a", u"b"}, u"a"},
      {"continuation rows", {u"ab", u"cd\r\n", String(u"e\0", 2)}, u"abcd\ne"},
      {"last end not translated", {u"a\r\n", u"b\r\n"}, u"a\nb\r"},
      {"lone CR and LF kept", {u"a\rb\nc\r\n", String(u"d\0", 2)}, u"a\rb\nc\nd"},
      {"lone CR end is not CR LF", {u"a\r", u"b\n", String(1, 0)}, u"a\rb\n"},
      {"empty last element", {u"ab\r\n", u""}, u"ab\n"},
      {"only an empty element", {u""}, u""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TQWStrings plain;
    CountingList counted;
    for (TQWStrings* p : {static_cast<TQWStrings*>(&plain), static_cast<TQWStrings*>(&counted)}) {
      for (const auto& e : r.elements) p->Add(e);
      EXPECT_EQ(Show(p->GetTextStr2(nlLF)), Show(r.lf));
    }
  }
}

TEST_F(ListCore, GetTextStr2ReadsThroughAnOverriddenGet) {
  struct Upper : TQWStrings {
    String Get(int32_t i) override { return i == 0 ? String(u"X\r\n") : TQWStrings::Get(i); }
  } l;
  l.SetTextStr(u"a\nb");
  EXPECT_EQ(l.GetTextStr2(nlLF), u"X\nb");
}

TEST_F(ListCore, AddTextFiresOnAddForNonEmptyLinesOnly) {
  struct Event {
    int32_t count;
    int64_t length;
    bool operator==(const Event&) const = default;
  };
  for (bool overridden : {false, true}) {
    SCOPED_TRACE(overridden);
    TQWStrings plain;
    CountingList counted;
    TQWStrings& l = overridden ? counted : plain;
    std::vector<Event> events;
    l.SetOnAdd([&](TObject* sender, int32_t c, int64_t n) {
      EXPECT_EQ(sender, &l);
      events.push_back({c, n});
    });
    l.AddText(u"abc\r\n\r\nde");
    EXPECT_EQ(events, (std::vector<Event>{{0, 4}, {2, 3}}));
    EXPECT_EQ(l.Count(), 3);
  }
}

TEST_F(ListCore, AddTextAppendsAndRespectsHandlersThatChangeTheList) {
  TQWStrings l;
  l.Add(u"keep");
  int changes = 0;
  // Assigning OnChange from inside OnAdd must take effect for later lines.
  l.SetOnAdd([&](TObject*, int32_t, int64_t) { l.SetOnChange([&](TObject*) { ++changes; }); });
  l.AddText(u"a\nb\nc");
  EXPECT_EQ(ElementsOf(l), (Elements{u"keep", u"a\r\n", u"b\r\n", String(u"c\0", 2)}));
  EXPECT_EQ(changes, 2);
}

TEST_F(ListCore, SetTextStr2InsertsRows) {
  struct Row {
    const char* name;
    int32_t index;
    String text;
    Elements after;
    int32_t indexAfter;
  };
  const Row rows[] = {
      {"end code and EOF", 3, String(u"A\r\nB\0", 5), {u"0", u"1", u"2", u"A\r\n", String(u"B\0", 2), u"3"}, 4},
      {"no end code", 3, u"tail", {u"0", u"1", u"2", u"tail", u"3"}, 3},
      {"LF alone does not end a row", 0, u"a\nb\r\nc", {u"a\nb\r\n", u"c", u"0", u"1", u"2", u"3"}, 1},
      {"CR last", 4, u"x\r", {u"0", u"1", u"2", u"3", u"x\r"}, 4},
      {"empty text", 2, u"", {u"0", u"1", u"2", u"3"}, 2},
      {"negative index keeps order", -5, u"a\r\nb", {u"a\r\n", u"b", u"0", u"1", u"2", u"3"}, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TQWStrings l;
    for (auto s : {u"0", u"1", u"2", u"3"}) l.Add(s);
    int32_t index = r.index;
    l.SetTextStr2(index, r.text);
    EXPECT_EQ(ElementsOf(l), r.after);
    EXPECT_EQ(index, r.indexAfter);
  }
}

// ---- element access and insertion ----

TEST_F(ListCore, BadIndexesAreTolerated) {
  TQWStrings l;
  TObject o;
  l.Add(u"a");
  l.Add(u"b");
  int changes = 0;
  l.SetOnChange([&](TObject*) { ++changes; });
  for (int32_t bad : {-1, 2, 100}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(l.Get(bad), u"");
    EXPECT_EQ(l.GetObject(bad), nullptr);
    l.Put(bad, u"x");
    l.PutObject(bad, &o);
    l.Delete(bad);
  }
  EXPECT_EQ(ElementsOf(l), (Elements{u"a", u"b"}));
  EXPECT_EQ(changes, 0);

  l.Insert(-5, u"first");
  l.Insert(l.Count() + 10, u"last");
  EXPECT_EQ(ElementsOf(l), (Elements{u"first", u"a", u"b", u"last"}));
  EXPECT_EQ(changes, 2);
  l.Put(1, u"A");  // fires nothing
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(l.AddName(u" k ", u"v"), 4);
  EXPECT_EQ(l.Get(4), u" k =v");
}

TEST_F(ListCore, GetCountIsZeroWhenTheInnerListFails) {
  BrokenCountList inner;
  TQWStrings l(&inner);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Get(0), u"");
}

TEST_F(ListCore, SortedModeInsertsWhereFindSays) {
  FindingList l;
  l.SetSorted(true);
  EXPECT_EQ(l.Add(u"m"), 0);
  EXPECT_EQ(l.Add(u"c"), 1);  // the last index, not where it went
  l.Insert(0, u"x");          // Index is not used
  EXPECT_EQ(ElementsOf(l), (Elements{u"c", u"m", u"x"}));

  int changes = 0;
  l.SetOnChange([&](TObject*) { ++changes; });
  l.Add(u"m");  // dupIgnore: dropped silently
  EXPECT_EQ(l.Count(), 3);
  EXPECT_TRUE(boxes().empty());

  l.SetDuplicates(dupError);
  l.Add(u"m");
  EXPECT_EQ(l.Count(), 3);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, u"文字列リストは重複を許しません");
  EXPECT_EQ(changes, 0);

  l.SetDuplicates(dupAccept);  // Find is not asked; the index is clamped
  int finds = l.finds;
  l.Insert(99, u"m");
  EXPECT_EQ(l.finds, finds);
  EXPECT_EQ(l.Get(3), u"m");
  EXPECT_EQ(changes, 1);
}

TEST_F(ListCore, FailedInsertionsShowTheirMessageAndLeaveTheList) {
  struct Row {
    FailingList::Mode mode;
    const char16_t* message;
  };
  const Row rows[] = {
      {FailingList::kOutOfMemory, u"データが大きすぎて操作が完了できませんでした"},
      {FailingList::kPlatformOutOfMemory, u"データが大きすぎて操作が完了できませんでした"},
      {FailingList::kOther, u"操作が完了できませんでした"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(int(r.mode));
    boxes().clear();
    FailingList inner;
    TQWStrings l(&inner);
    int changes = 0;
    l.SetOnChange([&](TObject*) { ++changes; });
    inner.mode = r.mode;
    EXPECT_EQ(l.Add(u"a"), -1);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, r.message);

    // One failed line does not stop the others.
    inner.fail_at = inner.calls + 1;
    l.SetOnChange(nullptr);
    l.SetTextStr(u"x\ny\nz");
    EXPECT_EQ(ElementsOf(l), (Elements{u"x\r\n", String(u"z\0", 2)}));
    EXPECT_EQ(boxes().size(), 2u);
  }
}

// ---- ownership ----

TEST_F(ListCore, ObjectsFreeFreesEachObjectOnceLastFirst) {
  std::vector<int> freed;
  {
    TQWStrings l;
    l.SetObjectsFree(true);
    for (int i = 0; i < 4; ++i) l.AddObject(u"s", i == 2 ? nullptr : new Tracked(i, freed));
    int changes = 0;
    l.SetOnChange([&](TObject*) { ++changes; });
    l.Delete(1);
    EXPECT_EQ(freed, (std::vector<int>{1}));
    EXPECT_EQ(changes, 1);
    l.Clear();
    EXPECT_EQ(freed, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(changes, 1);  // Clear fires nothing
    l.AddObject(u"t", new Tracked(7, freed));
  }  // an owned list is cleared on destruction
  EXPECT_EQ(freed, (std::vector<int>{1, 3, 0, 7}));

  // Without ObjectsFree nothing is freed.
  Tracked kept(9, freed);
  {
    TQWStrings l;
    l.AddObject(u"s", &kept);
    l.Delete(0);
    l.AddObject(u"s", &kept);
    l.Clear();
    l.AddObject(u"s", &kept);
  }
  EXPECT_EQ(freed.size(), 4u);
}

TEST_F(ListCore, ForeignListOutlivesTheWrapper) {
  std::vector<int> freed;
  TStringList inner;
  inner.SetCaseSensitive(true);
  auto* obj = new Tracked(1, freed);
  {
    TQWStrings l(&inner);
    EXPECT_TRUE(l.CaseSensitive());
    EXPECT_EQ(l.RawStrings(), &inner);
    l.SetObjectsFree(true);
    l.AddObject(u"a", obj);
  }
  EXPECT_EQ(inner.Count(), 1);
  EXPECT_EQ(inner.GetObject(0), obj);
  EXPECT_TRUE(freed.empty());
  delete obj;
  TQWStrings owned;
  EXPECT_FALSE(owned.CaseSensitive());
  EXPECT_NE(owned.RawStrings(), nullptr);
}

TEST_F(ListCore, AttachAndDetachTransitions) {
  std::vector<int> freed;
  TQWStrings l;
  l.SetObjectsFree(true);
  TStrings* owned = l.RawStrings();

  // owned + nil: the same list emptied by its own Clear (objects stay).
  Tracked* survivor = new Tracked(1, freed);
  l.AddObject(u"a", survivor);
  l.Attach(nullptr);
  EXPECT_EQ(l.RawStrings(), owned);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_TRUE(freed.empty());
  delete survivor;
  freed.clear();

  // Attaching the current list changes nothing.
  l.Add(u"x");
  l.Attach(owned);
  EXPECT_EQ(l.RawStrings(), owned);
  EXPECT_EQ(l.Count(), 1);

  // owned + list: the owned list is cleared (objects freed) and freed.
  l.AddObject(u"b", new Tracked(2, freed));
  TStringList a;
  a.SetCaseSensitive(true);
  a.Add(u"in a");
  l.Attach(&a);
  EXPECT_EQ(freed, (std::vector<int>{2}));
  EXPECT_EQ(l.RawStrings(), &a);
  EXPECT_EQ(l.Get(0), u"in a");
  EXPECT_FALSE(l.CaseSensitive());  // Attach does not copy it

  // foreign + list: the old one is left as it is.
  TStringList b;
  l.Attach(&b);
  EXPECT_EQ(l.RawStrings(), &b);
  EXPECT_EQ(a.Count(), 1);

  // Detach empties the foreign list with TQWStrings::Clear and keeps it.
  b.AddObject(u"o", new Tracked(3, freed));
  l.Detach();
  EXPECT_EQ(l.RawStrings(), &b);
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(freed, (std::vector<int>{2, 3}));

  // foreign + nil: a new owned list; the foreign one untouched.
  b.Add(u"stays");
  l.Attach(nullptr);
  EXPECT_NE(l.RawStrings(), &b);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(b.Count(), 1);

  // Detach of an owned list keeps it.
  TStrings* fresh = l.RawStrings();
  l.Add(u"z");
  l.Detach();
  EXPECT_EQ(l.RawStrings(), fresh);
  EXPECT_EQ(l.Count(), 0);
}

// ---- bulk copies ----

TEST_F(ListCore, AddInsertAndAssignStrings) {
  TObject o1, o2;
  TStringList src;
  src.AddObject(u"p", &o1);
  src.AddObject(u"q", &o2);
  FindingList srcq;
  srcq.AddObject(u"r", &o1);
  srcq.Add(u"s");

  TQWStrings l;
  int changes = 0;
  l.SetOnChange([&](TObject*) { ++changes; });
  l.Add(u"a");
  changes = 0;

  // From a TStrings: strings and objects, no events.
  l.AddStrings(&src);
  EXPECT_EQ(ElementsOf(l), (Elements{u"a", u"p", u"q"}));
  EXPECT_EQ(l.GetObject(2), &o2);
  EXPECT_GE(l.Capacity(), 3 + 100);
  EXPECT_EQ(changes, 0);

  // From a TQWStrings: through Add, events fire, objects are not copied.
  l.AddStrings(&srcq);
  EXPECT_EQ(l.Get(3), u"r");
  EXPECT_EQ(l.GetObject(3), nullptr);
  EXPECT_EQ(changes, 2);

  l.AddStrings(2);
  EXPECT_EQ(l.Count(), 7);
  EXPECT_EQ(l.Get(6), u"");

  // InsertStrings clamps and keeps the order; the TStrings form fires nothing.
  TQWStrings m;
  m.Add(u"x");
  m.InsertStrings(-3, &src);
  m.InsertStrings(99, &srcq);
  EXPECT_EQ(ElementsOf(m), (Elements{u"p", u"q", u"x", u"r", u"s"}));
  EXPECT_EQ(m.GetObject(0), nullptr);
  m.InsertStrings(1, &m);  // into itself: a copy of what was there
  EXPECT_EQ(ElementsOf(m), (Elements{u"p", u"p", u"q", u"x", u"r", u"s", u"q", u"x", u"r", u"s"}));
  m.InsertStrings(0, m.RawStrings());
  EXPECT_EQ(m.Count(), 20);
  EXPECT_EQ(m.Get(10), u"p");

  // Assign replaces; assigning a list to itself keeps it.
  m.Assign(&src);
  EXPECT_EQ(ElementsOf(m), (Elements{u"p", u"q"}));
  EXPECT_EQ(m.GetObject(1), &o2);
  m.Assign(m.RawStrings());
  m.Assign(&m);
  EXPECT_EQ(m.Count(), 2);
  m.Assign(&srcq);
  EXPECT_EQ(ElementsOf(m), (Elements{u"r", u"s"}));
  EXPECT_EQ(m.GetObject(0), nullptr);
}

// ---- delimited text and name=value pairs ----

TEST_F(ListCore, DelimitedText) {
  TQWStrings l;
  l.Add(u"");
  EXPECT_EQ(l.DelimitedText(), u"\"\"");
  l.SetQuoteChar(u"'");
  EXPECT_EQ(l.DelimitedText(), u"''");
  l.SetQuoteChar(u"\"");

  l.Clear();
  for (auto s : {u"a b", u"c,d", u"e\"f", u"g"}) l.Add(s);
  EXPECT_EQ(l.DelimitedText(), u"\"a b\",\"c,d\",\"e\"\"f\",g");

  l.SetDelimiter(u";");
  l.SetQuoteChar(u"'");
  l.Add(u"it's;");
  l.Add(u"");
  EXPECT_EQ(l.CommaText(), u"\"a b\",\"c,d\",\"e\"\"f\",g,it's;,");
  EXPECT_EQ(l.Delimiter(), u";");
  EXPECT_EQ(l.QuoteChar(), u"'");
  EXPECT_EQ(l.DelimitedText(), u"'a b';c,d;e\"f;g;'it''s;';");

  l.SetTextStr(u"x\ny");  // end codes and the EOF mark force quotes
  EXPECT_EQ(l.CommaText(), String(u"\"x\r\n\",\"y\0\"", 10));
  EXPECT_EQ(TQWStrings().CommaText(), u"");
}

TEST_F(ListCore, NamesAndValues) {
  TQWStrings l;
  l.Add(u" key = v\r\n");
  l.Add(u"=nameless");
  l.Add(u"plain");
  l.Add(u"KEY2=a=b");
  l.SetCaseSensitive(true);  // names still compare without case

  EXPECT_EQ(l.F_GetName(0), u"key");
  EXPECT_EQ(l.F_GetName(1), u"");
  EXPECT_EQ(l.F_GetName(2), u"");
  EXPECT_THROW(l.F_GetName(4), EListError);
  EXPECT_THROW(l.F_GetName(-1), EListError);

  EXPECT_EQ(l.IndexOfName(u"Key"), 0);
  EXPECT_EQ(l.IndexOfName(u"key2"), 3);
  EXPECT_EQ(l.IndexOfName(u"key", 1), -1);
  EXPECT_EQ(l.IndexOfName(u"key2", -7), 3);
  EXPECT_EQ(l.IndexOfName(u" key"), -1);  // the name looked for is not trimmed

  EXPECT_EQ(l.F_GetValue(u"key"), u" v\r\n");
  EXPECT_EQ(l.F_GetValue(u"key2"), u"a=b");
  EXPECT_EQ(l.F_GetValue(u"nothing"), u"");

  l.F_SetValue(u"key2", u"c");
  EXPECT_EQ(l.Get(3), u"key2=c");

  TQWStrings m;
  m.F_SetValue(u" k ", u"1");
  m.F_SetValue(u" k ", u"2");  // " k " is never found: a second element
  EXPECT_EQ(ElementsOf(m), (Elements{u"k=1", u"k=2"}));
  m.F_SetValue(u"k", u"3");
  EXPECT_EQ(ElementsOf(m), (Elements{u"k=3", u"k=2"}));
}

TEST_F(ListCore, WideToAnsiDefaults) {
  TQWStrings l;
  EXPECT_EQ(l.WideToAnsi(u"aあ"), std::string("a\x82\xa0"));
  EXPECT_EQ(l.WideToAnsi(u"A\u00e9"), "A$00e9");
  EXPECT_EQ(l.AnsiToWide("A$00e9"), String(u"A\u00e9"));
}

}  // namespace
}  // namespace qw
