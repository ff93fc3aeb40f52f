// SPDX-License-Identifier: MIT
// The application and screen objects, the application title and the
// message boxes that go through the backend.
#include <unistd.h>

#include <climits>

#include "qw/platform/ui.h"

namespace qw {

TApplication& Application() {
  static TApplication app;
  return app;
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

int32_t TScreen::PixelsPerInch() const { return CurrentBackend().Screen().LogPixelsY(); }

String TApplication::ExeName() const {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return String();
  return Utf8ToUtf16(std::string_view(buf, size_t(n)));
}

void TApplication::ProcessMessages() {
  CurrentBackend().ProcessPending();
  PumpMessages();
}

String ExtractBaseName(const String& path) {
  size_t start = path.find_last_of(u"\\/:");
  String name = start == String::npos ? path : path.substr(start + 1);
  size_t dot = name.rfind(u'.');
  if (dot != String::npos) name.resize(dot);
  return name;
}

String GetApplicationTitle() {
  // There are no version resources here: the program's own title stands
  // in for the product name, the executable's base name for the rest.
  if (!Application().Title().empty()) return Application().Title();
  return ExtractBaseName(Application().ExeName());
}

int32_t MessageBox(const String& text, const String& caption, uint32_t style) {
  return CurrentBackend().MessageBoxes().ShowMessageBox(text, caption, style);
}

void ShowMessage(const String& text) { MessageBox(text, GetApplicationTitle(), MB_OK); }

}  // namespace qw
