// SPDX-License-Identifier: MIT
// Option parsing of qwnote.
#include "options.h"

#include <getopt.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <set>

#include "qw/platform/window.h"
#include "qw/qwstrings/codenames.h"
#include "qw/version.h"

namespace qwnote {
namespace {

// %n reports how many characters the number took, and that must be the whole string: "12px" stops
// after 2 of 4 and fails. `v` is written only on success, and `most` must fit int32_t for the cast
// to keep the value.
bool Positive(const std::string& s, int32_t& v, long long most = 1000000) {
  int n = 0;
  long long x = 0;
  if (std::sscanf(s.c_str(), "%lld%n", &x, &n) != 1 || size_t(n) != s.size() || x <= 0 || x > most) return false;
  v = int32_t(x);
  return true;
}

// Splits at the first x, so "640x480x2" fails on its second half, "480x2". `w` may already be set
// when the height turns out wrong.
bool Size(const std::string& s, int32_t& w, int32_t& h) {
  size_t x = s.find_first_of("xX");
  return x != std::string::npos && Positive(s.substr(0, x), w, qw::kMaxWindowExtent) &&
         Positive(s.substr(x + 1), h, qw::kMaxWindowExtent);
}

// "+LINE": a line number of 1 or more.
bool PlusLine(const std::string& s, int32_t& line) {
  // The digit test is stricter than Positive, whose sscanf would also take a sign or leading
  // blanks: "++5" stops here.
  return s.size() > 1 && s[0] == '+' && s.find_first_not_of("0123456789", 1) == std::string::npos &&
         Positive(s.substr(1), line, INT32_MAX);
}

// True for whatever stat can reach, folders included, not just regular files.
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// "FILE:LINE" as compilers and grep -n print it, when no file has that
// whole name: FILE and LINE; false otherwise.
bool FileColonLine(const std::string& s, std::string& file, int32_t& line) {
  // The last colon counts, so "a:b:12" gives "a:b" and 12. A colon at either end leaves the
  // argument a plain name.
  const size_t colon = s.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == s.size()) return false;
  if (s.find_first_not_of("0123456789", colon + 1) != std::string::npos) return false;
  int32_t n = 0;
  // The disk is asked last, only for arguments already shaped like FILE:LINE. A file really called
  // "notes:7" keeps its name, and the outputs stay untouched on every false return.
  if (!Positive(s.substr(colon + 1), n, INT32_MAX) || Exists(s)) return false;
  file = s.substr(0, colon);
  line = n;
  return true;
}

constexpr const char* kEncodingNeeds =
    "--encoding needs a code name: SJIS, EUC-JP, JIS, UTF-8, UTF-8-BOM, UTF-16LE, UTF-16BE, UTF-7, "
    "AUTO, or another name ICU knows";

}  // namespace

const char* UsageText() {
  return "Usage: qwnote [-R] [--encoding CODE] [--no-session] [--size WxH] [--set NAME=VALUE]... "
         "[[+LINE] FILE[:LINE]]...\n"
         "  or:  qwnote --headless [--size WxH] [--dpi N] [--font fixed|real] [--set N=V]... [--script FILE|-] "
         "[--stats] [-R] [--encoding CODE] [[+LINE] FILE[:LINE]]\n"
         "The editor in a window for each FILE (needs a display), or with --headless without a\n"
         "display, following a script.\n"
         "  --headless      run the editor without a display, from a script\n"
         "  --size WxH      client size of the control in pixels (default 640x480, at most 16384x16384)\n"
         "  --dpi N         screen resolution (default 96)\n"
         "  --font KIND     fixed: fixed-cell glyphs (default); real: installed fonts\n"
         "  --script FILE   run the commands in FILE (-: standard input)\n"
         "  --stats         print one JSON line of figures at the end\n"
         "  --set N=V       assign property N (as the script's set does), before FILE opens\n"
         "  -R, --read-only open the texts read-only\n"
         "  --encoding CODE read the files in CODE instead of detecting it (SJIS, EUC-JP, JIS,\n"
         "                  UTF-8, UTF-16LE, UTF-16BE, ... or a name ICU knows; AUTO detects)\n"
         "  --no-session    do not reopen the files of the last session\n"
         "  -h, --help      print this text\n"
         "  --version       print the version\n"
         "  --              ends the options: every argument after it is a FILE\n"
         "  FILE            open this file first (its code is detected)\n"
         "  +LINE FILE      open FILE with the caret on its line LINE; FILE:LINE does the same\n"
         "                  when no file has that whole name\n"
         "Without FILE the files of the last session open again, each on its line.\n"
         "Option values may also be given as --size=WxH.\n";
}

