// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unicode/ucnv.h>

#include <cctype>

#include "qw/QWStrings.h"
#include "qw/qwstrings/textfile.h"

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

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
  for (const char* args : {"--frobnicate", "--parse", "--list extra", "--guess", "-t bogus", "-f UTF-99",
                           "-t 'ISO 8859-99'", "-f", "-e LFCR", "-q", "-o out a b", "-o ''", "-t AUTO"}) {
    SCOPED_TRACE(args);
    RunResult r = RunQwconv(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.out.find("Usage: qwconv"), std::string::npos);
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
    Put("u16.txt", std::string("\xFF\xFE"
                               "a\0\r\0b\0",
                               8));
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
  RunResult r = RunQwconv(
      "--guess " + P("sjis.txt") + " " + P("u8bom.txt") + " " + P("u16.txt") + " " + P("bin") + " " + P("missing"),
      err);
  const std::string d = dir_.string() + "/";
  // A file that cannot be read has no answer on standard output.
  EXPECT_EQ(r.out, d + "sjis.txt: SJIS LF\n" + d + "u8bom.txt: UTF-8-BOM CRLF\n" + d + "u16.txt: UTF-16LE-BOM CR\n" +
                       d + "bin: BINARY NONE\n");
  EXPECT_EQ(r.exit_code, 1);  // the missing file
  EXPECT_EQ(Bytes("err"), "qwconv: " + d + "missing: No such file or directory\n");

  EXPECT_EQ(RunQwconv("--guess - < " + P("u16.txt")).out, "-: UTF-16LE-BOM CR\n");

  // ASCII, EMPTY, MIXED and NONE, and the counts under -v (options may
  // follow the files).
  Put("ascii", "plain\r\ntext\r\n");
  Put("empty", "");
  Put("mixed", "a\r\nb\nc\r\nd\re");
  Put("oneline", "\xE3\x81\x82");
  Put("late", std::string(2000, 'a') + "\xE3\x81\x82");  // past what detection looks at
  r = RunQwconv("--guess " + P("ascii") + " " + P("empty") + " " + P("mixed") + " " + P("oneline"));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, d + "ascii: ASCII CRLF\n" + d + "empty: EMPTY NONE\n" + d + "mixed: ASCII MIXED\n" + d +
                       "oneline: UTF-8 NONE\n");
  EXPECT_EQ(RunQwconv("--guess " + P("mixed") + " -v").out, d + "mixed: ASCII MIXED CRLF=2 CR=1 LF=1\n");
  EXPECT_NE(RunQwconv("--guess " + P("late")).out, d + "late: ASCII NONE\n");

  // A directory is read as nothing, with the system's reason.
  r = RunQwconv("--guess " + P(""), err);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Bytes("err"), "qwconv: " + d + ": Is a directory\n");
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
  EXPECT_EQ(RunQwconv("-e lf " + P("u16.txt")).out, std::string("\xFF\xFE"
                                                                "a\0\n\0b\0",
                                                                8));

  // The names a user would write, each in its own code.
  struct Name {
    const char* name;
    std::string bytes;
  } names[] = {
      {"SJIS", "\x82\xa0"},
      {"shift_jis", "\x82\xa0"},
      {"'シフトJIS'", "\x82\xa0"},
      {"EUC-JP", "\xa4\xa2"},
      {"iso-2022-jp", "\x1b$B$\"\x1b(B"},
      {"utf-16", "\xFF\xFE\x42\x30"},
      {"UTF-8-BOM", "\xEF\xBB\xBF\xE3\x81\x82"},
      {"UTF-7", "+MEI-"},
  };
  // AUTO as the source is detection.
  EXPECT_EQ(RunQwconv("-f auto -t SJIS " + P("u8bom.txt")).out, "x\r\ny");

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
                              "missing: No such file or directory, not converted\n");

  // A failed conversion leaves the output file alone.
  Put("out", "old");
  EXPECT_EQ(RunQwconv("-o " + P("out") + " " + P("bin")).exit_code, 1);
  EXPECT_EQ(Bytes("out"), "old");
  EXPECT_EQ(RunQwconv("-o " + P("no/such/dir") + " " + P("sjis.txt")).exit_code, 1);

  // The system's reasons, as other tools print them.
  struct Case {
    std::string args, message;
  } cases[] = {
      {P(""), "qwconv: " + d + ": Is a directory, not converted\n"},
      {"-o " + P("") + " " + P("sjis.txt"), "qwconv: " + d + ": Is a directory\n"},
      {"-o " + P("no/such/dir") + " " + P("sjis.txt"), "qwconv: " + d + "no/such/dir: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    r = RunQwconv(c.args, err);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(Bytes("err"), c.message);
  }
  if (::geteuid() != 0) {  // root reads everything
    Put("locked", "x");
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::none);
    RunQwconv(P("locked"), err);
    EXPECT_EQ(Bytes("err"), "qwconv: " + d + "locked: Permission denied, not converted\n");
  }
}

