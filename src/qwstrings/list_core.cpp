// SPDX-License-Identifier: MIT
// The core of TQWStrings: ownership of the inner list, tolerant element
// access, the single insertion point, the line-oriented text model,
// delimited text, name=value pairs and the list's error box.
#include <algorithm>
#include <atomic>
#include <climits>
#include <new>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qw/platform/hooks.h"
#include "qw/platform/hugepages.h"
#include "qw/platform/nls.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/convert.h"
#include "qw/qwstrings/list.h"
#include "qw/qwstrings/textfile.h"

namespace qw {
namespace {

bool EndsWithCRLF(const String& s) {
  size_t n = s.size();
  return n >= 2 && s[n - 2] == u'\r' && s[n - 1] == u'\n';
}

bool Contains(const String& s, const String& piece) { return !piece.empty() && s.find(piece) != String::npos; }

// Removes leading and trailing characters up to U+0020.
String TrimControls(const String& s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return s.substr(b, e - b);
}

int32_t ClampCapacity(int64_t n) { return int32_t(std::clamp<int64_t>(n, 0, INT32_MAX)); }

// Shows the message for the failure being handled; call inside a catch.
void ShowInsertFailure() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ShowListError(u"データが大きすぎて操作が完了できませんでした");
  } catch (const EOutOfMemory&) {
    ShowListError(u"データが大きすぎて操作が完了できませんでした");
  } catch (...) {
    ShowListError(u"操作が完了できませんでした");
  }
}

// The part of a text that AddText reads (up to the first U+0000) and the
// number of lines it makes of it, for the reservation.
struct TextExtent {
  const char16_t* end;
  size_t lines;
};

TextExtent MeasureText(const char16_t* p, const char16_t* limit) {
  size_t breaks = 0;
  const char16_t* const begin = p;
#if defined(__SSE2__)
  // Eight units a step: CRs, and LFs that do not follow a CR. Each lane of
  // `counts` adds one per hit; it is summed before a lane could overflow.
  const __m128i zero = _mm_setzero_si128(), cr = _mm_set1_epi16(u'\r'), lf = _mm_set1_epi16(u'\n');
  // The first unit has none before it; the loop reads one back.
  if (p < limit && *p) {
    breaks += *p == u'\r' || *p == u'\n';
    ++p;
  }
  auto flush = [&breaks](__m128i counts) {
    alignas(16) uint16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), counts);
    for (uint16_t n : lanes) breaks += n;
  };
  __m128i counts = zero;
  int steps = 0;
  while (limit - p >= 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero))) break;
    __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
    __m128i hits =
        _mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_andnot_si128(_mm_cmpeq_epi16(before, cr), _mm_cmpeq_epi16(v, lf)));
    counts = _mm_sub_epi16(counts, hits);  // a hit lane is all ones: minus -1
    p += 8;
    if (++steps == 0xFFFF) {
      flush(counts);
      counts = zero;
      steps = 0;
    }
  }
  flush(counts);
#endif
  char16_t prev = p > begin ? p[-1] : 0;
  for (; p < limit && *p; ++p) {  // the rest, and everything without SSE2
    breaks += (*p == u'\r') | (*p == u'\n' && prev != u'\r');
    prev = *p;
  }
  return {p, breaks + 1};
}

// The first CR or LF in [p, end), or end.
const char16_t* FindLineBreak(const char16_t* p, const char16_t* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi16(u'\r'), lf = _mm_set1_epi16(u'\n');
  while (end - p >= 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)));
    if (mask) return p + (__builtin_ctz(unsigned(mask)) >> 1);
    p += 8;
  }
#endif
  while (p < end && *p != u'\r' && *p != u'\n') ++p;
  return p;
}

// What the line breaks of a text were, for the list's new-line code.
struct LineEnds {
  bool sawCR = false, sawLF = false;
  bool lastWasEOF = false;  // the last element ends in the EOF mark
};

const char16_t kEOFMarkText[] = {kEOFMark};
const std::u16string_view kCRLFText = u"\r\n";

