// SPDX-License-Identifier: MIT
// The chunked element store under TStringList.
#include "qw/platform/row_store.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qw {
namespace {

// Gives a chunk one object slot a string, all null, before an object is
// stored in it or it is joined with a chunk that has objects.
void SizeObjects(RowStore::Chunk& c) {
  if (c.obj.empty()) c.obj.assign(c.str.size(), nullptr);
}

}  // namespace

RowStore::RowStore(RowStore&& other) noexcept
    : chunks_(std::move(other.chunks_)), start_(std::move(other.start_)), size_(std::exchange(other.size_, 0)) {
  other.chunks_.clear();
  other.start_.clear();
  other.hint_.store(0, std::memory_order_relaxed);
}

RowStore& RowStore::operator=(RowStore&& other) noexcept {
  if (this != &other) {
    RowStore gone(std::move(*this));
    swap(other);
  }
  return *this;
}

void RowStore::swap(RowStore& other) noexcept {
  chunks_.swap(other.chunks_);
  start_.swap(other.start_);
  std::swap(size_, other.size_);
  hint_.store(0, std::memory_order_relaxed);
  other.hint_.store(0, std::memory_order_relaxed);
}

RowStore::Place RowStore::Lookup(size_t i) const {
  size_t c = i / kChunk;  // right for a store made of full chunks
  if (c >= chunks_.size() || i < start_[c] || i - start_[c] >= chunks_[c].str.size())
    c = size_t(std::upper_bound(start_.begin(), start_.end(), uint32_t(i)) - start_.begin()) - 1;
  return {c, i - start_[c]};
}

RowStore::Place RowStore::Search(size_t i) const {
  const size_t c = hint_.load(std::memory_order_relaxed) + 1;  // reading on
  const Place p = c < chunks_.size() && i >= start_[c] && i - start_[c] < chunks_[c].str.size()
                      ? Place{c, i - start_[c]}
                      : Lookup(i);
  hint_.store(p.chunk, std::memory_order_relaxed);
  return p;
}

void RowStore::Restart(size_t from) {
  for (size_t c = std::max<size_t>(from, 1); c < chunks_.size(); ++c)
    start_[c] = start_[c - 1] + uint32_t(chunks_[c - 1].str.size());
  if (!start_.empty()) start_[0] = 0;
}

void RowStore::ReserveChunk() {
  if (chunks_.size() == chunks_.capacity()) chunks_.reserve(chunks_.size() + chunks_.size() / 2 + 8);
  if (start_.size() == start_.capacity()) start_.reserve(chunks_.capacity());
}

void RowStore::Split(size_t c, size_t k) {
  ReserveChunk();
  Chunk tail;
  const size_t n = chunks_[c].str.size() - k;
  tail.str.reserve(std::max(kChunk, n));
  if (!chunks_[c].obj.empty()) tail.obj.reserve(tail.str.capacity());
  // Nothing below allocates.
  Chunk& head = chunks_[c];
  std::move(head.str.begin() + ptrdiff_t(k), head.str.end(), std::back_inserter(tail.str));
  head.str.erase(head.str.begin() + ptrdiff_t(k), head.str.end());
  if (!head.obj.empty()) {
    tail.obj.assign(head.obj.begin() + ptrdiff_t(k), head.obj.end());
    head.obj.resize(k);
  }
  chunks_.insert(chunks_.begin() + ptrdiff_t(c + 1), std::move(tail));
  start_.insert(start_.begin() + ptrdiff_t(c + 1), start_[c] + uint32_t(k));
}

void RowStore::Rebalance(size_t c) {
  if (c >= chunks_.size() || chunks_[c].str.size() >= kChunk / 4) return;
  // Joins chunk b into chunk a = b - 1; the starts after them stay.
  auto join = [this](size_t a) {
    Chunk &to = chunks_[a], &from = chunks_[a + 1];
    try {
      to.str.reserve(to.str.size() + from.str.size());
      if (!to.obj.empty() || !from.obj.empty()) {
        to.obj.reserve(to.str.capacity());
        from.obj.reserve(from.str.size());
        SizeObjects(to);
        SizeObjects(from);
      }
    } catch (...) {
      return;  // the chunks stay apart: smaller, not wrong
    }
    std::move(from.str.begin(), from.str.end(), std::back_inserter(to.str));
    to.obj.insert(to.obj.end(), from.obj.begin(), from.obj.end());
    chunks_.erase(chunks_.begin() + ptrdiff_t(a + 1));
    start_.erase(start_.begin() + ptrdiff_t(a + 1));
  };
  const size_t n = chunks_[c].str.size();
  if (c > 0 && chunks_[c - 1].str.size() + n <= kChunk)
    join(c - 1);
  else if (c + 1 < chunks_.size() && chunks_[c + 1].str.size() + n <= kChunk)
    join(c);
}