// What converting gave before it streamed: the whole input read as
// LoadFromFile reads it, joined with one line end and encoded as a file.
std::string WholeFile(const std::string& in, std::optional<qw::TCharCode> from, qw::TCharCode to,
                      std::optional<qw::TEOLCode> eol) {
  qw::TCharCode code = from.value_or(qw::cdAuto);
  int64_t n = int64_t(in.size());
  qw::String text = qw::ReadTextBuffer(reinterpret_cast<const uint8_t*>(in.data()), n, code);
  qw::TQWStrings list;
  list.SetTextStr(text);
  qw::AnsiString out;
  EXPECT_TRUE(qw::EncodeText(list.GetTextStr2(eol.value_or(list.EOLCode())), to, out));
  return out;
}

// Sets the converter's block size for the commands run in its scope.
struct BlockSize {
  explicit BlockSize(size_t n) { ::setenv("QWCONV_BLOCK_SIZE", std::to_string(n).c_str(), 1); }
  ~BlockSize() { ::unsetenv("QWCONV_BLOCK_SIZE"); }
};

struct Code {
  const char* name;
  qw::TCharCode code;
};
const Code kCodes[] = {
    {"SJIS", qw::cdSJis},         {"EUC-JP", qw::cdEUC},          {"JIS", qw::cdJIS},
    {"UTF-8", qw::cdUTF_8},       {"UTF-8-BOM", qw::cdUTF_8_BOM}, {"UTF-16LE-BOM", qw::cdUTF_16LE_BOM},
    {"UTF-16BE", qw::cdUTF_16BE}, {"UTF-7", qw::cdUTF_7},
};

TEST_F(QwconvFiles, StreamingGivesWhatTheWholeFileGaveForEveryCodeAtEveryBlockEdge) {
  // Text every code holds, with one kind of line end (which the whole-file
  // path kept too), cut at every place by blocks of 1 and 7 bytes.
  const std::vector<qw::String> pieces = {u"a", u"漢字", u"かな", u"カ", u"\uFF76", u"+",   u"-",
                                          u"~", u"\\",   u" ",    u"$",  u"😀",      u"\r\n"};
  std::mt19937 rng(3);
  qw::String text, japanese;  // the second without what the Japanese codes lack
  for (int i = 0; i < 120; ++i) {
    const qw::String& p = pieces[rng() % pieces.size()];
    text += p;
    if (p != u"😀") japanese += p;
  }
  for (const Code& from : kCodes) {
    const bool unicode = from.code != qw::cdSJis && from.code != qw::cdEUC && from.code != qw::cdJIS;
    qw::AnsiString in;
    ASSERT_TRUE(qw::EncodeText(unicode ? text : japanese, from.code, in));
    Put("in", in);
    // Decoding and encoding are separate stages: each decoder into UTF-16,
    // UTF-16 into each encoder, and a few pairs of the others.
    for (const Code& to : kCodes) {
      const bool pair =
          from.code == qw::cdUTF_16LE_BOM || to.code == qw::cdUTF_16LE_BOM ||
          (from.code == qw::cdSJis && to.code == qw::cdUTF_8) || (from.code == qw::cdUTF_8 && to.code == qw::cdSJis) ||
          (from.code == qw::cdJIS && to.code == qw::cdEUC) || (from.code == qw::cdUTF_7 && to.code == qw::cdJIS);
      if (!pair) continue;
      const std::string expected = WholeFile(in, from.code, to.code, std::nullopt);
      for (size_t block : {1, 7}) {
        BlockSize size(block);
        RunResult r = RunQwconv(std::string("--replace -f ") + from.name + " -t " + to.name + " " + P("in"));
        ASSERT_EQ(r.out, expected) << from.name << " -> " << to.name << ", blocks of " << block;
      }
    }
  }
}