// Cuts [p, end) into elements as AddText stores them: `emit(body, mark)`
// once a line, `body` the line without its break and `mark` CR LF, or
// the EOF mark for a last line that has no break after it.
template <class Emit>
LineEnds SplitLines(const char16_t* p, const char16_t* end, Emit&& emit) {
  LineEnds ends;
  while (p < end) {
    const char16_t* start = p;
    p = FindLineBreak(p, end);
    ends.lastWasEOF = p == end;
    emit(std::u16string_view(start, size_t(p - start)),
         ends.lastWasEOF ? std::u16string_view(kEOFMarkText, 1) : kCRLFText);
    if (p < end && *p == u'\r') {
      ends.sawCR = true;
      ++p;
    }
    if (p < end && *p == u'\n') {
      ends.sawLF = true;
      ++p;
    }
  }
  return ends;
}

TEOLCode NewLineCode(const LineEnds& ends) {
  if (ends.sawCR && !ends.sawLF) return nlCR;
  if (ends.sawLF && !ends.sawCR) return nlLF;
  return nlCRLF;
}

// Joins n elements as GetTextStr2 describes; `get(i)` yields element i.
template <class Getter>
String JoinElements(int32_t n, const Getter& get, const String& eol) {
  if (n <= 0) return String();
  size_t total = 0;
  for (int32_t i = 0; i + 1 < n; ++i) {
    const String& s = get(i);
    total += EndsWithCRLF(s) ? s.size() - 2 + eol.size() : s.size();
  }
  // An empty last element contributes nothing (there is no mark to drop).
  const String& last = get(n - 1);
  total += last.empty() ? 0 : last.size() - 1;
  if (total == 0) return String();
  String out;
  out.reserve(total);
  AdviseHugePages(out.data(), total * sizeof(char16_t));
  for (int32_t i = 0; i + 1 < n; ++i) {
    const String& s = get(i);
    if (EndsWithCRLF(s)) {
      out.append(s.data(), s.size() - 2);
      out.append(eol);
    } else {
      out.append(s);
    }
  }
  const String& tail = get(n - 1);
  if (!tail.empty()) out.append(tail.data(), tail.size() - 1);
  return out;
}

// Restores QuoteChar and Delimiter on every way out of GetCommaText.
struct DelimiterScope {
  TQWStrings& l;
  String quote, delim;
  DelimiterScope(TQWStrings& list, const String& q, const String& d)
      : l(list), quote(list.QuoteChar()), delim(list.Delimiter()) {
    l.SetQuoteChar(q);
    l.SetDelimiter(d);
  }
  ~DelimiterScope() {
    l.SetQuoteChar(quote);
    l.SetDelimiter(delim);
  }
};

// Closes an update bracket on every way out.
struct UpdateScope {
  TQWStrings& l;
  explicit UpdateScope(TQWStrings& list) : l(list) { l.BeginUpdate(); }
  ~UpdateScope() { l.EndUpdate(); }
};

}  // namespace

// The layer above decides how the user sees it; the window system shows
// a box captioned with the application title.
void ShowListError(const String& text) { ReportError(text); }

// ---- construction and ownership ----

TQWStrings::TQWStrings() : TQWStrings(nullptr) {}

TQWStrings::TQWStrings(TStrings* AList) {
  if (AList) {
    FList = AList;
    F_bListFree = false;
    if (auto* sl = dynamic_cast<TStringList*>(AList)) F_bCaseSensitive = sl->CaseSensitive();
  } else {
    ListCreate();
  }
  F_slOut = std::make_unique<TStringList>();
}

TQWStrings::~TQWStrings() {
  if (F_bListFree && FList) {
    Clear();
    delete FList;
  }
  FList = nullptr;
}

uint64_t TQWStrings::NextRowsStamp() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

int32_t TQWStrings::RowsChangedSince(uint64_t stamp) const {
  if (stamp == F_iRowsStamp) return INT32_MAX;
  int32_t lowest = INT32_MAX;
  const size_t kept = std::min(F_iStampNext, kStampMarks);
  for (size_t k = 1; k <= kept; ++k) {
    const StampMark& m = F_aStampMarks[(F_iStampNext - k) % kStampMarks];
    if (m.stamp <= stamp) return lowest;
    lowest = std::min(lowest, m.first);
  }
  // Every kept mark is newer: the list's making among them answers 0.
  return 0;
}

void TQWStrings::ListCreate() {
  FList = new TStringList;
  F_bListFree = true;
  MarkRowsChanged(0);
}

