// SPDX-License-Identifier: MIT
// Searching, reordering and sorting of TQWStrings: the linear searches, the
// stable merge sort over an index array, the quick and insertion sorts that
// move elements one exchange at a time, and the built-in comparisons.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "qw/platform/hooks.h"
#include "qw/platform/nls.h"
#include "qw/qwstrings/list.h"

namespace qw {
namespace {

using CompareFn = int32_t (*)(TQWStrings&, int32_t, int32_t);

// The comparison the built-in operations use: by the list's CaseSensitive.
int32_t BuiltInCompare(bool bCaseSensitive, const String& a, const String& b) {
  return bCaseSensitive ? WideCompareStr(a, b) : WideCompareText(a, b);
}

bool IsDefaultCompare(const TMyWStringsSortCompare& f) {
  const CompareFn* p = f.target<CompareFn>();
  return p && *p == &TQWStrings::DefaultCompare;
}

// An unassigned callback sorts by the default comparison instead of failing
// half way through a sort.
TMyWStringsSortCompare OrDefault(const TMyWStringsSortCompare& f) {
  return f ? f : TMyWStringsSortCompare(&TQWStrings::DefaultCompare);
}

// Ends an update bracket of the inner list however the scope is left.
class UpdateGuard {
 public:
  explicit UpdateGuard(TStrings* list) : list_(list) {
    if (list_) list_->BeginUpdate();
  }
  ~UpdateGuard() {
    if (list_) list_->EndUpdate();
  }
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;

 private:
  TStrings* list_;
};

// The merge sort's step counter and its progress text, kept in the list's
// fields; the text is rewritten in place so that a step does not allocate.
struct Progress {
  int64_t& depth;
  String& msg;
  void Step() {
    static const String kHead = u"リストのソート中 [";
    ++depth;
    char16_t digits[24];
    int n = 0;
    uint64_t v = depth < 0 ? uint64_t(-(depth + 1)) + 1 : uint64_t(depth);
    do {
      digits[n++] = char16_t(u'0' + v % 10);
      v /= 10;
    } while (v);
    msg.assign(kHead);
    if (depth < 0) msg.push_back(u'-');
    while (n) msg.push_back(digits[--n]);
    msg.push_back(u']');
  }
};

// Top-down merge sort of the indexes a[0..n): the left part is the first
// n / 2, ties take the left index. `tmp` holds at least n / 2 indexes.
// `cmp(x, y)` compares the elements behind two indexes like a sort callback.
template <class Cmp>
void MergeRun(int32_t* a, int32_t* tmp, size_t n, Cmp& cmp, Progress& progress) {
  progress.Step();
  if (n < 2) return;
  size_t nl = n / 2;
  MergeRun(a, tmp, nl, cmp, progress);
  MergeRun(a + nl, tmp, n - nl, cmp, progress);
  std::copy(a, a + nl, tmp);
  size_t i = 0, j = nl, k = 0;
  while (i < nl && j < n) a[k++] = cmp(tmp[i], a[j]) <= 0 ? tmp[i++] : a[j++];
  while (i < nl) a[k++] = tmp[i++];
}

// The collation keys of a run of elements in one buffer. The first eight
// bytes of each key, packed big-endian, settle most comparisons without
// touching the buffer.
class SortKeys {
 public:
  explicit SortKeys(size_t n) {
    refs_.reserve(n);
    bytes_.reserve(n * 64);  // a short line's key; untouched pages cost nothing
  }
  void Add(const String& s, bool bIgnoreCase) {
    const size_t at = bytes_.size();
    AppendWideCompareKey(s, bIgnoreCase, bytes_);
    Ref r{0, at, bytes_.size() - at};
    for (size_t i = 0; i < 8; ++i) r.head = (r.head << 8) | (i < r.len ? uint8_t(bytes_[at + i]) : 0u);
    refs_.push_back(r);
  }
  // Byte order of keys x and y: negative, zero or positive.
  int Compare(size_t x, size_t y) const {
    const Ref& a = refs_[x];
    const Ref& b = refs_[y];
    if (a.head != b.head) return a.head < b.head ? -1 : 1;
    return std::string_view(bytes_.data() + a.at, a.len).compare(std::string_view(bytes_.data() + b.at, b.len));
  }