TEST_F(QwconvFiles, StreamingGivesWhatTheWholeFileGaveForTheSamples) {
  const char* data = std::getenv("QW_TEST_DATA");
  if (!data) GTEST_SKIP() << "QW_TEST_DATA is not set (run through ctest)";
  const auto samples = std::filesystem::path(data).parent_path().parent_path() / "docs" / "samples";
  for (const char* name : {"neko.txt", "yukimichi.txt", "yukimichi-sjis.txt"}) {
    std::ifstream f(samples / name, std::ios::binary);
    const std::string in((std::istreambuf_iterator<char>(f)), {});
    ASSERT_FALSE(in.empty()) << name;
    for (const Code& to : kCodes) {
      qw::TCharCode from = qw::cdAuto;
      int64_t n = int64_t(in.size());
      qw::ReadTextBuffer(reinterpret_cast<const uint8_t*>(in.data()), n, from);
      for (size_t block : {5, 4096}) {
        BlockSize size(block);
        RunResult r = RunQwconv(std::string("--replace -t ") + to.name + " -e LF '" + (samples / name).string() + "'");
        ASSERT_EQ(r.out, WholeFile(in, std::nullopt, to.code, qw::nlLF)) << name << " -> " << to.name;
      }
    }
  }
}

TEST_F(QwconvFiles, LinesKeepTheirOwnEndsUnlessOneIsAskedFor) {
  Put("mixed", "a\r\nb\nc\rd\r");
  BlockSize size(1);  // a CR LF cut in two
  EXPECT_EQ(RunQwconv("-f UTF-8 " + P("mixed")).out, "a\r\nb\nc\rd\r");
  EXPECT_EQ(RunQwconv("-f UTF-8 -e LF " + P("mixed")).out, "a\nb\nc\nd\n");
  EXPECT_EQ(RunQwconv("-f UTF-8 -e CRLF " + P("mixed")).out, "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(RunQwconv("-f UTF-8 -t UTF-16LE -e CR " + P("mixed")).out, std::string("a\0\r\0b\0\r\0c\0\r\0d\0\r\0", 16));
}

// Bytes that are no character of the source code and characters the
// target cannot hold: without an option they are replaced and the first
// place is named (exit 1); --replace (--lossy) writes the replacements,
// -c leaves them out, both with exit 0. A real U+30FB or U+FFFD is text
// and stays; best fits and JIS's full-width kana are no losses.
TEST_F(QwconvFiles, NothingIsLostWithoutBeingSaid) {
  const std::string err = (dir_ / "err").string();
  struct Case {
    const char* args;
    std::string in;
    std::string replaced;  // what is written without -c
    std::string dropped;   // what -c writes
    const char* message;   // after "qwconv: FILE:"; null: nothing is lost
  } cases[] = {
      {"-f UTF-8 -t UTF-8", std::string("abc\0def", 7), std::string("abc\0def", 7), std::string("abc\0def", 7),
       nullptr},
      {"-f UTF-8 -t SJIS", "ab\ncd\xff\n", "ab\ncd?\n", "ab\ncd\n", "2:3: bytes that are not UTF-8 were replaced"},
      {"-f UTF-8 -t SJIS", "x\n\xe3\x81\x82\xf0\x9f\x98\x80", "x\n\x82\xa0?", "x\n\x82\xa0",
       "2:2: a character SJIS cannot hold was replaced"},
      // Bad bytes, then a real U+FFFD and U+30FB: the first dropped, the
      // others kept where the target holds them.
      {"-f UTF-8 -t UTF-8", "a\xffz\uFFFD・\xc3\n", "a\uFFFDz\uFFFD・\uFFFD\n", "az\uFFFD・\n",
       "1:2: bytes that are not UTF-8 were replaced"},
      {"-f UTF-8 -t SJIS", "\xff・\uFFFDz", "?\x81\x45?z", "\x81\x45z", "1:1: bytes that are not UTF-8 were replaced"},
      // A real ・ (81 45), an unassigned pair (85 40), a lead without a trail.
      {"-f SJIS -t UTF-8", "a\x81\x45z\x85\x40y\x82\nd", "a・z・y・\nd", "a・zy\nd",
       "1:4: bytes that are not SJIS were replaced"},
      {"-f EUC-JP -t UTF-8", "a\xa1\xa6z\xa1 c", "a・z・ c", "a・z c", "1:4: bytes that are not EUC-JP were replaced"},
      {"-f JIS -t UTF-8", "a\x1b$B!&0!\x7f\x7f!&\x1b(Bz", "a・亜・・z", "a・亜・z",
       "1:4: bytes that are not JIS were replaced"},
      {"-f UTF-8 -t EUC-JP", "x\n\xe3\x81\x82\xf0\x9f\x98\x80y", "x\n\xa4\xa2?y", "x\n\xa4\xa2y",
       "2:2: a character EUC-JP cannot hold was replaced"},
      {"-f UTF-8 -t JIS", "x\xf0\x9f\x98\x80y\xe3\x83\xbb", "x?y\x1b$B!&\x1b(B", "xy\x1b$B!&\x1b(B",
       "1:2: a character JIS cannot hold was replaced"},
      // A user-defined character (F0 40, U+E000) that EUC-JP lacks.
      {"-f SJIS -t EUC-JP", "a\xf0\x40z", "a?z", "az", "1:2: a character EUC-JP cannot hold was replaced"},
      // A best fit (¥ as 5C) and half-width kana that JIS writes full-width.
      {"-f UTF-8 -t SJIS", "¥", "\\", "\\", nullptr},
      {"-f UTF-8 -t JIS", "ｶﾞ", "\x1b$B%+!+\x1b(B", "\x1b$B%+!+\x1b(B", nullptr},
      {"-f UTF-16LE -t UTF-8", std::string("a\0\n\0b", 5), "a\n", "a\n",
       "2:1: an incomplete last character was dropped"},
      {"-f SJIS -t UTF-8", "a\n\x82", "a\n", "a\n", "2:1: an incomplete last character was dropped"},
      {"-f UTF-16LE -t UTF-8", std::string("a\0\x00\xd8z\0", 6), "a\uFFFDz", "az",
       "1:2: a character UTF-8 cannot hold was replaced"},
      // ICU's codes on either side.
      {"-f UTF-8 -t latin1", "a\nb\xe3\x81\x82\n", "a\nb?\n", "a\nb\n",
       "2:2: a character ISO-8859-1 cannot hold was replaced"},
      {"-f us-ascii -t UTF-8", "ok\nx\x80y\n", "ok\nx\xef\xbf\xbdy\n", "ok\nxy\n",
       "2:2: bytes that are not US-ASCII were replaced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + (" " + testing::PrintToString(c.in)));
    Put("in", c.in);
    for (size_t block : {1, 4096}) {
      BlockSize size(block);
      RunResult r = RunQwconv(std::string(c.args) + " " + P("in"), err);
      EXPECT_EQ(r.out, c.replaced);
      EXPECT_EQ(r.exit_code, c.message ? 1 : 0);
      EXPECT_EQ(Bytes("err"), c.message ? "qwconv: " + (dir_ / "in").string() + ":" + c.message +
                                              " (-c drops, --replace allows replacements)\n"
                                        : "");
      for (const char* option : {"--replace", "--lossy", "-c", "--replace -c", "-c --replace"}) {
        SCOPED_TRACE(option);
        RunResult lossy = RunQwconv(std::string(option) + " " + c.args + " " + P("in"), err);
        EXPECT_EQ(lossy.exit_code, 0);
        EXPECT_EQ(lossy.out, std::string_view(option).ends_with("-c") ? c.dropped : c.replaced);
        EXPECT_EQ(Bytes("err"), "");
      }
    }
  }
  // A file named by -o keeps its old content; --replace and -c write it.
  Put("in", "ab\xff");
  Put("out", "old");
  EXPECT_EQ(RunQwconv("-f UTF-8 -t SJIS -o " + P("out") + " " + P("in"), err).exit_code, 1);
  EXPECT_EQ(Bytes("out"), "old");
  EXPECT_NE(Bytes("err").find(", not written (-c drops"), std::string::npos) << Bytes("err");
  EXPECT_EQ(RunQwconv("--replace -f UTF-8 -t SJIS -o " + P("out") + " " + P("in")).exit_code, 0);
  EXPECT_EQ(Bytes("out"), "ab?");
  EXPECT_EQ(RunQwconv("-c -f UTF-8 -t SJIS -o " + P("out") + " " + P("in")).exit_code, 0);
  EXPECT_EQ(Bytes("out"), "ab");
}

// -c at every block edge: a lost character or bad sequence cut by the
// edge (a surrogate pair of UTF-16 in two, a UTF-8 or Shift_JIS sequence
// in two) is dropped whole and nothing around it goes.
TEST_F(QwconvFiles, DropsWhatABlockEdgeCuts) {
  struct Case {
    const char* args;
    bool utf16;        // the source is UTF-16LE: "a", "<" and ">" take two bytes
    std::string lost;  // in the source code, between "<" and ">"
    std::string kept;  // what -c keeps of it, in the target code
  } cases[] = {
      {"-f UTF-16LE -t SJIS", true, std::string("\x3d\xd8\x00\xde\x42\x30", 6), "\x82\xa0"},  // 😀あ
      // A lone high surrogate, then a pair.
      {"-f UTF-16LE -t UTF-8", true, std::string("\x00\xd8\x00\xd8\x00\xdc", 6), "\xf0\x90\x80\x80"},
      {"-f UTF-8 -t EUC-JP", false, "\xf0\x9f\x98\x80\xe3\x83\xbb\xf0\x9f\x98", "\xa1\xa6"},
      {"-f UTF-8 -t UTF-8", false, "\xe3\x83\xe3\x83\xbb\xef\xbf\xbd\xf0\x9f", "\xe3\x83\xbb\xef\xbf\xbd"},
      {"-f SJIS -t UTF-8", false, "\x85\x40\x81\x45\x85\x40", "\xe3\x83\xbb"},
      {"-f UTF-8 -t JIS", false, "\xf0\x9f\x98\x80\xe3\x81\x82", "\x1b$B$\"\x1b(B"},
  };
  BlockSize size(16);  // the smallest the converter takes
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto unit = [&](char ch) { return c.utf16 ? std::string{ch, '\0'} : std::string(1, ch); };
    for (size_t k = 0; k < 24; ++k) {
      SCOPED_TRACE(k);
      std::string in;
      for (size_t i = 0; i < k; ++i) in += unit('a');
      Put("in", in + unit('<') + c.lost + unit('>'));
      RunResult r = RunQwconv(std::string("-c ") + c.args + " " + P("in"));
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.out, std::string(k, 'a') + "<" + c.kept + ">");
    }
  }
}

