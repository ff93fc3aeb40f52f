// SPDX-License-Identifier: MIT
// qwnote's options as getopt_long reads them: both forms of a value,
// options after the file, "--", --version and -h.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int exit_code = -1;
  std::string out;
};

// Runs qwnote with `args`, standard input given `script`.
Outcome Qwnote(const std::string& args, const std::string& script = "") {
  Outcome r;
  const std::string cmd = "printf '" + script + "' | '" + QW_QWNOTE_PATH + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int status = pclose(p);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(QwnoteOptions, ValuesInEitherFormAndOptionsAfterTheFile) {
  for (const char* args :
       {"--headless --size 200x100 --script -", "--headless --size=200x100 --script=-",
        "--script - --size=200x100 --headless", "--headless --set=ShowRuler=true --size 200x100 --script -"}) {
    SCOPED_TRACE(args);
    Outcome r = Qwnote(std::string("--dpi=96 ") + args, "print host\\n");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("host "), std::string::npos) << r.out;
  }
  // After "--" an argument that looks like an option is a file.
  Outcome r = Qwnote("--headless --script - -- --no-such-file");
  EXPECT_NE(r.out.find("--no-such-file"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("unknown option"), std::string::npos) << r.out;
}

TEST(QwnoteOptions, VersionHelpAndMistakes) {
  Outcome v = Qwnote("--version");
  EXPECT_EQ(v.exit_code, 0);
  EXPECT_EQ(v.out.rfind("qwnote (qwedit) ", 0), 0u) << v.out;
  Outcome h = Qwnote("-h");
  EXPECT_EQ(h.exit_code, 0);
  EXPECT_EQ(h.out.rfind("Usage: qwnote", 0), 0u) << h.out;
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--headless --frob", "qwnote: unknown option: --frob\n"},
      {"--headless -q", "qwnote: unknown option: -q\n"},
      {"--headless --size", "qwnote: --size needs WxH"},
      {"--headless --size=0x10", "qwnote: --size needs WxH"},
      {"--headless --font=odd", "qwnote: --font needs fixed or real\n"},
      {"--headless --set =x", "qwnote: --set needs NAME=VALUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Qwnote(c.args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out.rfind(c.message, 0), 0u) << r.out;
  }
}

}  // namespace
