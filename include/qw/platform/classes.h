// SPDX-License-Identifier: MIT
// The basic class library the rest of the system builds on: objects,
// components with owners, pointer lists and string lists with objects.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "qw/platform/export.h"
#include "qw/platform/row_store.h"
#include "qw/platform/types.h"

namespace qw {

class QW_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// Base of the platform's exceptions.
class QW_API Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& msg) : std::runtime_error(msg) {}
};

// Raised by the lists for an index out of range.
class QW_API EListError : public Exception {
 public:
  explicit EListError(const std::string& msg) : Exception(msg) {}
};

// Raised when memory for an operation cannot be had.
class QW_API EOutOfMemory : public Exception {
 public:
  EOutOfMemory() : Exception("Out of memory") {}
};

// A component owns the components created with it as owner and frees them,
// last created first, when it is destroyed.
class QW_API TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner = nullptr);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  int32_t ComponentCount() const { return int32_t(components_.size()); }
  TComponent* Components(int32_t i) const { return components_.at(size_t(i)); }
  const String& Name() const { return name_; }
  void SetName(const String& n) { name_ = n; }

  // Called once after the component's properties were read in.
  virtual void Loaded() {}

  void InsertComponent(TComponent* c);
  void RemoveComponent(TComponent* c);

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  String name_;
};

// A list of untyped pointers.
class QW_API TList : public TObject {
 public:
  int32_t Count() const { return int32_t(items_.size()); }
  int32_t Add(void* p) {
    items_.push_back(p);
    return Count() - 1;
  }
  void Insert(int32_t index, void* p);
  void Delete(int32_t index);
  void* Get(int32_t index) const;
  void Put(int32_t index, void* p);
  void* First() const { return Get(0); }
  void* Last() const { return Get(Count() - 1); }
  void Clear() { items_.clear(); }
  int32_t IndexOf(void* p) const;
  int32_t Remove(void* p);
  int32_t Capacity() const { return int32_t(items_.capacity()); }
  void SetCapacity(int32_t n);

 private:
  void check(int32_t index) const;
  std::vector<void*> items_;
};

// Throws EListError with the platform's "List index out of bounds (%d)".
[[noreturn]] QW_API void ListIndexError(int32_t index);

// A program that is ending says so before its last objects go: string
// lists destroyed or cleared from then on leave their strings to the
// system, which takes the whole heap back at once, instead of freeing
// millions of them one by one. Owned objects are still deleted. Builds
// with AddressSanitizer free everything as always, so that their leak
// checks stay meaningful.
QW_API void SetProcessEnding();
QW_API bool ProcessEnding();

enum TDuplicates : uint8_t { dupIgnore = 0, dupAccept = 1, dupError = 2 };

// The abstract string list: strings with an object each, by index from 0.
// Get, Put, GetObject, PutObject, Insert and Delete raise EListError for an
// index out of range.
class QW_API TStrings : public TObject {
 public:
  virtual int32_t GetCount() const = 0;
  virtual String Get(int32_t index) const = 0;
  virtual void Put(int32_t index, const String& s) = 0;
  virtual TObject* GetObject(int32_t index) const = 0;
  virtual void PutObject(int32_t index, TObject* obj) = 0;
  virtual void Insert(int32_t index, const String& s) { InsertObject(index, s, nullptr); }
  virtual void InsertObject(int32_t index, const String& s, TObject* obj) = 0;
  virtual void Delete(int32_t index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(int32_t i1, int32_t i2);
  virtual void Move(int32_t cur, int32_t to);
  virtual int32_t GetCapacity() const { return GetCount(); }
  virtual void SetCapacity(int32_t) {}

  int32_t Count() const { return GetCount(); }
  int32_t Add(const String& s) { return AddObject(s, nullptr); }
  virtual int32_t AddObject(const String& s, TObject* obj);
  // Replaces the contents with the strings and objects of `src`.
  virtual void Assign(const TStrings& src);
  // Appends the strings and objects of `src`.
  virtual void AddStrings(const TStrings& src);
  virtual int32_t IndexOf(const String& s) const;

  void BeginUpdate();
  void EndUpdate();
  int32_t UpdateCount() const { return update_count_; }

  TNotifyEvent OnChange;

 protected:
  // Called when an update bracket opens (true) or closes (false).
  virtual void SetUpdateState(bool /*updating*/) {}

 private:
  int32_t update_count_ = 0;
};

// The plain string list: unsorted by default, not owning its objects.
class QW_API TStringList : public TStrings {
 public:
  TStringList() = default;
  ~TStringList() override;