TEST_F(QwconvFiles, ReadsOptionsAsGetoptDoes) {
  // Every form of a value gives the same conversion; options may follow
  // the files, and "--" makes a file of what looks like an option.
  Put("-x", "a\xe3\x81\x82\n");
  const std::string file = "-- " + P("-x");
  for (const char* opts : {"-f UTF-8 -t SJIS", "-fUTF-8 -tSJIS", "--from=UTF-8 --to=SJIS", "--from UTF-8 --to SJIS",
                           "-fUTF-8 --to=sjis -e LF"}) {
    SCOPED_TRACE(opts);
    RunResult r = RunQwconv(std::string(opts) + " " + file);
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out, "a\x82\xa0\n");
  }
  EXPECT_EQ(RunQwconv(P("sjis.txt") + " -t utf-8").out, "a\xE3\x81\x82\nb\n");
  EXPECT_EQ(RunQwconv("-cf utf-8 -t sjis " + file).out, "a\x82\xa0\n");  // grouped short options
  Put("o", "");
  EXPECT_EQ(RunQwconv("--output=" + P("o") + " -t utf-8 " + P("sjis.txt")).exit_code, 0);
  EXPECT_EQ(Bytes("o"), "a\xE3\x81\x82\nb\n");

  RunResult v = RunQwconv("--version");
  EXPECT_EQ(v.exit_code, 0);
  EXPECT_EQ(v.out.rfind("qwconv (qwedit) ", 0), 0u) << v.out;
  RunResult h = RunQwconv("-h");
  EXPECT_EQ(h.exit_code, 0);
  EXPECT_NE(h.out.find("--from=CODE"), std::string::npos);
  // The message names the option as written.
  EXPECT_EQ(RunQwconv("--to").out.rfind("qwconv: --to needs a value\n", 0), 0u);
  EXPECT_EQ(RunQwconv("-q").out.rfind("qwconv: unknown option: -q\n", 0), 0u);
  EXPECT_EQ(RunQwconv("--list --guess x").exit_code, 2);
}