 private:
  struct Ref {
    uint64_t head;
    size_t at, len;
  };
  AnsiString bytes_;
  std::vector<Ref> refs_;
};

template <class Cmp>
void MergeIndexes(std::vector<int32_t>& order, Cmp& cmp, Progress& progress) {
  std::vector<int32_t> tmp(order.size() / 2 + 1);
  MergeRun(order.data(), tmp.data(), order.size(), cmp, progress);
}

// Quick sort of positions L..R as the list has always done it: the pivot is
// followed by position across exchanges, and pending messages are handled
// after every pass. The scans stop at the range's ends, which a consistent
// comparison never reaches, so a faulty callback cannot run them away.
void QuickSortRange(TQWStrings& self, const TMyWStringsSortCompare& cmp, int32_t L, int32_t R) {
  int32_t I, J;
  do {
    I = L;
    J = R;
    auto P = int32_t((uint32_t(L) + uint32_t(R)) >> 1);
    do {
      while (cmp(self, I, P) < 0 && I < R) ++I;
      while (cmp(self, J, P) > 0 && J > L) --J;
      if (I <= J) {
        self.Exchange(I, J);
        if (P == I)
          P = J;
        else if (P == J)
          P = I;
        ++I;
        --J;
      }
      Idle();
    } while (I <= J);
    if (L < J) QuickSortRange(self, cmp, L, J);
    L = I;
  } while (I < R);
}

// "\" and "/" end the folder part; a drive colon stays with it.
void SplitPath(const String& path, String& folder, String& name) {
  size_t p = path.find_last_of(u"\\/:");
  if (p == String::npos) {
    folder.clear();
    name = path;
  } else {
    folder = path.substr(0, path[p] == u':' ? p + 1 : p);
    name = path.substr(p + 1);
  }
}

int32_t Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// For two texts that compare equal but are not the same: the longer goes
// first; of two equally long ones the code-unit order of the upper-case
// forms decides, so that swapping the operands swaps the result.
int32_t EqualLooking(const String& a, const String& b, const String& ua, const String& ub) {
  if (a.size() != b.size()) return a.size() > b.size() ? -1 : 1;
  return Sign(ua.compare(ub));
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Head (before the first ASCII digit), the first run of digits, and the tail.
void SplitNumber(const String& s, String& head, String& number, String& tail) {
  size_t p = 0;
  while (p < s.size() && !IsDigit(s[p])) ++p;
  size_t q = p;
  while (q < s.size() && IsDigit(s[q])) ++q;
  head = s.substr(0, p);
  number = s.substr(p, q - p);
  tail = s.substr(q);
}

// A run of ASCII digits as a 64-bit signed value; false when it is too long.
bool ParseInt64(const String& digits, int64_t& value) {
  int64_t v = 0;
  for (char16_t c : digits) {
    const int d = c - u'0';
    if (v > (INT64_MAX - d) / 10) return false;
    v = v * 10 + d;
  }
  value = v;
  return true;
}

// Compares texts with runs of digits as numbers: file2 before file10, a007
// equal to a7. Letters compare without case throughout.
int32_t NaturalCompare(const String& a, const String& b) {
  if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
  const int32_t d0 = WideCompareText(a, b);
  if (d0 == 0) {
    const String ua = WideUpperCase(a), ub = WideUpperCase(b);
    return ua == ub ? 0 : EqualLooking(a, b, ua, ub);
  }
  String headA, numA, tailA, headB, numB, tailB;
  SplitNumber(a, headA, numA, tailA);
  SplitNumber(b, headB, numB, tailB);
  if (headA.empty() != headB.empty()) return d0;
  const int32_t h =
      CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE | NORM_IGNORENONSPACE | SORT_STRINGSORT, headA, headB);
  if (h == 0) return d0;  // no collation to be had: the plain order stands
  if (h != CSTR_EQUAL) return h - CSTR_EQUAL;
  const String uha = WideUpperCase(headA), uhb = WideUpperCase(headB);
  if (uha != uhb) return EqualLooking(headA, headB, uha, uhb);
  if (numA.empty() || numB.empty()) return numA.empty() == numB.empty() ? 0 : (numA.empty() ? -1 : 1);
  int64_t va = 0, vb = 0;
  if (!ParseInt64(numA, va) || !ParseInt64(numB, vb)) return d0;
  if (va != vb) return va > vb ? 1 : -1;
  return NaturalCompare(tailA, tailB);
}

}  // namespace

// ---- searching ----

bool TQWStrings::Find(const String& sStr, int32_t& iIndex) {
  const int32_t n = GetCount();
  for (int32_t i = 0; i < n; ++i) {
    int32_t c = BuiltInCompare(F_bCaseSensitive, Get(i), sStr);
    if (c >= 0) {
      iIndex = i;
      return c == 0;
    }
  }
  iIndex = n;
  return false;
}

int32_t TQWStrings::IndexOf(const String& sStr) { return IndexOf(sStr, 0); }

int32_t TQWStrings::IndexOf(const String& sStr, int32_t iIndex) {
  for (int32_t i = std::max(iIndex, 0), n = GetCount(); i < n; ++i)
    if (BuiltInCompare(F_bCaseSensitive, Get(i), sStr) == 0) return i;
  return -1;
}

int32_t TQWStrings::InStringOf(const String& sStr) { return InStringOf(sStr, 0); }

// Without case sensitivity the needle gets the full upper-case mapping and
// each element only the ASCII one, so a non-ASCII letter matches only where
// the element already holds its upper-case form.
int32_t TQWStrings::InStringOf(const String& sStr, int32_t iIndex) {
  if (sStr.empty()) return -1;
  const String needle = F_bCaseSensitive ? sStr : WideUpperCase(sStr);
  for (int32_t i = std::max(iIndex, 0), n = GetCount(); i < n; ++i) {
    const String s = F_bCaseSensitive ? Get(i) : UpperCase(Get(i));
    if (s.find(needle) != String::npos) return i;
  }
  return -1;
}

int32_t TQWStrings::InHeadStringOf(const String& sStr) { return InHeadStringOf(sStr, 0); }

int32_t TQWStrings::InHeadStringOf(const String& sStr, int32_t iIndex) {
  if (sStr.empty()) return -1;
  const String needle = F_bCaseSensitive ? sStr : WideUpperCase(sStr);
  for (int32_t i = std::max(iIndex, 0), n = GetCount(); i < n; ++i) {
    const String s = F_bCaseSensitive ? Get(i) : UpperCase(Get(i));
    if (s.starts_with(needle)) return i;
  }
  return -1;
}

bool TQWStrings::Equals(TQWStrings* slList) {
  if (!slList) return false;
  const int32_t n = GetCount();
  if (n != slList->GetCount()) return false;
  for (int32_t i = 0; i < n; ++i)
    if (BuiltInCompare(F_bCaseSensitive, Get(i), slList->Get(i)) != 0) return false;
  return true;
}

// ---- reordering ----

void TQWStrings::Exchange(int32_t iIndex1, int32_t iIndex2) {
  if (!FList) ListIndexError(iIndex1);
  MarkRowsChanged(std::min(iIndex1, iIndex2));
  FList->Exchange(iIndex1, iIndex2);
  Changed();
}

void TQWStrings::Move(int32_t iCurrentIndex, int32_t iNewIndex) {
  if (!FList) ListIndexError(iCurrentIndex);
  MarkRowsChanged(std::min(iCurrentIndex, iNewIndex));
  FList->Move(iCurrentIndex, iNewIndex);
  Changed();
}

// The middle element of an odd count is exchanged with itself, so OnChange
// fires once per pair and once more for it.
void TQWStrings::Reverse() {
  const int32_t n = GetCount();
  if (n == 0) return;
  for (int32_t i = 0; i <= (n - 1) / 2; ++i) Exchange(i, n - 1 - i);
}

// Deletes straight from the inner list: no object is freed, no event fires.
void TQWStrings::SortDupDelete() {
  for (int32_t i = GetCount() - 1; i >= 1; --i)
    if (BuiltInCompare(F_bCaseSensitive, Get(i), Get(i - 1)) == 0) {
      MarkRowsChanged(i);
      FList->Delete(i);
    }
}

// ---- merge sort ----

void TQWStrings::Sort() { CustomSort(&TQWStrings::DefaultCompare); }
void TQWStrings::CustomSort(const TMyWStringsSortCompare& fniCompare) { MergeSort(fniCompare); }
void TQWStrings::MergeSort() { MergeSort(0, GetCount() - 1, &TQWStrings::DefaultCompare); }
void TQWStrings::MergeSort(const TMyWStringsSortCompare& fniCompare) { MergeSort(0, GetCount() - 1, fniCompare); }
void TQWStrings::MergeSort(int32_t iStart, int32_t iEnd) { MergeSort(iStart, iEnd, &TQWStrings::DefaultCompare); }

// Sorts indexes, then moves every element once. The range is clamped to
// the list: positions beyond it would read as empty strings, sort among the
// real ones and push real elements out to writes that are dropped.
void TQWStrings::MergeSort(int32_t iStart, int32_t iEnd, const TMyWStringsSortCompare& fniCompare) {
  F_sProgressMsg.clear();
  F_iSortDepth = 0;
  Progress progress{F_iSortDepth, F_sProgressMsg};
  iStart = std::max(iStart, 0);
  iEnd = std::min(iEnd, GetCount() - 1);
  const size_t n = iEnd >= iStart ? size_t(iEnd - iStart + 1) : 0;
  std::vector<int32_t> order(n);
  for (size_t k = 0; k < n; ++k) order[k] = iStart + int32_t(k);

  if (IsDefaultCompare(fniCompare) || !fniCompare) {
    // The default comparison of two elements is the byte order of their
    // collation keys: build each key once instead of collating per step.
    SortKeys keys(n);
    for (size_t k = 0; k < n; ++k) keys.Add(Get(iStart + int32_t(k)), !F_bCaseSensitive);
    auto cmp = [&](int32_t x, int32_t y) { return keys.Compare(size_t(x - iStart), size_t(y - iStart)); };
    MergeIndexes(order, cmp, progress);
  } else {
    auto cmp = [&](int32_t x, int32_t y) { return fniCompare(*this, x, y); };
    MergeIndexes(order, cmp, progress);
  }

  // Read every element first, then write them back in the new order in
  // one pass; each string is copied out once and in once.
  std::vector<String> texts;
  std::vector<TObject*> objects;
  texts.reserve(n);
  objects.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    texts.push_back(Get(iStart + int32_t(k)));
    objects.push_back(GetObject(iStart + int32_t(k)));
  }
  for (size_t k = 0; k < n; ++k) {
    const size_t from = size_t(order[k] - iStart);
    Put(iStart + int32_t(k), texts[from]);
    PutObject(iStart + int32_t(k), objects[from]);
  }
}

