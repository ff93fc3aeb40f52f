// SPDX-License-Identifier: MIT
// TQWStrings: a list of UTF-16 strings in which every element carries its
// own line end, wrapping an inner TStrings that it owns or is given.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <utility>

#include "qw/platform/classes.h"
#include "qw/platform/export.h"
#include "qw/qwstrings/codes.h"

namespace qw {

constexpr char16_t kEOFMark = u'\0';

class TQWStrings;
using TQWStringsOnAdd = std::function<void(TObject* Sender, int32_t iCount, int64_t iLength)>;
// Negative when element Index1 goes first, 0 when equal, positive otherwise.
using TMyWStringsSortCompare = std::function<int32_t(TQWStrings& List, int32_t Index1, int32_t Index2)>;

struct TMyFileVersionInfo {
  String Comments, CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright, LegalTrademarks,
      OriginalFilename, PrivateBuild, ProductName, ProductVersion, SpecialBuild;
};

// Reports `text` through the error-report hook (hooks.h): a message box
// captioned with the application's title once the window system is used.
QW_API void ShowListError(const String& text);

class QW_API TQWStrings : public TObject {
 public:
  // ---- construction and ownership ----
  TQWStrings();
  explicit TQWStrings(TStrings* AList);
  ~TQWStrings() override;
  virtual void Attach(TStrings* slList);
  virtual void Detach();

  // ---- 8-bit form of one string (descendants override) ----
  virtual AnsiString WideToAnsi(const String& s);
  virtual String AnsiToWide(const AnsiString& s);

  // ---- element access (tolerant of bad indexes) ----
  virtual String Get(int32_t iIndex);
  virtual void Put(int32_t iIndex, const String& sStr);
  virtual TObject* GetObject(int32_t Index);
  virtual void PutObject(int32_t Index, TObject* AObject);
  int32_t GetCount();
  virtual int32_t GetCapacity();
  virtual void SetCapacity(int32_t n);
  virtual void BeginUpdate();
  virtual void EndUpdate();

  // ---- insertion and removal ----
  virtual void InsertObject(int32_t Index, const String& S, TObject* AObject);
  virtual void Insert(int32_t iIndex, const String& sStr);
  virtual int32_t AddObject(const String& S, TObject* AObject);
  virtual int32_t Add(const String& sStr);
  virtual void Append(const String& sStr);
  virtual int32_t AddName(const String& sName, const String& sValue);
  virtual void Delete(int32_t iIndex);
  virtual void Clear();
  virtual void AddStrings(TStrings* slList);
  virtual void AddStrings(TQWStrings* slList);
  virtual void AddStrings(int32_t iCount);
  virtual void InsertStrings(int32_t iIndex, TStrings* slList);
  virtual void InsertStrings(int32_t iIndex, TQWStrings* slList);
  virtual void Assign(TStrings* slList);
  virtual void Assign(TQWStrings* slList);

  // ---- text ----
  virtual String GetTextStr2(TEOLCode nlNewLine);
  virtual String GetTextStr();
  virtual void SetTextStr(const String& Text);
  virtual void AddText(const String& sText);
  void SetTextStr2(int32_t& Index, const String& Text);

  // ---- delimited text and name=value pairs ----
  String GetDelimitedText();
  String GetCommaText();
  String F_GetName(int32_t iIndex);
  int32_t IndexOfName(const String& sName);
  int32_t IndexOfName(const String& sName, int32_t iIndex);
  String F_GetValue(const String& sName);
  void F_SetValue(const String& sName, const String& sValue);

