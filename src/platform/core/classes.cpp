// SPDX-License-Identifier: MIT
// The core classes: components and their owners, the pointer list, and the
// string lists with their index errors.
#include "qw/platform/classes.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <iterator>

#include "qw/platform/parallel.h"

namespace qw {
namespace {

// Whether a string's block of `capacity` units is kept for `need` units:
// it must hold them and not waste more than about half again as much.
bool Reusable(size_t capacity, size_t need) { return capacity >= need && capacity <= need + need / 2 + 16; }

}  // namespace

void ListIndexError(int32_t index) { throw EListError("List index out of bounds (" + std::to_string(index) + ")"); }

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif
#else
constexpr bool kFreeAtExit = false;
#endif
std::atomic<bool> processEnding{false};
}  // namespace

void SetProcessEnding() {
  if (!kFreeAtExit) processEnding.store(true, std::memory_order_relaxed);
}
bool ProcessEnding() { return processEnding.load(std::memory_order_relaxed); }

// ---- TComponent ----

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
  if (owner_) owner_->InsertComponent(this);
}

TComponent::~TComponent() {
  // Free owned components, the last created first. Each removes itself from
  // this list in its own destructor.
  while (!components_.empty()) delete components_.back();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* c) {
  components_.push_back(c);
  c->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) components_.erase(it);
  c->owner_ = nullptr;
}

// ---- TList ----

void TList::check(int32_t index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
}
void TList::Insert(int32_t index, void* p) {
  if (index < 0 || index > Count()) ListIndexError(index);
  items_.insert(items_.begin() + index, p);
}
void TList::Delete(int32_t index) {
  check(index);
  items_.erase(items_.begin() + index);
}
void* TList::Get(int32_t index) const {
  check(index);
  return items_[size_t(index)];
}
void TList::Put(int32_t index, void* p) {
  check(index);
  items_[size_t(index)] = p;
}
int32_t TList::IndexOf(void* p) const {
  auto it = std::find(items_.begin(), items_.end(), p);
  return it == items_.end() ? -1 : int32_t(it - items_.begin());
}
int32_t TList::Remove(void* p) {
  int32_t i = IndexOf(p);
  if (i >= 0) Delete(i);
  return i;
}
void TList::SetCapacity(int32_t n) {
  if (n > Count()) items_.reserve(size_t(n));
}

// ---- TStrings ----

void TStrings::Exchange(int32_t i1, int32_t i2) {
  BeginUpdate();
  String s1 = Get(i1);
  TObject* o1 = GetObject(i1);
  Put(i1, Get(i2));
  PutObject(i1, GetObject(i2));
  Put(i2, s1);
  PutObject(i2, o1);
  EndUpdate();
}

void TStrings::Move(int32_t cur, int32_t to) {
  if (cur == to) return;
  BeginUpdate();
  String s = Get(cur);
  TObject* o = GetObject(cur);
  Delete(cur);
  InsertObject(to, s, o);
  EndUpdate();
}

int32_t TStrings::AddObject(const String& s, TObject* obj) {
  int32_t i = GetCount();
  InsertObject(i, s, obj);
  return i;
}

void TStrings::Assign(const TStrings& src) {
  if (&src == this) return;
  BeginUpdate();
  Clear();
  AddStrings(src);
  EndUpdate();
}

void TStrings::AddStrings(const TStrings& src) {
  BeginUpdate();
  int32_t n = src.GetCount();
  for (int32_t i = 0; i < n; ++i) AddObject(src.Get(i), src.GetObject(i));
  EndUpdate();
}

int32_t TStrings::IndexOf(const String& s) const {
  for (int32_t i = 0, n = GetCount(); i < n; ++i)
    if (Get(i) == s) return i;
  return -1;
}

