// Option parsing of qwconv: one command per run.
#include "options.h"

namespace qwconv {

const char* UsageText() {
  return "usage: qwconv --list | --parse NAME | --help\n"
         "  --list        print every character code and line-end code with its names\n"
         "  --parse NAME  print the character code a free-form NAME stands for\n"
         "  --help        print this text\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  auto fail = [&o](std::string why) {
    o.command = Command::kUsageError;
    o.error = std::move(why);
    return o;
  };
  if (args.empty()) return fail("no command given");
  const std::string& a = args[0];
  size_t used = 1;
  if (a == "--help" || a == "-h") {
    o.command = Command::kHelp;
  } else if (a == "--list") {
    o.command = Command::kList;
  } else if (a == "--parse") {
    if (args.size() < 2) return fail("--parse needs a NAME");
    o.command = Command::kParse;
    o.name = args[1];
    used = 2;
  } else {
    return fail("unknown argument: " + a);
  }
  if (args.size() > used) return fail("unexpected argument: " + args[used]);
  return o;
}

}  // namespace qwconv
