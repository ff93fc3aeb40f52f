// An IUserInput that writes down each call as one line, so a test states
// the calls an event must make as text.
#pragma once

#include <string>
#include <vector>

#include "qw/platform/backend.h"
#include "qw/platform/strutil.h"

namespace qw::test {

class RecordingInput : public IUserInput {
 public:
  std::vector<std::string> calls;
  std::string Joined() const;
  void Clear() { calls.clear(); }

  void KeyDown(int32_t vk, InputModifiers m, uint32_t scan, int32_t repeat, bool ext) override;
  void KeyUp(int32_t vk, InputModifiers m, uint32_t scan, bool ext) override;
  void Character(char32_t cp, InputModifiers m) override;
  void MouseDown(HWND, MouseButton b, int32_t x, int32_t y, InputModifiers m, bool dbl) override;
  void MouseUp(HWND, MouseButton b, int32_t x, int32_t y, InputModifiers m) override;
  void MouseMove(HWND, int32_t x, int32_t y, InputModifiers m) override;
  void Wheel(HWND, int32_t x, int32_t y, int32_t delta, InputModifiers m, bool horizontal) override;
  void MouseLeave(HWND) override { calls.push_back("leave"); }
  void FocusIn(HWND) override { calls.push_back("focusin"); }
  void FocusOut(HWND) override { calls.push_back("focusout"); }
  void Resized(HWND, int32_t w, int32_t h) override;
  void CompositionStarted() override { calls.push_back("imestart"); }
  void CompositionUpdated(const CompositionState& s) override;
  void CompositionCommitted(const String& r) override { calls.push_back("imecommit " + Utf16ToUtf8(r)); }
  void CompositionEnded() override { calls.push_back("imeend"); }
  uint32_t DragEnter(HWND, const DragData&, int32_t, int32_t, InputModifiers, uint32_t) override { return 0; }
  uint32_t DragOver(HWND, int32_t, int32_t, InputModifiers, uint32_t) override { return 0; }
  void DragLeave(HWND) override {}
  uint32_t Drop(HWND, const DragData&, int32_t, int32_t, InputModifiers, uint32_t) override { return 0; }
  void Touch(HWND, const std::vector<TouchPoint>&) override {}
  void Gesture(HWND, const GestureInput&) override {}
};

}  // namespace qw::test
