// SPDX-License-Identifier: MIT
// The headless backend's small services: message boxes, virtual time,
// clipboard, and the backend object itself.
#include "qw/platform/headless.h"

#include <cstdio>

#include "qw/platform/ui.h"

namespace qw {

// Answers platform calls from in-process state, so nothing waits for a user or a real clock.
// Message boxes are recorded and answered at once with IDOK, and timed callbacks run inside
// Advance, on the caller's stack. The metrics that depend on DPI are scaled from their 96 DPI
// values. Static initialization registers an accessor as the default, and the shared backend is
// built when that accessor is first called.
int32_t HeadlessMessageBoxes::ShowMessageBox(const String& text, const String& caption, uint32_t style) {
  boxes.push_back({text, caption, style});
  if (echo_to_stderr) {
    std::string t = Utf16ToUtf8(text), c = Utf16ToUtf8(caption);
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  }
  return IDOK;
}

uint64_t VirtualClock::Schedule(int64_t ms, std::function<void()> fn) {
  uint64_t id = next_id_++;
  due_.emplace(now_ + (ms < 0 ? 0 : ms), std::make_pair(id, std::move(fn)));
  return id;
}

void VirtualClock::Cancel(uint64_t id) {
  for (auto it = due_.begin(); it != due_.end(); ++it)
    if (it->second.first == id) {
      due_.erase(it);
      return;
    }
}

void VirtualClock::Advance(int64_t ms) {
  int64_t target = now_ + ms;
  while (!due_.empty() && due_.begin()->first <= target) {
    auto it = due_.begin();
    now_ = it->first;
    // The callback is moved out and its entry erased before the call, so it may itself schedule or
    // cancel. The clock already shows its due time: in Advance(100) from 0, a callback due at 30
    // that schedules 50 more sees that one run at 80, in the same call.
    auto fn = std::move(it->second.second);
    due_.erase(it);
    fn();
  }
  now_ = target;
}

bool HeadlessClipboard::GetData(uint32_t format, std::string& bytes) {
  auto it = data.find(format);
  if (it == data.end()) return false;
  bytes = it->second;
  return true;
}

HeadlessBackend::HeadlessBackend(HeadlessFonts fonts) : fonts_(fonts) {}
HeadlessBackend::~HeadlessBackend() = default;

IFontEngine& HeadlessBackend::Fonts() {
  if (fonts_ == HeadlessFonts::Fixed) return fixed_;
  // Created on the first request and kept, so later calls return the same engine.
  if (!real_) real_ = std::make_unique<FreeTypeFontEngine>();
  return *real_;
}

HeadlessBackend& DefaultHeadlessBackend() {
  static HeadlessBackend b;
  return b;
}

namespace {
Backend& DefaultBackend() { return DefaultHeadlessBackend(); }
const bool kNamedDefault = (SetDefaultBackend(&DefaultBackend), true);
}  // namespace

}  // namespace qw

// The headless target makes every program that links it keep this symbol
// (an undefined-symbol link option), so the registration above runs even
// where no headless class is named.
extern "C" {
const bool* qw_headless_default_backend = &qw::kNamedDefault;
}
