// SPDX-License-Identifier: MIT
// The input method functions (IMM) as Win32 names them, over the current
// backend's IImeEngine. The window system keeps their state for the
// process: open and conversion status, the composition window and font of
// each window, and a log of the calls that change something, so a test
// sees what a control handed the input method.
#pragma once

#include <vector>

#include "qw/platform/canvas.h"
#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

using HIMC = uintptr_t;

constexpr uint32_t WM_IME_NOTIFY = 0x0282;
constexpr uint32_t IMN_CLOSECANDIDATE = 0x0004, IMN_OPENCANDIDATE = 0x0005, IMN_SETCONVERSIONMODE = 0x0006,
                   IMN_SETOPENSTATUS = 0x0008, IMN_SETCOMPOSITIONWINDOW = 0x000B;
constexpr uint32_t NI_OPENCANDIDATE = 0x0010, NI_CLOSECANDIDATE = 0x0011, NI_COMPOSITIONSTR = 0x0015;
constexpr uint32_t CPS_COMPLETE = 1, CPS_CONVERT = 2, CPS_REVERT = 3, CPS_CANCEL = 4;
constexpr uint32_t SCS_SETSTR = 9;
constexpr uint32_t CFS_DEFAULT = 0, CFS_RECT = 1, CFS_POINT = 2;
constexpr uint32_t IME_CMODE_ALPHANUMERIC = 0x0000, IME_CMODE_NATIVE = 0x0001, IME_CMODE_KATAKANA = 0x0002,
                   IME_CMODE_FULLSHAPE = 0x0008, IME_CMODE_ROMAN = 0x0010, IME_CMODE_NOCONVERSION = 0x0100;
constexpr uint32_t IME_SMODE_NONE = 0x0000, IME_SMODE_PHRASEPREDICT = 0x0008;
constexpr uint32_t IMR_RECONVERTSTRING = 0x0004, IMR_DOCUMENTFEED = 0x0007;

// What WM_IME_REQUEST's requests fill in: the header, then the string
// (dwStrLen UTF-16 units at dwStrOffset bytes from the header's start).
// The lengths count units, the offsets within the string count bytes.
struct RECONVERTSTRING {
  uint32_t dwSize = 0;
  uint32_t dwVersion = 0;
  uint32_t dwStrLen = 0;
  uint32_t dwStrOffset = 0;
  uint32_t dwCompStrLen = 0;
  uint32_t dwCompStrOffset = 0;
  uint32_t dwTargetStrLen = 0;
  uint32_t dwTargetStrOffset = 0;
};

// What an input method may ask about the text around the caret.
struct QW_API SurroundingText {
  String text;         // the caret's line
  int32_t cursor = 0;  // in UTF-16 units of `text`
  int32_t anchor = 0;  // the other end of the selection (= cursor: none)
};

// Where the input method puts its composition window.
struct COMPOSITIONFORM {
  uint32_t dwStyle = 0;
  TPoint ptCurrentPos;
  TRect rcArea;
};

// 0 when the window does not exist or the backend has no input method.
QW_API HIMC ImmGetContext(HWND hwnd);
QW_API bool ImmReleaseContext(HWND hwnd, HIMC himc);
// GCS_COMPSTR, GCS_RESULTSTR (bytes of UTF-16), GCS_COMPATTR (one byte a
// unit), GCS_CURSORPOS (the result itself). With no buffer or `bytes` 0:
// the size needed; else copies at most `bytes` and returns what it copied.
// Negative for an unknown index or no context.
QW_API int32_t ImmGetCompositionStringW(HIMC himc, uint32_t index, void* buffer, uint32_t bytes);
// SCS_SETSTR: `comp` (compBytes bytes of UTF-16) becomes the composition.
QW_API bool ImmSetCompositionStringW(HIMC himc, uint32_t index, const void* comp, uint32_t compBytes, const void* read,
                                     uint32_t readBytes);
// NI_COMPOSITIONSTR with CPS_COMPLETE, CPS_CONVERT or CPS_CANCEL;
// NI_OPENCANDIDATE, NI_CLOSECANDIDATE.
QW_API bool ImmNotifyIME(HIMC himc, uint32_t action, uint32_t index, uint32_t value);
QW_API bool ImmSetCompositionWindow(HIMC himc, const COMPOSITIONFORM* form);
QW_API bool ImmGetCompositionWindow(HIMC himc, COMPOSITIONFORM* form);
QW_API bool ImmSetCompositionFontW(HIMC himc, const LOGFONTW* font);
QW_API bool ImmGetCompositionFontW(HIMC himc, LOGFONTW* font);
QW_API bool ImmGetOpenStatus(HIMC himc);
QW_API bool ImmSetOpenStatus(HIMC himc, bool open);
QW_API bool ImmGetConversionStatus(HIMC himc, uint32_t* conversion, uint32_t* sentence);
QW_API bool ImmSetConversionStatus(HIMC himc, uint32_t conversion, uint32_t sentence);
// The input method's own window: there is none to repaint here, 0.
QW_API HWND ImmGetDefaultIMEWnd(HWND hwnd);

// IMR_DOCUMENTFEED, answered for a window: packs `s` into the
// RECONVERTSTRING that `lparam` points to, whose dwSize says how many bytes
// it has, and returns the bytes it took (0 when they do not fit); with
// `lparam` 0 only returns the bytes needed. The string is the text and a
// terminator; the target is the caret (no units long); the composition
// part is the selected part of the text (none without a selection).
QW_API LRESULT AnswerDocumentFeed(LPARAM lparam, const SurroundingText& s);
// For a backend: asks `hwnd` for the text around its caret (two
// WM_IME_REQUEST IMR_DOCUMENTFEED, for the size and for the text). False
// when the window answers none; `out` is then left as it was.
QW_API bool RequestSurroundingText(HWND hwnd, SurroundingText& out);

// For a backend: the composition font the window asked for (false: none).
QW_API bool GetCompositionFont(HWND hwnd, LOGFONTW& font);
// Whether the candidate list is open (NI_OPENCANDIDATE until the
// composition ends or NI_CLOSECANDIDATE).
QW_API bool ImeCandidateListOpen();

// The calls that changed something, oldest first, one line each (the
// newest 1,000 are kept), e.g. "ImmNotifyIME NI_COMPOSITIONSTR CPS_CONVERT".
QW_API std::vector<String> ImmCallLog();
QW_API void ClearImmCallLog();
// Back to closed, no conversion mode, no log (between tests).
QW_API void ResetImmState();

}  // namespace qw
