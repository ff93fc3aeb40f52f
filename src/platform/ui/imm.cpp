// SPDX-License-Identifier: MIT
// The IMM functions over the backend's input method. The input context of
// a window is its handle; the open and conversion status are the input
// method's own and so shared by every window.
#include "qw/platform/imm.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>

#include "composition_window.h"
#include "qw/platform/ime.h"
#include "qw/platform/ime_composition.h"
#include "qw/platform/ui.h"

namespace qw {
namespace {

// Answers the IMM calls from one shared state and the backend's input method. A call first checks
// that its context is a live window; a setter then stores the value, logs the call and, for most,
// tells the window by WM_IME_NOTIFY. Composition text comes from CurrentImeComposition, so the
// context only serves as a check there. TWinControl::ApplyImeMode sits on top and turns a
// control's mode into open and conversion status.
constexpr size_t kLogKept = 1000;

struct ImmState {
  bool open = false;
  uint32_t conversion = IME_CMODE_ALPHANUMERIC, sentence = IME_SMODE_NONE;
  bool candidates = false;
  // Entries of closed windows stay until ResetImmState; the getters check the window before they
  // look here.
  std::map<HWND, COMPOSITIONFORM> forms;
  std::map<HWND, LOGFONTW> fonts;
  // The calls that changed something, newest last. The control places the
  // composition window and gives its font at every caret placement, so
  // those two are kept as they came and written out only when the log is
  // read.
  struct Entry {
    // Tells which of the fields below counts: text for kText, form for kWindow, font for kFont.
    enum Kind : uint8_t { kText, kWindow, kFont } kind = kText;
    String text;
    COMPOSITIONFORM form;
    LOGFONTW font;
  };
  std::deque<Entry> log;
};

ImmState& State() {
  static ImmState s;
  return s;
}

HWND WindowOf(HIMC himc) { return HWND(himc); }
bool Valid(HIMC himc) { return himc != 0 && IsWindow(WindowOf(himc)); }

void Keep(ImmState::Entry e) {
  auto& log = State().log;
  log.push_back(std::move(e));
  while (log.size() > kLogKept) log.pop_front();
}

// `line` is UTF-8 and is converted; `tail` is UTF-16 already and is appended unit for unit, so
// unpaired surrogates in it survive.
void Log(const std::string& line, const String& tail = {}) {
  ImmState::Entry e;
  e.text = Utf8ToUtf16(line) + tail;
  Keep(std::move(e));
}

std::string Hex(uint32_t v) {
  // Enough for "0x", eight digits and the terminator.
  char b[16];
  std::snprintf(b, sizeof b, "0x%X", v);
  return b;
}

std::string ActionName(uint32_t action, uint32_t index) {
  if (action == NI_OPENCANDIDATE) return "NI_OPENCANDIDATE";
  if (action == NI_CLOSECANDIDATE) return "NI_CLOSECANDIDATE";
  if (action == NI_COMPOSITIONSTR) {
    switch (index) {
      case CPS_COMPLETE: return "NI_COMPOSITIONSTR CPS_COMPLETE";
      case CPS_CONVERT: return "NI_COMPOSITIONSTR CPS_CONVERT";
      case CPS_REVERT: return "NI_COMPOSITIONSTR CPS_REVERT";
      case CPS_CANCEL: return "NI_COMPOSITIONSTR CPS_CANCEL";
      default: return "NI_COMPOSITIONSTR " + Hex(index);
    }
  }
  return Hex(action) + " " + Hex(index);
}

// The window's handler runs before this returns and may call back into these functions, so callers
// store the new state first.
void NotifyWindow(HIMC himc, uint32_t what, LPARAM l = 0) { SendMessage(WindowOf(himc), WM_IME_NOTIFY, what, l); }

// Copies what fits of `bytes` of `src`; the size when there is no buffer.
int32_t CopyOut(const void* src, size_t bytes, void* buffer, uint32_t room) {
  if (buffer == nullptr || room == 0) return int32_t(bytes);
  // No terminator is added. Three units are 6 bytes: room for 4 copies 4 and returns 4, while a
  // call without a buffer returns 6.
  size_t n = std::min<size_t>(bytes, room);
  if (n) std::memcpy(buffer, src, n);
  return int32_t(n);
}

}  // namespace

// Gives 0 when there is no input method, so callers must be ready to go without a context.
HIMC ImmGetContext(HWND hwnd) {
  if (!IsWindow(hwnd) || !CurrentBackend().Ime().Available()) return 0;
  return HIMC(hwnd);
}

// The context is the handle itself, so there is nothing to free; only the pairing is checked.
bool ImmReleaseContext(HWND hwnd, HIMC himc) { return himc != 0 && WindowOf(himc) == hwnd; }

// Sizes are in bytes, not units. A dead context or an unsupported index gives -1, which differs
// from the 0 of an empty string.
int32_t ImmGetCompositionStringW(HIMC himc, uint32_t index, void* buffer, uint32_t bytes) {
  if (!Valid(himc)) return -1;
  const ImeComposition& c = CurrentImeComposition();
  switch (index) {
    case GCS_COMPSTR: return CopyOut(c.text.data(), c.text.size() * 2, buffer, bytes);
    case GCS_RESULTSTR: return CopyOut(c.result.data(), c.result.size() * 2, buffer, bytes);
    case GCS_COMPATTR: {
      // Narrowed to one byte for each attribute, the layout GCS_COMPATTR has.
      std::string attrs(c.attributes.begin(), c.attributes.end());
      return CopyOut(attrs.data(), attrs.size(), buffer, bytes);
    }
    // The position is the return value itself; the buffer is not touched.
    case GCS_CURSORPOS: return c.cursor;
    default: return -1;
  }
}

bool ImmSetCompositionStringW(HIMC himc, uint32_t index, const void* comp, uint32_t compBytes, const void*, uint32_t) {
  // A null string is accepted only with a zero length, and then sets an empty composition.
  if (!Valid(himc) || index != SCS_SETSTR || (comp == nullptr && compBytes != 0)) return false;
  // An odd byte count ends at the last whole unit.
  String text(compBytes / 2, u'\0');
  // Copies whole units only: 7 bytes give 3 units, so 6 bytes are read.
  if (!text.empty()) std::memcpy(text.data(), comp, text.size() * 2);
  // The terminator, if it was counted, is not part of the string.
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  Log("ImmSetCompositionStringW SCS_SETSTR ", text);
  return CurrentBackend().Ime().SetComposition(text);
}

bool ImmNotifyIME(HIMC himc, uint32_t action, uint32_t index, uint32_t) {
  if (!Valid(himc)) return false;
  // Logged before the outcome is known, so refused requests appear in the log too.
  Log("ImmNotifyIME " + ActionName(action, index));
  // Closing is settled here without asking the backend, and fails if no list was marked open.
  if (action == NI_CLOSECANDIDATE) {
    if (!State().candidates) return false;
    State().candidates = false;
    NotifyWindow(himc, IMN_CLOSECANDIDATE, 1);
    return true;
  }
  bool done = CurrentBackend().Ime().Notify(action, index);
  if (done && action == NI_OPENCANDIDATE) {
    State().candidates = true;
    // The 1 is a bit mask naming the first candidate list.
    NotifyWindow(himc, IMN_OPENCANDIDATE, 1);
  }
  return done;
}

bool ImmSetCompositionWindow(HIMC himc, const COMPOSITIONFORM* form) {
  if (!Valid(himc) || form == nullptr) return false;
  State().forms[WindowOf(himc)] = *form;
  // The other styles leave the stored composition point alone.
  if (form->dwStyle & (CFS_POINT | CFS_RECT)) SetCompositionPoint(WindowOf(himc), form->ptCurrentPos);
  ImmState::Entry e;
  e.kind = ImmState::Entry::kWindow;
  e.form = *form;
  Keep(std::move(e));
  NotifyWindow(himc, IMN_SETCOMPOSITIONWINDOW);
  return true;
}

bool ImmGetCompositionWindow(HIMC himc, COMPOSITIONFORM* form) {
  if (!Valid(himc) || form == nullptr) return false;
  auto it = State().forms.find(WindowOf(himc));
  if (it == State().forms.end()) return false;
  *form = it->second;
  return true;
}

bool ImmSetCompositionFontW(HIMC himc, const LOGFONTW* font) {
  if (!Valid(himc) || font == nullptr) return false;
  auto [it, added] = State().fonts.try_emplace(WindowOf(himc), *font);
  // Redraw only for a font that differs, as controls give theirs at every caret placement; the
  // call is logged either way.
  if (added || std::memcmp(&it->second, font, sizeof *font) != 0) {
    it->second = *font;
    CompositionWindowChanged();  // drawn in the new font
  }
  ImmState::Entry e;
  e.kind = ImmState::Entry::kFont;
  e.font = *font;
  Keep(std::move(e));
  return true;
}

bool ImmGetCompositionFontW(HIMC himc, LOGFONTW* font) {
  if (!Valid(himc) || font == nullptr) return false;
  return GetCompositionFont(WindowOf(himc), *font);
}

bool GetCompositionFont(HWND hwnd, LOGFONTW& font) {
  auto it = State().fonts.find(hwnd);
  if (it == State().fonts.end() || !IsWindow(hwnd)) return false;
  font = it->second;
  return true;
}

bool ImmGetOpenStatus(HIMC himc) { return Valid(himc) && State().open; }

bool ImmSetOpenStatus(HIMC himc, bool open) {
  if (!Valid(himc)) return false;
  Log(std::string("ImmSetOpenStatus ") + (open ? "1" : "0"));
  // The window hears only of a real change, though each valid call is logged.
  if (State().open != open) {
    State().open = open;
    NotifyWindow(himc, IMN_SETOPENSTATUS);
  }
  return true;
}

bool ImmGetConversionStatus(HIMC himc, uint32_t* conversion, uint32_t* sentence) {
  if (!Valid(himc)) return false;
  if (conversion) *conversion = State().conversion;
  if (sentence) *sentence = State().sentence;
  return true;
}

bool ImmSetConversionStatus(HIMC himc, uint32_t conversion, uint32_t sentence) {
  if (!Valid(himc)) return false;
  Log("ImmSetConversionStatus " + Hex(conversion) + " " + Hex(sentence));
  // Compared before the two stores below, which would hide the difference.
  bool changed = State().conversion != conversion || State().sentence != sentence;
  State().conversion = conversion;
  State().sentence = sentence;
  if (changed) NotifyWindow(himc, IMN_SETCONVERSIONMODE);
  return true;
}

// There is no default input method window; callers always get 0.
HWND ImmGetDefaultIMEWnd(HWND) { return 0; }

// The flag alone is not enough: it is cleared only by a close request or a reset, so it can
// outlast the composition.
bool ImeCandidateListOpen() { return State().candidates && CurrentImeComposition().composing; }

// Turns the entries into text, oldest first. A window entry at 10, 20 with the plain point style
// reads "ImmSetCompositionWindow CFS_POINT 10 20"; other styles are written in hex.
std::vector<String> ImmCallLog() {
  std::vector<String> lines;
  for (const ImmState::Entry& e : State().log) {
    switch (e.kind) {
      case ImmState::Entry::kText: lines.push_back(e.text); break;
      case ImmState::Entry::kWindow:
        lines.push_back(Utf8ToUtf16(
            "ImmSetCompositionWindow " + std::string(e.form.dwStyle == CFS_POINT ? "CFS_POINT" : Hex(e.form.dwStyle)) +
            " " + std::to_string(e.form.ptCurrentPos.X) + " " + std::to_string(e.form.ptCurrentPos.Y)));
        break;
      case ImmState::Entry::kFont:
        lines.push_back(Utf8ToUtf16("ImmSetCompositionFontW " + std::to_string(e.font.lfHeight) + " ") +
                        FaceName(e.font));
        break;
    }
  }
  return lines;
}
void ClearImmCallLog() { State().log.clear(); }

// Clears the log along with the status, forms and fonts; the backend is not told.
void ResetImmState() { State() = ImmState{}; }

// Does nothing for imDontCare, before the window exists, or without an input method. As the status
// is shared, it applies to every window.
void TWinControl::ApplyImeMode() {
  if (ime_mode_ == imDontCare || !HandleAllocated()) return;
  HIMC c = ImmGetContext(Handle());
  if (!c) return;
  struct Mode {
    bool open;
    uint32_t conversion;  // UINT32_MAX: leave it
  };
  Mode m{true, UINT32_MAX};
  switch (ime_mode_) {
    // Disabling is treated as closing.
    case imDisable:
    case imClose: m = {false, UINT32_MAX}; break;
    case imOpen: break;
    case imSAlpha: m.conversion = IME_CMODE_ALPHANUMERIC; break;
    case imAlpha: m.conversion = IME_CMODE_ALPHANUMERIC | IME_CMODE_FULLSHAPE; break;
    case imHira: m.conversion = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE; break;
    case imSKata: m.conversion = IME_CMODE_NATIVE | IME_CMODE_KATAKANA; break;
    case imKata: m.conversion = IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE; break;
    default: m = {true, UINT32_MAX}; break;  // the other languages' modes: open only
  }
  ImmSetOpenStatus(c, m.open);
  if (m.conversion != UINT32_MAX) {
    uint32_t conv = 0, sent = 0;
    ImmGetConversionStatus(c, &conv, &sent);
    // Carries over the roman input bit and the sentence mode, which the control's mode says
    // nothing about. With roman input on, imHira sets NATIVE, FULLSHAPE and ROMAN.
    ImmSetConversionStatus(c, m.conversion | (conv & IME_CMODE_ROMAN), sent);
  }
  ImmReleaseContext(Handle(), c);
}

}  // namespace qw