void TStrings::BeginUpdate() {
  if (update_count_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (update_count_ > 0 && --update_count_ == 0) SetUpdateState(false);
}

// ---- TStringList ----

TStringList::~TStringList() {
  if (owns_objects_) rows_.for_each([](const String&, TObject* o) { delete o; });
  LeaveAtExit();
}

void TStringList::LeaveAtExit() {
  // Moved into a store that is never destroyed: no string is freed.
  if (ProcessEnding() && !rows_.empty()) new RowStore(std::move(rows_));
}

void TStringList::check(int32_t index) const {
  if (index < 0 || index >= GetCount()) ListIndexError(index);
}

void TStringList::changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

String TStringList::Get(int32_t index) const {
  check(index);
  return rows_.str(size_t(index));
}

void TStringList::Put(int32_t index, const String& s) {
  check(index);
  rows_.str(size_t(index)) = s;
  changed();
}

void TStringList::PutMoved(int32_t index, String&& s) {
  check(index);
  rows_.str(size_t(index)) = std::move(s);
  changed();
}

TObject* TStringList::GetObject(int32_t index) const {
  check(index);
  return rows_.obj(size_t(index));
}

void TStringList::PutObject(int32_t index, TObject* obj) {
  check(index);
  rows_.set_obj(size_t(index), obj);
  changed();
}

void TStringList::InsertObject(int32_t index, const String& s, TObject* obj) {
  if (index < 0 || index > GetCount()) ListIndexError(index);
  rows_.insert(size_t(index), String(s), obj);
  changed();
}

void TStringList::InsertMoved(int32_t index, String&& s, TObject* obj) {
  if (index < 0 || index > GetCount()) ListIndexError(index);
  rows_.insert(size_t(index), std::move(s), obj);
  changed();
}

void TStringList::ReplaceMoved(int32_t index, int32_t count, std::vector<String>&& rows) {
  if (index < 0 || count < 0 || index > GetCount() || count > GetCount() - index) ListIndexError(index);
  const size_t at = size_t(index), n = size_t(count);
  if (rows_.has_objects()) {
    for (size_t i = at; i < at + n; ++i) {
      if (owns_objects_) delete rows_.obj(i);
      rows_.set_obj(i, nullptr);
    }
  }
  const size_t common = std::min(n, rows.size());
  for (size_t i = 0; i < common; ++i) rows_.str(at + i) = std::move(rows[i]);
  if (rows.size() > n)
    rows_.insert(at + common, rows.data() + common, rows.size() - common);
  else if (n > common)
    rows_.erase(at + common, n - common);
  rows.clear();
  changed();
}

int32_t TStringList::AddObject(const String& s, TObject* obj) {
  int32_t index = GetCount();
  if (sorted_) {
    if (Find(s, index)) {
      if (duplicates_ == dupIgnore) return index;
      if (duplicates_ == dupError) throw EListError("String list does not allow duplicates");
    }
  }
  InsertObject(index, s, obj);
  return index;
}

void TStringList::Delete(int32_t index) {
  check(index);
  TObject* obj = rows_.obj(size_t(index));
  rows_.erase(size_t(index), 1);
  if (owns_objects_) delete obj;
  changed();
}

void TStringList::SwapItems(TStringList& other) {
  rows_.swap(other.rows_);
  std::swap(reserved_, other.reserved_);
  changed();
  other.changed();
}

void TStringList::Clear() {
  reserved_ = 0;
  if (rows_.empty()) return;
  if (owns_objects_) rows_.for_each([](const String&, TObject* o) { delete o; });
  LeaveAtExit();
  rows_.clear();
  changed();
}

void TStringList::Exchange(int32_t i1, int32_t i2) {
  check(i1);
  check(i2);
  if (i1 != i2) {
    std::swap(rows_.str(size_t(i1)), rows_.str(size_t(i2)));
    TObject* o1 = rows_.obj(size_t(i1));
    TObject* o2 = rows_.obj(size_t(i2));
    if (o1 || o2) {
      rows_.set_obj(size_t(i1), o2);
      rows_.set_obj(size_t(i2), o1);
    }
  }
  changed();
}

void TStringList::Move(int32_t cur, int32_t to) {
  check(cur);
  check(to);
  if (cur == to) return;
  String s = std::move(rows_.str(size_t(cur)));
  TObject* o = rows_.obj(size_t(cur));
  rows_.erase(size_t(cur), 1);
  try {
    rows_.insert(size_t(to), std::move(s), o);
  } catch (...) {
    rows_.insert(size_t(cur), std::move(s), o);  // where it was; cannot need more room than it had
    throw;
  }
  changed();
}

void TStringList::SetCapacity(int32_t n) {
  if (n > GetCount()) reserved_ = n;
}

void TStringList::ResetEmpty(size_t n) {
  RowStore fresh;
  fresh.reset_empty(n);
  if (owns_objects_) rows_.for_each([](const String&, TObject* o) { delete o; });
  rows_.swap(fresh);  // the old elements go with `fresh`
  reserved_ = 0;
  changed();
}

// ---- TStringList::Refill ----

TStringList::Refill::Refill(TStringList& list, size_t expected) : list_(list) {
  // As Clear: the owned objects go before any text changes.
  if (list_.rows_.has_objects()) {
    for (size_t i = 0; i < list_.rows_.size(); ++i) {
      if (list_.owns_objects_) delete list_.rows_.obj(i);
      list_.rows_.set_obj(i, nullptr);
    }
  }
  list_.reserved_ = int32_t(std::min<size_t>(expected, INT32_MAX));
}

TStringList::Refill::~Refill() {
  // The elements past the last one written are what Clear would free.
  list_.rows_.truncate(next_);
  list_.reserved_ = 0;
  list_.changed();
}

void TStringList::Refill::Add(std::u16string_view body, std::u16string_view mark) {
  RowStore& rows = list_.rows_;
  const size_t need = body.size() + mark.size();
  if (next_ < rows.size() && Reusable(rows.str(next_).capacity(), need)) {
    String& s = rows.str(next_);  // fits: no allocation, cannot throw
    s.assign(body);
    s.append(mark);
  } else {
    String fresh;
    fresh.reserve(need);
    fresh.append(body);
    fresh.append(mark);
    if (next_ < rows.size())
      rows.str(next_).swap(fresh);  // a move assignment would keep the old block for a short text
    else
      rows.push_back(std::move(fresh));
  }
  ++next_;
}

// ---- TStringList::Rewrite ----

void TStringList::RewriteWith(RewriteFn fn, void* each) {
  if (rows_.empty()) return;
  reserved_ = 0;
  // The old chunks are taken out whole and the new elements appended to
  // the emptied store; each old text is freed once it has been handed
  // over and each old chunk once it is done, so the old and new texts
  // are never both held whole.
  std::vector<RowStore::Chunk> old = rows_.take_chunks();
  for (RowStore::Chunk& c : old) {
    if (owns_objects_)
      for (TObject* o : c.obj) delete o;
    std::vector<TObject*>().swap(c.obj);
  }
  Appender out(rows_);
  size_t oc = 0, k = 0, mark = 0;
  try {
    for (; oc < old.size(); ++oc) {
      std::vector<String>& texts = old[oc].str;
      for (k = 0; k < texts.size(); ++k) {
        mark = rows_.size();
        fn(each, texts[k], oc + 1 == old.size() && k + 1 == texts.size(), out);
        String().swap(texts[k]);
      }
      std::vector<String>().swap(texts);
    }
  } catch (...) {
    // The elements made of the texts done, then the old ones from here.
    rows_.truncate(mark);
    std::vector<String>& texts = old[oc].str;
    texts.erase(texts.begin(), texts.begin() + ptrdiff_t(k));
    try {
      for (; oc < old.size(); ++oc) rows_.append_chunk(std::move(old[oc]));
    } catch (...) {
      // Room for a chunk's place in the store could not be had: out of
      // memory is out then.
    }
    changed();
    throw;
  }
  changed();
}

void TStringList::RewriteInPiecesWith(PieceFn fn, void* each, size_t pieces, int threads) {
  if (rows_.empty()) return;
  reserved_ = 0;
  std::vector<RowStore::Chunk> old = rows_.take_chunks();
  for (RowStore::Chunk& c : old) {
    if (owns_objects_)
      for (TObject* o : c.obj) delete o;
    std::vector<TObject*>().swap(c.obj);
  }
  // Run k takes the old chunks [begin(k), begin(k + 1)) and remembers
  // where it stopped and what it made.
  const size_t runs = std::clamp<size_t>(pieces, 1, old.size());
  auto begin = [&](size_t k) { return old.size() * k / runs; };
  struct Run {
    size_t chunk = 0, at = 0;
    bool busy = false;  // inside `each`, for the unwinding
    size_t mark = 0;    // elements made before that call
    RowStore out;
  };
  std::vector<Run> run(runs);
  for (size_t k = 0; k < runs; ++k) run[k].chunk = begin(k);
  auto work = [&](size_t k, bool onCaller) {
    Run& r = run[k];
    Appender out(r.out);
    for (const size_t end = begin(k + 1); r.chunk < end; ++r.chunk, r.at = 0) {
      std::vector<String>& texts = old[r.chunk].str;
      for (; r.at < texts.size(); ++r.at) {
        r.mark = r.out.size();
        r.busy = true;
        const bool done = fn(each, k, texts[r.at], out, onCaller);
        r.busy = false;
        if (!done) {
          if (onCaller) throw std::logic_error("RewriteInPieces: a text was refused on the calling thread");
          return;
        }
        String().swap(texts[r.at]);
      }
      std::vector<String>().swap(texts);
    }
  };
  // Puts the runs' chunks together in order, reserved first so that
  // appending cannot fail halfway.
  auto join = [&](bool withRest) {
    size_t chunks = 0;
    for (size_t k = 0; k < runs; ++k)
      chunks += run[k].out.size() / RowStore::kChunk + 2 + (withRest ? begin(k + 1) - run[k].chunk : 0);
    rows_.reserve_chunks(chunks);
    for (size_t k = 0; k < runs; ++k) {
      for (RowStore::Chunk& c : run[k].out.take_chunks()) rows_.append_chunk(std::move(c));
      if (!withRest) continue;
      for (size_t c = run[k].chunk; c < begin(k + 1); ++c) {
        std::vector<String>& texts = old[c].str;
        if (c == run[k].chunk) texts.erase(texts.begin(), texts.begin() + ptrdiff_t(std::min(run[k].at, texts.size())));
        rows_.append_chunk(std::move(old[c]));
      }
    }
  };
  try {
    ParallelFor(runs, threads, [&](size_t k) { work(k, false); });
    // What the threads left, on this one, in order.
    for (size_t k = 0; k < runs; ++k) work(k, true);
  } catch (...) {
    // The elements made of the texts done, then the old ones from where
    // each run stopped; a run stopped inside a text takes back what it
    // made of it.
    for (Run& r : run)
      if (r.busy) r.out.truncate(r.mark);
    try {
      join(true);
    } catch (...) {
      // No room for the chunks' places: out of memory is out then.
    }
    changed();
    throw;
  }
  join(false);
  changed();
}

void TStringList::AddStrings(const TStrings& src) {
  if (auto* sl = dynamic_cast<const TStringList*>(&src); sl && !sorted_) {
    // Copy directly: no virtual call per element.
    if (sl == this) {
      std::vector<std::pair<String, TObject*>> copy;
      copy.reserve(rows_.size());
      rows_.for_each([&](const String& s, TObject* o) { copy.emplace_back(s, o); });
      for (auto& [s, o] : copy) rows_.push_back(std::move(s), o);
    } else {
      sl->rows_.for_each([&](const String& s, TObject* o) { rows_.push_back(String(s), o); });
    }
    changed();
    return;
  }
  TStrings::AddStrings(src);
}

int32_t TStringList::IndexOf(const String& s) const {
  if (sorted_) {
    int32_t i;
    return Find(s, i) ? i : -1;
  }
  for (size_t i = 0; i < rows_.size(); ++i)
    if (compare(rows_.str(i), s) == 0) return int32_t(i);
  return -1;
}

// Ordinal comparison; without case sensitivity ASCII letters fold to upper case.
int TStringList::compare(const String& a, const String& b) const {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = a[i], y = b[i];
    if (!case_sensitive_) {
      if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
      if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool TStringList::Find(const String& s, int32_t& index) const {
  int32_t lo = 0, hi = GetCount() - 1;
  bool found = false;
  while (lo <= hi) {
    int32_t mid = (lo + hi) / 2;
    int c = compare(rows_.str(size_t(mid)), s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        if (duplicates_ != dupAccept) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

void TStringList::Sort() {
  // Sorted as one array of elements, then put back in chunks.
  struct Item {
    String str;
    TObject* obj;
  };
  std::vector<Item> items;
  items.reserve(rows_.size());
  for (RowStore::Chunk& c : rows_.take_chunks()) {
    for (size_t k = 0; k < c.str.size(); ++k)
      items.push_back({std::move(c.str[k]), c.obj.empty() ? nullptr : c.obj[k]});
    std::vector<String>().swap(c.str);
  }
  std::stable_sort(items.begin(), items.end(),
                   [this](const Item& a, const Item& b) { return compare(a.str, b.str) < 0; });
  for (Item& it : items) rows_.push_back(std::move(it.str), it.obj);
  changed();
}

void TStringList::SetSorted(bool v) {
  if (v && !sorted_) Sort();
  sorted_ = v;
}

}  // namespace qw
