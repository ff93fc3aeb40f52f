// SPDX-License-Identifier: MIT
// Random scripts over every script command, run through qwnote: the
// program never crashes, hangs or trips a sanitizer, and every script that
// stops early says why on the line it stopped (status 1 for a command that
// failed, 2 for a bad line). Fixed seeds here; QW_RANDOM_SCRIPTS,
// QW_RANDOM_SEED and QW_RANDOM_COMMANDS choose others (tests/README.md).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds random qwnote scripts line by line, runs them in a scratch folder, and judges each run by
// its exit status and standard error. Gen draws every choice through Pick from one seeded
// generator, so a seed fixes the whole script under the same build. The test refills the folder,
// collects lines from Command, and hands the joined text to RunScript, which returns an Outcome.
// Command i must stay on script line i + 1, because the test compares the line number in the error
// message with the number of commands.
class Gen {
 public:
  Gen(uint32_t seed, std::string dir) : rng_(seed), dir_(std::move(dir)) {}

  // Both ends are included, and lo must not exceed hi. Hence !Pick(0, 30) is true about once in 31
  // draws.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <class T, size_t N>
  const T& One(const T (&items)[N]) {
    // Pick includes its upper end, so N - 1 keeps the index inside the table.
    return items[size_t(Pick(0, int(N) - 1))];
  }
  // Ordinary numbers mostly, the edges of the integer range sometimes.
  std::string Number() {
    static const char* const kEdges[] = {"0",     "-1",    "1",      "2147483647", "-2147483648", "4294967296", "65535",
                                         "16384", "16385", "100000", "0x7fffffff", "-0",          "x",          ""};
    // Fifteen draws in 16 give -3 to 300. The rest take an edge, where "x" is no number and ""
    // leaves the argument out altogether.
    return Pick(0, 15) ? std::to_string(Pick(-3, 300)) : One(kEdges);
  }
  // A file to open (one that exists, mostly) or to save to.
  std::string File(bool open) {
    // The test creates these three before each script, so opening them works from the first line
    // on.
    static const char* const kOpen[] = {"a.txt", "bin", "nul"};
    static const char* const kSave[] = {"a.txt", "b.txt", "bin", "nul", "sub/x"};
    // "sub" is a folder and "no/such/x" has no parent folder, so they fail for saving as well as
    // opening.
    static const char* const kFailing[] = {"missing", "sub", "no/such/x"};
    if (!Pick(0, 30)) return dir_ + "/" + One(kFailing);
    return dir_ + "/" + (open ? One(kOpen) : One(kSave));
  }
  // Mostly a small count that every numeric property takes.
  std::string Small() { return Pick(0, 7) ? std::to_string(Pick(1, 60)) : Number(); }
  std::string Text() {
    // The doubled backslashes put the two characters \n into the script, not a line break. A real
    // break would split the command and shift the line numbers. 𠮷 lies outside the BMP and takes a
    // surrogate pair in UTF-16.
    static const char* const kPieces[] = {"abc",  " ",  "\\t", "\\r\\n", "\\n",  "\\0", "あいう",
                                          "漢字", "ｶﾅ", "𠮷",  "\\\\",   "x.y1", "　",  "\"q\""};
    std::string t;
    for (int k = Pick(0, 12); k > 0; --k) t += One(kPieces);
    // About one text in 16 gets a run of 100 to 3000 letters with no space to break at.
    if (!Pick(0, 15)) t += std::string(size_t(Pick(100, 3000)), 'w');
    return t;
  }

