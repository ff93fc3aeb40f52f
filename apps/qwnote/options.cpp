// Option parsing of qwnote.
#include "options.h"

#include <cstdio>

#include "qw/platform/window.h"

namespace qwnote {
namespace {

// %n gives the number of characters read, which must cover the whole string: "96x" stops after 2
// of 3 and fails. The `most` limit keeps the cast to int32_t in range, and v changes only on
// success.
bool Positive(const std::string& s, int32_t& v, long long most = 1000000) {
  int n = 0;
  long long x = 0;
  if (std::sscanf(s.c_str(), "%lld%n", &x, &n) != 1 || size_t(n) != s.size() || x <= 0 || x > most) return false;
  v = int32_t(x);
  return true;
}

// Splits at the first x, so "640x480x2" leaves "480x2" as the height and fails. The width may
// already be stored when the height is refused.
bool Size(const std::string& s, int32_t& w, int32_t& h) {
  size_t x = s.find_first_of("xX");
  return x != std::string::npos && Positive(s.substr(0, x), w, qw::kMaxWindowExtent) &&
         Positive(s.substr(x + 1), h, qw::kMaxWindowExtent);
}

}  // namespace

// The size limit is spelled out here and in the --size error, while Size takes it from
// kMaxWindowExtent; change them together.
const char* UsageText() {
  return "usage: qwnote [--size WxH] [--set NAME=VALUE]... [FILE...]   the editor in windows (needs a display)\n"
         "       qwnote --headless [--size WxH] [--dpi N] [--font fixed|real] [--set N=V]... [--script FILE|-] [--stats] [FILE]\n"
         "  --headless      run the editor without a display, from a script\n"
         "  --size WxH      client size of the control in pixels (default 640x480, at most 16384x16384)\n"
         "  --dpi N         screen resolution (default 96)\n"
         "  --font KIND     fixed: fixed-cell glyphs (default); real: installed fonts\n"
         "  --script FILE   run the commands in FILE (-: standard input)\n"
         "  --stats         print one JSON line of figures at the end\n"
         "  --set N=V       assign property N (as the script's set does), before FILE opens\n"
         "  FILE            open this file first (its code is detected)\n";
}

// Reads left to right and stops at the first error, returning what was set so far along with the
// message. A repeated --size or --dpi overrides the earlier one, while --set entries pile up in
// order.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  auto fail = [&o](std::string why) {
    o.error = std::move(why);
    return o;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i past the value so the loop won't read it as an option. Whatever comes next is taken:
    // "--script --stats" names a script called "--stats".
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--size") {
      if (!value(v) || !Size(v, o.session.width, o.session.height)) return fail("--size needs WxH of 1 to 16384 pixels each, for example 640x480");
      o.size_given = true;
    } else if (a == "--dpi") {
      if (!value(v) || !Positive(v, o.session.dpi)) return fail("--dpi needs a positive number");
    } else if (a == "--font") {
      if (!value(v)) return fail("--font needs fixed or real");
      if (v == "fixed") o.session.fonts = qw::HeadlessFonts::Fixed;
      else if (v == "real") o.session.fonts = qw::HeadlessFonts::Real;
      else return fail("--font needs fixed or real");
    } else if (a == "--set") {
      // Splits at the first '=', so "A=b=c" gives A the value "b=c". An empty value passes, an
      // empty name doesn't.
      size_t eq = std::string::npos;
      if (!value(v) || (eq = v.find('=')) == std::string::npos || eq == 0)
        return fail("--set needs NAME=VALUE, for example ShowRuler=true");
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--script") {
      if (!value(o.script)) return fail("--script needs a FILE or -");
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      return fail("unknown option: " + a);
    } else {
      // A lone "-" also lands here as a file name.
      o.files.push_back(a);
    }
  }
  if (!o.files.empty()) o.file = o.files.front();
  // Tested after the loop because --headless may follow the files.
  if (o.headless && o.files.size() > 1) return fail("unexpected argument: " + o.files[1]);
  return o;
}

}  // namespace qwnote
