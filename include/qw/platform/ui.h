// SPDX-License-Identifier: MIT
// The window system the control derives from: messages and their dispatch
// (control.h), windows, focus, painting, caret and scroll bars (window.h),
// the canvas (canvas.h), timers, the application and screen objects and
// message boxes.
#pragma once

#include <functional>
#include <map>

#include "qw/platform/backend.h"
#include "qw/platform/canvas.h"
#include "qw/platform/classes.h"
#include "qw/platform/control.h"
#include "qw/platform/export.h"
#include "qw/platform/messages.h"
#include "qw/platform/strutil.h"
#include "qw/platform/window.h"

namespace qw {

// Cursor identifiers of the screen's cursor table (the standard ones are
// negative; applications add their own from 1 on).
constexpr int32_t crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4;
constexpr int32_t crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10;
constexpr int32_t crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15;
constexpr int32_t crMultiDrag = -16, crNo = -18, crHandPoint = -21, crSizeAll = -22;

// A repeating timer driven by the backend's clock.
class QW_API TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t ms);
  TNotifyEvent OnTimer;

 private:
  void arm();
  void disarm();
  bool enabled_ = true;
  uint32_t interval_ = 1000;
  uint64_t pending_ = 0;
};

class QW_API TApplication {
 public:
  // The title the program set, or empty.
  const String& Title() const { return title_; }
  void SetTitle(const String& t) { title_ = t; }
  // Full path of the running executable.
  String ExeName() const;
  HWND MainFormHandle() const { return main_form_; }
  void SetMainFormHandle(HWND h) { main_form_ = h; }
  // Runs the backend's pending events, then every queued message, then
  // paints and presents the windows that need it; never waits.
  void ProcessMessages();

 private:
  String title_;
  HWND main_form_ = 0;
};
QW_API TApplication& Application();

// A monochrome cursor image: 32 x 32, with hot spot.
struct TCursorImage {
  String name;
  int32_t hot_x = 0, hot_y = 0;
  uint32_t and_mask[32] = {};  // 1 = transparent
  uint32_t xor_mask[32] = {};  // 1 = inverted / white
};

class QW_API TScreen {
 public:
  // The application-wide cursor table.
  std::map<int32_t, TCursorImage> Cursors;
  int32_t PixelsPerInch() const;
  HWND ActiveWindow = 0;
};
QW_API TScreen& Screen();

// "ProductName"-like title of the application for message captions: the
// title the program set, else the base name of the executable.
QW_API String GetApplicationTitle();
// The characters after the last "\", "/" or ":", without the part from the
// last "." on.
QW_API String ExtractBaseName(const String& path);

// A box with the text, captioned with the application title, one OK button.
QW_API void ShowMessage(const String& text);
QW_API int32_t MessageBox(const String& text, const String& caption, uint32_t style);

}  // namespace qw
