#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct RunResult {
  int exit_code = -1;
  std::string out;
};

// Runs qwconv with `args` (shell-quoted by the caller); stderr joins stdout.
// Without `err`, stderr joins stdout; with it, stderr goes to that file.
RunResult RunQwconv(const std::string& args, const std::string& err = "") {
  RunResult r;
  std::string cmd = std::string("'") + QW_QWCONV_PATH + "' " + args + (err.empty() ? " 2>&1" : " 2>'" + err + "'");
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
  for (const char* args : {"--frobnicate", "--parse", "--list extra", "--guess", "-t bogus", "-f UTF-32",
                           "-t 'ISO 8859-1'", "-f", "-e LFCR", "-x", "-o out a b", "-o ''"}) {
    SCOPED_TRACE(args);
    RunResult r = RunQwconv(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.out.find("usage: qwconv"), std::string::npos);
  }
}

// Runs in a fresh folder with a few small files.
class QwconvFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "qw_qwconv_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    Put("sjis.txt", "a\x82\xa0\nb\n");
    Put("u8bom.txt", "\xEF\xBB\xBFx\r\ny");
    Put("u16.txt", std::string("\xFF\xFE" "a\0\r\0b\0", 8));
    Put("bin", std::string("\0\x01\x02\x03", 4));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string P(const std::string& name) const { return "'" + (dir_ / name).string() + "'"; }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream((dir_ / name).string(), std::ios::binary) << bytes;
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in((dir_ / name).string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
};

TEST_F(QwconvFiles, GuessesCodeAndLineEnds) {
  const std::string err = (dir_ / "err").string();
  RunResult r = RunQwconv("--guess " + P("sjis.txt") + " " + P("u8bom.txt") + " " + P("u16.txt") + " " + P("bin") +
                              " " + P("missing"),
                          err);
  const std::string d = dir_.string() + "/";
  EXPECT_EQ(r.out, d + "sjis.txt: SJIS LF\n" + d + "u8bom.txt: UTF-8-BOM CRLF\n" + d + "u16.txt: UTF-16LE-BOM CR\n" +
                       d + "bin: BINARY CRLF\n" + d + "missing: NONE CRLF\n");
  EXPECT_EQ(r.exit_code, 1);  // the missing file
  EXPECT_EQ(Bytes("err"), "qwconv: " + d + "missing: cannot be read\n");

  EXPECT_EQ(RunQwconv("--guess - < " + P("u16.txt")).out, "-: UTF-16LE-BOM CR\n");
}

TEST_F(QwconvFiles, ConvertsStandardInputAndFiles) {
  // Shift_JIS from standard input to UTF-8, line ends kept.
  RunResult r = RunQwconv("-t utf-8 < " + P("sjis.txt"));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "a\xE3\x81\x82\nb\n");

  // Code and line ends chosen; the output file is replaced.
  Put("out", "old");
  r = RunQwconv("-f cp932 -t UTF-16BE-BOM -e CRLF -o " + P("out") + " " + P("sjis.txt"));
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Bytes("out"), std::string("\xFE\xFF\0a\x30\x42\0\r\0\n\0b\0\r\0\n", 16));

  // Without -t the input's own code.
  EXPECT_EQ(RunQwconv("-e lf " + P("u16.txt")).out, std::string("\xFF\xFE" "a\0\n\0b\0", 8));

  // The names a user would write, each in its own code.
  struct Name {
    const char* name;
    std::string bytes;
  } names[] = {
      {"SJIS", "\x82\xa0"},     {"shift_jis", "\x82\xa0"},       {"'シフトJIS'", "\x82\xa0"},
      {"EUC-JP", "\xa4\xa2"},   {"iso-2022-jp", "\x1b$B$\"\x1b(B"}, {"utf-16", "\xFF\xFE\x42\x30"},
      {"UTF-8-BOM", "\xEF\xBB\xBF\xE3\x81\x82"},                   {"UTF-7", "+MEI-"},
  };
  Put("a.txt", "\x82\xa0");
  for (const Name& n : names) {
    SCOPED_TRACE(n.name);
    r = RunQwconv(std::string("-t ") + n.name + " " + P("a.txt"));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, n.bytes);
  }
}

TEST_F(QwconvFiles, BadInputsFailButOthersAreDone) {
  const std::string err = (dir_ / "err").string();
  RunResult r = RunQwconv(P("bin") + " " + P("missing") + " " + P("sjis.txt"), err);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "a\x82\xa0\nb\n");
  const std::string d = dir_.string() + "/";
  EXPECT_EQ(Bytes("err"), "qwconv: " + d + "bin: is binary data, not converted\nqwconv: " + d +
                              "missing: cannot be read, not converted\n");

  // A failed conversion leaves the output file alone.
  Put("out", "old");
  EXPECT_EQ(RunQwconv("-o " + P("out") + " " + P("bin")).exit_code, 1);
  EXPECT_EQ(Bytes("out"), "old");
  EXPECT_EQ(RunQwconv("-o " + P("no/such/dir") + " " + P("sjis.txt")).exit_code, 1);
}

}  // namespace