void TQWStrings::Attach(TStrings* slList) {
  // Attaching the list already inside would free it and then keep using
  // it; there is nothing to change.
  if (slList && slList == FList) return;
  if (F_bListFree && slList) {
    Clear();
    delete FList;
    FList = nullptr;
    F_bListFree = false;
  }
  if (slList) {
    FList = slList;
    MarkRowsChanged(0);
  } else if (F_bListFree && FList) {
    MarkRowsChanged(0);
    FList->Clear();  // objects stay: the list's own Clear, not ours
  } else {
    ListCreate();  // a foreign list is let go untouched
  }
}

void TQWStrings::Detach() {
  if (FList)
    Clear();
  else
    ListCreate();
}

// ---- 8-bit form ----

// ANSI with "$" escapes for what the code page cannot hold.
AnsiString TQWStrings::WideToAnsi(const String& s) { return qw::WideToAnsiEx(s); }

String TQWStrings::AnsiToWide(const AnsiString& s) { return qw::AnsiToWideEx(s); }

// ---- element access ----

String TQWStrings::Get(int32_t iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return String();
  return FList->Get(iIndex);
}

void TQWStrings::Put(int32_t iIndex, const String& sStr) {
  if (iIndex < 0 || iIndex >= GetCount()) return;
  MarkRowsChanged(iIndex);
  FList->Put(iIndex, sStr);
}

TObject* TQWStrings::GetObject(int32_t Index) {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  return FList->GetObject(Index);
}

void TQWStrings::PutObject(int32_t Index, TObject* AObject) {
  if (Index < 0 || Index >= GetCount()) return;
  FList->PutObject(Index, AObject);
}

int32_t TQWStrings::GetCount() {
  if (!FList) return 0;
  try {
    return FList->GetCount();
  } catch (...) {
    return 0;
  }
}

int32_t TQWStrings::GetCapacity() { return FList ? FList->GetCapacity() : 0; }

void TQWStrings::SetCapacity(int32_t n) {
  if (FList) FList->SetCapacity(n);
}

void TQWStrings::BeginUpdate() {
  if (FList) FList->BeginUpdate();
}

void TQWStrings::EndUpdate() {
  if (FList) FList->EndUpdate();
}

void TQWStrings::Changed() {
  if (FOnChange) FOnChange(this);
}

// ---- insertion and removal ----

void TQWStrings::InsertObject(int32_t Index, const String& S, TObject* AObject) {
  int32_t pos = 0;
  if (!F_bSorted || F_Duplicates == dupAccept) {
    pos = std::clamp(Index, 0, GetCount());
  } else if (Find(S, pos)) {
    if (F_Duplicates == dupError) ShowListError(u"文字列リストは重複を許しません");
    return;
  }
  MarkRowsChanged(pos);
  try {
    FList->InsertObject(pos, S, AObject);
  } catch (...) {
    ShowInsertFailure();
    return;
  }
  Changed();
}

void TQWStrings::Insert(int32_t iIndex, const String& sStr) { InsertObject(iIndex, sStr, nullptr); }

int32_t TQWStrings::AddObject(const String& S, TObject* AObject) {
  InsertObject(GetCount(), S, AObject);
  return GetCount() - 1;
}

int32_t TQWStrings::Add(const String& sStr) { return AddObject(sStr, nullptr); }

void TQWStrings::Append(const String& sStr) { InsertObject(GetCount(), sStr, nullptr); }

int32_t TQWStrings::AddName(const String& sName, const String& sValue) { return Add(sName + u"=" + sValue); }

void TQWStrings::Delete(int32_t iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return;
  if (F_bObjectsFree) {
    if (TObject* obj = GetObject(iIndex)) {
      // Detach first so that nothing can reach the object once it is gone.
      PutObject(iIndex, nullptr);
      delete obj;
    }
  }
  MarkRowsChanged(iIndex);
  FList->Delete(iIndex);
  Changed();
}

void TQWStrings::Clear() {
  if (F_bObjectsFree) {
    for (int32_t i = GetCount() - 1; i >= 0; --i) {
      if (TObject* obj = GetObject(i)) {
        PutObject(i, nullptr);
        delete obj;
      }
    }
  }
  MarkRowsChanged(0);
  if (FList) FList->Clear();
}