void TQWStrings::MergeSort(const TMyWStringsSortCompare& fniCompare, bool bUnique) {
  UpdateGuard guard(FList);
  MergeSort(fniCompare);
  if (bUnique) SortDupDelete();
}

// ---- quick sort ----

void TQWStrings::QuickSort(const TMyWStringsSortCompare& fniCompare) { QuickSort(fniCompare, false); }

void TQWStrings::QuickSort(const TMyWStringsSortCompare& fniCompare, bool bUnique) {
  if (GetCount() >= 2) {
    UpdateGuard guard(FList);
    QuickSortRange(*this, OrDefault(fniCompare), 0, GetCount() - 1);
  }
  if (bUnique) SortDupDelete();
}

// ---- insertion sort ----

void TQWStrings::InsertionSort(bool bUnique) { InsertionSort(&TQWStrings::DefaultCompare, bUnique); }

// Each new element sinks by exchanges until it meets one not greater; with
// bUnique an equal neighbour is deleted through Delete, so its object is
// freed when ObjectsFree and OnChange fires.
void TQWStrings::InsertionSort(const TMyWStringsSortCompare& fniCompare, bool bUnique) {
  if (GetCount() < 2) return;
  const TMyWStringsSortCompare cmp = OrDefault(fniCompare);
  UpdateGuard guard(FList);
  for (int32_t i = 1; i <= GetCount() - 1; ++i) {
    for (int32_t j = i; j >= 1; --j) {
      int32_t c = cmp(*this, j - 1, j);
      if (c < 0) break;
      if (c > 0) {
        Exchange(j - 1, j);
      } else if (bUnique) {
        Delete(j);
        --i;
        break;
      }
      Idle();
    }
  }
}