  // Returns one line without its newline. About one call in 41 ends early with a line from kBad;
  // the others pick evenly among 16 cases, three of which are caret moves and focus changes.
  std::string Command() {
    static const char* const kCodes[] = {"SJIS",         "EUC-JP", "JIS",    "UTF-8", "UTF-8-BOM", "UTF-16LE",
                                         "UTF-16BE-BOM", "UTF-7",  "BINARY", "NONE",  "AUTO"};
    static const char* const kEols[] = {"CRLF", "CR", "LF"};
    static const char* const kProps[] = {"WordWrap",  "Column",    "TabCount", "ShowLineNumber", "FreeCaretMode",
                                         "Font.Size", "Font.Size", "AutoWrap", "DragMode",       "Font.Name"};
    static const char* const kBools[] = {"true", "false"};
    static const char* const kMoves[] = {"right",   "left",  "right word", "left word select", "up",     "down",
                                         "home",    "end",   "top",        "bottom",           "pageup", "pagedown",
                                         "wordsel", "focus", "blur"};
    static const char* const kScroll[] = {"LINEDOWN", "LINEUP", "PAGEDOWN",  "PAGEUP",  "THUMBTRACK",
                                          "TOP",      "BOTTOM", "LINERIGHT", "PAGELEFT"};
    static const char* const kPrints[] = {"caret", "caretpix", "rows",     "text",       "code",
                                          "view",  "metrics",  "messages", "scrollbars", "Column"};
    // Now and then a line that is wrong on purpose.
    static const char* const kBad[] = {"frobnicate 1",   "set NoSuchThing 1", "set CaretX 3",
                                       "save",           "caret 1",           "print nothing",
                                       "save x KLINGON", "vscroll SIDEWAYS",  "set WordWrap maybe"};
    if (!Pick(0, 40)) return One(kBad);
    static const char* const kMessages[] = {"WM_CHAR",       "WM_KEYDOWN",    "WM_VSCROLL", "WM_HSCROLL",
                                            "WM_MOUSEWHEEL", "EM_SETSEL",     "EM_GETSEL",  "WM_PASTE",
                                            "WM_COPY",       "EM_LINELENGTH", "7"};
    switch (Pick(0, 15)) {
      case 0: return "open " + File(true) + (Pick(0, 1) ? std::string(" ") + One(kCodes) : "");
      case 1: {
        std::string s = "save " + File(false);
        // A line ending is added only behind a code, while "force" comes independently, one time
        // in four.
        if (Pick(0, 1)) s += std::string(" ") + One(kCodes) + (Pick(0, 1) ? std::string(" ") + One(kEols) : "");
        return s + (Pick(0, 3) ? "" : " force");
      }
      case 2: return "text " + Text();
      case 3: {
        const std::string p = One(kProps);
        std::string v =
            p == "WordWrap" || p == "ShowLineNumber" || p == "FreeCaretMode" || p == "AutoWrap" ? One(kBools) : Small();
        if (p == "Font.Name") v = Pick(0, 1) ? "Sans" : "ＭＳ ゴシック";
        if (p == "DragMode") v = "dmManual";
        return "set " + p + " " + v;
      }
      case 4: return "caret " + Number() + " " + Number() + (Pick(0, 1) ? " center" : "");
      case 5:
        // The width stays within 0 to 1200; one height in six comes from Number and may be
        // negative, huge or missing.
        return "resize " + std::to_string(Pick(0, 1200)) + " " + (Pick(0, 5) ? std::to_string(Pick(0, 900)) : Number());
      case 6:
      case 7:
      case 8: return One(kMoves);
      case 9:
        return std::string(Pick(0, 1) ? "vscroll " : "hscroll ") + One(kScroll) + (Pick(0, 1) ? " " + Number() : "");
      case 10: return "wheel " + Number();
      case 11: return "print " + std::string(One(kPrints));
      case 12: return "print pixel " + std::to_string(Pick(0, 200)) + " " + std::to_string(Pick(0, 200));
      case 13: return std::string("send ") + One(kMessages) + " " + Number() + " " + Number();
      case 14: return "screenshot " + dir_ + "/shot.png";
      default: return "# a comment";
    }
  }

 private:
  // Each draw advances this state, so adding, removing or reordering draws changes the scripts
  // that existing seeds give.
  std::mt19937 rng_;
  std::string dir_;
};

struct Outcome {
  int status = -1;  // exit status, or 128 + signal
  std::string err;
};

