// A robot over the headless backend for UI tests: installs a fresh
// backend, hosts controls in a form of a given client size, sends keys and
// mouse messages with the keyboard state set as a user would, advances the
// virtual clock, takes PNG shots and probes pixels.
#pragma once

#include <memory>
#include <string>

#include "qw/platform/headless.h"
#include "qw/platform/ui.h"

namespace qw::test {

class UiRobot {
 public:
  explicit UiRobot(HeadlessFonts fonts = HeadlessFonts::Fixed);
  ~UiRobot();

  HeadlessBackend backend;

  // The host form, made with the given client size on first call.
  TForm& Host(int32_t client_width = 640, int32_t client_height = 480);
  // Puts `c` on the host at the given bounds and makes its window.
  void Place(TWinControl& c, int32_t left, int32_t top, int32_t width, int32_t height);

  // Key down and up (WM_KEYDOWN / WM_KEYUP) to the focused window, with
  // the modifiers held in the keyboard state meanwhile.
  void Key(int32_t vk, TShiftState shift = {});
  // A typed character (WM_CHAR) to the focused window.
  void Char(char16_t c);
  // Left button down and up at a client point of `c`.
  void Click(TWinControl& c, int32_t x, int32_t y, TShiftState shift = {});
  void MouseMove(TWinControl& c, int32_t x, int32_t y, uint32_t buttons = 0);

  // Runs queued messages and paints.
  void Process() { Application().ProcessMessages(); }
  // Moves the virtual clock on, then processes.
  void Advance(int64_t ms);

  // The composed window (border, bars, caret) after processing.
  const PixelBuffer& Shot(TWinControl& c);
  bool Png(TWinControl& c, const std::string& path);
  // A client pixel of the window's surface (without bars or caret).
  TColor ClientPixel(TWinControl& c, int32_t x, int32_t y);
  const std::vector<RecordedMessageBox>& Boxes() const { return backend.messages.boxes; }

 private:
  void holdModifiers(TShiftState shift, bool down);
  std::unique_ptr<TForm> host_;
};

}  // namespace qw::test