void TQWStrings::AddStrings(TStrings* slList) {
  if (!slList) return;
  SetCapacity(ClampCapacity(int64_t(GetCount()) + slList->Count() + 100));
  MarkRowsChanged(GetCount());
  FList->AddStrings(*slList);
}

void TQWStrings::AddStrings(TQWStrings* slList) {
  if (!slList) return;
  UpdateScope update(*this);
  int32_t n = slList->GetCount();
  SetCapacity(ClampCapacity(int64_t(GetCount()) + n + 100));
  for (int32_t i = 0; i < n; ++i) Add(slList->Get(i));
}

void TQWStrings::AddStrings(int32_t iCount) {
  UpdateScope update(*this);
  SetCapacity(ClampCapacity(int64_t(GetCount()) + iCount + 100));
  for (int32_t i = 0; i < iCount; ++i) Add(String());
}

void TQWStrings::InsertStrings(int32_t iIndex, TStrings* slList) {
  if (!slList) return;
  iIndex = std::clamp(iIndex, 0, GetCount());
  MarkRowsChanged(iIndex);
  if (slList == FList) {
    // Inserting into the list being read would shift what is still to be
    // read; take the strings first.
    TStringList copy;
    copy.AddStrings(*slList);
    for (int32_t i = copy.Count() - 1; i >= 0; --i) FList->Insert(iIndex, copy.Ref(i));
    return;
  }
  for (int32_t i = slList->Count() - 1; i >= 0; --i) FList->Insert(iIndex, slList->Get(i));
}

void TQWStrings::InsertStrings(int32_t iIndex, TQWStrings* slList) {
  if (!slList) return;
  iIndex = std::clamp(iIndex, 0, GetCount());
  UpdateScope update(*this);
  if (slList == this) {
    std::vector<String> copy;
    for (int32_t i = 0, n = GetCount(); i < n; ++i) copy.push_back(Get(i));
    for (size_t i = copy.size(); i-- > 0;) Insert(iIndex, copy[i]);
    return;
  }
  for (int32_t i = slList->GetCount() - 1; i >= 0; --i) Insert(iIndex, slList->Get(i));
}

void TQWStrings::Assign(TStrings* slList) {
  // Assigning the inner list to itself would empty it first.
  if (!slList || slList == FList) return;
  if (GetCount() > 0) Clear();
  MarkRowsChanged(0);
  FList->Assign(*slList);
}

void TQWStrings::Assign(TQWStrings* slList) {
  if (!slList || slList == this) return;
  if (GetCount() > 0) Clear();
  AddStrings(slList);
}

// ---- text ----

void TQWStrings::SetTextStr(const String& Text) { SetTextFrom(Text, nullptr); }

void TQWStrings::SetTextStrDropping(String& Text) { SetTextFrom(Text, Text.data()); }

void TQWStrings::SetTextFrom(const String& Text, char16_t* drop) {
  // Without handlers or objects to free, nothing can watch the single
  // steps of Clear and the appends, so the elements' blocks are rewritten
  // in place instead of being freed and allocated again one by one.
  TStringList* direct = F_OnAdd || F_bObjectsFree ? nullptr : DirectAppendRows();
  if (!direct) {
    Clear();
    AddText(Text);
    return;
  }
  const char16_t* p = Text.c_str();
  const TextExtent extent = MeasureText(p, p + Text.size());
  LineEnds ends;
  {
    UpdateScope update(*this);
    TStringList::Refill refill(*direct, size_t(ClampCapacity(int64_t(extent.lines) + 100)));
    size_t dropped = 0;  // units of a dropped text given back
    auto add = [&](std::u16string_view body, std::u16string_view mark) {
      try {
        refill.Add(body, mark);
      } catch (...) {
        ShowInsertFailure();
      }
      // A text that is dropped afterwards gives back what has been split,
      // a megabyte at a time.
      constexpr size_t kStep = size_t(1) << 19;
      if (!drop || body.data() < p || body.data() > p + Text.size()) return;
      const size_t split = size_t(body.data() - p) + body.size();
      if (split - dropped < kStep) return;
      ReleasePages(drop + dropped, (split - dropped) * sizeof(char16_t));
      dropped = split & ~(size_t(4096 / sizeof(char16_t)) - 1);
    };
    ends = SplitLines(p, extent.end, add);
    if (!ends.lastWasEOF) add({}, std::u16string_view(kEOFMarkText, 1));
  }
  F_nlNewLine = NewLineCode(ends);
}

