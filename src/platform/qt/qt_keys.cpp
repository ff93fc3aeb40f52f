// SPDX-License-Identifier: MIT
// Qt's keys, buttons, modifiers, preedit formats and cursor shapes as the
// window system names them. Tables, so a key missing is one row to add.
#include <QBitmap>
#include <QCursor>
#include <QInputMethodEvent>
#include <QTextCharFormat>

#include "qw/platform/qt.h"
#include "qw/platform/ui.h"

namespace qw {
namespace {

// One row ties a Qt key code to what KeyDown and KeyUp are given. Several Qt keys may share a
// virtual key: Key_Return and Key_Enter both give VK_RETURN and differ only in the extended flag.
// LookupQtKey takes the first row that matches, so a second row for the same Qt key would never be
// reached.
struct KeyRow {
  int qt;
  int32_t vk;
  uint32_t scan;  // set 1
  bool extended;
};

// Keys whose virtual key is not their character. Scan codes are those of
// a US keyboard; the E0 keys are the extended ones.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, VK_BACK, 0x0E, false},
    {Qt::Key_Tab, VK_TAB, 0x0F, false},
    {Qt::Key_Backtab, VK_TAB, 0x0F, false},
    {Qt::Key_Return, VK_RETURN, 0x1C, false},
    {Qt::Key_Enter, VK_RETURN, 0x1C, true},
    {Qt::Key_Escape, VK_ESCAPE, 0x01, false},
    {Qt::Key_Space, VK_SPACE, 0x39, false},
    {Qt::Key_PageUp, VK_PRIOR, 0x49, true},
    {Qt::Key_PageDown, VK_NEXT, 0x51, true},
    {Qt::Key_End, VK_END, 0x4F, true},
    {Qt::Key_Home, VK_HOME, 0x47, true},
    {Qt::Key_Left, VK_LEFT, 0x4B, true},
    {Qt::Key_Up, VK_UP, 0x48, true},
    {Qt::Key_Right, VK_RIGHT, 0x4D, true},
    {Qt::Key_Down, VK_DOWN, 0x50, true},
    {Qt::Key_Insert, VK_INSERT, 0x52, true},
    {Qt::Key_Delete, VK_DELETE, 0x53, true},
    {Qt::Key_Clear, VK_CLEAR, 0x4C, false},
    {Qt::Key_Pause, VK_PAUSE, 0x45, false},
    {Qt::Key_CapsLock, VK_CAPITAL, 0x3A, false},
    {Qt::Key_Shift, VK_SHIFT, 0x2A, false},
    {Qt::Key_Control, VK_CONTROL, 0x1D, false},
    {Qt::Key_Alt, VK_MENU, 0x38, false},
    {Qt::Key_AltGr, VK_MENU, 0x38, true},
    {Qt::Key_F1, VK_F1, 0x3B, false},
    {Qt::Key_F2, VK_F2, 0x3C, false},
    {Qt::Key_F3, VK_F3, 0x3D, false},
    {Qt::Key_F4, VK_F4, 0x3E, false},
    {Qt::Key_F5, VK_F5, 0x3F, false},
    {Qt::Key_F6, VK_F6, 0x40, false},
    {Qt::Key_F7, VK_F7, 0x41, false},
    {Qt::Key_F8, VK_F8, 0x42, false},
    {Qt::Key_F9, VK_F9, 0x43, false},
    {Qt::Key_F10, VK_F10, 0x44, false},
    {Qt::Key_F11, VK_F11, 0x57, false},
    {Qt::Key_F12, VK_F12, 0x58, false},
    // Japanese keyboards.
    {Qt::Key_Henkan, VK_CONVERT, 0x79, false},
    {Qt::Key_Muhenkan, VK_NONCONVERT, 0x7B, false},
    {Qt::Key_Zenkaku_Hankaku, VK_KANJI, 0x29, false},
    {Qt::Key_Hiragana_Katakana, VK_KANA, 0x70, false},
    // Punctuation: the VK_OEM_* keys of a US layout, shifted or not.
    {Qt::Key_Semicolon, 0xBA, 0x27, false},
    {Qt::Key_Colon, 0xBA, 0x27, false},
    {Qt::Key_Equal, 0xBB, 0x0D, false},
    {Qt::Key_Plus, 0xBB, 0x0D, false},
    {Qt::Key_Comma, 0xBC, 0x33, false},
    {Qt::Key_Less, 0xBC, 0x33, false},
    {Qt::Key_Minus, 0xBD, 0x0C, false},
    {Qt::Key_Underscore, 0xBD, 0x0C, false},
    {Qt::Key_Period, 0xBE, 0x34, false},
    {Qt::Key_Greater, 0xBE, 0x34, false},
    {Qt::Key_Slash, 0xBF, 0x35, false},
    {Qt::Key_Question, 0xBF, 0x35, false},
    {Qt::Key_QuoteLeft, 0xC0, 0x29, false},
    {Qt::Key_AsciiTilde, 0xC0, 0x29, false},
    {Qt::Key_BracketLeft, 0xDB, 0x1A, false},
    {Qt::Key_BraceLeft, 0xDB, 0x1A, false},
    {Qt::Key_Backslash, 0xDC, 0x2B, false},
    {Qt::Key_Bar, 0xDC, 0x2B, false},
    {Qt::Key_BracketRight, 0xDD, 0x1B, false},
    {Qt::Key_BraceRight, 0xDD, 0x1B, false},
    {Qt::Key_Apostrophe, 0xDE, 0x28, false},
    {Qt::Key_QuoteDbl, 0xDE, 0x28, false},
    // Shifted digits are their digit keys.
    {Qt::Key_Exclam, '1', 0x02, false},
    {Qt::Key_At, '2', 0x03, false},
    {Qt::Key_NumberSign, '3', 0x04, false},
    {Qt::Key_Dollar, '4', 0x05, false},
    {Qt::Key_Percent, '5', 0x06, false},
    {Qt::Key_AsciiCircum, '6', 0x07, false},
    {Qt::Key_Ampersand, '7', 0x08, false},
    {Qt::Key_Asterisk, '8', 0x09, false},
    {Qt::Key_ParenLeft, '9', 0x0A, false},
    {Qt::Key_ParenRight, '0', 0x0B, false},
};

// Set-1 scan codes of the letter and digit keys, by their place on a US
// keyboard.
constexpr char kLetterRows[][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// Scan code of the first letter in each row of kLetterRows, in the same order; the codes then run
// on by one per key. D is index 2 of the second row: 0x1E + 2 = 0x20.
constexpr uint32_t kLetterRowStart[] = {0x10, 0x1E, 0x2C};

// Expects an upper-case letter. The three rows hold all 26, so 0 comes back only for some other
// character. The inner loop stops at the terminating zero, which the 11 columns leave room for
// after ten letters.
uint32_t ScanOfLetter(char c) {
  for (int r = 0; r < 3; ++r)
    for (int i = 0; kLetterRows[r][i]; ++i)
      if (kLetterRows[r][i] == c) return kLetterRowStart[r] + uint32_t(i);
  return 0;
}

// Built-in cursor ids and their Qt shapes. QtCursorOf searches these first, so an image in the
// screen's table under one of these ids is not used.
struct CursorRow {
  int32_t id;
  Qt::CursorShape shape;
};
constexpr CursorRow kCursors[] = {
    {crDefault, Qt::ArrowCursor},      {crArrow, Qt::ArrowCursor},        {crNone, Qt::BlankCursor},
    {crCross, Qt::CrossCursor},        {crIBeam, Qt::IBeamCursor},        {crSizeNESW, Qt::SizeBDiagCursor},
    {crSizeNS, Qt::SizeVerCursor},     {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},
    {crUpArrow, Qt::UpArrowCursor},    {crHourGlass, Qt::WaitCursor},     {crDrag, Qt::DragMoveCursor},
    {crNoDrop, Qt::ForbiddenCursor},   {crHSplit, Qt::SplitHCursor},      {crVSplit, Qt::SplitVCursor},
    {crMultiDrag, Qt::DragCopyCursor}, {crNo, Qt::ForbiddenCursor},       {crHandPoint, Qt::PointingHandCursor},
    {crSizeAll, Qt::SizeAllCursor},
};

// A monochrome cursor of the screen's table. Win32 masks: AND 1 keeps the
// screen (XOR 1 inverts it), AND 0 paints black (XOR 0) or white (XOR 1).
// Qt's bitmap/mask pairs: mask 1 paints (bitmap 1 black), mask 0 with
// bitmap 1 inverts.
QCursor CursorOfImage(const TCursorImage& img) {
  QImage bits(32, 32, QImage::Format_Mono), mask(32, 32, QImage::Format_Mono);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Each row is one 32-bit word with its leftmost pixel in the top bit: x = 0 reads bit 31, x
      // = 31 reads bit 0.
      bool a = (img.and_mask[y] >> (31 - x)) & 1, o = (img.xor_mask[y] >> (31 - x)) & 1;
      bits.setPixel(x, y, (a == o) ? 1 : 0);
      mask.setPixel(x, y, a ? 0 : 1);
    }
  return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), img.hot_x, img.hot_y);
}

}  // namespace

