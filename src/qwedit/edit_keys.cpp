// SPDX-License-Identifier: MIT
// Keyboard input: the key-down table, typed characters, the Alt keys and
// key-up. Every key first goes through the platform's handling, which
// fires the application's event; a key or character it cleared does
// nothing more here.
#include <string_view>

#include "qw/QWEdit.h"
#include "qw/platform/codepage.h"

namespace qw {
namespace {

bool KeyHeld(int32_t vk) { return GetKeyState(vk) < 0; }

// Printable characters typed one by one: ASCII and the Latin-1 letters and
// signs. Everything from U+0100 on arrives through the IME instead.
bool Typable(char16_t ch) { return (ch >= 0x20 && ch <= 0x7E) || (ch >= 0xA0 && ch <= 0xFF); }

}  // namespace

void TQWEdit::WMKEYDOWN(TMessage& msg) {
  msg.Result = 0;
  keydownf = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{keydownf};
  if (DoKeyDown(msg)) return;
  if (FTouchMode == toPoint) {
    TouchMarkers(false);
    FTouchMode = toNone;
  }

  const int32_t key = int32_t(msg.WParam);
  const bool shift = KeyHeld(VK_SHIFT), ctrl = KeyHeld(VK_CONTROL);
  const bool imeKey = KeyHeld(VK_CONVERT) || KeyHeld(VK_NONCONVERT);
  const bool writable = !FReadonly2;
  // Keys that are commands (moves, deletions, Tab, Escape, …) end a typing
  // burst; those of characters and the modifiers alone do not.
  if (FUndoTypingBurst && key < 0x30 && key != VK_SPACE && key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU &&
      key != VK_CAPITAL && key != VK_RETURN)
    EndTypingBurst();

  if (ctrl) {
    if (key < 32) CaretScrollFixStep(true);
    switch (key) {
      case VK_BACK:
        if (writable) WordBak();
        break;
      case VK_END: SetEnd(); break;
      case VK_HOME: SetHome(); break;
      case VK_LEFT: MoveLeftCur(wordstep, false); break;
      case VK_RIGHT: MoveRightCur(wordstep, false); break;
      case VK_INSERT:
      case 'C': TxtCopy(); break;
      case VK_DELETE:
        if (writable) WordDel();
        break;
      case 'A': AllSel(); break;
      case 'V':
        if (writable) Paste();
        break;
      case 'X':
        if (writable) Cut();
        break;
      case 'Z':
        if (writable) Undo();
        break;
      case VK_OEM_COMMA: MoveLinetop(); break;
      case VK_OEM_PERIOD: MoveLineEnd(); break;
      default: break;
    }
  } else {
    switch (key) {
      case VK_END: MoveLineEnd(); break;
      case VK_HOME: MoveLinetop(); break;
      case VK_LEFT: MoveLeftCur(singlestep, false); break;
      case VK_RIGHT: MoveRightCur(singlestep, false); break;
      default: break;
    }
  }

  // Shift+Insert pastes and Shift+Delete cuts, also with Ctrl (Ctrl+Shift+
  // Insert so copies above and pastes here).
  if (shift && writable) {
    if (key == VK_INSERT) Paste();
    if (key == VK_DELETE) Cut();
  }

  if (!shift && !ctrl) {
    if (writable) {
      if (key == VK_BACK) BackKey();
      if (key == VK_INSERT) {
        FInsMode = !FInsMode;
        if (OnChangeInsMode) OnChangeInsMode(this, FInsMode);
      }
      if (key == VK_DELETE) DeleteKey();
    }
    if (imeKey) CaretScrollFixStep(true);
  }

  switch (key) {
    case VK_TAB:
      if (writable) TabOut();
      break;
    case VK_RETURN:
      if (!writable) break;
      if (FUndoTypingBurst)
        TypeInBurst(String(), true);
      else
        PushReturn();
      break;
    case VK_ESCAPE: Escape(); break;
    case VK_PRIOR:
    case VK_NEXT:
      CaretScrollFixStep(true);
      MovePage(key == VK_PRIOR ? -1 : 1);
      break;
    case VK_UP: MoveUPDOWN(-1); break;
    case VK_DOWN: MoveUPDOWN(1); break;
    default: break;
  }
}

void TQWEdit::WMCHAR(TMessage& msg) {
  if (DoKeyPress(msg)) return;
  if (FReadonly2 || KeyHeld(VK_CONTROL)) return;
  const char16_t ch = char16_t(msg.WParam);
  if (Typable(ch)) {
    if (FUndoTypingBurst)
      TypeInBurst(String(1, ch), false);
    else
      TextWrite(String(1, ch));
    return;
  }
  if (ch >= 0x100 || !IsDBCSLeadByte(uint8_t(ch))) return;
  // A program that sends code page 932 bytes one WM_CHAR at a time: the
  // lead byte takes the trail byte waiting behind it, and the pair is
  // typed as the one character it encodes. A pair that encodes nothing
  // is dropped rather than typed as two control characters.
  MSG next;
  const HWND self = Handle();
  if (!PeekMessage(next, self, 0, 0, PM_NOREMOVE) || next.message != WM_CHAR) return;
  if (next.wParam < 0x40 || next.wParam > 0xFF) return;
  PeekMessage(next, self, 0, 0, PM_REMOVE);
  const char bytes[2] = {char(ch), char(next.wParam)};
  bool ok = false;
  String typed = MultiByteToWide(932, MB_ERR_INVALID_CHARS, std::string_view(bytes, 2), &ok);
  if (ok && !typed.empty()) TextWrite(typed);
}

void TQWEdit::WMSYSKEYDOWN(TMessage& msg) {
  if (!DoKeyDown(msg) && int32_t(msg.WParam) == VK_MENU) CaretScrollFixStep(true);
  msg.Result = 0;
}

void TQWEdit::WMSYSCHAR(TMessage& msg) {
  // Straight to the default handling: Alt+character neither types nor
  // fires OnKeyPress.
  msg.Result = 0;
  DefaultHandler(msg);
}

void TQWEdit::KeyUp(uint16_t& Key, TShiftState Shift) {
  KeyRpc = 0;
  TCustomControl::KeyUp(Key, Shift);
}

}  // namespace qw
