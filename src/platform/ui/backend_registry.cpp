// SPDX-License-Identifier: MIT
// The process's backend, and the hooks the window system puts under the
// layers below it as soon as it is used.
#include "qw/platform/hooks.h"
#include "qw/platform/ui.h"

namespace qw {
namespace {

Backend* g_backend = nullptr;
Backend& (*g_default)() = nullptr;

// Sorts and other long loops keep the windows alive; errors the lower
// layers recover from come up as the application's own boxes.
void InstallHooks() {
  static const bool installed = [] {
    SetIdleHook([] { Application().ProcessMessages(); });
    SetErrorReportHook([](const String& text) {
      // There is no window stack to raise here; the box is owned by the
      // application and comes to the foreground by its style.
      MessageBox(text, GetApplicationTitle(), MB_OK | MB_SETFOREGROUND);
    });
    return true;
  }();
  (void)installed;
}

}  // namespace

Backend& CurrentBackend() {
  InstallHooks();
  if (g_backend) return *g_backend;
  if (!g_default) throw Exception("no backend: none was set and no default backend is linked");
  return g_default();
}

void SetBackend(Backend* b) {
  InstallHooks();
  g_backend = b;
}

void SetDefaultBackend(Backend& (*get)()) { g_default = get; }

}  // namespace qw
