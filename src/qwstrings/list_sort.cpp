// Searching, reordering and sorting of TQWStrings.
// Placeholder bodies until the sorts are written.
#include "qw/qwstrings/list.h"

namespace qw {

bool TQWStrings::Find(const String& sStr, int32_t& iIndex) {
  iIndex = GetCount();
  return false;
}
int32_t TQWStrings::IndexOf(const String& sStr) { return IndexOf(sStr, 0); }
int32_t TQWStrings::IndexOf(const String& sStr, int32_t iIndex) { return -1; }
int32_t TQWStrings::InStringOf(const String& sStr) { return InStringOf(sStr, 0); }
int32_t TQWStrings::InStringOf(const String& sStr, int32_t iIndex) { return -1; }
int32_t TQWStrings::InHeadStringOf(const String& sStr) { return InHeadStringOf(sStr, 0); }
int32_t TQWStrings::InHeadStringOf(const String& sStr, int32_t iIndex) { return -1; }
bool TQWStrings::Equals(TQWStrings* slList) { return false; }
void TQWStrings::Exchange(int32_t iIndex1, int32_t iIndex2) {}
void TQWStrings::Move(int32_t iCurrentIndex, int32_t iNewIndex) {}
void TQWStrings::Reverse() {}
void TQWStrings::SortDupDelete() {}
void TQWStrings::Sort() {}
void TQWStrings::CustomSort(const TMyWStringsSortCompare& fniCompare) {}
void TQWStrings::MergeSort() {}
void TQWStrings::MergeSort(const TMyWStringsSortCompare& fniCompare) {}
void TQWStrings::MergeSort(int32_t iStart, int32_t iEnd) {}
void TQWStrings::MergeSort(int32_t iStart, int32_t iEnd, const TMyWStringsSortCompare& fniCompare) {}
void TQWStrings::MergeSort(const TMyWStringsSortCompare& fniCompare, bool bUnique) {}
void TQWStrings::QuickSort(const TMyWStringsSortCompare& fniCompare) {}
void TQWStrings::QuickSort(const TMyWStringsSortCompare& fniCompare, bool bUnique) {}
void TQWStrings::InsertionSort(bool bUnique) {}
void TQWStrings::InsertionSort(const TMyWStringsSortCompare& fniCompare, bool bUnique) {}
void TQWStrings::FileSort() {}
void TQWStrings::FileSort(bool bUnique) {}
void TQWStrings::FileSort(int32_t iStart, int32_t iEnd) {}
void TQWStrings::FileInsertionSort() {}
void TQWStrings::FileInsertionSort(bool bUnique) {}
void TQWStrings::F_SetSorted(bool value) { F_bSorted = value; }
int32_t TQWStrings::DefaultCompare(TQWStrings& List, int32_t Index1, int32_t Index2) { return 0; }
int32_t TQWStrings::FileCompare(TQWStrings& List, int32_t Index1, int32_t Index2) { return 0; }

}  // namespace qw
