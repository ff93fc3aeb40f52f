#include "qw/platform/headless.h"

#include <cstdio>

#include "qw/platform/ui.h"

namespace qw {

int32_t HeadlessMessages::ShowMessageBox(const String& text, const String& caption, uint32_t style) {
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
    auto fn = std::move(it->second.second);
    due_.erase(it);
    fn();
  }
  now_ = target;
}

int32_t HeadlessScreen::SystemMetric(int32_t index) {
  switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 17;
    default:
      return 0;
  }
}

HeadlessBackend& DefaultHeadlessBackend() {
  static HeadlessBackend b;
  return b;
}

namespace {
Backend* g_backend = nullptr;
}

Backend& CurrentBackend() { return g_backend ? *g_backend : DefaultHeadlessBackend(); }
void SetBackend(Backend* b) { g_backend = b; }

}  // namespace qw
