// SPDX-License-Identifier: MIT
// The chunked element store of TStringList against a plain vector: seeded
// random inserts, deletes and replacements of runs at random places, on
// lists of a few elements to several thousand (many chunks), with objects
// on some elements, checked whole after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qw/platform/classes.h"

namespace qw {
namespace {

struct Element {
  String str;
  TObject* obj = nullptr;
};

String Numbered(uint32_t n) {
  std::string t = "r" + std::to_string(n);
  return String(t.begin(), t.end());
}

// Empty when `l` holds exactly `model`; else the first difference.
std::string Differs(const TStringList& l, const std::vector<Element>& model) {
  if (size_t(l.Count()) != model.size())
    return "count " + std::to_string(l.Count()) + ", model " + std::to_string(model.size());
  // In order (the reading-on path) and backwards (the searching path).
  for (size_t i = 0; i < model.size(); ++i)
    if (l.Ref(int32_t(i)) != model[i].str || l.GetObject(int32_t(i)) != model[i].obj)
      return "element " + std::to_string(i);
  for (size_t i = model.size(); i-- > 0;)
    if (l.Get(int32_t(i)) != model[i].str) return "element " + std::to_string(i) + " read backwards";
  return "";
}

TEST(RowStore, RandomEditsMatchAPlainVector) {
  std::vector<TObject> objects(4);
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); };
    uint32_t next = 0;
    TStringList l;
    std::vector<Element> model;
    for (int step = 0; step < 1000; ++step) {
      const size_t n = model.size();
      // A list grown past 12,000 loses a large run, so that it stays small
      // enough to check whole at every step.
      const size_t op = n > 12000 ? 5 : pick(0, 11);
      std::string did;
      if (op <= 2) {  // one element in: near the ends and anywhere
        const size_t at = op == 0 ? n : op == 1 ? pick(0, std::min<size_t>(n, 3)) : pick(0, n);
        String s = Numbered(next++);
        model.insert(model.begin() + ptrdiff_t(at), {s, nullptr});
        l.InsertMoved(int32_t(at), std::move(s), nullptr);
        did = "insert at " + std::to_string(at);
      } else if (op <= 4 && n > 0) {  // one out
        const size_t at = pick(0, n - 1);
        model.erase(model.begin() + ptrdiff_t(at));
        l.Delete(int32_t(at));
        did = "delete " + std::to_string(at);
      } else if (op <= 7) {  // a run replaced by a run, from none to thousands
        const size_t big = n > 12000 ? pick(n / 4, n / 2) : 0;
        const size_t at = pick(0, n - big);
        const size_t count = big ? big : pick(0, std::min<size_t>(n - at, pick(0, 1) ? 5 : 3000));
        const size_t made = pick(0, pick(0, 1) ? 5 : 3000);
        std::vector<String> rows;
        for (size_t k = 0; k < made; ++k) rows.push_back(Numbered(next++));
        std::vector<Element> repl;
        for (const String& r : rows) repl.push_back({r, nullptr});
        model.erase(model.begin() + ptrdiff_t(at), model.begin() + ptrdiff_t(at + count));
        model.insert(model.begin() + ptrdiff_t(at), repl.begin(), repl.end());
        l.ReplaceMoved(int32_t(at), int32_t(count), std::move(rows));
        did = "replace " + std::to_string(count) + " at " + std::to_string(at) + " by " + std::to_string(made);
      } else if (op == 8 && n > 0) {  // an object, or none again
        const size_t at = pick(0, n - 1);
        TObject* o = pick(0, 2) ? &objects[pick(0, 3)] : nullptr;
        model[at].obj = o;
        l.PutObject(int32_t(at), o);
        did = "object at " + std::to_string(at);
      } else if (op == 9 && n > 0) {  // text in place, and an exchange
        const size_t a = pick(0, n - 1), b = pick(0, n - 1);
        model[a].str = Numbered(next++);
        l.Put(int32_t(a), model[a].str);
        std::swap(model[a], model[b]);
        l.Exchange(int32_t(a), int32_t(b));
        did = "put and exchange " + std::to_string(a) + ", " + std::to_string(b);
      } else if (op == 10 && n > 0) {
        const size_t a = pick(0, n - 1), b = pick(0, n - 1);
        Element e = model[a];
        model.erase(model.begin() + ptrdiff_t(a));
        model.insert(model.begin() + ptrdiff_t(b), e);
        l.Move(int32_t(a), int32_t(b));
        did = "move " + std::to_string(a) + " to " + std::to_string(b);
      } else if (op == 11 && pick(0, 9) == 0) {
        // Every element cut in two, or the whole list anew.
        if (pick(0, 1)) {
          std::vector<Element> cut;
          for (const Element& e : model) {
            cut.push_back({e.str.substr(0, 1), nullptr});
            if (e.str.size() > 1) cut.push_back({e.str.substr(1), nullptr});
          }
          model = std::move(cut);
          l.Rewrite([](const String& s, bool, TStringList::Appender& out) {
            out(s.data(), std::min<size_t>(s.size(), 1));
            if (s.size() > 1) out(s.data() + 1, s.size() - 1);
          });
          did = "rewrite";
        } else {
          const size_t m = pick(0, 5000);
          l.ResetEmpty(m);
          model.assign(m, Element{});
          for (size_t i = 0; i < m; ++i) model[i].str = l.LoadSlot(i) = Numbered(next++);
          did = "reset to " + std::to_string(m);
        }
      } else {
        continue;
      }
      const std::string why = Differs(l, model);
      ASSERT_EQ(why, "") << "step " << step << ": " << did;
    }
  }
}