  // ---- searching, reordering and sorting ----
  virtual bool Find(const String& sStr, int32_t& iIndex);
  int32_t IndexOf(const String& sStr);
  int32_t IndexOf(const String& sStr, int32_t iIndex);
  virtual int32_t InStringOf(const String& sStr);
  virtual int32_t InStringOf(const String& sStr, int32_t iIndex);
  virtual int32_t InHeadStringOf(const String& sStr);
  virtual int32_t InHeadStringOf(const String& sStr, int32_t iIndex);
  bool Equals(TQWStrings* slList);
  virtual void Exchange(int32_t iIndex1, int32_t iIndex2);
  virtual void Move(int32_t iCurrentIndex, int32_t iNewIndex);
  virtual void Reverse();
  virtual void SortDupDelete();
  virtual void Sort();
  virtual void CustomSort(const TMyWStringsSortCompare& fniCompare);
  virtual void MergeSort();
  virtual void MergeSort(const TMyWStringsSortCompare& fniCompare);
  virtual void MergeSort(int32_t iStart, int32_t iEnd);
  virtual void MergeSort(int32_t iStart, int32_t iEnd, const TMyWStringsSortCompare& fniCompare);
  virtual void MergeSort(const TMyWStringsSortCompare& fniCompare, bool bUnique);
  virtual void QuickSort(const TMyWStringsSortCompare& fniCompare);
  virtual void QuickSort(const TMyWStringsSortCompare& fniCompare, bool bUnique);
  virtual void InsertionSort(bool bUnique);
  virtual void InsertionSort(const TMyWStringsSortCompare& fniCompare, bool bUnique);
  void InsertionSort(const TMyWStringsSortCompare& fniCompare) { InsertionSort(fniCompare, false); }
  virtual void FileSort();
  virtual void FileSort(bool bUnique);
  virtual void FileSort(int32_t iStart, int32_t iEnd);
  void FileInsertionSort();
  void FileInsertionSort(bool bUnique);
  void F_SetSorted(bool value);
  // The built-in comparisons, usable as callbacks.
  static int32_t DefaultCompare(TQWStrings& List, int32_t Index1, int32_t Index2);
  static int32_t FileCompare(TQWStrings& List, int32_t Index1, int32_t Index2);

  // ---- encoded views and files ----
  TStrings* F_GetAnsiStrings();
  TStrings* F_GetWideToAnsiExStrings();
  TStrings* F_GetUtf7Strings();
  TStrings* F_GetUtf8Strings();
  virtual void LoadFromFile(const String& sFile);
  virtual void LoadFromFile(const String& sFile, TCharCode& cdCode);
  virtual void LoadFromFile(const String& sFile, TCharCode& cdCode, int64_t iByte);
  virtual void AddFile(const String& sFile);
  virtual void AddFile(TQWStrings* slList);
  virtual bool SaveToFile(const String& sFile, TCharCode cdCode, TEOLCode nlNewLine);
  virtual bool SaveToFile(const String& sFile, TCharCode cdCode);
  virtual bool SaveToFile(const String& sFile);

  // ---- properties ----
  bool CaseSensitive() const { return F_bCaseSensitive; }
  void SetCaseSensitive(bool v) { F_bCaseSensitive = v; }
  int32_t Capacity() { return GetCapacity(); }
  TCharCode CharCode() const { return F_cdCharCode; }
  void SetCharCode(TCharCode c) { F_cdCharCode = c; }
  String CommaText() { return GetCommaText(); }
  int32_t Count() { return GetCount(); }
  const String& Delimiter() const { return F_sDelimiter; }
  void SetDelimiter(const String& d) { F_sDelimiter = d; }
  String DelimitedText() { return GetDelimitedText(); }
  TDuplicates Duplicates() const { return F_Duplicates; }
  void SetDuplicates(TDuplicates d) { F_Duplicates = d; }
  TEOLCode EOLCode() const { return F_nlNewLine; }
  void SetEOLCode(TEOLCode e) { F_nlNewLine = e; }
  bool ObjectsFree() const { return F_bObjectsFree; }
  void SetObjectsFree(bool v) { F_bObjectsFree = v; }
  const String& QuoteChar() const { return F_sQuoteChar; }
  void SetQuoteChar(const String& q) { F_sQuoteChar = q; }
  bool Sorted() const { return F_bSorted; }
  void SetSorted(bool v) { F_SetSorted(v); }
  String Text() { return GetTextStr(); }
  void SetText(const String& t) { SetTextStr(t); }
  TStrings* AnsiStrings() { return F_GetAnsiStrings(); }
  TStrings* AnsiExStrings() { return F_GetWideToAnsiExStrings(); }
  TStrings* Utf7Strings() { return F_GetUtf7Strings(); }
  TStrings* Utf8Strings() { return F_GetUtf8Strings(); }
  TStrings* RawStrings() { return FList; }
  // The inner list when reading its elements straight from it gives
  // exactly what Get gives (a plain TStringList under one of this
  // library's classes); nullptr otherwise, and then read through Get.
  // Valid until the list is attached to another or changed.
  const TStringList* DirectRows();
  // The same for appending straight to it in place of Add: also unsorted
  // (or accepting duplicates, so Find is never asked), with no change
  // handler that could see the single steps.
  TStringList* DirectAppendRows();
  const TQWStringsOnAdd& OnAdd() const { return F_OnAdd; }
  void SetOnAdd(TQWStringsOnAdd e) { F_OnAdd = std::move(e); }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }
  // The lowest row whose text, place or number may have changed since the
  // mark was last taken (INT32_MAX when none; 0 for a new list): for one
  // reader that keeps something derived from the rows, the editor's line
  // index. Every entry that changes the inner list lowers it, and so does
  // handing it out through DirectAppendRows; whoever changes the inner
  // list straight in another way (RawStrings, a descendant writing FList)
  // lowers it with MarkRowsChanged.
  int32_t TakeRowsChanged() { return std::exchange(F_iRowsChanged, INT32_MAX); }
  void MarkRowsChanged(int32_t iFirst) {
    if (iFirst < F_iRowsChanged) F_iRowsChanged = iFirst > 0 ? iFirst : 0;
    LogRowsStamp(iFirst);
  }
  // A stamp that every mark above replaces with a new one, unique among
  // all lists and growing: for any number of readers, a stamp seen again
  // means that no row changed since (within the same contract as the mark).
  uint64_t RowsStamp() const { return F_iRowsStamp; }
  // The lowest row that may have changed since RowsStamp gave `stamp`
  // (INT32_MAX when none did; 0 when that is more marks ago than are kept,
  // or the stamp is older than this list). The reader keeps which list it
  // read: another list's stamp tells nothing sure.
  int32_t RowsChangedSince(uint64_t stamp) const;
  static uint64_t NextRowsStamp();
  int64_t SortDepth() const { return F_iSortDepth; }
  const String& ProgressMsg() const { return F_sProgressMsg; }