  int32_t GetCount() const override { return int32_t(rows_.size()); }
  String Get(int32_t index) const override;
  void Put(int32_t index, const String& s) override;
  TObject* GetObject(int32_t index) const override;
  void PutObject(int32_t index, TObject* obj) override;
  void InsertObject(int32_t index, const String& s, TObject* obj) override;
  // InsertObject that takes over the text instead of copying it: the same
  // index check and change notice, for bulk loaders.
  void InsertMoved(int32_t index, String&& s, TObject* obj);
  // Put that takes over the text instead of copying it.
  void PutMoved(int32_t index, String&& s);
  // Replaces the `count` elements from `index` by `rows` (taken over) in
  // one shift of the elements after them, so that an edit adding or
  // removing many rows in a long list costs one move, not one per row.
  // Objects of the replaced elements are dropped (deleted when owned);
  // one change notice.
  void ReplaceMoved(int32_t index, int32_t count, std::vector<String>&& rows);
  // Makes the list `n` empty elements (null objects; owned objects
  // deleted first), one change notice, for a loader that then writes their
  // texts straight through LoadSlot, from several threads at once, each
  // element from one thread, before anything else reads or changes the
  // list. On an exception the list is as before.
  void ResetEmpty(size_t n);
  String& LoadSlot(size_t index) { return rows_.str_shared(index); }
  // Exchanges all elements with `other` at once, for a loader that reads
  // into a list of its own and takes its elements over only when the read
  // is whole; one change notice on each list.
  void SwapItems(TStringList& other);
  int32_t AddObject(const String& s, TObject* obj) override;
  void Delete(int32_t index) override;
  void Clear() override;
  void Exchange(int32_t i1, int32_t i2) override;
  void Move(int32_t cur, int32_t to) override;
  int32_t GetCapacity() const override { return std::max(GetCount(), reserved_); }
  void SetCapacity(int32_t n) override;
  void AddStrings(const TStrings& src) override;
  int32_t IndexOf(const String& s) const override;

  // Element text by reference, for readers that must not copy. Inline:
  // bulk readers call it once per element. The bound is the storage it
  // reads, whatever an overridden GetCount says. The reference holds
  // until the list is changed (any insert or delete may move elements).
  const String& Ref(int32_t index) const {
    if (index < 0 || size_t(index) >= rows_.size()) ListIndexError(index);
    return rows_.str(size_t(index));
  }

  // Rewrites the whole list for a bulk loader, reusing the heap blocks of
  // the strings already in it where the new text fits them: what Clear
  // followed by one append per Add would leave, without a free and a
  // malloc per element. Owned objects are deleted on entry. Until the
  // Refill ends, the elements not yet rewritten still hold the old text,
  // so nothing may read the list meanwhile (use it only where no change
  // handler can run). On leaving, also by an exception, the list holds
  // exactly the strings added, with null objects, and sends one change
  // notice.
  class Refill {
   public:
    // `expected` is the number of strings to come, for the reservation.
    Refill(TStringList& list, size_t expected);
    ~Refill();
    Refill(const Refill&) = delete;
    Refill& operator=(const Refill&) = delete;
    // Appends one element: `body` followed by `mark`. On an exception the
    // list is as before the call.
    void Add(std::u16string_view body, std::u16string_view mark);
    int32_t Count() const { return int32_t(next_); }

   private:
    TStringList& list_;
    size_t next_ = 0;
  };

