// SPDX-License-Identifier: MIT
#include "qw/platform/hooks.h"

#include <utility>

namespace qw {
namespace {

// Holds two replaceable callbacks in function-local statics, built on first use, so a hook can be
// set even during static initialisation. While a hook is empty, its call does nothing.
std::function<void()>& IdleHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void(const String&)>& ErrorHook() {
  static std::function<void(const String&)> hook;
  return hook;
}

}  // namespace

void Idle() {
  if (IdleHook()) IdleHook()();
}

void SetIdleHook(std::function<void()> hook) { IdleHook() = std::move(hook); }

void ReportError(const String& text) {
  if (ErrorHook()) ErrorHook()(text);
}

// Hands back the previous hook, so a caller can restore it later.
std::function<void(const String&)> SetErrorReportHook(std::function<void(const String&)> hook) {
  return std::exchange(ErrorHook(), std::move(hook));
}

}  // namespace qw
