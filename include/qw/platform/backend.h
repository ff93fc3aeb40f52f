// The one interface a backend implements. The window system above it is
// written once; a backend supplies pixels, fonts, time, the clipboard, the
// IME, the drag loop, screen metrics and the sink for message boxes.
// Each service is a small interface of its own; Backend hands them out.
#pragma once

#include <cstdint>
#include <functional>

#include "qw/platform/types.h"

namespace qw {

// Where message boxes go. Returns the button the user chose (IDOK = 1).
class IMessageSink {
 public:
  virtual ~IMessageSink() = default;
  virtual int32_t ShowMessageBox(const String& text, const String& caption, uint32_t style) = 0;
};

// Milliseconds since some fixed start, and one-shot wake-ups.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual int64_t NowMs() = 0;
  // Calls `fn` once `ms` milliseconds from now; returns an id for Cancel.
  virtual uint64_t Schedule(int64_t ms, std::function<void()> fn) = 0;
  virtual void Cancel(uint64_t id) = 0;
};

// Screen properties.
class IScreenMetrics {
 public:
  virtual ~IScreenMetrics() = default;
  virtual int32_t LogPixelsX() = 0;
  virtual int32_t LogPixelsY() = 0;
  virtual int32_t SystemMetric(int32_t index) = 0;  // SM_* values
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual IMessageSink& Messages() = 0;
  virtual IClock& Clock() = 0;
  virtual IScreenMetrics& Screen() = 0;
  // Runs what is pending in the backend's event queue without waiting.
  virtual void ProcessPending() {}
};

// The process's backend. Until one is set, a headless backend is used.
Backend& CurrentBackend();
// Installs `b` (not owned; nullptr returns to the default headless one).
void SetBackend(Backend* b);

}  // namespace qw
