#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct RunResult {
  int exit_code = -1;
  std::string out;
};

// Runs qwconv with `args` (shell-quoted by the caller); stderr joins stdout.
RunResult RunQwconv(const std::string& args) {
  RunResult r;
  std::string cmd = std::string("'") + QW_QWCONV_PATH + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Qwconv, ListsAndParsesCodeNames) {
  RunResult list = RunQwconv("--list");
  EXPECT_EQ(list.exit_code, 0);
  EXPECT_NE(list.out.find("6      cdUTF_8_BOM     UTF-8 (BOM)     UTF-8"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("0      nlCRLF  CRLF  CR+LF"), std::string::npos) << list.out;

  RunResult parse = RunQwconv("--parse 'UTF-16 BOMなし'");
  EXPECT_EQ(parse.exit_code, 0);
  EXPECT_EQ(parse.out, "5 cdUTF_16BE UTF-16BE\n");
}

TEST(Qwconv, RejectsUnknownArguments) {
  for (const char* args : {"--frobnicate", "", "--parse", "--list extra"}) {
    SCOPED_TRACE(args);
    RunResult r = RunQwconv(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.out.find("usage: qwconv"), std::string::npos);
  }
}

}  // namespace