TEST_F(QwconvFiles, ConvertsWidthAndKanaAsNkfDoes) {
  Put("in", "ｶﾞｷﾞｸﾞ ﾊﾟﾋﾟ ｱｲｳ｡｢ﾃｽﾄ｣ ﾞ\nＡＢＣ　１２３（）\nカタカナ ひらがな ヴ\n");
  Put("counter", "6ヶ月 ヵ所 ゝヽ");
  struct Case {
    const char* args;
    std::string out;
  } cases[] = {
      {"-X", "ガギグ パピ アイウ。「テスト」 ゛\nＡＢＣ　１２３（）\nカタカナ ひらがな ヴ\n"},
      {"-x", "ｶﾞｷﾞｸﾞ ﾊﾟﾋﾟ ｱｲｳ｡｢ﾃｽﾄ｣ ﾞ\nＡＢＣ　１２３（）\nカタカナ ひらがな ヴ\n"},
      {"-Z", "ｶﾞｷﾞｸﾞ ﾊﾟﾋﾟ ｱｲｳ｡｢ﾃｽﾄ｣ ﾞ\nABC 123()\nカタカナ ひらがな ヴ\n"},
      {"--hiragana", "ｶﾞｷﾞｸﾞ ﾊﾟﾋﾟ ｱｲｳ｡｢ﾃｽﾄ｣ ﾞ\nＡＢＣ　１２３（）\nかたかな ひらがな ゔ\n"},
      {"--katakana", "ｶﾞｷﾞｸﾞ ﾊﾟﾋﾟ ｱｲｳ｡｢ﾃｽﾄ｣ ﾞ\nＡＢＣ　１２３（）\nカタカナ ヒラガナ ヴ\n"},
      {"-X --hiragana -Z", "がぎぐ ぱぴ あいう。「てすと」 ゛\nABC 123()\nかたかな ひらがな ゔ\n"},
      {"-X -x", "ｶﾞｷﾞｸﾞ ﾊﾟﾋﾟ ｱｲｳ｡｢ﾃｽﾄ｣ ﾞ\nＡＢＣ　１２３（）\nカタカナ ひらがな ヴ\n"},
  };
  for (const Case& c : cases) {
    // Blocks of one byte cut every kana from its voiced sound mark.
    for (size_t block : {1, 4096}) {
      SCOPED_TRACE(std::string(c.args) + ", blocks of " + std::to_string(block));
      BlockSize size(block);
      RunResult r = RunQwconv(std::string("-f UTF-8 -t UTF-8 ") + c.args + " " + P("in"));
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.out, c.out);
    }
  }
  EXPECT_EQ(RunQwconv("--hiragana " + P("counter")).out, "6ヶ月 ヵ所 ゝゝ");
  EXPECT_EQ(RunQwconv("--katakana " + P("counter")).out, "6ヶ月 ヵ所 ヽヽ");
  // A held-back kana at the end of one input does not reach the next.
  Put("end", "ｶ");
  Put("mark", "ﾞ");
  EXPECT_EQ(RunQwconv("-X -f UTF-8 " + P("end") + " " + P("mark")).out, "カ゛");
  // JIS writes half-width katakana full-width, so -x cannot hold for it.
  EXPECT_EQ(RunQwconv("-x -t JIS " + P("in")).exit_code, 2);
  EXPECT_EQ(RunQwconv("-X -f UTF-8 -t JIS " + P("in") + " | '" + QW_QWCONV_PATH + "' -f JIS -t UTF-8").out,
            cases[0].out);
}

