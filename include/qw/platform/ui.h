// The window system the control derives from: messages and their dispatch,
// controls, timers, the application and screen objects and message boxes.
#pragma once

#include <functional>
#include <map>
#include <unordered_map>

#include "qw/platform/backend.h"
#include "qw/platform/classes.h"
#include "qw/platform/messages.h"
#include "qw/platform/strutil.h"

namespace qw {

struct TMessage {
  uint32_t Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// Returns the number registered for `name`; the same name gives the same
// number everywhere in the process. 0 for an empty name or a full table.
uint32_t RegisterWindowMessage(const String& name);

// A control: a component that receives messages. WndProc is the entry for
// every message; it hands them to Dispatch, which calls the handler
// registered for the message number, or DefaultHandler when there is none.
class TControl : public TComponent {
 public:
  using MessageHandler = std::function<void(TMessage&)>;

  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  virtual void WndProc(TMessage& msg);
  virtual void Dispatch(TMessage& msg);
  virtual void DefaultHandler(TMessage& msg);
  // Sends a message to this control directly and returns its result.
  LRESULT Perform(uint32_t msg, WPARAM w, LPARAM l);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetWidth(int32_t w) { SetBounds(left_, top_, w, height_); }
  void SetHeight(int32_t h) { SetBounds(left_, top_, width_, h); }
  virtual void SetBounds(int32_t l, int32_t t, int32_t w, int32_t h);
  int32_t Cursor() const { return cursor_; }
  void SetCursor(int32_t c) { cursor_ = c; }
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool v) { tab_stop_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

 protected:
  void SetMessageHandler(uint32_t msg, MessageHandler h) { handlers_[msg] = std::move(h); }

 private:
  std::unordered_map<uint32_t, MessageHandler> handlers_;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int32_t cursor_ = 0;
  bool tab_stop_ = false;
  bool enabled_ = true;
  bool visible_ = true;
};

// A control with a window of its own.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner) : TControl(AOwner) {}
};

// A window control with a canvas of its own; Paint draws it.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
  virtual void Paint() {}
};

// Cursor identifiers of the screen's cursor table.
constexpr int32_t crDefault = 0;
constexpr int32_t crIBeam = -4;

// A repeating timer driven by the backend's clock.
class TTimer : public TComponent {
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

class TApplication {
 public:
  // The title the program set, or empty.
  const String& Title() const { return title_; }
  void SetTitle(const String& t) { title_ = t; }
  // Full path of the running executable.
  String ExeName() const;
  HWND MainFormHandle() const { return main_form_; }
  void SetMainFormHandle(HWND h) { main_form_ = h; }
  // Runs pending messages and due events without waiting.
  void ProcessMessages();

 private:
  String title_;
  HWND main_form_ = 0;
};
TApplication& Application();

// A monochrome cursor image: 32 x 32, with hot spot.
struct TCursorImage {
  String name;
  int32_t hot_x = 0, hot_y = 0;
  uint32_t and_mask[32] = {};  // 1 = transparent
  uint32_t xor_mask[32] = {};  // 1 = inverted / white
};

class TScreen {
 public:
  // The application-wide cursor table.
  std::map<int32_t, TCursorImage> Cursors;
  int32_t PixelsPerInch() const;
  HWND ActiveWindow = 0;
};
TScreen& Screen();

// "ProductName"-like title of the application for message captions: the
// title the program set, else the base name of the executable.
String GetApplicationTitle();
// The characters after the last "\", "/" or ":", without the part from the
// last "." on.
String ExtractBaseName(const String& path);

// A box with the text, captioned with the application title, one OK button.
void ShowMessage(const String& text);
int32_t MessageBox(const String& text, const String& caption, uint32_t style);

}  // namespace qw
