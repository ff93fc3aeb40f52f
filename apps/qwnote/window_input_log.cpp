// SPDX-License-Identifier: MIT
#include "window_input_log.h"

#include <cstdio>

#include "qw/platform/strutil.h"

namespace qwnote {
namespace {

// Turns input events into one text line apiece and passes them on. An event method formats its
// line first, through Line or, for touches, by building the string itself, and gives it to write_;
// only then does it call the same method of next_ with its arguments unchanged. Because the line
// goes out first, anything the next receiver causes in turn is logged after the event that led to
// it. With no next_, the event ends here, and the drag methods that must return an effect return
// 0.
std::string Mods(qw::InputModifiers m) {
  std::string s;
  if (m.shift) s += "S";
  if (m.ctrl) s += "C";
  if (m.alt) s += "A";
  // Without modifiers a dash stands in, so the field is never blank: shift with alt gives "SA",
  // none gives "-".
  return s.empty() ? "-" : s;
}

const char* ButtonName(qw::MouseButton b) {
  switch (b) {
    case qw::MouseButton::Left: return "L";
    case qw::MouseButton::Right: return "R";
    case qw::MouseButton::Middle: return "M";
    case qw::MouseButton::X1: return "X1";
    case qw::MouseButton::X2: return "X2";
  }
  // Reached for a value that is none of the five cases, so the caller's %s still gets a string.
  return "?";
}

}  // namespace

// Arguments go through C varargs, so strings must come as c_str(); the callers' temporaries live
// until the call returns. Text beyond 511 bytes is cut off, which can shorten long composition
// lines.
template <class... A>
void InputLog::Line(const char* format, A... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, args...);
  write_(buf);
}

void InputLog::KeyDown(int32_t vk, qw::InputModifiers m, uint32_t scan, int32_t repeat, bool ext) {
  // The repeat count is passed on but not logged. Ctrl with vk 0x41 and scan 0x1E reads "down 41 C
  // scan 1E".
  Line("down %02X %s scan %02X%s", vk, Mods(m).c_str(), scan, ext ? " ext" : "");
  if (next_) next_->KeyDown(vk, m, scan, repeat, ext);
}

void InputLog::KeyUp(int32_t vk, qw::InputModifiers m, uint32_t scan, bool ext) {
  Line("up %02X %s", vk, Mods(m).c_str());
  if (next_) next_->KeyUp(vk, m, scan, ext);
}

void InputLog::Character(char32_t cp, qw::InputModifiers m) {
  // Four hex digits are a minimum: U+0041 is padded, U+1F600 takes five.
  Line("char U+%04X %s", unsigned(cp), Mods(m).c_str());
  if (next_) next_->Character(cp, m);
}

void InputLog::MouseDown(qw::HWND h, qw::MouseButton b, int32_t x, int32_t y, qw::InputModifiers m, bool dbl) {
  Line("%s %s %d,%d %s", dbl ? "dbl" : "press", ButtonName(b), x, y, Mods(m).c_str());
  if (next_) next_->MouseDown(h, b, x, y, m, dbl);
}

void InputLog::MouseUp(qw::HWND h, qw::MouseButton b, int32_t x, int32_t y, qw::InputModifiers m) {
  Line("release %s %d,%d %s", ButtonName(b), x, y, Mods(m).c_str());
  if (next_) next_->MouseUp(h, b, x, y, m);
}

void InputLog::MouseMove(qw::HWND h, int32_t x, int32_t y, qw::InputModifiers m) {
  Line("move %d,%d %s", x, y, Mods(m).c_str());
  if (next_) next_->MouseMove(h, x, y, m);
}

void InputLog::Wheel(qw::HWND h, int32_t x, int32_t y, int32_t delta, qw::InputModifiers m, bool horizontal) {
  // Only direction and delta are logged; position and modifiers go just to next_.
  Line("%s %d", horizontal ? "hwheel" : "wheel", delta);
  if (next_) next_->Wheel(h, x, y, delta, m, horizontal);
}

void InputLog::MouseLeave(qw::HWND h) {
  Line("leave");
  if (next_) next_->MouseLeave(h);
}

void InputLog::FocusIn(qw::HWND h) {
  Line("focusin");
  if (next_) next_->FocusIn(h);
}

void InputLog::FocusOut(qw::HWND h) {
  Line("focusout");
  if (next_) next_->FocusOut(h);
}

void InputLog::Resized(qw::HWND h, int32_t w, int32_t hh) {
  Line("resized %dx%d", w, hh);
  if (next_) next_->Resized(h, w, hh);
}

void InputLog::CompositionStarted() {
  Line("imestart");
  if (next_) next_->CompositionStarted();
}

void InputLog::CompositionUpdated(const qw::CompositionState& s) {
  std::string attrs;
  // One character per attribute, so values 0, 1, 1 show as [011]; values above 9 would give
  // characters past the digits.
  for (char16_t a : s.attributes) attrs.push_back(char('0' + a));
  Line("imeupdate %s [%s] %d", qw::Utf16ToUtf8(s.text).c_str(), attrs.c_str(), s.cursor);
  if (next_) next_->CompositionUpdated(s);
}

void InputLog::CompositionCommitted(const qw::String& r) {
  Line("imecommit %s", qw::Utf16ToUtf8(r).c_str());
  if (next_) next_->CompositionCommitted(r);
}

void InputLog::CompositionEnded() {
  Line("imeend");
  if (next_) next_->CompositionEnded();
}

uint32_t InputLog::DragEnter(qw::HWND h, const qw::DragData& d, int32_t x, int32_t y, qw::InputModifiers m,
                             uint32_t effects) {
  Line("dragenter %d,%d %s", x, y, Mods(m).c_str());
  // The next receiver's answer goes back to the caller unchanged and is not logged.
  return next_ ? next_->DragEnter(h, d, x, y, m, effects) : 0;
}

uint32_t InputLog::DragOver(qw::HWND h, int32_t x, int32_t y, qw::InputModifiers m, uint32_t effects) {
  Line("dragover %d,%d %s", x, y, Mods(m).c_str());
  return next_ ? next_->DragOver(h, x, y, m, effects) : 0;
}

void InputLog::DragLeave(qw::HWND h) {
  Line("dragleave");
  if (next_) next_->DragLeave(h);
}

uint32_t InputLog::Drop(qw::HWND h, const qw::DragData& d, int32_t x, int32_t y, qw::InputModifiers m,
                        uint32_t effects) {
  Line("drop %d,%d %s", x, y, Mods(m).c_str());
  return next_ ? next_->Drop(h, d, x, y, m, effects) : 0;
}

void InputLog::Touch(qw::HWND h, const std::vector<qw::TouchPoint>& points) {
  // "touch 1 down 10,20 2 move 30,40": each point's id, phase and place.
  std::string line = "touch";
  for (const qw::TouchPoint& p : points) {
    // Indexed by the phase: 0 is down, 1 move, 2 up, so the order here must match the phase
    // values.
    static const char* const kPhase[] = {"down", "move", "up"};
    line += " " + std::to_string(p.id) + " " + kPhase[p.phase] + " " + std::to_string(p.x) + "," + std::to_string(p.y);
  }
  // Written directly, not through Line, so a touch with many points is not cut at the buffer's
  // size.
  write_(line);
  if (next_) next_->Touch(h, points);
}

void InputLog::Gesture(qw::HWND h, const qw::GestureInput& g) {
  Line("gesture %u", g.id);
  if (next_) next_->Gesture(h, g);
}

}  // namespace qwnote
