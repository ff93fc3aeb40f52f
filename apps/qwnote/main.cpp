// SPDX-License-Identifier: MIT
// qwnote: a text editor over TQWEdit. With a display it opens a window per
// file (window_main.h); with --headless it runs the control on the
// headless backend and follows a script (see script.h).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "file_lines.h"
#include "options.h"
#include "property_options.h"
#include "qw/platform/classes.h"
#include "script.h"
#ifdef QWNOTE_WINDOW
#include "window_main.h"

namespace {

// A display, or a Qt platform that shows windows somewhere (vnc, linuxfb,
// eglfs, …); offscreen and minimal show nothing a user could close.
bool HaveDisplay() {
  auto set = [](const char* v) { return std::getenv(v) && *std::getenv(v); };
  std::string qpa = set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  if (qpa.rfind("offscreen", 0) == 0 || qpa.rfind("minimal", 0) == 0) return false;
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || !qpa.empty();
}

}  // namespace
#endif

int main(int argc, char** argv) {
  qwnote::Options o = qwnote::ParseOptions(std::vector<std::string>(argv, argv + argc));
  if (o.help) {
    std::cout << qwnote::UsageText();
    return 0;
  }
  if (o.version) {
    std::cout << qwnote::VersionText();
    return 0;
  }
  if (!o.error.empty()) {
    std::cerr << "qwnote: " << o.error << "\n" << qwnote::UsageText();
    return 2;
  }
  if (!o.headless) {
#ifdef QWNOTE_WINDOW
    if (HaveDisplay()) return qwnote::RunWindow(argc, argv, o);
    std::cerr << "qwnote: no display (DISPLAY and WAYLAND_DISPLAY are not set).\n";
#else
    std::cerr << "qwnote: this build has no window (Qt 6 was not found when it was built).\n";
#endif
    std::cerr << "Run it on a desktop, under a virtual display (xvfb-run qwnote FILE), or without one:\n"
              << "  qwnote --headless [--script FILE|-] [--stats] FILE\n";
    return 2;
  }
  qwnote::Session session(o.session);
  if (std::string why; !qwnote::ApplyProperties(session.Edit(), o.sets, why)) {
    std::cerr << "qwnote: " << why << "\n";
    return 2;
  }
  // A file that does not load stops here: a script run on another text
  // than the file's could save that text over it, and figures of no text
  // describe nothing.
  if (std::string why; !o.file.empty() && !session.Open(o.file, o.encoding, &why)) {
    std::cerr << "qwnote: " << why << "\n";
    return 1;
  }
  if (o.read_only) session.Edit().SetReadOnly(true);
  if (!o.lines.empty() && o.lines.front() > 0) qwnote::GoToFileLine(session.Edit(), o.lines.front());
  qwnote::ScriptStatus status = qwnote::ScriptStatus::kOk;
  if (o.script == "-") {
    status = session.Run(std::cin, "-", std::cout, std::cerr);
  } else if (!o.script.empty()) {
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
      std::cerr << "qwnote: cannot read the script " << o.script << "\n";
      return 2;
    }
    status = session.Run(in, o.script, std::cout, std::cerr);
  }
  if (status == qwnote::ScriptStatus::kOk && o.stats) std::cout << session.StatsJson() << "\n";
  qw::SetProcessEnding();  // the session's rows go with the process, not one by one
  return int(status);
}