std::string VersionText() {
  return std::string("qwnote (qwedit) ") + QW_VERSION_STRING +
         "\nLicense MIT: this is free software; you are free to change and redistribute it.\n";
}

namespace {

// Starting at 256 keeps these codes clear of the characters getopt_long also returns, such as 'h',
// 'R' and ':'.
enum : int { kHeadless = 256, kStats, kSize, kDpi, kFont, kSet, kScript, kVersion, kEncoding, kNoSession };

// With a null flag pointer getopt_long returns the last field, so --help and --read-only reach the
// same cases as -h and -R. The all-zero row ends the table and must stay last.
const option kLongOptions[] = {
    {"headless", no_argument, nullptr, kHeadless},
    {"stats", no_argument, nullptr, kStats},
    {"size", required_argument, nullptr, kSize},
    {"dpi", required_argument, nullptr, kDpi},
    {"font", required_argument, nullptr, kFont},
    {"set", required_argument, nullptr, kSet},
    {"script", required_argument, nullptr, kScript},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"read-only", no_argument, nullptr, 'R'},
    {"encoding", required_argument, nullptr, kEncoding},
    {"no-session", no_argument, nullptr, kNoSession},
    {nullptr, 0, nullptr, 0},
};

// The option getopt_long stopped at, as the user wrote it.
std::string Offending(char* const* argv) {
  const std::string arg = argv[optind - 1] ? argv[optind - 1] : "";
  // Leaves out a value joined to the name: "--colour=red" is reported as "--colour".
  if (arg.rfind("--", 0) == 0) return arg.substr(0, arg.find('='));
  return std::string("-") + char(optopt);
}

}  // namespace