 protected:
  void Changed();  // fires OnChange when assigned
  void ListCreate();
  // SetTextStr for a text that is dropped afterwards: the pages of the
  // part already split go back to the system as it goes (that part reads
  // as zeros after), so the text and the list are never both held whole.
  void SetTextStrDropping(String& Text);
  // LoadFromFile(sFile, cdCode) on the load threads (TextLoadThreads):
  // the file's pieces decoded and split into rows in parallel, joined in
  // order, the same rows, code and line-end code as a load on one thread.
  // False, with nothing done, where the rows cannot be made straight (a
  // handler or a descendant that must see the single steps).
  bool LoadInPieces(const String& sFile, TCharCode& cdCode);
  void SetTextFrom(const String& Text, char16_t* drop);

  TStrings* FList = nullptr;
  std::unique_ptr<TStringList> F_slOut;
  bool F_bListFree = false;
  bool F_bCaseSensitive = false;
  bool F_bSorted = false;
  int64_t F_iSortDepth = 0;
  String F_sProgressMsg;
  TDuplicates F_Duplicates = dupIgnore;
  String F_sDelimiter = u",";
  String F_sQuoteChar = u"\"";
  TCharCode F_cdCharCode = cdNull;
  TEOLCode F_nlNewLine = nlCRLF;
  bool F_bObjectsFree = false;
  TQWStringsOnAdd F_OnAdd;
  TNotifyEvent FOnChange;
  int32_t F_iRowsChanged = 0;

 private:
  // The last marks, newest at F_iStampNext - 1: the stamp each made and the
  // lowest row it told. The list's making counts as a mark of row 0.
  struct StampMark {
    uint64_t stamp = 0;
    int32_t first = 0;
  };
  static constexpr size_t kStampMarks = 32;
  void LogRowsStamp(int32_t iFirst) {
    F_iRowsStamp = NextRowsStamp();
    F_aStampMarks[F_iStampNext++ % kStampMarks] = StampMark{F_iRowsStamp, iFirst > 0 ? iFirst : 0};
  }
  uint64_t F_iRowsStamp = 0;
  size_t F_iStampNext = 0;
  StampMark F_aStampMarks[kStampMarks];
  struct StampInit {
    explicit StampInit(TQWStrings& l) { l.LogRowsStamp(0); }
  } F_StampInit{*this};
};

// UTF-7 as the 8-bit form.
class QW_API TMyWStringList : public TQWStrings {
 public:
  using TQWStrings::TQWStrings;
  AnsiString WideToAnsi(const String& s) override;
  String AnsiToWide(const AnsiString& s) override;
};

// Raw UTF-16 little-endian bytes, with two zero bytes, as the 8-bit form.
class QW_API TMyUStringList : public TQWStrings {
 public:
  using TQWStrings::TQWStrings;
  AnsiString WideToAnsi(const String& s) override;
  String AnsiToWide(const AnsiString& s) override;
};

// The same 8-bit form as TQWStrings.
class QW_API TMyUnicodeStringList : public TQWStrings {
 public:
  using TQWStrings::TQWStrings;
};

}  // namespace qw