// Letters and digits are computed, everything else comes from kKeys. On false, info is left
// untouched: KeyPress then sends only the characters, and KeyRelease sends nothing.
bool LookupQtKey(int qt_key, QtKeyInfo& info) {
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) {
    info = {int32_t('A' + (qt_key - Qt::Key_A)), ScanOfLetter(char('A' + (qt_key - Qt::Key_A))), false};
    return true;
  }
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
    int d = qt_key - Qt::Key_0;
    // The digit row starts with 1 at 0x02 and has 0 after 9, hence the special case: 5 gives 0x06,
    // 9 gives 0x0A and 0 gives 0x0B. The shifted digits in kKeys carry the same codes.
    info = {int32_t('0' + d), d == 0 ? 0x0Bu : uint32_t(0x01 + d), false};
    return true;
  }
  for (const KeyRow& r : kKeys)
    if (r.qt == qt_key) {
      info = {r.vk, r.scan, r.extended};
      return true;
    }
  return false;
}

// Only Shift, Ctrl and Alt are carried over; Qt's other modifiers, such as Meta and the keypad
// flag, are dropped.
InputModifiers ModifiersOfQt(Qt::KeyboardModifiers m) {
  return InputModifiers{m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)};
}

std::optional<MouseButton> MouseButtonOfQt(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    case Qt::BackButton: return MouseButton::X1;
    case Qt::ForwardButton: return MouseButton::X2;
    // With no counterpart, Button returns false and the event goes on to QWidget's own handling.
    default: return std::nullopt;
  }
}

