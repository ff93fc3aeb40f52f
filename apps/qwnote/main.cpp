// qwnote: a text editor over TQWEdit. Without a display it runs the control
// on the headless backend and follows a script (see script.h).
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "options.h"
#include "script.h"

int main(int argc, char** argv) {
  qwnote::Options o = qwnote::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (o.help) {
    std::cout << qwnote::UsageText();
    return 0;
  }
  if (!o.error.empty()) {
    std::cerr << "qwnote: " << o.error << "\n" << qwnote::UsageText();
    return 2;
  }
  qwnote::Session session(o.session);
  std::string why;
  if (!o.file.empty() && !session.Open(o.file, qw::cdAuto, &why)) std::cerr << "qwnote: " << why << "\n";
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
  return int(status);
}