TEST_F(QwconvFiles, ConvertsAFileOverItself) {
  Put("self", "a\xe3\x81\x82\n");
  RunResult r = RunQwconv("-f UTF-8 -t SJIS -o " + P("self") + " " + P("self"));
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(Bytes("self"), "a\x82\xa0\n");
}

TEST(Qwconv, StreamsAnInputThatNeverEnds) {
  // Output comes as the input is read: the first megabyte of an endless
  // input arrives and the converter stops when its reader goes away.
  RunResult r = RunQwconv("-f UTF-8 -t SJIS < /dev/zero | head -c 1000000");
  EXPECT_EQ(r.out, std::string(1000000, '\0'));
  // Detected, it is binary data: refused at once.
  EXPECT_EQ(RunQwconv("/dev/zero").exit_code, 1);
}

}  // namespace

// ---- ICU's names and the codes beyond the Japanese set ----

// Every alias ICU lists for the converters behind the library's codes
// writes that code, in any case.
TEST_F(QwconvFiles, IcuAliasesOfTheLibrarysCodes) {
  struct Code {
    const char* anchor;  // a name ICU resolves to the converter
    std::string bytes;   // あ in the code
  } codes[] = {
      {"windows-31j", "\x82\xa0"}, {"EUC-JP", "\xa4\xa2"},   {"ISO-2022-JP", "\x1b$B$\"\x1b(B"},
      {"UTF-8", "\xE3\x81\x82"},   {"UTF-16LE", "\x42\x30"}, {"UTF-16BE", "\x30\x42"},
      {"UTF-7", "+MEI-"},
  };
  Put("a.txt", "\x82\xa0");
  int tried = 0;
  for (const Code& c : codes) {
    UErrorCode err = U_ZERO_ERROR;
    const char* converter = ucnv_getAlias(c.anchor, 0, &err);
    ASSERT_TRUE(U_SUCCESS(err)) << c.anchor;
    const uint16_t n = ucnv_countAliases(converter, &err);
    for (uint16_t i = 0; i < n; ++i) {
      const std::string alias = ucnv_getAlias(converter, i, &err);
      // Names ICU gives several converters belong to the one it picks.
      UErrorCode e2 = U_ZERO_ERROR;
      if (std::string(ucnv_getAlias(alias.c_str(), 0, &e2)) != converter) continue;
      for (const std::string& name : {alias, Upper(alias)}) {
        SCOPED_TRACE(name);
        RunResult r = RunQwconv("-t '" + name + "' " + P("a.txt"));
        EXPECT_EQ(r.exit_code, 0) << r.out;
        EXPECT_EQ(r.out, c.bytes);
        ++tried;
      }
    }
  }
  EXPECT_GT(tried, 100);
}