// Yields the characters KeyPress sends after the key-down, possibly none.
std::u32string CharactersOfKey(int qt_key, Qt::KeyboardModifiers m, const QString& text) {
  bool ctrl = m.testFlag(Qt::ControlModifier), alt = m.testFlag(Qt::AltModifier);
  // Ctrl with a letter gives its control character whatever text Qt supplies: Ctrl+C is 3, Ctrl+Z
  // is 26. With Alt held too the text is used instead, since Windows reports AltGr as Ctrl+Alt and
  // it may type a real character.
  if (ctrl && !alt && qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z)
    return std::u32string(1, char32_t(qt_key - Qt::Key_A + 1));
  if (qt_key == Qt::Key_Backtab) return U"\t";
  if (qt_key == Qt::Key_Delete) return U"";
  std::u32string out;
  // Going through UCS-4 joins surrogate pairs, so a character beyond the BMP is sent once, not as
  // two halves.
  for (char32_t cp : text.toUcs4())
    if (cp != 0x7F) out.push_back(cp);
  return out;
}

// Gives one attribute per UTF-16 unit of the preedit, so the result is as long as the text
// InputMethod sends with it. With five units and a coloured format at start 1, length 2, the
// result is 2, 1, 1, 2, 2; with no coloured format it is all 0.
std::u16string CompositionAttributesOf(const QInputMethodEvent& e) {
  const int n = int(e.preeditString().size());
  std::u16string attrs(size_t(n), char16_t(0));  // ATTR_INPUT
  bool converted = false;
  for (const QInputMethodEvent::Attribute& a : e.attributes()) {
    if (a.type != QInputMethodEvent::TextFormat) continue;
    QTextCharFormat f = a.value.value<QTextFormat>().toCharFormat();
    // Only a format with a background or foreground brush marks the target; one that merely
    // underlines does not count.
    if (f.background().style() == Qt::NoBrush && f.foreground().style() == Qt::NoBrush) continue;
    converted = true;
    // The range is clipped to the preedit, so a start of -1 with length 3 marks units 0 and 1.
    for (int i = std::max(0, a.start); i < std::min(n, a.start + a.length); ++i) attrs[size_t(i)] = 1;  // target
  }
  if (converted)
    for (char16_t& c : attrs)
      if (c == 0) c = 2;  // ATTR_CONVERTED
  return attrs;
}

// The cursor's offset within the preedit, from the first Cursor attribute, or -1 if the input
// method sent none.
int32_t CompositionCursorOf(const QInputMethodEvent& e) {
  for (const QInputMethodEvent::Attribute& a : e.attributes())
    if (a.type == QInputMethodEvent::Cursor) return a.start;
  return -1;
}

QCursor QtCursorOf(int32_t cursor) {
  for (const CursorRow& r : kCursors)
    if (r.id == cursor) return QCursor(r.shape);
  // Ids outside the built-in table may be images in the screen's table; an id found in neither
  // shows the arrow.
  auto it = Screen().Cursors.find(cursor);
  if (it != Screen().Cursors.end()) return CursorOfImage(it->second);
  return QCursor(Qt::ArrowCursor);
}

// Collects small wheel deltas until they make whole notches of 120: three calls with 50 return 0,
// 0 and 120, leaving 30. Wheel sends nothing for a 0.
int32_t WheelAccumulator::Add(int32_t delta) {
  // Turning back drops the remainder, so the new direction does not first have to work it off:
  // with 30 left, -50 leaves -50, not -20.
  if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
  rest_ += delta;
  // Integer division rounds towards zero, so both directions behave alike: -250 returns -240 and
  // keeps -10.
  int32_t whole = rest_ / 120 * 120;
  rest_ -= whole;
  return whole;
}

}  // namespace qw
