// SPDX-License-Identifier: MIT
// Loading and saving files. Reading, detection, decoding and the line-end
// translation are the string list's; the control resets its state, wraps
// and redraws after loading, and picks the code a save uses.
#include <chrono>
#include <filesystem>
#include <system_error>

#include <functional>
#include <new>

#include "qw/QWEdit.h"
#include "qw/platform/hooks.h"
#include "qw/platform/strutil.h"

namespace qw {
namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Listens for the errors a string list reports and recovers from (an
// element it could not make), which would leave a list short of lines.
class ListErrorWatch {
 public:
  ListErrorWatch() : previous_(SetErrorReportHook([this](const String&) { failed_ = true; })) {}
  ~ListErrorWatch() { SetErrorReportHook(std::move(previous_)); }
  ListErrorWatch(const ListErrorWatch&) = delete;
  ListErrorWatch& operator=(const ListErrorWatch&) = delete;
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
  std::function<void(const String&)> previous_;
};

// Whether every element of `rows` is at most `limit` units long.
bool LinesFit(TQWStrings& rows, int64_t limit) {
  const TStringList* direct = rows.DirectRows();
  const int32_t n = rows.Count();
  for (int32_t i = 0; i < n; ++i)
    if (int64_t(direct ? direct->Ref(i).size() : rows.Get(i).size()) > limit) return false;
  return true;
}

}  // namespace

bool TQWEdit::LoadFromFile(const String& Filename) {
  TCharCode code = cdAuto;
  return LoadFromFile2(Filename, code);
}

bool TQWEdit::LoadFromFile2(const String& Filename, TCharCode& CCode) {
  FLoadTimes = TLoadTimes{};
  FLoadFailure = lfNone;
  const Clock::time_point start = Clock::now();
  auto fail = [&](TLoadFailure why) {
    FLoadFailure = why;
    FLoadTimes.total_ms = MsSince(start);
    return false;
  };
  try {
    // The file is read into a list of its own: the text shown stays as it
    // is until the new one is whole, so no failure can leave a text that
    // a save would write over the file it came from.
    TQWStrings fresh;
    {
      ListErrorWatch watch;
      fresh.LoadFromFile(Filename, CCode);
      FLoadTimes.read_ms = MsSince(start);
      if (watch.Failed()) return fail(lfNoMemory);
    }
    const TTextReadInfo read = LastTextRead();
    if (read.outOfMemory) return fail(lfNoMemory);
    if (read.tooLarge) return fail(lfTooLarge);
    if (CCode == cdNull) {
      FLoadFailure = lfUnreadable;
      if (FKeepTextOnFailedLoad) return fail(lfUnreadable);
    } else if (!LinesFit(fresh, FMaxLoadLine)) {
      return fail(lfLineTooLong);
    }
    TStringList* mine = FLines->DirectAppendRows();
    TStringList* theirs = fresh.DirectAppendRows();
    if (mine && theirs)
      mine->SwapItems(*theirs);
    else
      FLines->Assign(&fresh);
    FLines->MarkRowsChanged(0);
    FLines->SetCharCode(fresh.CharCode());
    FLines->SetEOLCode(fresh.EOLCode());
    FTextPartial = CCode != cdNull && !read.whole;
    FLoadedFrom = CCode != cdNull ? Filename : String();
    init();
    if (HandleAllocated()) {
      SetScrollPos(Handle(), SB_VERT, 0, false);
      SetScrollPos(Handle(), SB_HORZ, 0, false);
    }
    if (FWordWrap) {
      const Clock::time_point wrap = Clock::now();
      SetWordWrap2(true, true);
      FLoadTimes.wrap_ms = MsSince(wrap);
    } else {
      HideOwnCaret();
      SetVScrollBarState(true);
      ClearText();
      SetCurPos();
      ShowOwnCaret();
    }
    IMESet(iCLeftOfs, iCTopOfs);
  } catch (const std::bad_alloc&) {
    return fail(lfNoMemory);
  } catch (const EOutOfMemory&) {
    return fail(lfNoMemory);
  } catch (...) {
    return fail(lfFailed);
  }
  FLoadTimes.total_ms = MsSince(start);
  // The list holds the single EOF row of an unreadable file; that is no
  // successful load, whatever state it leaves.
  return CCode != cdNull;
}

String TQWEdit::LoadFromFile3(const String& Filename, TCharCode& CCode, int32_t len) {
  int64_t count = len;
  return GetEncordingText(Filename, CCode, count);
}

bool TQWEdit::SaveWouldLoseData(const String& Filename) const {
  if (!FTextPartial) return false;
  try {
    std::error_code ec;
    return std::filesystem::equivalent(Utf16ToUtf8(FLoadedFrom), Utf16ToUtf8(Filename), ec);
  } catch (...) {
    return true;  // when in doubt, the file is kept
  }
}

bool TQWEdit::SaveToFile(const String& Filename) { return SaveToFile(Filename, false); }

bool TQWEdit::SaveToFile(const String& Filename, bool Force) {
  try {
    if (!Force && SaveWouldLoseData(Filename)) return false;
    if (FLines->CharCode() == cdNull) return FLines->SaveToFile(Filename, FDefCharCode);
    return FLines->SaveToFile(Filename);
  } catch (...) {
    return false;
  }
}

bool TQWEdit::SaveToFile2(const String& Filename, TCharCode CCode, TEOLCode EOLCode) {
  return SaveToFile2(Filename, CCode, EOLCode, false);
}

bool TQWEdit::SaveToFile2(const String& Filename, TCharCode CCode, TEOLCode EOLCode, bool Force) {
  try {
    if (!Force && SaveWouldLoseData(Filename)) return false;
    if (CCode == cdNull) CCode = FDefCharCode;
    return FLines->SaveToFile(Filename, CCode, EOLCode);
  } catch (...) {
    return false;
  }
}

}  // namespace qw