TEST_F(QwconvFiles, Utf16AndUjisAsIconvReadsThem) {
  Put("a.txt", "\x82\xa0");
  // ujis is EUC-JP.
  EXPECT_EQ(RunQwconv("-t ujis " + P("a.txt")).out, "\xa4\xa2");
  // Read, utf-16 follows the mark; big endian without one.
  Put("be.txt", std::string("\xFE\xFF\x30\x42", 4));
  Put("le.txt", std::string("\xFF\xFE\x42\x30", 4));
  Put("none.txt", std::string("\x30\x42", 2));
  for (const char* f : {"be.txt", "le.txt", "none.txt"}) {
    SCOPED_TRACE(f);
    RunResult r = RunQwconv(std::string("-f utf-16 -t utf-8 ") + P(f));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "\xE3\x81\x82");
  }
  // Written, a mark and this machine's order (little endian here).
  EXPECT_EQ(RunQwconv("-f ucs-2 -t UCS-2 " + P("be.txt")).out, std::string("\xFF\xFE\x42\x30", 4));
}

TEST(Qwconv, UnknownCodeNamesTheClosest) {
  RunResult r = RunQwconv("-t koi8-x x");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.out.find("unknown character code: koi8-x (closest: KOI8-"), std::string::npos) << r.out;
  // --list gives each code with its names, ICU's codes by region.
  r = RunQwconv("--list");
  EXPECT_NE(r.out.find("ujis"), std::string::npos);
  EXPECT_NE(r.out.find("Cyrillic\n  "), std::string::npos);
  EXPECT_NE(r.out.find("KOI8-R"), std::string::npos);
  EXPECT_NE(RunQwconv("--help").out.find("print the code the library's free-form name parser reads"),
            std::string::npos);
}