void RowStore::set_obj(size_t i, TObject* o) {
  const Place p = Find(i);
  Chunk& c = chunks_[p.chunk];
  if (c.obj.empty()) {
    if (!o) return;
    SizeObjects(c);
  }
  c.obj[p.at] = o;
}

bool RowStore::has_objects() const {
  for (const Chunk& c : chunks_)
    for (TObject* o : c.obj)
      if (o) return true;
  return false;
}

void RowStore::insert(size_t at, String&& s, TObject* o) {
  if (chunks_.empty()) {
    ReserveChunk();
    Chunk fresh;
    fresh.str.reserve(kChunk);
    if (o) fresh.obj.reserve(kChunk);
    fresh.str.push_back(std::move(s));
    if (o) fresh.obj.push_back(o);
    chunks_.push_back(std::move(fresh));
    start_.push_back(0);
    size_ = 1;
    return;
  }
  Place p = at == size_ ? Place{chunks_.size() - 1, chunks_.back().str.size()} : Find(at);
  if (chunks_[p.chunk].str.size() == kChunk) {
    // A full chunk: at its start or end the neighbour takes the element
    // when it has room (appending fills chunks up), else it splits.
    if (p.at == 0 && p.chunk > 0 && chunks_[p.chunk - 1].str.size() < kChunk) {
      p = {p.chunk - 1, chunks_[p.chunk - 1].str.size()};
    } else if (p.at == kChunk && p.chunk + 1 < chunks_.size() && chunks_[p.chunk + 1].str.size() < kChunk) {
      p = {p.chunk + 1, 0};
    } else if (p.at == kChunk) {
      Chunk fresh;  // a new chunk after it
      ReserveChunk();
      fresh.str.reserve(kChunk);
      if (o) fresh.obj.reserve(kChunk);
      fresh.str.push_back(std::move(s));
      if (o) fresh.obj.push_back(o);
      chunks_.insert(chunks_.begin() + ptrdiff_t(p.chunk + 1), std::move(fresh));
      start_.insert(start_.begin() + ptrdiff_t(p.chunk + 1), uint32_t(at));
      ++size_;
      for (size_t c = p.chunk + 2; c < start_.size(); ++c) ++start_[c];
      return;
    } else {
      Split(p.chunk, kChunk / 2);
      if (p.at > kChunk / 2) p = {p.chunk + 1, p.at - kChunk / 2};
    }
  }
  Chunk& c = chunks_[p.chunk];
  // The room first, so that nothing changes when it cannot be had.
  if (c.str.size() == c.str.capacity()) c.str.reserve(kChunk);
  if (o || !c.obj.empty()) {
    c.obj.reserve(kChunk);
    SizeObjects(c);
    c.obj.insert(c.obj.begin() + ptrdiff_t(p.at), o);
  }
  c.str.insert(c.str.begin() + ptrdiff_t(p.at), std::move(s));
  ++size_;
  for (size_t k = p.chunk + 1; k < start_.size(); ++k) ++start_[k];
}

