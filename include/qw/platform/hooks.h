// SPDX-License-Identifier: MIT
// What the layers below the window system ask of it without knowing it: a
// chance to run pending events during long loops (Idle), and a place to
// tell the user about an error (ReportError). Both do nothing until a
// layer above installs them; the window system installs its own the
// first time it is used.
#pragma once

#include <functional>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

// Called from loops that may run for long (sorts of large lists).
QW_API void Idle();
// Replaces the idle hook; nullptr: Idle does nothing.
QW_API void SetIdleHook(std::function<void()> hook);

// Tells the user about an error the caller recovered from.
QW_API void ReportError(const String& text);
// Replaces the error-report hook (nullptr: reports are dropped) and
// returns the one it replaces, for a caller that listens for a while.
QW_API std::function<void(const String&)> SetErrorReportHook(std::function<void(const String&)> hook);

}  // namespace qw
