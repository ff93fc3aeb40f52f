// SPDX-License-Identifier: MIT
// The core classes: components and their owners, the pointer list, and the
// string lists with their index errors.
#include "qw/platform/classes.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "qw/platform/hugepages.h"

namespace qw {
namespace {

// Reserves room for `n` elements; a new block is advised for huge pages.
template <class T>
void Reserve(std::vector<T>& v, size_t n) {
  if (n <= v.capacity()) return;
  const bool untouched = v.empty();
  v.reserve(n);
  // Elements moved into the block have touched its start already; the
  // rest is still unmapped either way.
  AdviseHugePages(v.data() + (untouched ? 0 : v.size()), (n - (untouched ? 0 : v.size())) * sizeof(T));
}

// Whether a string's block of `capacity` units is kept for `need` units:
// it must hold them and not waste more than about half again as much.
bool Reusable(size_t capacity, size_t need) {
  return capacity >= need && capacity <= need + need / 2 + 16;
}

}  // namespace

void ListIndexError(int32_t index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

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
  if (owns_objects_)
    for (auto& it : items_) delete it.obj;
  LeaveAtExit();
}

void TStringList::LeaveAtExit() {
  // Moved into a vector that is never destroyed: no string is freed.
  if (ProcessEnding() && !items_.empty()) new std::vector<Item>(std::move(items_));
}

void TStringList::check(int32_t index) const {
  if (index < 0 || index >= GetCount()) ListIndexError(index);
}

void TStringList::changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

String TStringList::Get(int32_t index) const {
  check(index);
  return items_[size_t(index)].str;
}

void TStringList::Put(int32_t index, const String& s) {
  check(index);
  items_[size_t(index)].str = s;
  changed();
}

void TStringList::PutMoved(int32_t index, String&& s) {
  check(index);
  items_[size_t(index)].str = std::move(s);
  changed();
}

TObject* TStringList::GetObject(int32_t index) const {
  check(index);
  return items_[size_t(index)].obj;
}

void TStringList::PutObject(int32_t index, TObject* obj) {
  check(index);
  items_[size_t(index)].obj = obj;
  changed();
}

void TStringList::InsertObject(int32_t index, const String& s, TObject* obj) {
  if (index < 0 || index > GetCount()) ListIndexError(index);
  items_.insert(items_.begin() + index, Item{s, obj});
  changed();
}

void TStringList::InsertMoved(int32_t index, String&& s, TObject* obj) {
  if (index < 0 || index > GetCount()) ListIndexError(index);
  items_.insert(items_.begin() + index, Item{std::move(s), obj});
  changed();
}

void TStringList::ReplaceMoved(int32_t index, int32_t count, std::vector<String>&& rows) {
  if (index < 0 || count < 0 || index > GetCount() || count > GetCount() - index) ListIndexError(index);
  auto first = items_.begin() + index;
  if (owns_objects_)
    for (auto it = first; it != first + count; ++it) delete it->obj;
  size_t common = std::min(size_t(count), rows.size());
  for (size_t i = 0; i < common; ++i) first[ptrdiff_t(i)] = Item{std::move(rows[i]), nullptr};
  if (rows.size() > size_t(count)) {
    std::vector<Item> extra;
    extra.reserve(rows.size() - common);
    for (size_t i = common; i < rows.size(); ++i) extra.push_back(Item{std::move(rows[i]), nullptr});
    items_.insert(first + ptrdiff_t(common), std::make_move_iterator(extra.begin()),
                  std::make_move_iterator(extra.end()));
  } else if (size_t(count) > common) {
    items_.erase(first + ptrdiff_t(common), first + count);
  }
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
  TObject* obj = items_[size_t(index)].obj;
  items_.erase(items_.begin() + index);
  if (owns_objects_) delete obj;
  changed();
}

void TStringList::SwapItems(TStringList& other) {
  items_.swap(other.items_);
  changed();
  other.changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  if (owns_objects_)
    for (auto& it : items_) delete it.obj;
  LeaveAtExit();
  items_.clear();
  changed();
}

void TStringList::Exchange(int32_t i1, int32_t i2) {
  check(i1);
  check(i2);
  std::swap(items_[size_t(i1)], items_[size_t(i2)]);
  changed();
}

void TStringList::Move(int32_t cur, int32_t to) {
  check(cur);
  check(to);
  if (cur == to) return;
  Item it = std::move(items_[size_t(cur)]);
  items_.erase(items_.begin() + cur);
  items_.insert(items_.begin() + to, std::move(it));
  changed();
}

void TStringList::SetCapacity(int32_t n) {
  if (n > GetCount()) Reserve(items_, size_t(n));
}

void TStringList::ResetEmpty(size_t n) {
  std::vector<Item> fresh;
  Reserve(fresh, n);
  fresh.resize(n);
  if (owns_objects_)
    for (auto& it : items_) delete it.obj;
  items_.swap(fresh);  // the old elements go with `fresh`
  changed();
}

// ---- TStringList::Refill ----

TStringList::Refill::Refill(TStringList& list, size_t expected) : list_(list) {
  // As Clear: the owned objects go before any text changes.
  for (Item& it : list_.items_) {
    if (list_.owns_objects_) delete it.obj;
    it.obj = nullptr;
  }
  Reserve(list_.items_, expected);
}

TStringList::Refill::~Refill() {
  // The elements past the last one written are what Clear would free.
  auto& items = list_.items_;
  items.erase(items.begin() + std::ptrdiff_t(next_), items.end());
  list_.changed();
}

void TStringList::Refill::Add(std::u16string_view body, std::u16string_view mark) {
  auto& items = list_.items_;
  const size_t need = body.size() + mark.size();
  if (next_ < items.size() && Reusable(items[next_].str.capacity(), need)) {
    String& s = items[next_].str;  // fits: no allocation, cannot throw
    s.assign(body);
    s.append(mark);
  } else {
    String fresh;
    fresh.reserve(need);
    fresh.append(body);
    fresh.append(mark);
    if (next_ < items.size())
      items[next_].str.swap(fresh);  // a move assignment would keep the old block for a short text
    else
      items.push_back(Item{std::move(fresh), nullptr});
  }
  ++next_;
}

// ---- TStringList::Rewrite ----

void TStringList::RewriteWith(RewriteFn fn, void* each) {
  const size_t n = items_.size();
  if (n == 0) return;
  size_t total = 0;  // units
  for (Item& it : items_) {
    if (owns_objects_) delete it.obj;
    it.obj = nullptr;
    total += it.str.size();
  }
  // The old elements move into small chunks, taken from the end so that
  // the array's emptied tail goes back to the system as they are made:
  // the old array and the new one are never both held whole. chunks[0]
  // has the last elements; each chunk is in reverse order.
  constexpr size_t kChunk = size_t(1) << 15;
  std::vector<std::vector<Item>> chunks;
  auto remaining = [&](std::vector<Item>& into) {
    // Moves what the chunks hold back in order; `into` has the room.
    while (!chunks.empty()) {
      std::vector<Item>& c = chunks.back();
      while (!c.empty()) {
        into.push_back(std::move(c.back()));
        c.pop_back();
      }
      chunks.pop_back();
    }
  };
  std::vector<Item> fresh;
  try {
    chunks.reserve(n / kChunk + 1);
    while (!items_.empty()) {
      std::vector<Item> c;
      const size_t before = items_.size();
      c.reserve(std::min(kChunk, before));
      while (c.size() < kChunk && !items_.empty()) {
        c.push_back(std::move(items_.back()));
        items_.pop_back();
      }
      chunks.push_back(std::move(c));
      ReleasePages(items_.data() + items_.size(), (before - items_.size()) * sizeof(Item));
    }
    // At least one element a remaining old one, so that a failure can put
    // them back; pages are taken only as the elements are written.
    Reserve(fresh, n);
  } catch (...) {
    remaining(items_);
    throw;
  }
  items_.swap(fresh);
  std::vector<Item>().swap(fresh);
  Appender out(items_);
  size_t i = 0, done = 0;  // elements and units handed over
  // Elements to come in at the rate so far, with a little room.
  auto projected = [&] {
    size_t at_least = items_.size() + (n - i);
    if (done == 0) return at_least;
    double rate = double(items_.size()) / double(done);
    return std::max(at_least, items_.size() + size_t(rate * double(total - done) * 1.03) + 64);
  };
  // The rate of the first part sizes the array once.
  const size_t sample = std::max<size_t>(1, n / 128);
  for (; i < n; ++i) {
    std::vector<Item>& c = chunks.back();
    String& text = c.back().str;
    const size_t mark = items_.size(), units = text.size();
    try {
      if (i == sample || items_.capacity() < mark + (n - i) + 64) Reserve(items_, projected());
      fn(each, text, i + 1 == n, out);
    } catch (...) {
      // The elements made of the texts done, then the old ones from here.
      items_.erase(items_.begin() + ptrdiff_t(mark), items_.end());
      try {
        items_.reserve(mark + (n - i));
      } catch (...) {
        // The room kept before each element holds them unless the one
        // before made more than 64 elements; out of memory is out then.
      }
      remaining(items_);
      changed();
      throw;
    }
    done += units;
    c.pop_back();
    if (c.empty()) chunks.pop_back();
  }
  changed();
}

void TStringList::AddStrings(const TStrings& src) {
  if (auto* sl = dynamic_cast<const TStringList*>(&src); sl && !sorted_) {
    // Copy directly: one reservation, no virtual call per element.
    items_.reserve(items_.size() + sl->items_.size());
    if (sl == this) {
      std::vector<Item> copy = items_;
      items_.insert(items_.end(), copy.begin(), copy.end());
    } else {
      items_.insert(items_.end(), sl->items_.begin(), sl->items_.end());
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
  for (size_t i = 0; i < items_.size(); ++i)
    if (compare(items_[i].str, s) == 0) return int32_t(i);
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
    int c = compare(items_[size_t(mid)].str, s);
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
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const Item& a, const Item& b) { return compare(a.str, b.str) < 0; });
  changed();
}

void TStringList::SetSorted(bool v) {
  if (v && !sorted_) Sort();
  sorted_ = v;
}

}  // namespace qw
