// SPDX-License-Identifier: MIT
// qwnote's options as getopt_long reads them: both forms of a value,
// options after the file, "--", --version and -h.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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
      {"--headless +0 x", "qwnote: +0: +LINE needs a line number of 1 or more\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Qwnote(c.args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out.rfind(c.message, 0), 0u) << r.out;
  }
}

// A folder of its own with a five-line file (and one whose name ends in
// ":2" itself), removed at the end.
class QwnoteFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qwnote_optionsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    file_ = dir_ + "/five.txt";
    std::ofstream(file_, std::ios::binary) << "one\ntwo\nthree\nfour\nfive\n";
    std::ofstream(dir_ + "/odd.txt:2", std::ios::binary) << "a\nb\nc\n";
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_, file_;
};

TEST_F(QwnoteFiles, LineBeforeOrAfterTheFileName) {
  struct Case {
    std::string args;
    const char* caret;
  } cases[] = {
      {"+3 '" + file_ + "'", "caret 0 2\n"},
      {"'" + file_ + ":4'", "caret 0 3\n"},
      {"'" + file_ + "' +2", nullptr},              // +LINE names the file after it
      {"+99 '" + file_ + "'", "caret 0 5\n"},       // past the end: the last (empty) line
      {"'" + dir_ + "/odd.txt:2'", "caret 0 0\n"},  // a file has that whole name
      {"+2 -- '" + dir_ + "/odd.txt:2'", "caret 0 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Qwnote("--headless --script - " + c.args, "print caret\n");
    if (!c.caret) {
      EXPECT_EQ(r.exit_code, 2);
      EXPECT_NE(r.out.find("+2 names no FILE after it"), std::string::npos) << r.out;
      continue;
    }
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out, c.caret);
  }
  // After "--" a +LINE is a name like any other.
  Outcome r = Qwnote("--headless --script - -- +2", "print caret\n");
  EXPECT_NE(r.out.find("+2"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("names no FILE"), std::string::npos) << r.out;
}

TEST_F(QwnoteFiles, ReadOnlyAndEncoding) {
  for (const char* ro : {"-R", "--read-only"}) {
    Outcome r = Qwnote(std::string("--headless --script - ") + ro + " '" + file_ + "'", "print ReadOnly\n");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out, "ReadOnly true\n") << ro;
  }
  // Japanese in Shift_JIS reads as UTF-16LE when told so, as SJIS when
  // detected; a name ICU knows is taken too.
  std::ofstream(dir_ + "/sjis.txt", std::ios::binary) << "\x82\xb1\x82\xea\x82\xcd\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83"
                                                         "\x65\x83\x4c\x83\x58\x83\x67\x82\xc5\x82\xb7\x81\x42";
  const std::string sjis = " '" + dir_ + "/sjis.txt'";
  EXPECT_EQ(Qwnote("--headless --script -" + sjis, "print axCharCode\n").out, "axCharCode SJIS\n");
  EXPECT_EQ(Qwnote("--headless --encoding UTF-16LE --script -" + sjis, "print axCharCode\n").out,
            "axCharCode UTF-16LE\n");
  EXPECT_EQ(Qwnote("--headless --encoding=shift_jis --script -" + sjis, "print axCharCode\n").out, "axCharCode SJIS\n");
  Outcome ibm = Qwnote("--headless --encoding windows-1252 --script -" + sjis, "print axCharCode\n");
  EXPECT_EQ(ibm.exit_code, 0) << ibm.out;
  for (const char* args : {"--headless --encoding nonsense", "--headless --encoding"}) {
    Outcome r = Qwnote(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out.rfind("qwnote: --encoding needs a code name", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("Usage: qwnote"), std::string::npos) << r.out;
  }
}

}  // namespace