  // Appends the elements a rewrite makes (null objects).
  class Appender {
   public:
    void operator()(const char16_t* p, size_t n) { rows_.push_back(String(p, n)); }
    // Takes `s` over; the room is made first, so a failure leaves `s` as
    // it was.
    void operator()(String&& s) { rows_.push_back(std::move(s)); }

   private:
    friend class TStringList;
    explicit Appender(RowStore& rows) : rows_(rows) {}
    RowStore& rows_;
  };

  // Rewrites the whole list element by element, in order, for a bulk pass
  // that makes each element into zero or more new ones (cutting lines
  // into rows, joining rows into lines): each(text, last, out) is called
  // with every element's text, `last` true for the final one, and appends
  // what it makes through out(...); it may take the text itself over with
  // out(std::move(text)) as its last step. Each old text is freed once it has
  // been handed over, so the old and new texts are never both held whole,
  // and the element array is reserved once from the rate seen on the
  // first part of the text instead of growing by doubling. Objects are
  // dropped (deleted when owned); one change notice. If `each` throws, the
  // list holds the new elements of the texts done before it followed by
  // the old elements from the one that failed, and the exception goes on.
  template <class Each>
  void Rewrite(Each&& each) {
    using F = std::remove_reference_t<Each>;
    RewriteWith([](void* f, String& s, bool last, Appender& out) { (*static_cast<F*>(f))(s, last, out); }, &each);
  }

  // Rewrite on up to `threads` threads, for a pass whose elements are made
  // each from one element alone (cutting lines into rows): the elements
  // are taken in up to `pieces` runs of whole chunks, each run in order by
  // one thread, and the runs' new elements are joined in order.
  // each(piece, text, out, onCaller) makes the new elements of one text
  // as Rewrite's `each` does; off the calling thread it may return false,
  // having made nothing, and that text and the rest of its run are made on
  // the calling thread once the others are done (onCaller true there, where
  // it must not return false). Each old text is freed once it has been
  // handed over and each old chunk once its run passed it. Objects are
  // dropped (deleted when owned); one change notice. If `each` throws,
  // no text is lost: the list holds, run by run, the new elements of the
  // texts done and the old elements from where the run stopped.
  template <class Each>
  void RewriteInPieces(size_t pieces, int threads, Each&& each) {
    using F = std::remove_reference_t<Each>;
    RewriteInPiecesWith([](void* f, size_t piece, String& s, Appender& out,
                           bool onCaller) { return (*static_cast<F*>(f))(piece, s, out, onCaller); },
                        &each, pieces, threads);
  }
  // Element text by reference for readers on several threads at once
  // while nothing changes the list (it leaves the shared last-found chunk
  // alone); no bound check.
  const String& RefShared(size_t index) const { return rows_.str_shared(index); }

  bool CaseSensitive() const { return case_sensitive_; }
  void SetCaseSensitive(bool v) { case_sensitive_ = v; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }
  bool OwnsObjects() const { return owns_objects_; }
  void SetOwnsObjects(bool v) { owns_objects_ = v; }
  // Binary search of a sorted list; true when found, `index` the place.
  bool Find(const String& s, int32_t& index) const;
  void Sort();

 private:
  void check(int32_t index) const;
  void LeaveAtExit();  // see SetProcessEnding
  using RewriteFn = void (*)(void* each, String& s, bool last, Appender& out);
  void RewriteWith(RewriteFn fn, void* each);
  using PieceFn = bool (*)(void* each, size_t piece, String& s, Appender& out, bool onCaller);
  void RewriteInPiecesWith(PieceFn fn, void* each, size_t pieces, int threads);
  int compare(const String& a, const String& b) const;
  void changed();
  RowStore rows_;
  int32_t reserved_ = 0;  // what SetCapacity asked for, for GetCapacity
  bool case_sensitive_ = false;
  bool sorted_ = false;
  bool owns_objects_ = false;
  TDuplicates duplicates_ = dupIgnore;
};

}  // namespace qw
