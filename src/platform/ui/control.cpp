// SPDX-License-Identifier: MIT
// Controls: registered window messages, and the message entry and dispatch
// by message number that every control shares.
#include <map>

#include "qw/platform/ime_composition.h"
#include "qw/platform/ui.h"

namespace qw {

uint32_t RegisterWindowMessage(const String& name) {
  static std::map<String, uint32_t> table;
  if (name.empty()) return 0;
  auto it = table.find(name);
  if (it != table.end()) return it->second;
  uint32_t next = kFirstRegisteredMessage + uint32_t(table.size());
  if (next > kLastRegisteredMessage) return 0;
  table.emplace(name, next);
  return next;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}
TControl::~TControl() = default;

void TControl::WndProc(TMessage& msg) { Dispatch(msg); }

void TControl::Dispatch(TMessage& msg) {
  auto it = handlers_.find(msg.Msg);
  if (it != handlers_.end()) {
    it->second(msg);
    return;
  }
  DefaultHandler(msg);
}

void TControl::DefaultHandler(TMessage& msg) {
  msg.Result = 0;
  // As the system's default window procedure: a composition result the
  // window did not take itself arrives as WM_IME_CHAR, one unit each, and
  // WM_IME_CHAR as WM_CHAR.
  if (msg.Msg == WM_IME_COMPOSITION && (uint32_t(msg.LParam) & GCS_RESULTSTR)) {
    String result = CurrentImeComposition().result;
    for (char16_t u : result) Perform(WM_IME_CHAR, WPARAM(u), 1);
  } else if (msg.Msg == WM_IME_CHAR) {
    Perform(WM_CHAR, msg.WParam, msg.LParam);
  }
}

LRESULT TControl::Perform(uint32_t msg, WPARAM w, LPARAM l) {
  TMessage m{msg, w, l, 0};
  WndProc(m);
  return m.Result;
}

void TControl::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
}

// ---- TTimer ----

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { arm(); }
TTimer::~TTimer() { disarm(); }

void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  disarm();
  arm();
}

void TTimer::SetInterval(uint32_t ms) {
  if (ms == interval_) return;
  interval_ = ms;
  disarm();
  arm();
}

void TTimer::arm() {
  if (!enabled_ || interval_ == 0) return;
  pending_ = CurrentBackend().Clock().Schedule(interval_, [this] {
    pending_ = 0;
    arm();  // re-arm first so a handler may disable the timer
    if (OnTimer) OnTimer(this);
  });
}

void TTimer::disarm() {
  if (pending_) CurrentBackend().Clock().Cancel(pending_);
  pending_ = 0;
}

}  // namespace qw
