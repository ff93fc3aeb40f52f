// SPDX-License-Identifier: MIT
// Whole gestures over the input edge, and the names of the keys.
#include "qw/platform/input_driver.h"

#include <cctype>
#include <iterator>

#include "qw/platform/messages.h"
#include "qw/platform/utf16.h"

namespace qw {
namespace {

// Turns whole gestures such as a key with modifiers, a click or typed text into calls on
// UserInput(), and looks up key codes by name. Each gesture ends in Settle(), called once after
// its last event, except Compose, which is made of four gestures that each settle. Modifiers
// passed to the single-event methods are only reported with the event; Key alone also presses and
// releases the modifier keys.
struct Modifier {
  bool InputModifiers::*flag;
  int32_t vk;
};
// Pressed in this order by Key and released in reverse.
constexpr Modifier kModifiers[] = {
    {&InputModifiers::shift, VK_SHIFT}, {&InputModifiers::ctrl, VK_CONTROL}, {&InputModifiers::alt, VK_MENU}};

struct NamedKey {
  const char* name;
  int32_t vk;
};
// Names without the VK_ prefix. Letters, digits and F1 to F12 are not listed, as VirtualKeyOfName
// works them out.
constexpr NamedKey kKeys[] = {
    {"BACK", VK_BACK},
    {"TAB", VK_TAB},
    {"CLEAR", VK_CLEAR},
    {"RETURN", VK_RETURN},
    {"SHIFT", VK_SHIFT},
    {"CONTROL", VK_CONTROL},
    {"MENU", VK_MENU},
    {"PAUSE", VK_PAUSE},
    {"CAPITAL", VK_CAPITAL},
    {"KANA", VK_KANA},
    {"KANJI", VK_KANJI},
    {"ESCAPE", VK_ESCAPE},
    {"CONVERT", VK_CONVERT},
    {"NONCONVERT", VK_NONCONVERT},
    {"SPACE", VK_SPACE},
    {"PRIOR", VK_PRIOR},
    {"NEXT", VK_NEXT},
    {"END", VK_END},
    {"HOME", VK_HOME},
    {"LEFT", VK_LEFT},
    {"UP", VK_UP},
    {"RIGHT", VK_RIGHT},
    {"DOWN", VK_DOWN},
    {"INSERT", VK_INSERT},
    {"DELETE", VK_DELETE},
    {"APPS", VK_APPS},
    {"PROCESSKEY", VK_PROCESSKEY},
    {"OEM_1", VK_OEM_1},
    {"OEM_PLUS", VK_OEM_PLUS},
    {"OEM_COMMA", VK_OEM_COMMA},
    {"OEM_MINUS", VK_OEM_MINUS},
    {"OEM_PERIOD", VK_OEM_PERIOD},
    {"OEM_2", VK_OEM_2},
};

// Ignores case. Both must end together, so a mere prefix does not match.
bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && !b[i];
}

}  // namespace

// Shift and Ctrl with a key gives: Shift down, Ctrl down, key down, key up, Ctrl up, Shift up.
void InputDriver::Key(int32_t vk, InputModifiers mods) {
  IUserInput& in = UserInput();
  InputModifiers held;
  for (const Modifier& m : kModifiers)
    if (mods.*m.flag) {
      // Set before the press and cleared before the release, so each modifier event reports the
      // state it leads to: Ctrl's release above still carries Shift, and Shift's carries nothing.
      held.*m.flag = true;
      in.KeyDown(m.vk, held);
    }
  in.KeyDown(vk, held);
  in.KeyUp(vk, held);
  for (auto it = std::rbegin(kModifiers); it != std::rend(kModifiers); ++it)
    if (mods.*it->flag) {
      held.*it->flag = false;
      in.KeyUp(it->vk, held);
    }
  Settle();
}

// The key stays down until a matching KeyUp; nothing here releases it.
void InputDriver::KeyDown(int32_t vk, InputModifiers mods, uint32_t scan_code, int32_t repeat) {
  UserInput().KeyDown(vk, mods, scan_code, repeat);
  Settle();
}

void InputDriver::KeyUp(int32_t vk, InputModifiers mods, uint32_t scan_code) {
  UserInput().KeyUp(vk, mods, scan_code);
  Settle();
}

