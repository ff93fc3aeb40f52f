// Option parsing of qwconv: one command per run.
#include "options.h"

#include "codenames.h"

namespace qwconv {

const char* ShortUsageText() {
  return "usage: qwconv [-c] [-f CODE] [-t CODE] [-e CRLF|CR|LF] [-o OUT] [FILE|-]...\n"
         "       qwconv --guess FILE...\n"
         "       qwconv --list | --parse NAME | --help\n";
}

const char* UsageText() {
  return "usage: qwconv [-c] [-f CODE] [-t CODE] [-e CRLF|CR|LF] [-o OUT] [FILE|-]...\n"
         "       qwconv --guess FILE...\n"
         "       qwconv --list | --parse NAME | --help\n"
         "  -c, --lossy   replace what cannot be decoded or encoded and still succeed (default: say\n"
         "                where the first such place is and exit 1)\n"
         "  -f CODE       the code of the input (default: detected)\n"
         "  -t CODE       the code to write (default: the input's own)\n"
         "  -e EOL        the line ends to write (default: each line keeps its own)\n"
         "  -o OUT        write OUT, replacing it only once it is complete (default: standard output;\n"
         "                one input only)\n"
         "  FILE, -       the inputs; standard input without one or for -\n"
         "  --guess       print \"FILE: CODE EOL\" for each FILE as it would be read\n"
         "  --list        print every character code with the names it accepts, and the line ends\n"
         "  --parse NAME  print the code the library's free-form name parser reads in NAME (not\n"
         "                how -f and -t read names: it reads \"SJIS\" as JIS)\n"
         "  --help        print this text\n"
         "CODE: SJIS EUC-JP JIS UTF-8 UTF-8-BOM UTF-16LE UTF-16LE-BOM UTF-16BE UTF-16BE-BOM UTF-7,\n"
         "      or any name ICU knows, in any case: the aliases of these (sjis, cp932, ms932, ujis,\n"
         "      eucjp, csISO2022JP, utf8, ...) and every other code ICU converts (latin1,\n"
         "      windows-1252, KOI8-R, GB18030, ...); utf-16 read follows the byte-order mark (big\n"
         "      endian without one) and written is UTF-16 with a mark in this machine's order.\n"
         "      A free-form name such as \"シフトJIS\" is read as --parse reads it\n";
}

namespace {

Options Fail(std::string why) {
  Options o;
  o.command = Command::kUsageError;
  o.error = std::move(why);
  return o;
}

Options ParseConvert(const std::vector<std::string>& args) {
  Options o;
  o.command = Command::kConvert;
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!options || a == "-" || a.empty() || a[0] != '-') {
      o.files.push_back(a);
      continue;
    }
    if (a == "--") {
      options = false;
      continue;
    }
    if (a == "-c" || a == "--lossy") {
      o.lossy = true;
      continue;
    }
    if (a != "-f" && a != "-t" && a != "-e" && a != "-o") return Fail("unknown argument: " + a);
    if (i + 1 >= args.size()) return Fail(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "-f" || a == "-t") {
      auto code = ParseCodeName(v, a == "-f" ? CodeSide::kSource : CodeSide::kTarget);
      if (!code) return Fail(UnknownCodeText(v));
      if (*code == qw::cdAuto) {
        // Detection is what -f does without a code; what to write must be
        // known before the text is read.
        if (a == "-t") return Fail("-t needs a code to write, not AUTO");
        o.from.reset();
        continue;
      }
      (a == "-f" ? o.from : o.to) = *code;
    } else if (a == "-e") {
      o.eol = ParseEolName(v);
      if (!o.eol) return Fail("unknown line end: " + v + " (CRLF, CR or LF)");
    } else {
      if (v.empty()) return Fail("-o needs a file name");
      o.out = v;
    }
  }
  if (o.files.empty()) o.files.push_back("-");
  if (!o.out.empty() && o.files.size() > 1) return Fail("-o takes one input");
  return o;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  if (args.empty() ||
      (args[0] != "-h" && (args[0].rfind("--", 0) != 0 || args[0] == "--" || args[0] == "--lossy"))) {
    return ParseConvert(args);
  }
  Options o;
  const std::string& a = args[0];
  size_t used = 1;
  if (a == "--help" || a == "-h") {
    o.command = Command::kHelp;
  } else if (a == "--list") {
    o.command = Command::kList;
  } else if (a == "--parse") {
    if (args.size() < 2) return Fail("--parse needs a NAME");
    o.command = Command::kParse;
    o.name = args[1];
    used = 2;
  } else if (a == "--guess") {
    if (args.size() < 2) return Fail("--guess needs a FILE");
    o.command = Command::kGuess;
    o.files.assign(args.begin() + 1, args.end());
    used = args.size();
  } else {
    return Fail("unknown argument: " + a);
  }
  if (args.size() > used) return Fail("unexpected argument: " + args[used]);
  return o;
}

}  // namespace qwconv