Outcome RunScript(const std::string& dir, const std::string& script) {
  const std::string path = dir + "/script.txt", errPath = dir + "/stderr";
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before qwnote starts.
  std::ofstream(path, std::ios::binary) << script;
  // A hung program is killed: status 128 + 9.
  const std::string cmd = std::string("cd '") + dir + "' && timeout -s KILL 60 '" + QW_QWNOTE_PATH +
                          "' --headless --script script.txt >/dev/null 2>stderr";
  Outcome o;
  int status = std::system(cmd.c_str());
  // The shell reports a signalled child as 128 + signal itself; the second branch covers the shell
  // being killed, giving the same numbering.
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errPath, std::ios::binary);
  o.err.assign(std::istreambuf_iterator<char>(in), {});
  return o;
}

uint32_t FromEnv(const char* name, uint32_t fallback) {
  const char* v = std::getenv(name);
  // An unset or empty variable gives the fallback; text without leading digits gives 0.
  return v && *v ? uint32_t(std::strtoul(v, nullptr, 10)) : fallback;
}

TEST(QwnoteRandomScripts, NeverCrashHangOrStopSilently) {
  char tmpl[] = "/tmp/qwnote_randomXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const uint32_t first = FromEnv("QW_RANDOM_SEED", 1), count = FromEnv("QW_RANDOM_SCRIPTS", 16);
  const int commands = int(FromEnv("QW_RANDOM_COMMANDS", 50));
  int stopped = 0;
  long ran = 0;  // lines run, the stopping one included
  // The unsigned difference keeps the count right when the seed wraps: from 4294967295 with a
  // count of 2, seeds 4294967295 and 0 run.
  for (uint32_t seed = first; seed - first < count; ++seed) {
    // Files saved by the previous script must go, or a seed run alone could behave differently.
    // The * stands outside the quotes so that the shell expands it.
    std::system(("rm -rf '" + dir + "'/* && mkdir -p '" + dir + "/sub'").c_str());
    std::ofstream(dir + "/a.txt", std::ios::binary) << "abc あいう\r\nsecond line\r\n";
    // The explicit length is needed because the content starts with a NUL, where a plain C string
    // would end.
    std::ofstream(dir + "/bin", std::ios::binary) << std::string("\0\1\2\3\0\5", 6);
    std::ofstream(dir + "/nul", std::ios::binary) << std::string("ab\0cd", 5);
    Gen g(seed, dir);
    std::vector<std::string> lines;
    std::string script;
    for (int i = 0; i < commands; ++i) {
      lines.push_back(g.Command());
      script += lines.back() + "\n";
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + script);
    const Outcome o = RunScript(dir, script);
    EXPECT_TRUE(o.status == 0 || o.status == 1 || o.status == 2) << "status " << o.status << "\n" << o.err;
    // The status alone is not enough: AddressSanitizer exits with 1 by default, like a failed
    // command, and UBSan by default reports and carries on.
    for (const char* bad : {"runtime error:", "AddressSanitizer", "LeakSanitizer", "terminate called"})
      EXPECT_EQ(o.err.find(bad), std::string::npos) << o.err;
    ran += commands;
    if (o.status == 1 || o.status == 2) {
      ++stopped;
      // The last line of the message names the script line that stopped it.
      const size_t at = o.err.rfind("script.txt:");
      ASSERT_NE(at, std::string::npos) << o.err;
      // "script.txt:" is 11 characters long, so atoi starts at the number. It returns 0 when no
      // digits follow, which the next check rejects.
      const int line = std::atoi(o.err.c_str() + at + 11);
      ASSERT_GE(line, 1) << o.err;
      ASSERT_LE(line, commands) << o.err;
      EXPECT_GT(o.err.size(), at + 14) << "a reason follows the line number: " << o.err;
      ran -= commands - line;
      if (std::getenv("QW_RANDOM_VERBOSE")) std::printf("%s", o.err.c_str());
    }
    // Stops at the first failing seed, so the output shows one script and the folder is still
    // removed below.
    if (HasFailure()) break;
  }
  std::printf("random scripts: %u run, %d stopped early with a reason, %ld lines run\n", count, stopped, ran);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