// ---- file-name sorts ----

void TQWStrings::FileSort() { FileSort(false); }
void TQWStrings::FileSort(bool bUnique) { MergeSort(&TQWStrings::FileCompare, bUnique); }
void TQWStrings::FileSort(int32_t iStart, int32_t iEnd) { MergeSort(iStart, iEnd, &TQWStrings::FileCompare); }
void TQWStrings::FileInsertionSort() { InsertionSort(&TQWStrings::FileCompare, false); }
void TQWStrings::FileInsertionSort(bool bUnique) { InsertionSort(&TQWStrings::FileCompare, bUnique); }

void TQWStrings::F_SetSorted(bool value) {
  F_bSorted = value;
  if (value) {
    MergeSort();
    if (F_Duplicates != dupAccept) SortDupDelete();
  }
}

// ---- built-in comparisons ----

int32_t TQWStrings::DefaultCompare(TQWStrings& List, int32_t Index1, int32_t Index2) {
  return BuiltInCompare(List.F_bCaseSensitive, List.Get(Index1), List.Get(Index2));
}

int32_t TQWStrings::FileCompare(TQWStrings& List, int32_t Index1, int32_t Index2) {
  const String a = List.Get(Index1);
  const String b = List.Get(Index2);
  if (a == b) return 0;
  String folderA, nameA, folderB, nameB;
  SplitPath(a, folderA, nameA);
  SplitPath(b, folderB, nameB);
  int32_t r = NaturalCompare(folderA, folderB);
  return r != 0 ? r : NaturalCompare(nameA, nameB);
}

}  // namespace qw
