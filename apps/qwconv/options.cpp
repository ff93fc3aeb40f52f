// SPDX-License-Identifier: MIT
// Option parsing of qwconv, with getopt_long: one command per run.
#include "options.h"

#include <getopt.h>

#include "codenames.h"
#include "qw/version.h"

namespace qwconv {

// The same synopsis opens UsageText, so a change here must be made there too.
const char* ShortUsageText() {
  return "Usage: qwconv [-c|--replace] [-XxZ] [--hiragana|--katakana] [-f CODE] [-t CODE] [-e CRLF|CR|LF] [-o OUT] "
         "[FILE|-]...\n"
         "  or:  qwconv --guess [-v] FILE...\n"
         "  or:  qwconv --list | --parse NAME | --help | --version\n";
}

// Adjacent literals join with nothing between them, so each line carries its own line feed and
// padding. A new option has to be added here, in both synopses, in the switch of ParseOptions, and
// in kLongOptions or the short option string.
const char* UsageText() {
  return "Usage: qwconv [-c|--replace] [-XxZ] [--hiragana|--katakana] [-f CODE] [-t CODE] [-e CRLF|CR|LF] [-o OUT] "
         "[FILE|-]...\n"
         "  or:  qwconv --guess [-v] FILE...\n"
         "  or:  qwconv --list | --parse NAME | --help | --version\n"
         "Converts text files between Japanese character codes.\n"
         "  -f, --from=CODE    the code of the input (default: detected)\n"
         "  -t, --to=CODE      the code to write (default: the input's own)\n"
         "  -e, --eol=EOL      the line ends to write: CRLF, CR or LF (default: each line\n"
         "                     keeps its own)\n"
         "  -o, --output=OUT   write OUT, replacing it only once it is complete (default:\n"
         "                     standard output; one input only)\n"
         "  -X                 half-width katakana to full-width (ｶﾞ to ガ); JIS output always\n"
         "                     does this\n"
         "  -x                 keep half-width katakana (the default, but for JIS output)\n"
         "  -Z                 full-width ASCII and the ideographic space to ASCII (Ａ to A)\n"
         "  --hiragana         katakana to hiragana (カ to か)\n"
         "  --katakana         hiragana to katakana (か to カ)\n"
         "  -c                 drop what cannot be converted (bytes that are no character of\n"
         "                     the input's code, characters the output's code cannot hold)\n"
         "                     and still succeed, as iconv -c does\n"
         "  --replace          write a replacement in their place instead (\"?\", U+30FB or\n"
         "                     U+FFFD) and still succeed (--lossy is the same); without -c\n"
         "                     or --replace they are replaced, the first place is named as\n"
         "                     FILE:LINE:COL and the exit status is 1\n"
         "  FILE, -            the inputs; standard input without one or for -\n"
         "  --                 ends the options: every argument after it is a FILE\n"
         "  --guess            print \"FILE: CODE EOL\" for each FILE as it would be read:\n"
         "                     CODE is one of the codes below, ASCII (no byte from 0x80 on),\n"
         "                     BINARY or EMPTY; a code ending in -BOM starts with a byte-order\n"
         "                     mark; EOL is CRLF, CR, LF, MIXED (more than one kind) or NONE\n"
         "                     (no line end); a file that cannot be read prints nothing\n"
         "  -v, --verbose      with --guess, add the count of each line end:\n"
         "                     \"FILE: CODE EOL CRLF=N CR=N LF=N\"\n"
         "  --list             print every character code with the names it accepts, and the\n"
         "                     line ends\n"
         "  --parse NAME       print the code the library's free-form name parser reads in\n"
         "                     NAME (not how -f and -t read names: it reads \"SJIS\" as JIS)\n"
         "  -h, --help         print this text\n"
         "  --version          print the version\n"
         "CODE: SJIS EUC-JP JIS UTF-8 UTF-8-BOM UTF-16LE UTF-16LE-BOM UTF-16BE UTF-16BE-BOM UTF-7,\n"
         "      or any name ICU knows, in any case: the aliases of these (sjis, cp932, ms932, ujis,\n"
         "      eucjp, csISO2022JP, utf8, ...) and every other code ICU converts (latin1,\n"
         "      windows-1252, KOI8-R, GB18030, ...); utf-16 read follows the byte-order mark (big\n"
         "      endian without one) and written is UTF-16 with a mark in this machine's order.\n"
         "      A free-form name such as \"シフトJIS\" is read as --parse reads it\n"
         "Exit status: 0 when everything converted, 1 when an input could not be read, was\n"
         "binary or lost something, 2 for a usage error.\n";
}

std::string VersionText() {
  return std::string("qwconv (qwedit) ") + QW_VERSION_STRING +
         "\nLicense MIT: this is free software; you are free to change and redistribute it.\n";
}

namespace {

// Starts from fresh Options, so nothing parsed before the mistake reaches the caller; main prints
// the error with the short usage and exits with 2.
Options Fail(std::string why) {
  Options o;
  o.command = Command::kUsageError;
  o.error = std::move(why);
  return o;
}

// Long options without a short form.
enum : int { kGuess = 256, kList, kParse, kVersion, kHiragana, kKatakana, kReplace };

// The last field is what getopt_long returns. Options with a short form return its letter, so both
// spellings reach the same case; the others start at 256, above the value of any letter. The row
// of nulls ends the table and must stay last. getopt_long also takes unambiguous abbreviations,
// such as --hi for --hiragana, so a new name can make an old abbreviation ambiguous.
const option kLongOptions[] = {
    {"from", required_argument, nullptr, 'f'},
    {"to", required_argument, nullptr, 't'},
    {"eol", required_argument, nullptr, 'e'},
    {"output", required_argument, nullptr, 'o'},
    {"replace", no_argument, nullptr, kReplace},
    {"lossy", no_argument, nullptr, kReplace},
    {"verbose", no_argument, nullptr, 'v'},
    {"help", no_argument, nullptr, 'h'},
    {"guess", no_argument, nullptr, kGuess},
    {"list", no_argument, nullptr, kList},
    {"parse", required_argument, nullptr, kParse},
    {"version", no_argument, nullptr, kVersion},
    {"hiragana", no_argument, nullptr, kHiragana},
    {"katakana", no_argument, nullptr, kKatakana},
    {nullptr, 0, nullptr, 0},
};

// The option getopt_long stopped at, as the user wrote it.
std::string Offending(char* const* argv) {
  const std::string arg = argv[optind - 1] ? argv[optind - 1] : "";
  // The value is cut off: --form=SJIS is reported as --form.
  if (arg.rfind("--", 0) == 0) return arg.substr(0, arg.find('='));
  // Short options may share one argument, so the letter comes from optopt: for -Xq the message
  // names -q, not the whole argument.
  return std::string("-") + char(optopt);
}

}  // namespace

// Scans the options first, then checks what depends on several of them together. The first mistake
// ends the parse through Fail. The scan works through getopt's global variables, so two calls must
// not run at the same time.
Options ParseOptions(const std::vector<std::string>& args) {
  // getopt_long wants writable pointers and reorders them, which the caller's const strings do not
  // allow, hence the copy. An empty list still gets a program name, because the scan starts after
  // argv[0].
  std::vector<std::string> copy = args.empty() ? std::vector<std::string>{"qwconv"} : args;
  std::vector<char*> argv;
  argv.reserve(copy.size() + 1);
  // These pointers lead into the strings of copy, which must stay unchanged and alive until the
  // operands have been taken out.
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int argc = int(copy.size());

  Options o;
  // One command at most; the first one given.
  std::optional<Command> command;
  // Kept apart from wideKana, which is false by default too: only a -x actually given may clash
  // with JIS output.
  bool keepHalfwidth = false;  // -x
  // True when no command was chosen yet or the same one is repeated: --guess --guess passes, while
  // --guess --list fails at --list.
  auto set = [&](Command c) {
    if (command && *command != c) return false;
    command = c;
    return true;
  };
  // Zero, unlike 1, makes GNU getopt also reset its internal state, so ParseOptions can be called
  // again in one process.
  optind = 0;  // a fresh scan (GNU getopt)
  opterr = 0;  // the messages are ours
  for (;;) {
    int longIndex = -1;
    // The leading colon makes a missing value come back as ':' instead of '?', which keeps it
    // apart from an unknown option. A colon after a letter means that the option takes a value.
    const int c = getopt_long(argc, argv.data(), ":f:t:e:o:cvhXxZ", kLongOptions, &longIndex);
    if (c == -1) break;
    // optarg is null for options without a value, and a string cannot be built from null.
    const std::string value = optarg ? optarg : "";
    switch (c) {
      case 'f':
      case 't': {
        // The side matters for ICU's UTF-16: -f utf-16 keeps the code that follows the mark, while
        // -t utf-16 becomes UTF-16LE-BOM on a little-endian machine.
        auto code = ParseCodeName(value, c == 'f' ? CodeSide::kSource : CodeSide::kTarget);
        if (!code) return Fail(UnknownCodeText(value));
        if (*code == qw::cdAuto) {
          // Detection is what -f does without a code; what to write must be
          // known before the text is read.
          if (c == 't') return Fail("-t needs a code to write, not AUTO");
          // Clears an earlier -f as well: after -f SJIS -f AUTO the input is detected.
          o.from.reset();
          break;
        }
        (c == 'f' ? o.from : o.to) = *code;
        break;
      }
      case 'e':
        o.eol = ParseEolName(value);
        if (!o.eol) return Fail("unknown line end: " + value + " (CRLF, CR or LF)");
        break;
      case 'o':
        // An empty o.out stands for standard output, so an empty name would otherwise be taken as
        // no -o at all.
        if (value.empty()) return Fail("-o needs a file name");
        o.out = value;
        break;
      case 'c': o.losses = Losses::kDrop; break;
      case kReplace: o.losses = Losses::kReplace; break;
      case 'X':
        // The last of -X and -x wins, so both fields are set in each case: -x -X -t JIS is
        // accepted.
        o.transform.wideKana = true;
        keepHalfwidth = false;
        break;
      case 'x':
        o.transform.wideKana = false;
        keepHalfwidth = true;
        break;
      case 'Z': o.transform.narrowAscii = true; break;
      case kHiragana:
        // The two directions exclude each other; the later option switches the earlier one off.
        o.transform.toHiragana = true;
        o.transform.toKatakana = false;
        break;
      case kKatakana:
        o.transform.toKatakana = true;
        o.transform.toHiragana = false;
        break;
      case 'v': o.verbose = true; break;
      case 'h':
        if (!set(Command::kHelp)) return Fail("--help takes no other command");
        break;
      case kVersion:
        if (!set(Command::kVersion)) return Fail("--version takes no other command");
        break;
      case kGuess:
        if (!set(Command::kGuess)) return Fail("--guess takes no other command");
        break;
      case kList:
        if (!set(Command::kList)) return Fail("--list takes no other command");
        break;
      case kParse:
        if (!set(Command::kParse)) return Fail("--parse takes no other command");
        // Kept as given and not checked here, so a name without a code is no usage error;
        // PrintParsedCharCode looks it up.
        o.name = value;
        break;
      case ':': {
        const std::string opt = Offending(argv.data());
        if (opt == "--parse") return Fail("--parse needs a NAME");
        return Fail(opt + " needs a value");
      }
      default: return Fail("unknown option: " + Offending(argv.data()));
    }
  }
  // Checked after the scan because -t may follow -x. Without -t, o.to is empty and equals no code,
  // so an input that is itself JIS does not fail here.
  if (keepHalfwidth && o.to == qw::cdJIS)
    return Fail("-x cannot keep half-width katakana in JIS: ISO-2022-JP is written with full-width ones");
  // getopt_long has moved the operands after the options.
  for (int i = optind; i < argc; ++i) o.files.emplace_back(argv[size_t(i)]);
  o.command = command.value_or(Command::kConvert);
  switch (o.command) {
    case Command::kGuess:
      if (o.files.empty()) return Fail("--guess needs a FILE");
      break;
    case Command::kConvert:
      // Filled in before the count below, so -o without a FILE has exactly one input, standard
      // input.
      if (o.files.empty()) o.files.emplace_back("-");
      // RunConvert opens o.out anew for each input, so a second one would replace the result of
      // the first.
      if (!o.out.empty() && o.files.size() > 1) return Fail("-o takes one input");
      break;
    default:
      // The remaining commands take no operands; --list x fails and names x.
      if (!o.files.empty()) return Fail("unexpected argument: " + o.files.front());
      break;
  }
  return o;
}

}  // namespace qwconv