TEST(RowStore, AppendsFillWholeChunksAndRefReadsInAnyOrder) {
  // Appending fills chunks up, so a store made by appends is found by the
  // index alone; a middle insert splits one chunk, and the searches after
  // it still find every element.
  TStringList l;
  const uint32_t n = uint32_t(RowStore::kChunk) * 5 + 7;
  for (uint32_t i = 0; i < n; ++i) l.Add(Numbered(i));
  l.Insert(int32_t(RowStore::kChunk), u"x");
  l.Insert(int32_t(RowStore::kChunk) * 2, u"y");
  std::mt19937 rng(7);
  for (int k = 0; k < 5000; ++k) {
    const uint32_t i = rng() % uint32_t(l.Count());
    const String want = i < RowStore::kChunk        ? Numbered(i)
                        : i == RowStore::kChunk     ? String(u"x")
                        : i < 2 * RowStore::kChunk  ? Numbered(i - 1)
                        : i == 2 * RowStore::kChunk ? String(u"y")
                                                    : Numbered(i - 2);
    ASSERT_EQ(l.Ref(int32_t(i)), want) << i;
  }
  EXPECT_THROW(l.Ref(l.Count()), EListError);
  EXPECT_THROW(l.Ref(-1), EListError);
}

// Every element cut in two (one unit, then the rest), as a table.
std::vector<String> CutInTwo(const TStringList& l) {
  std::vector<String> out;
  for (int32_t i = 0; i < l.Count(); ++i) {
    const String& s = l.Ref(i);
    out.push_back(s.substr(0, 1));
    if (s.size() > 1) out.push_back(s.substr(1));
  }
  return out;
}

std::vector<String> Contents(const TStringList& l) {
  std::vector<String> out;
  for (int32_t i = 0; i < l.Count(); ++i) out.push_back(l.Ref(i));
  return out;
}

TEST(RowStore, RewriteInPiecesJoinsTheRunsInOrder) {
  // Runs over several chunks on four threads; some texts are refused off
  // the calling thread and made there afterwards; the result is the same.
  for (size_t pieces : {1u, 3u, 16u, 1000u}) {
    SCOPED_TRACE(pieces);
    TStringList l;
    for (uint32_t i = 0; i < 20000; ++i) l.Add(Numbered(i));
    const std::vector<String> want = CutInTwo(l);
    int changes = 0;
    l.OnChange = [&](TObject*) { ++changes; };
    l.RewriteInPieces(pieces, 4, [](size_t, String& s, TStringList::Appender& out, bool onCaller) {
      if (!onCaller && s.back() == u'7') return false;
      out(s.data(), 1);
      if (s.size() > 1) out(s.data() + 1, s.size() - 1);
      return true;
    });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Contents(l), want);
  }
}

TEST(RowStore, RewriteInPiecesLosesNoTextWhenAnElementFails) {
  // A failure after a partial output: every run keeps what it made of the
  // texts it finished and the old elements from where it stopped, so the
  // text read in order is the text before.
  TStringList l;
  for (uint32_t i = 0; i < 20000; ++i) l.Add(Numbered(i));
  String before;
  for (const String& s : Contents(l)) before += s;
  EXPECT_THROW(l.RewriteInPieces(8, 4,
                                 [](size_t, String& s, TStringList::Appender& out, bool) {
                                   out(s.data(), 1);
                                   if (s == u"r12345") throw std::runtime_error("cut failed");
                                   if (s.size() > 1) out(s.data() + 1, s.size() - 1);
                                   return true;
                                 }),
               std::runtime_error);
  String after;
  for (const String& s : Contents(l)) after += s;
  EXPECT_EQ(after, before);
  EXPECT_GE(l.Count(), 20000);
}

}  // namespace
}  // namespace qw
