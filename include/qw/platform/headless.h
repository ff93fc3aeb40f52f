// The headless backend: deterministic, no display. Message boxes are
// recorded, time is virtual and advances only when told to.
#pragma once

#include <map>
#include <vector>

#include "qw/platform/backend.h"

namespace qw {

struct RecordedMessageBox {
  String text;
  String caption;
  uint32_t style = 0;
};

class HeadlessMessages : public IMessageSink {
 public:
  int32_t ShowMessageBox(const String& text, const String& caption, uint32_t style) override;
  std::vector<RecordedMessageBox> boxes;
  // Also print each box to standard error (programs without a display).
  bool echo_to_stderr = false;
};

class VirtualClock : public IClock {
 public:
  int64_t NowMs() override { return now_; }
  uint64_t Schedule(int64_t ms, std::function<void()> fn) override;
  void Cancel(uint64_t id) override;
  // Moves time forward, running every wake-up that falls due, in order.
  void Advance(int64_t ms);

 private:
  int64_t now_ = 0;
  uint64_t next_id_ = 1;
  std::multimap<int64_t, std::pair<uint64_t, std::function<void()>>> due_;
};

class HeadlessScreen : public IScreenMetrics {
 public:
  int32_t LogPixelsX() override { return dpi_x; }
  int32_t LogPixelsY() override { return dpi_y; }
  int32_t SystemMetric(int32_t index) override;
  int32_t dpi_x = 96;
  int32_t dpi_y = 96;
};

class HeadlessBackend : public Backend {
 public:
  IMessageSink& Messages() override { return messages; }
  IClock& Clock() override { return clock; }
  IScreenMetrics& Screen() override { return screen; }

  HeadlessMessages messages;
  VirtualClock clock;
  HeadlessScreen screen;
};

// The backend used when none was set.
HeadlessBackend& DefaultHeadlessBackend();

}  // namespace qw
