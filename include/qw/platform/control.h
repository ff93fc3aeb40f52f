// SPDX-License-Identifier: MIT
// Messages and their dispatch: TMessage, registered message numbers and
// TControl, the base of everything that receives messages.
#pragma once

#include <functional>
#include <unordered_map>

#include "qw/platform/classes.h"
#include "qw/platform/export.h"
#include "qw/platform/messages.h"

namespace qw {

struct TMessage {
  uint32_t Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// Returns the number registered for `name`; the same name gives the same
// number everywhere in the process. 0 for an empty name or a full table.
QW_API uint32_t RegisterWindowMessage(const String& name);
inline uint32_t RegisterWindowMessageW(const String& name) { return RegisterWindowMessage(name); }

// A control: a component that receives messages. WndProc is the entry for
// every message; it hands them to Dispatch, which calls the handler
// registered for the message number, or DefaultHandler when there is none.
class QW_API TControl : public TComponent {
 public:
  using MessageHandler = std::function<void(TMessage&)>;

  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  virtual void WndProc(TMessage& msg);
  virtual void Dispatch(TMessage& msg);
  virtual void DefaultHandler(TMessage& msg);
  // Sends a message to this control directly and returns its result.
  LRESULT Perform(uint32_t msg, WPARAM w, LPARAM l);

  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t l) { SetBounds(l, top_, width_, height_); }
  void SetTop(int32_t t) { SetBounds(left_, t, width_, height_); }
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
  // Replaces the handler of `msg`. A descendant that wants the base
  // behaviour too calls the base's named handler (WMPaint, ...) itself.
  void SetMessageHandler(uint32_t msg, MessageHandler h) { handlers_[msg] = std::move(h); }
  // Drops every handler: nothing registered by a descendant runs after it.
  void ClearMessageHandlers() { handlers_.clear(); }

 private:
  std::unordered_map<uint32_t, MessageHandler> handlers_;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int32_t cursor_ = 0;
  bool tab_stop_ = false;
  bool enabled_ = true;
  bool visible_ = true;
};

}  // namespace qw