// `args[0]` is the program's name; the rest is read as getopt_long reads
// it (--size=WxH or --size WxH, options after files, "--" ending them).
Options ParseOptions(const std::vector<std::string>& args) {
  // getopt_long wants writable, null-terminated argv. It reorders the pointers in `argv` but not
  // the strings in `copy`, which therefore keeps the order as given; `copy` must not change from
  // here on, as `argv` points into it.
  std::vector<std::string> copy = args.empty() ? std::vector<std::string>{"qwnote"} : args;
  std::vector<char*> argv;
  argv.reserve(copy.size() + 1);
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  Options o;
  auto fail = [&o](std::string why) {
    o.error = std::move(why);
    return o;
  };
  optind = 0;                    // a fresh scan (GNU getopt)
  opterr = 0;                    // the messages are ours
  // Compared by address, not by text, which tells a "--" given as a value from the "--" that ends
  // the options.
  std::set<const char*> values;  // the arguments that were an option's value
  for (;;) {
    // The leading ':' makes a missing value come back as ':' rather than '?', so the two errors
    // get different messages.
    const int c = getopt_long(int(copy.size()), argv.data(), ":hR", kLongOptions, nullptr);
    if (c == -1) break;
    if (optarg) values.insert(optarg);
    const std::string v = optarg ? optarg : "";
    switch (c) {
      // The scan goes on after this, so a later mistake can set `error` beside `help`; main looks
      // at `help` first.
      case 'h': o.help = true; break;
      case 'R': o.read_only = true; break;
      case kNoSession: o.no_session = true; break;
      case kEncoding:
        if (!qw::ParseCharCodeToken(v, o.encoding)) return fail(kEncodingNeeds);
        break;
      case kVersion: o.version = true; break;
      case kHeadless: o.headless = true; break;
      case kStats: o.stats = true; break;
      case kSize:
        if (!Size(v, o.session.width, o.session.height))
          return fail("--size needs WxH of 1 to 16384 pixels each, for example 640x480");
        o.size_given = true;
        break;
      case kDpi:
        if (!Positive(v, o.session.dpi)) return fail("--dpi needs a positive number");
        break;
      case kFont:
        if (v == "fixed")
          o.session.fonts = qw::HeadlessFonts::Fixed;
        else if (v == "real")
          o.session.fonts = qw::HeadlessFonts::Real;
        else
          return fail("--font needs fixed or real");
        break;
      case kSet: {
        // Only the first '=' splits, so "A=b=c" assigns "b=c" to A. An empty value is accepted, an
        // empty name is not.
        const size_t eq = v.find('=');
        if (eq == std::string::npos || eq == 0) return fail("--set needs NAME=VALUE, for example ShowRuler=true");
        o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        break;
      }
      case kScript:
        // "--script=" would otherwise pass for no script at all, which is what an empty `script`
        // means.
        if (v.empty()) return fail("--script needs a FILE or -");
        o.script = v;
        break;
      case ':': {
        const std::string opt = Offending(argv.data());
        if (opt == "--size") return fail("--size needs WxH of 1 to 16384 pixels each, for example 640x480");
        if (opt == "--dpi") return fail("--dpi needs a positive number");
        if (opt == "--font") return fail("--font needs fixed or real");
        if (opt == "--set") return fail("--set needs NAME=VALUE, for example ShowRuler=true");
        if (opt == "--script") return fail("--script needs a FILE or -");
        if (opt == "--encoding") return fail(kEncodingNeeds);
        return fail(opt + " needs a value");
      }
      default: return fail("unknown option: " + Offending(argv.data()));
    }
  }
  // getopt_long has moved the operands after the options, and a "--"
  // that ended them just before them: the operands after it in the
  // arguments as given are names alone, never +LINE nor FILE:LINE.
  std::set<const char*> literal;
  // In "--script -- a:5" the "--" is the script's value, so a:5 is still read as FILE:LINE.
  if (optind > 1 && std::string(argv[optind - 1]) == "--" && !values.count(argv[optind - 1])) {
    bool after = false;
    // Walks `copy` for the order as given: in "a:5 -- b:5" both operands now follow the "--" in
    // `argv`, yet only b:5 is literal. Inserting before `after` is updated leaves out the "--"
    // itself.
    for (std::string& a : copy) {
      if (after) literal.insert(a.data());
      after = after || a.data() == argv[optind - 1];
    }
  }
  int32_t pending = 0;  // a +LINE waiting for its file
  std::string pending_arg;
  for (size_t i = size_t(optind); i < copy.size(); ++i) {
    std::string name = argv[i];
    int32_t line = 0;
    if (!literal.count(argv[i])) {
      // Tested apart from PlusLine so that "+0" is an error instead of a file name, while "+notes"
      // and a lone "+" remain names.
      if (name.size() > 1 && name[0] == '+' && name.find_first_not_of("0123456789", 1) == std::string::npos) {
        if (!PlusLine(name, pending)) return fail(name + ": +LINE needs a line number of 1 or more");
        pending_arg = name;
        continue;
      }
      std::string file;
      if (FileColonLine(name, file, line)) name = file;
    }
    // +LINE wins over a line in the name: "+3 a.txt:9" opens a.txt at 3. It applies to a literal
    // name as well, and clearing it afterwards limits it to one file.
    if (pending) line = pending;
    pending = 0;
    // `files` and `lines` grow together, so one index serves both; 0 holds the place of a file
    // without a line.
    o.files.push_back(name);
    o.lines.push_back(line);
  }
  if (pending) return fail(pending_arg + " names no FILE after it");
  if (!o.files.empty()) o.file = o.files.front();
  // Checked after the scan because --headless may stand behind the files.
  if (o.headless && o.files.size() > 1) return fail("unexpected argument: " + o.files[1]);
  return o;
}

}  // namespace qwnote