bool TQWStrings::LoadInPieces(const String& sFile, TCharCode& cdCode) {
  TStringList* direct = F_OnAdd || F_bObjectsFree ? nullptr : DirectAppendRows();
  if (!direct) return false;
  // Each piece ends in a line break (the last excepted) and comes with its
  // count of them, so its rows have their places in the list before any
  // piece is split: each thread writes its own rows straight there.
  struct Slice {
    size_t first = 0;  // the piece's first row
    LineEnds ends;
    bool failed = false;     // a row could not be had
    bool misplaced = false;  // the rows were not what the count said
  };
  std::vector<Slice> parts;
  size_t rows = 0;
  String whole;  // a text that came in one piece takes the one-thread path
  TTextPieceSink sink;
  sink.begin = [&](size_t n, const size_t* breaks) {
    parts.clear();
    if (n < 2 || !breaks) return;
    parts.resize(n);
    rows = 0;
    for (size_t i = 0; i < n; ++i) parts[i].first = std::exchange(rows, rows + breaks[i]);
    ++rows;  // the last line without a break, or the EOF row
    direct->ResetEmpty(rows);
  };
  sink.each = [&](size_t i, String&& piece) {
    if (parts.empty()) {
      whole = std::move(piece);
      return;
    }
    Slice& part = parts[i];
    const size_t end = i + 1 < parts.size() ? parts[i + 1].first : rows;
    size_t row = part.first;
    const char16_t* p = piece.data();
    part.ends = SplitLines(p, p + piece.size(), [&](std::u16string_view body, std::u16string_view mark) {
      if (row == end) {
        part.misplaced = true;
        return;
      }
      try {
        String& line = direct->LoadSlot(row++);
        line.reserve(body.size() + mark.size());
        line.append(body);
        line.append(mark);
      } catch (...) {
        part.failed = true;
      }
    });
    // Only the last piece leaves its last place, for the EOF row.
    const bool eofRow = i + 1 == parts.size() && !part.ends.lastWasEOF;
    part.misplaced = part.misplaced || row + (eofRow ? 1 : 0) != end;
  };
  int64_t count = -1;
  ReadFileTextPieces(sFile, cdCode, count, sink);
  F_cdCharCode = cdCode;
  if (parts.empty()) {
    SetTextStrDropping(whole);
    return true;
  }
  // What one SplitLines over the whole text would have seen.
  LineEnds ends;
  bool failed = false, misplaced = false;
  for (const Slice& part : parts) {
    ends.sawCR = ends.sawCR || part.ends.sawCR;
    ends.sawLF = ends.sawLF || part.ends.sawLF;
    failed = failed || part.failed;
    misplaced = misplaced || part.misplaced;
  }
  ends.lastWasEOF = parts.back().ends.lastWasEOF;
  if (misplaced || failed) {
    // A row that could not be had (the load on one thread leaves it out
    // and says so), or, never seen, a decoder that made a line break of
    // something else: the file is read again on this thread, which gives
    // what a load on one thread gives.
    count = -1;
    String text = GetEncordingText(sFile, cdCode, count);
    F_cdCharCode = cdCode;
    SetTextStrDropping(text);
    return true;
  }
  if (!ends.lastWasEOF) direct->LoadSlot(rows - 1) = String(1, kEOFMark);
  F_nlNewLine = NewLineCode(ends);
  return true;
}

void TQWStrings::AddText(const String& sText) {
  // The text ends at its first U+0000, whether an EOF mark or the end.
  const char16_t* p = sText.c_str();
  const TextExtent extent = MeasureText(p, p + sText.size());
  LineEnds ends;
  {
    UpdateScope update(*this);
    SetCapacity(ClampCapacity(int64_t(GetCount()) + int64_t(extent.lines) + 100));
    TStringList* direct = DirectAppendRows();
    ends = SplitLines(p, extent.end, [&](std::u16string_view body, std::u16string_view mark) {
      String line;
      line.reserve(body.size() + mark.size());
      line.append(body);
      line.append(mark);
      int32_t index;
      if (direct) {
        // What Add would do on this list, without the copy and the calls.
        try {
          direct->InsertMoved(direct->GetCount(), std::move(line), nullptr);
        } catch (...) {
          ShowInsertFailure();
        }
        index = direct->GetCount() - 1;
      } else {
        index = Add(line);
      }
      if (!body.empty() && F_OnAdd) {
        F_OnAdd(this, index, int64_t(body.size()) + 1);
        direct = DirectAppendRows();  // the handler may have changed the list
      }
    });
    if (!ends.lastWasEOF) Add(String(1, kEOFMark));
  }
  F_nlNewLine = NewLineCode(ends);
}