void RowStore::insert(size_t at, String* first, size_t n) {
  if (n == 0) return;
  if (n <= kChunk / 4 && !chunks_.empty()) {
    // A few: one by one, each at most a chunk's move.
    size_t done = 0;
    try {
      for (; done < n; ++done) insert(at + done, std::move(first[done]), nullptr);
    } catch (...) {
      for (size_t k = done; k-- > 0;) first[k] = std::move(str(at + k));
      erase(at, done);
      throw;
    }
    return;
  }
  // Many: full chunks of their own between the two halves of the chunk
  // they go into.
  std::vector<Chunk> fresh;
  size_t moved = 0;
  try {
    fresh.reserve((n + kChunk - 1) / kChunk);
    for (size_t k = 0; k < n; k += kChunk) {
      Chunk c;
      c.str.reserve(std::min(kChunk, n - k));
      fresh.push_back(std::move(c));
    }
    chunks_.reserve(chunks_.size() + fresh.size() + 1);
    start_.reserve(chunks_.capacity());
    size_t c = chunks_.size();  // where the fresh chunks go
    if (at < size_) {
      const Place p = Find(at);
      c = p.chunk;
      if (p.at > 0) {
        Split(p.chunk, p.at);
        ++c;
      }
    }
    for (Chunk& f : fresh)
      while (f.str.size() < f.str.capacity()) f.str.push_back(std::move(first[moved++]));
    chunks_.insert(chunks_.begin() + ptrdiff_t(c), std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    start_.insert(start_.begin() + ptrdiff_t(c), fresh.size(), 0);
    size_ += n;
    Restart(c);
    const size_t after = c + fresh.size();
    Rebalance(after);             // the tail of a split chunk
    if (c > 0) Rebalance(c - 1);  // its head
  } catch (...) {
    // Only allocations before the strings moved can fail.
    for (size_t k = 0; k < moved; ++k) first[k] = std::move(fresh[k / kChunk].str[k % kChunk]);
    throw;
  }
}

void RowStore::erase(size_t at, size_t n) {
  if (n == 0) return;
  Place p = Find(at);
  Chunk& c = chunks_[p.chunk];
  if (p.at + n < c.str.size() || (p.at > 0 && p.at + n == c.str.size())) {
    // Within one chunk, which keeps an element.
    c.str.erase(c.str.begin() + ptrdiff_t(p.at), c.str.begin() + ptrdiff_t(p.at + n));
    if (!c.obj.empty()) c.obj.erase(c.obj.begin() + ptrdiff_t(p.at), c.obj.begin() + ptrdiff_t(p.at + n));
    size_ -= n;
    for (size_t k = p.chunk + 1; k < start_.size(); ++k) start_[k] -= uint32_t(n);
    Rebalance(p.chunk);
    return;
  }
  // Across chunks: the tail of the first, whole chunks, the head of the
  // last; the chunks emptied go.
  size_t left = n, k = p.chunk, first_gone = SIZE_MAX, gone = 0;
  size_t from = p.at;
  while (left > 0) {
    Chunk& ch = chunks_[k];
    const size_t take = std::min(left, ch.str.size() - from);
    if (from == 0 && take == ch.str.size()) {
      if (first_gone == SIZE_MAX) first_gone = k;
      ++gone;
      ch = Chunk();
    } else {
      ch.str.erase(ch.str.begin() + ptrdiff_t(from), ch.str.begin() + ptrdiff_t(from + take));
      if (!ch.obj.empty()) ch.obj.erase(ch.obj.begin() + ptrdiff_t(from), ch.obj.begin() + ptrdiff_t(from + take));
    }
    left -= take;
    from = 0;
    ++k;
  }
  if (gone) {
    chunks_.erase(chunks_.begin() + ptrdiff_t(first_gone), chunks_.begin() + ptrdiff_t(first_gone + gone));
    start_.erase(start_.begin() + ptrdiff_t(first_gone), start_.begin() + ptrdiff_t(first_gone + gone));
  }
  size_ -= n;
  Restart(p.chunk);
  // The chunks on either side of the cut may be small now.
  if (p.chunk + 1 < chunks_.size()) Rebalance(p.chunk + 1);
  Rebalance(p.chunk);
}

void RowStore::clear() {
  std::vector<Chunk>().swap(chunks_);
  std::vector<uint32_t>().swap(start_);
  size_ = 0;
  hint_.store(0, std::memory_order_relaxed);
}

void RowStore::reset_empty(size_t n) {
  RowStore fresh;
  const size_t chunks = (n + kChunk - 1) / kChunk;
  fresh.chunks_.reserve(chunks);
  fresh.start_.reserve(chunks);
  for (size_t k = 0; k < n; k += kChunk) {
    Chunk c;
    c.str.resize(std::min(kChunk, n - k));
    fresh.chunks_.push_back(std::move(c));
    fresh.start_.push_back(uint32_t(k));
  }
  fresh.size_ = n;
  swap(fresh);  // the old elements go with `fresh`
}

std::vector<RowStore::Chunk> RowStore::take_chunks() {
  std::vector<Chunk> out;
  out.swap(chunks_);
  std::vector<uint32_t>().swap(start_);
  size_ = 0;
  hint_.store(0, std::memory_order_relaxed);
  return out;
}

void RowStore::append_chunk(Chunk&& c) {
  if (c.str.empty()) return;
  ReserveChunk();
  if (!c.obj.empty()) c.obj.resize(c.str.size(), nullptr);
  start_.push_back(uint32_t(size_));
  size_ += c.str.size();
  chunks_.push_back(std::move(c));
}

}  // namespace qw