// A Latin-1 file: detected, converted, and written back byte for byte by
// qwconv and by the editor.
TEST_F(QwconvFiles, Latin1FileRoundTrips) {
  const std::string latin1 =
      "# Notes\nCaf\xE9 au lait, cr\xE8me br\xFBl\xE9"
      "e, gar\xE7on, na\xEFve, d\xE9j\xE0 vu.\n"
      "Gr\xF6\xDF"
      "e, \xDC"
      "bung, sch\xF6n, Stra\xDF"
      "e; a\xF1o, se\xF1or, \xBFqu\xE9?\n";
  Put("l1.txt", latin1);
  RunResult g = RunQwconv("--guess " + P("l1.txt"));
  EXPECT_NE(g.out.find(": ISO-8859-1 LF"), std::string::npos) << g.out;
  RunResult u = RunQwconv("-t utf-8 " + P("l1.txt"));
  EXPECT_EQ(u.exit_code, 0);
  EXPECT_NE(u.out.find("Café au lait, crème brûlée"), std::string::npos);
  EXPECT_EQ(RunQwconv(P("l1.txt")).out, latin1);  // its own code out
  Put("u.txt", u.out);
  EXPECT_EQ(RunQwconv("-t latin1 " + P("u.txt")).out, latin1);

  // The editor without a display opens it detected and saves it back.
  const std::string script = (dir_ / "s.txt").string();
  const std::string saved = (dir_ / "saved.txt").string();
  Put("s.txt", "print code\nsave " + saved + "\n");
  const std::string cmd = std::string("'") + QW_QWNOTE_PATH + "' --headless --script '" + script + "' " + P("l1.txt");
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[256];
  std::string out;
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(out, "code ISO-8859-1 LF\n");
  EXPECT_EQ(Bytes("saved.txt"), latin1);
}

// Losses in the ICU codes are said as for the Japanese codes.
TEST_F(QwconvFiles, IcuCodeLossesAreNamed) {
  Put("ja.txt", "a\nb\xE3\x81\x82\n");
  RunResult r = RunQwconv("-t latin1 " + P("ja.txt"));
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("ja.txt:2:2: a character ISO-8859-1 cannot hold was replaced"), std::string::npos) << r.out;
  EXPECT_EQ(RunQwconv("--replace -t latin1 " + P("ja.txt")).out, "a\nb?\n");
  Put("bad.txt", "ok\nx\x80y\n");
  r = RunQwconv("-f us-ascii -t utf-8 " + P("bad.txt"));
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("bad.txt:2:2: bytes that are not US-ASCII were replaced"), std::string::npos) << r.out;
}