String TQWStrings::GetTextStr2(TEOLCode nlNewLine) {
  const String eol = GeTEOLCode(nlNewLine);
  if (const TStringList* direct = DirectRows())
    return JoinElements(
        direct->GetCount(), [direct](int32_t i) -> const String& { return direct->Ref(i); }, eol);
  return JoinElements(
      GetCount(), [this](int32_t i) { return Get(i); }, eol);
}

String TQWStrings::GetTextStr() { return GetTextStr2(nlCRLF); }

void TQWStrings::SetTextStr2(int32_t& Index, const String& Text) {
  if (Text.empty()) return;
  // Counting on from a clamped start keeps the rows in order and leaves
  // Index on the last row inserted even when the caller's was out of range.
  Index = std::clamp(Index, 0, GetCount());
  UpdateScope update(*this);
  size_t pos = 0, len = Text.size();
  while (pos < len) {
    size_t q = pos;
    while (q < len && Text[q] != u'\r' && Text[q] != kEOFMark) ++q;
    size_t stop;
    if (q == len)
      stop = len;  // the end of the text: a row without end code
    else if (Text[q] == u'\r')
      stop = std::min(q + 2, len);  // CR and the LF after it
    else
      stop = q + 1;  // an embedded U+0000 belongs to its row
    Insert(Index, Text.substr(pos, stop - pos));
    ++Index;
    pos = stop;
  }
  --Index;
}

// ---- delimited text and name=value pairs ----

String TQWStrings::GetDelimitedText() {
  const String& q = F_sQuoteChar;
  const String& d = F_sDelimiter;
  int32_t n = GetCount();
  if (n == 1 && Get(0).empty()) return q + q;
  String out;
  for (int32_t i = 0; i < n; ++i) {
    String s = Get(i);
    bool quote = Contains(s, d) || std::any_of(s.begin(), s.end(), [](char16_t c) { return c <= u' '; });
    if (Contains(s, q)) {
      String doubled;
      for (size_t at = 0;;) {
        size_t hit = s.find(q, at);
        doubled.append(s, at, hit == String::npos ? String::npos : hit - at);
        if (hit == String::npos) break;
        doubled.append(q).append(q);
        at = hit + q.size();
      }
      s = std::move(doubled);
      quote = true;
    }
    if (i > 0) out.append(d);
    if (quote)
      out.append(q).append(s).append(q);
    else
      out.append(s);
  }
  return out;
}

String TQWStrings::GetCommaText() {
  DelimiterScope scope(*this, u"\"", u",");
  return GetDelimitedText();
}

String TQWStrings::F_GetName(int32_t iIndex) {
  String s = FList->Get(iIndex);  // unchecked: the inner list's index error applies
  size_t eq = s.find(u'=');
  if (eq == String::npos || eq == 0) return String();
  return TrimControls(s.substr(0, eq));
}

int32_t TQWStrings::IndexOfName(const String& sName) { return IndexOfName(sName, 0); }

int32_t TQWStrings::IndexOfName(const String& sName, int32_t iIndex) {
  for (int32_t i = std::max(iIndex, 0); i < GetCount(); ++i)
    if (WideCompareText(F_GetName(i), sName) == 0) return i;
  return -1;
}

String TQWStrings::F_GetValue(const String& sName) {
  int32_t i = IndexOfName(sName);
  if (i < 0) return String();
  String s = Get(i);
  size_t eq = s.find(u'=');
  return eq == String::npos ? s : s.substr(eq + 1);
}

void TQWStrings::F_SetValue(const String& sName, const String& sValue) {
  int32_t i = IndexOfName(sName);
  String text = TrimControls(sName) + u"=" + sValue;
  if (i >= 0)
    Put(i, text);
  else
    Add(text);
}

}  // namespace qw
