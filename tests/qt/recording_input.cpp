/*
 * Writes input callbacks down as short text lines appended to `calls`, in the order they arrive.
 * Format builds a line from a printf pattern, while Mods and ButtonName supply the compact fields
 * for modifiers and buttons. Joined puts the recorded lines into one string for comparing or
 * printing.
 */
#include "recording_input.h"

#include <cstdio>

namespace qw::test {
namespace {

// Letters keep the order S, C, A, so shift with ctrl gives "SC"; "-" keeps the field filled when
// none is held.
std::string Mods(InputModifiers m) {
  std::string s;
  if (m.shift) s += "S";
  if (m.ctrl) s += "C";
  if (m.alt) s += "A";
  return s.empty() ? "-" : s;
}

const char* ButtonName(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return "L";
    case MouseButton::Right: return "R";
    case MouseButton::Middle: return "M";
    case MouseButton::X1: return "X1";
    case MouseButton::X2: return "X2";
  }
  return "?";
}

// Text beyond 255 characters is cut to fit `buf`. Strings must be passed as `const char*`, since
// the arguments go through C varargs.
template <class... A>
std::string Format(const char* f, A... a) {
  char buf[256];
  std::snprintf(buf, sizeof buf, f, a...);
  return buf;
}

}  // namespace

std::string RecordingInput::Joined() const {
  std::string s;
  for (const std::string& c : calls) s += (s.empty() ? "" : "; ") + c;
  return s;
}

// `repeat` is not written; key 0x41 with shift and scan 0x1E reads "down 41 S scan 1E".
void RecordingInput::KeyDown(int32_t vk, InputModifiers m, uint32_t scan, int32_t repeat, bool ext) {
  calls.push_back(Format("down %02X %s scan %02X%s", vk, Mods(m).c_str(), scan, ext ? " ext" : ""));
}

void RecordingInput::KeyUp(int32_t vk, InputModifiers m, uint32_t scan, bool ext) {
  calls.push_back(Format("up %02X %s", vk, Mods(m).c_str()));
}

void RecordingInput::Character(char32_t cp, InputModifiers m) {
  calls.push_back(Format("char U+%04X %s", unsigned(cp), Mods(m).c_str()));
}

void RecordingInput::MouseDown(HWND, MouseButton b, int32_t x, int32_t y, InputModifiers m, bool dbl) {
  calls.push_back(Format("%s %s %d,%d %s", dbl ? "dbl" : "press", ButtonName(b), x, y, Mods(m).c_str()));
}

void RecordingInput::MouseUp(HWND, MouseButton b, int32_t x, int32_t y, InputModifiers m) {
  calls.push_back(Format("release %s %d,%d %s", ButtonName(b), x, y, Mods(m).c_str()));
}

void RecordingInput::MouseMove(HWND, int32_t x, int32_t y, InputModifiers m) {
  calls.push_back(Format("move %d,%d %s", x, y, Mods(m).c_str()));
}

void RecordingInput::Wheel(HWND, int32_t x, int32_t y, int32_t delta, InputModifiers m, bool horizontal) {
  calls.push_back(Format("%s %d", horizontal ? "hwheel" : "wheel", delta));
}

void RecordingInput::Resized(HWND, int32_t w, int32_t h) { calls.push_back(Format("resized %dx%d", w, h)); }

// Attributes become one character apiece, so 0, 2, 2 shows as [022]; only values 0 to 9 come out
// as digits.
void RecordingInput::CompositionUpdated(const CompositionState& s) {
  std::string attrs;
  for (char16_t a : s.attributes) attrs.push_back(char('0' + a));
  calls.push_back(Format("imeupdate %s [%s] %d", Utf16ToUtf8(s.text).c_str(), attrs.c_str(), s.cursor));
}

}  // namespace qw::test
