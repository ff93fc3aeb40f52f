// SPDX-License-Identifier: MIT
// The element store under TStringList: strings with an optional object
// each, kept in chunks of at most kChunk elements with the index of each
// chunk's first element, so that inserting or deleting near any element
// moves at most one chunk's elements and the starts of the chunks after
// it, not every element after it, while indexing stays a lookup of the
// chunk (the last one found first, for readers going in order).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

class TObject;

class QW_API RowStore {
 public:
  // Elements a chunk holds at most. A chunk that is full splits in two
  // on an insert; one that falls under a quarter joins a neighbour when
  // both fit one chunk. With 1,024 a million elements are about a
  // thousand chunks: an insert moves half a chunk of strings on average
  // and adds one to a thousand starts.
  static constexpr size_t kChunk = 1024;

  struct Chunk {
    std::vector<String> str;
    // Empty while every object of the chunk is null (the usual case: the
    // editor's rows carry none), else one a string.
    std::vector<TObject*> obj;
  };

  RowStore() = default;
  RowStore(RowStore&& other) noexcept;
  RowStore& operator=(RowStore&& other) noexcept;
  RowStore(const RowStore&) = delete;
  RowStore& operator=(const RowStore&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Element i (i < size()). Reads from several threads at once are safe
  // as long as nothing changes the store.
  const String& str(size_t i) const {
    const Place p = Find(i);
    return chunks_[p.chunk].str[p.at];
  }
  String& str(size_t i) {
    const Place p = Find(i);
    return chunks_[p.chunk].str[p.at];
  }
  // The same for writers on several threads at once, each on its own
  // elements (a parallel load): it leaves the last-found chunk alone, so
  // that the threads do not share a line of memory they all write.
  String& str_shared(size_t i) {
    const Place p = Lookup(i);
    return chunks_[p.chunk].str[p.at];
  }
  const String& str_shared(size_t i) const {
    const Place p = Lookup(i);
    return chunks_[p.chunk].str[p.at];
  }
  TObject* obj(size_t i) const {
    const Place p = Find(i);
    const Chunk& c = chunks_[p.chunk];
    return c.obj.empty() ? nullptr : c.obj[p.at];
  }
  void set_obj(size_t i, TObject* o);
  // True when some element has an object.
  bool has_objects() const;

  // Inserts one element before element `at` (at <= size()); on an
  // exception the store and `s` are as before.
  void insert(size_t at, String&& s, TObject* o);
  // Inserts `n` strings (taken over, null objects) before element `at`.
  // On an exception the store is as before (the strings may be moved from).
  void insert(size_t at, String* first, size_t n);
  void push_back(String&& s, TObject* o = nullptr) { insert(size_, std::move(s), o); }
  // Removes elements [at, at + n).
  void erase(size_t at, size_t n);
  // Keeps the first n elements.
  void truncate(size_t n) {
    if (n < size_) erase(n, size_ - n);
  }
  void clear();
  void swap(RowStore& other) noexcept;
  // Becomes n empty elements with null objects, in full chunks; on an
  // exception the store is as before.
  void reset_empty(size_t n);

  // Calls f(String&, TObject*) for every element in order.
  template <class F>
  void for_each(F&& f) const {
    for (const Chunk& c : chunks_)
      for (size_t k = 0; k < c.str.size(); ++k) f(c.str[k], c.obj.empty() ? nullptr : c.obj[k]);
  }

  // For a pass that rewrites the whole store in order: the chunks are
  // handed out (the store is left empty), and whole chunks can be put
  // back at the end.
  std::vector<Chunk> take_chunks();
  void append_chunk(Chunk&& c);
  // Room for n chunks in all, so that appending that many cannot fail.
  void reserve_chunks(size_t n) {
    chunks_.reserve(n);
    start_.reserve(n);
  }

 private:
  struct Place {
    size_t chunk, at;
  };
  // The chunk holding element i: the last one found, or the next; else
  // a search of the starts.
  Place Find(size_t i) const {
    size_t c = hint_.load(std::memory_order_relaxed);
    if (c < chunks_.size() && i >= start_[c] && i - start_[c] < chunks_[c].str.size()) return {c, i - start_[c]};
    return Search(i);
  }
  Place Search(size_t i) const;
  Place Lookup(size_t i) const;  // Search without the last-found chunk
  // Starts of the chunks from `from` on, from the sizes of those before.
  void Restart(size_t from);
  // Splits chunk c at element k: [k, end) becomes chunk c + 1.
  void Split(size_t c, size_t k);
  // Joins chunk c with a neighbour when it is small and they fit one.
  void Rebalance(size_t c);
  // Room for another chunk and start, so that adding one cannot fail
  // halfway.
  void ReserveChunk();

  std::vector<Chunk> chunks_;    // none empty
  std::vector<uint32_t> start_;  // the index of each chunk's first element
  size_t size_ = 0;
  mutable std::atomic<size_t> hint_{0};
};

}  // namespace qw