void InputDriver::Character(char32_t cp, InputModifiers mods) {
  UserInput().Character(cp, mods);
  Settle();
}

// Sends one character for each code point; a surrogate without its partner goes through as it is.
void InputDriver::Type(const String& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (IsPairAt(s.data(), s.size(), i)) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The second half is then skipped.
      c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
      ++i;
    }
    UserInput().Character(c, {});
  }
  Settle();
}

// Unlike Type, sends a surrogate pair as two characters.
void InputDriver::TypeUnits(const String& s) {
  for (char16_t unit : s) UserInput().Character(char32_t(unit), {});
  Settle();
}

void InputDriver::Click(HWND hwnd, int32_t x, int32_t y, MouseButton button, InputModifiers mods) {
  UserInput().MouseDown(hwnd, button, x, y, mods);
  UserInput().MouseUp(hwnd, button, x, y, mods);
  Settle();
}

void InputDriver::DoubleClick(HWND hwnd, int32_t x, int32_t y, InputModifiers mods) {
  IUserInput& in = UserInput();
  in.MouseDown(hwnd, MouseButton::Left, x, y, mods);
  in.MouseUp(hwnd, MouseButton::Left, x, y, mods);
  // Only the second press is marked as a double click; the first pair is an ordinary click.
  in.MouseDown(hwnd, MouseButton::Left, x, y, mods, true);
  in.MouseUp(hwnd, MouseButton::Left, x, y, mods);
  Settle();
}

void InputDriver::MouseDown(HWND hwnd, int32_t x, int32_t y, MouseButton button, InputModifiers mods,
                            bool double_click) {
  UserInput().MouseDown(hwnd, button, x, y, mods, double_click);
  Settle();
}

void InputDriver::MouseUp(HWND hwnd, int32_t x, int32_t y, MouseButton button, InputModifiers mods) {
  UserInput().MouseUp(hwnd, button, x, y, mods);
  Settle();
}

void InputDriver::MouseMove(HWND hwnd, int32_t x, int32_t y, InputModifiers mods) {
  UserInput().MouseMove(hwnd, x, y, mods);
  Settle();
}

void InputDriver::Wheel(HWND hwnd, int32_t delta, int32_t x, int32_t y, InputModifiers mods) {
  // The delta comes before the position in this method but after it in the call below.
  UserInput().Wheel(hwnd, x, y, delta, mods);
  Settle();
}

void InputDriver::Focus(HWND hwnd) {
  UserInput().FocusIn(hwnd);
  Settle();
}

void InputDriver::Blur(HWND hwnd) {
  UserInput().FocusOut(hwnd);
  Settle();
}

void InputDriver::Resize(HWND hwnd, int32_t w, int32_t h) {
  UserInput().Resized(hwnd, w, h);
  Settle();
}

void InputDriver::CompositionStart() {
  UserInput().CompositionStarted();
  Settle();
}

void InputDriver::CompositionUpdate(const CompositionState& state) {
  UserInput().CompositionUpdated(state);
  Settle();
}

void InputDriver::CompositionCommit(const String& result) {
  UserInput().CompositionCommitted(result);
  Settle();
}

void InputDriver::CompositionEnd() {
  UserInput().CompositionEnded();
  Settle();
}

void InputDriver::Compose(const String& reading, const String& result) {
  CompositionStart();
  // Shows the whole reading in one update, with no attributes.
  CompositionUpdate(CompositionState{reading, {}, -1});
  CompositionCommit(result);
  CompositionEnd();
}

// Tries the listed names, then a single letter or digit, then the function keys. On failure vk
// keeps its old value.
bool VirtualKeyOfName(const std::string& name, int32_t& vk) {
  for (const NamedKey& k : kKeys)
    if (SameName(name, k.name)) return vk = k.vk, true;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    // Letters and digits have their upper-case ASCII code as key code: "a" gives 65.
    vk = std::toupper(static_cast<unsigned char>(name[0]));
    return true;
  }
  // A lone "F" was already taken as the letter above.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    int32_t f = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
      f = f * 10 + (name[i] - '0');
    }
    // "F12" reads as 1, then 12, and gives VK_F1 + 11. "F0" and "F13" are refused, while "F01"
    // passes as F1.
    if (f >= 1 && f <= 12) return vk = VK_F1 + f - 1, true;
  }
  return false;
}

}  // namespace qw
