// SPDX-License-Identifier: MIT
// What a person does, as whole gestures over the inbound input edge: a
// key pressed with its modifiers in the order a person holds them, a
// click and a double click, typed text, a whole IME composition. The test
// robot and qwnote's scripts act through it, so that a test and a script
// send the very same calls.
#pragma once

#include <functional>
#include <string>

#include "qw/platform/backend.h"
#include "qw/platform/export.h"

namespace qw {

class QW_API InputDriver {
 public:
  // `settle` runs after each gesture (a test processes the queued
  // messages there); null: nothing runs.
  explicit InputDriver(std::function<void()> settle = nullptr) : settle_(std::move(settle)) {}

  // ---- keyboard, to the focused window ----
  // Shift, Ctrl and Alt go down in that order, each with those before it
  // held, then the key down and up, then the modifiers up in reverse.
  void Key(int32_t vk, InputModifiers mods = {});
  void KeyDown(int32_t vk, InputModifiers mods = {}, uint32_t scan_code = 0, int32_t repeat = 1);
  void KeyUp(int32_t vk, InputModifiers mods = {}, uint32_t scan_code = 0);
  void Character(char32_t cp, InputModifiers mods = {});
  // Every code point of `s` (a surrogate pair as one), as typed characters.
  void Type(const String& s);
  // Every UTF-16 unit of `s` as a character of its own (a lone surrogate
  // too), as qwnote's `type` sends them.
  void TypeUnits(const String& s);

  // ---- mouse, at client points of `hwnd` ----
  void Click(HWND hwnd, int32_t x, int32_t y, MouseButton button = MouseButton::Left, InputModifiers mods = {});
  // A click and then the double click's press and release.
  void DoubleClick(HWND hwnd, int32_t x, int32_t y, InputModifiers mods = {});
  void MouseDown(HWND hwnd, int32_t x, int32_t y, MouseButton button = MouseButton::Left, InputModifiers mods = {},
                 bool double_click = false);
  void MouseUp(HWND hwnd, int32_t x, int32_t y, MouseButton button = MouseButton::Left, InputModifiers mods = {});
  void MouseMove(HWND hwnd, int32_t x, int32_t y, InputModifiers mods = {});
  void Wheel(HWND hwnd, int32_t delta, int32_t x = 0, int32_t y = 0, InputModifiers mods = {});

  // ---- focus and size ----
  void Focus(HWND hwnd);
  void Blur(HWND hwnd);
  void Resize(HWND hwnd, int32_t w, int32_t h);

  // ---- IME composition, on the focused window ----
  void CompositionStart();
  void CompositionUpdate(const CompositionState& state);
  void CompositionCommit(const String& result);
  void CompositionEnd();
  // Start, one update showing `reading`, the commit of `result`, end.
  void Compose(const String& reading, const String& result);

 private:
  void Settle() {
    if (settle_) settle_();
  }
  std::function<void()> settle_;
};

// The virtual key of a name: a VK_ name without VK_ (RETURN, LEFT,
// OEM_PLUS, …, in any case), F1 … F12, or one letter or digit. False for
// any other.
QW_API bool VirtualKeyOfName(const std::string& name, int32_t& vk);

}  // namespace qw
