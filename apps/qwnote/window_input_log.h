// SPDX-License-Identifier: MIT
// An IUserInput that writes each call down as one line of text, then hands
// it on (when there is a next one). qwnote writes the lines to the file
// named by QWNOTE_INPUT_LOG, so what a desktop sent can be seen; tests
// compare the lines.
#pragma once

#include <functional>
#include <string>

#include "qw/platform/backend.h"

namespace qwnote {

class InputLog : public qw::IUserInput {
 public:
  InputLog(std::function<void(const std::string&)> write, qw::IUserInput* next = nullptr)
      : write_(std::move(write)), next_(next) {}

  void KeyDown(int32_t vk, qw::InputModifiers m, uint32_t scan, int32_t repeat, bool ext) override;
  void KeyUp(int32_t vk, qw::InputModifiers m, uint32_t scan, bool ext) override;
  void Character(char32_t cp, qw::InputModifiers m) override;
  void MouseDown(qw::HWND h, qw::MouseButton b, int32_t x, int32_t y, qw::InputModifiers m, bool dbl) override;
  void MouseUp(qw::HWND h, qw::MouseButton b, int32_t x, int32_t y, qw::InputModifiers m) override;
  void MouseMove(qw::HWND h, int32_t x, int32_t y, qw::InputModifiers m) override;
  void Wheel(qw::HWND h, int32_t x, int32_t y, int32_t delta, qw::InputModifiers m, bool horizontal) override;
  void MouseLeave(qw::HWND h) override;
  void FocusIn(qw::HWND h) override;
  void FocusOut(qw::HWND h) override;
  void Resized(qw::HWND h, int32_t w, int32_t hh) override;
  void CompositionStarted() override;
  void CompositionUpdated(const qw::CompositionState& s) override;
  void CompositionCommitted(const qw::String& r) override;
  void CompositionEnded() override;
  uint32_t DragEnter(qw::HWND h, const qw::DragData& d, int32_t x, int32_t y, qw::InputModifiers m,
                     uint32_t effects) override;
  uint32_t DragOver(qw::HWND h, int32_t x, int32_t y, qw::InputModifiers m, uint32_t effects) override;
  void DragLeave(qw::HWND h) override;
  uint32_t Drop(qw::HWND h, const qw::DragData& d, int32_t x, int32_t y, qw::InputModifiers m,
                uint32_t effects) override;
  void Touch(qw::HWND h, const std::vector<qw::TouchPoint>& points) override;
  void Gesture(qw::HWND h, const qw::GestureInput& g) override;

 private:
  template <class... A>
  void Line(const char* format, A... args);
  std::function<void(const std::string&)> write_;
  qw::IUserInput* next_;
};

}  // namespace qwnote
