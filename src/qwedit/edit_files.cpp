// Loading and saving files. Reading, detection, decoding and the line-end
// translation are the string list's; the control resets its state, wraps
// and redraws after loading, and picks the code a save uses.
#include <chrono>
#include <filesystem>
#include <system_error>

#include "qw/QWEdit.h"
#include "qw/platform/strutil.h"

namespace qw {
namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

}  // namespace

bool TQWEdit::LoadFromFile(const String& Filename) {
  TCharCode code = cdAuto;
  return LoadFromFile2(Filename, code);
}

bool TQWEdit::LoadFromFile2(const String& Filename, TCharCode& CCode) {
  FLoadTimes = TLoadTimes{};
  const Clock::time_point start = Clock::now();
  try {
    FTextPartial = false;
    FLoadedFrom.clear();
    FLines->LoadFromFile(Filename, CCode);
    FLoadTimes.read_ms = MsSince(start);
    const TTextReadInfo read = LastTextRead();
    FTextPartial = CCode != cdNull && !read.whole;
    FLoadedFrom = Filename;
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
  } catch (...) {
    FLoadTimes.total_ms = MsSince(start);
    return false;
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
