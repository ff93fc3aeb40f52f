// SPDX-License-Identifier: MIT
// Window message numbers and flags. Values follow the public Windows
// documentation, since applications send these messages to the control.
#pragma once

#include <cstdint>

namespace qw {

// Gives the window system and its controls one shared numbering for messages and for the flags,
// codes and keys packed into their parameters. Everything here is a compile-time constant, so
// there is no state and no order of use. A message number selects the meaning of its wParam and
// lParam, and the later groups name what those hold or what a handler answers. Some groups are
// single bits to be combined and tested with &, others are plain codes to be compared whole. The
// same number therefore recurs with different meanings across groups.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_GETTEXT = 0x000D;
constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_NCCREATE = 0x0081;
constexpr uint32_t WM_NCDESTROY = 0x0082;
constexpr uint32_t WM_GETDLGCODE = 0x0087;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
// The system-key messages lie 4 above their plain counterparts: WM_KEYDOWN 0x0100 and
// WM_SYSKEYDOWN 0x0104, WM_CHAR 0x0102 and WM_SYSCHAR 0x0106. Win32 sends them for keys pressed
// with Alt held.
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_IME_STARTCOMPOSITION = 0x010D;
constexpr uint32_t WM_IME_ENDCOMPOSITION = 0x010E;
constexpr uint32_t WM_IME_COMPOSITION = 0x010F;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_GESTURE = 0x0119;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
// Each button takes three numbers (down, up, double click), so right is left + 3 and middle is
// left + 6. The step ends there: left + 9 is 0x020A, the wheel, and the X buttons start at 0x020B.
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_XBUTTONDOWN = 0x020B;
constexpr uint32_t WM_XBUTTONUP = 0x020C;
constexpr uint32_t WM_XBUTTONDBLCLK = 0x020D;
constexpr uint32_t WM_MOUSEHWHEEL = 0x020E;
constexpr uint32_t WM_TOUCH = 0x0240;
constexpr uint32_t WM_IME_CHAR = 0x0286;
constexpr uint32_t WM_IME_REQUEST = 0x0288;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr uint32_t WM_CUT = 0x0300;
constexpr uint32_t WM_COPY = 0x0301;
constexpr uint32_t WM_PASTE = 0x0302;
constexpr uint32_t WM_CLEAR = 0x0303;
constexpr uint32_t WM_UNDO = 0x0304;
// In Win32, numbers from here to 0x7FFF belong to each window class, so the same number may mean
// different things to different windows.
constexpr uint32_t WM_USER = 0x0400;

constexpr uint32_t EM_GETSEL = 0x00B0;
constexpr uint32_t EM_SETSEL = 0x00B1;
constexpr uint32_t EM_GETLINECOUNT = 0x00BA;
constexpr uint32_t EM_REPLACESEL = 0x00C2;
constexpr uint32_t EM_CANUNDO = 0x00C6;
constexpr uint32_t EM_UNDO = 0x00C7;
// In Win32 this takes a character index, whereas EM_GETLINE takes a line number.
constexpr uint32_t EM_LINELENGTH = 0x00C1;
constexpr uint32_t EM_GETLINE = 0x00C4;
constexpr uint32_t EM_GETFIRSTVISIBLELINE = 0x00CE;

// Notifications among the control classes themselves (private range).
constexpr uint32_t CM_BASE = 0xB000;
// The sum is 0xB00D, above the WM_USER range and below kFirstRegisteredMessage; offsets from
// CM_BASE must stay under 0x1000 to keep clear of registered numbers.
constexpr uint32_t CM_COLORCHANGED = CM_BASE + 13;
constexpr uint32_t CM_FONTCHANGED = CM_BASE + 14;

// Registered messages take numbers from this range.
constexpr uint32_t kFirstRegisteredMessage = 0xC000;
// Inclusive, so the range holds 0x4000 (16,384) numbers.
constexpr uint32_t kLastRegisteredMessage = 0xFFFF;

// WM_SIZE kinds.
constexpr uint32_t SIZE_RESTORED = 0;

// Mouse-key flags in the wParam of mouse messages.
constexpr uint32_t MK_LBUTTON = 0x0001;
// Single bits that combine: a left drag with Shift held gives 0x0001 | 0x0004 = 0x0005, so test
// with & rather than ==.
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;
constexpr uint32_t MK_XBUTTON1 = 0x0020;
constexpr uint32_t MK_XBUTTON2 = 0x0040;
// The high word of the wParam of WM_XBUTTON* messages.
constexpr uint32_t XBUTTON1 = 0x0001, XBUTTON2 = 0x0002;
// One notch of the mouse wheel.
constexpr int32_t WHEEL_DELTA = 120;

// What changed in a WM_IME_COMPOSITION (its lParam).
constexpr uint32_t GCS_COMPREADSTR = 0x0001, GCS_COMPREADATTR = 0x0002, GCS_COMPREADCLAUSE = 0x0004;
// One message can carry several of these bits, such as a result together with a new composition
// string (0x0800 | 0x0008 = 0x0808), so check each one separately.
constexpr uint32_t GCS_COMPSTR = 0x0008, GCS_COMPATTR = 0x0010, GCS_COMPCLAUSE = 0x0020;
constexpr uint32_t GCS_CURSORPOS = 0x0080, GCS_DELTASTART = 0x0100;
constexpr uint32_t GCS_RESULTREADSTR = 0x0200, GCS_RESULTREADCLAUSE = 0x0400, GCS_RESULTSTR = 0x0800,
                   GCS_RESULTCLAUSE = 0x1000;
// Clause attributes of a composition string.
constexpr uint8_t ATTR_INPUT = 0, ATTR_TARGET_CONVERTED = 1, ATTR_CONVERTED = 2, ATTR_TARGET_NOTCONVERTED = 3;

// Drop effects of drag and drop.
constexpr uint32_t DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4;

// Scroll-bar request codes of WM_VSCROLL and WM_HSCROLL (low word of wParam).
constexpr uint32_t SB_LINEUP = 0, SB_LINELEFT = 0;
// Vertical and horizontal names share values, so one switch can serve both bars, but naming both
// of a pair as case labels there would not compile.
constexpr uint32_t SB_LINEDOWN = 1, SB_LINERIGHT = 1;
constexpr uint32_t SB_PAGEUP = 2, SB_PAGELEFT = 2;
constexpr uint32_t SB_PAGEDOWN = 3, SB_PAGERIGHT = 3;
constexpr uint32_t SB_THUMBPOSITION = 4;
// Sent repeatedly while the thumb is dragged; SB_THUMBPOSITION comes when it is released.
constexpr uint32_t SB_THUMBTRACK = 5;
constexpr uint32_t SB_TOP = 6, SB_LEFT = 6;
constexpr uint32_t SB_BOTTOM = 7, SB_RIGHT = 7;
constexpr uint32_t SB_ENDSCROLL = 8;

// WM_GETDLGCODE answers.
constexpr uint32_t DLGC_WANTARROWS = 0x0001;
constexpr uint32_t DLGC_WANTTAB = 0x0002;
constexpr uint32_t DLGC_WANTALLKEYS = 0x0004;
// The same bit as DLGC_WANTALLKEYS, so an answer cannot tell the two apart.
constexpr uint32_t DLGC_WANTMESSAGE = 0x0004;
constexpr uint32_t DLGC_WANTCHARS = 0x0080;

// Virtual keys.
constexpr int32_t VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04;
constexpr int32_t VK_XBUTTON1 = 0x05, VK_XBUTTON2 = 0x06;
constexpr int32_t VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D;
// VK_MENU is the Alt key.
constexpr int32_t VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13;
constexpr int32_t VK_CAPITAL = 0x14, VK_KANA = 0x15, VK_KANJI = 0x19, VK_ESCAPE = 0x1B;
constexpr int32_t VK_CONVERT = 0x1C, VK_NONCONVERT = 0x1D;
constexpr int32_t VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24;
constexpr int32_t VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;
constexpr int32_t VK_INSERT = 0x2D, VK_DELETE = 0x2E;
// Digits and letters are their ASCII codes ('0' … '9', 'A' … 'Z').
constexpr int32_t VK_APPS = 0x5D;
constexpr int32_t VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75;
constexpr int32_t VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;
// The sided codes follow the order of VK_SHIFT, VK_CONTROL and VK_MENU, two each: 0xA0 + 2 * (vk -
// 0x10), plus 1 for the right. VK_MENU (0x12) thus gives 0xA4 and 0xA5.
constexpr int32_t VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3;
constexpr int32_t VK_LMENU = 0xA4, VK_RMENU = 0xA5, VK_PROCESSKEY = 0xE5;
constexpr int32_t VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD;
constexpr int32_t VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF;

// Message box styles and results.
constexpr uint32_t MB_OK = 0x00000000;
// A style bit to be combined with others; MB_OK is 0, so it cannot be tested with &.
constexpr uint32_t MB_SETFOREGROUND = 0x00010000;
constexpr int32_t IDOK = 1;

// System metrics (GetSystemMetrics).
constexpr int32_t SM_CXSCREEN = 0;
constexpr int32_t SM_CYSCREEN = 1;
constexpr int32_t SM_CXVSCROLL = 2;
constexpr int32_t SM_CYHSCROLL = 3;
constexpr int32_t SM_CXBORDER = 5;
constexpr int32_t SM_CYBORDER = 6;
constexpr int32_t SM_CYVTHUMB = 9;
constexpr int32_t SM_CXHTHUMB = 10;
constexpr int32_t SM_CXDOUBLECLK = 36;
constexpr int32_t SM_CYDOUBLECLK = 37;
constexpr int32_t SM_CXEDGE = 45;
constexpr int32_t SM_CYEDGE = 46;
constexpr int32_t SM_CXDRAG = 68;
constexpr int32_t SM_CYDRAG = 69;

}  // namespace qw
