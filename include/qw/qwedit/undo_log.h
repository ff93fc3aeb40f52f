// SPDX-License-Identifier: MIT
// The history of one direction (undo or redo): records owned by value,
// newest first, with the running sum of their texts' lengths that the
// budget is counted in.
#pragma once

#include <cstdint>
#include <deque>

#include "qw/platform/export.h"
#include "qw/qwedit/types.h"

namespace qw {

class QW_API TUndoLog {
 public:
  // How a record came into this list. A record made by an edit is fresh;
  // one moved here from the other list by an undo or a redo is moved, and
  // joined when it was moved as the second of a pair, together with the
  // record beneath it. Only a fresh or a joined head may take the record
  // beneath it along as its pair: two records moved by separate steps never
  // become one step, wherever they stand.
  enum Mark : uint8_t { kFresh = 0, kMoved = 1, kJoined = 2 };

  int32_t Count() const { return int32_t(records_.size()); }
  bool Empty() const { return records_.empty(); }
  // Sum of the lengths of Line over the records, in UTF-16 units.
  int64_t Size() const { return size_; }
  // Record i, 0 being the newest.
  const TUndoRecord& operator[](int32_t i) const { return records_[records_.size() - 1 - size_t(i)]; }
  TUndoRecord& Head() { return records_.back(); }
  const TUndoRecord& Head() const { return records_.back(); }
  Mark HeadMark() const { return marks_.back(); }
  // The undo group of the newest record: records that share a group other
  // than 0 are undone and redone as one step (TQWEdit::BeginUndoGroup).
  uint32_t HeadGroup() const { return groups_.back(); }
  uint32_t Group(int32_t i) const { return groups_[groups_.size() - 1 - size_t(i)]; }
  // Puts a record in front (it becomes the newest).
  TUndoRecord& Push(TUndoRecord r, Mark m = kFresh, uint32_t group = 0) {
    size_ += int64_t(r.Line.size());
    records_.push_back(std::move(r));
    try {
      marks_.push_back(m);
      try {
        groups_.push_back(group);
      } catch (...) {
        marks_.pop_back();
        throw;
      }
    } catch (...) {
      size_ -= int64_t(records_.back().Line.size());
      records_.pop_back();
      throw;
    }
    return records_.back();
  }
  // Takes the newest record off.
  TUndoRecord PopHead() {
    TUndoRecord r = std::move(records_.back());
    records_.pop_back();
    marks_.pop_back();
    groups_.pop_back();
    size_ -= int64_t(r.Line.size());
    return r;
  }
  // Drops the oldest record; result: the length it held.
  int64_t DropOldest() {
    int64_t n = int64_t(records_.front().Line.size());
    records_.pop_front();
    marks_.pop_front();
    groups_.pop_front();
    size_ -= n;
    return n;
  }
  void Clear() {
    records_.clear();
    marks_.clear();
    groups_.clear();
    size_ = 0;
  }

 private:
  // Oldest at the front, newest at the back: both ends change in O(1).
  std::deque<TUndoRecord> records_;
  std::deque<Mark> marks_;
  std::deque<uint32_t> groups_;
  int64_t size_ = 0;
};

}  // namespace qw
