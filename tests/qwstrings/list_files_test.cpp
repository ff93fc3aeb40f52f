// SPDX-License-Identifier: MIT
// The string list's files and views: loading keeps the code and line ends,
// saving writes them back, the views share one output list, and the
// descendants' 8-bit forms.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

const String kEOF(1, kEOFMark);

class ListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "qw_listfiles_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    TextFileTestHooks() = TextFileHooks{};
    TextFileTestHooks().Pause = [](int) {};  // missing files without the wait
  }
  void TearDown() override {
    TextFileTestHooks() = TextFileHooks{};
    fs::remove_all(dir_);
  }
  String Name(const std::string& name) const { return Utf8ToUtf16((dir_ / name).string()); }
  String Put(const std::string& name, const std::string& bytes) const {
    std::ofstream((dir_ / name).string(), std::ios::binary) << bytes;
    return Name(name);
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in((dir_ / name).string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::vector<String> Elements(TQWStrings& l) {
    std::vector<String> v;
    for (int32_t i = 0; i < l.Count(); ++i) v.push_back(l.Get(i));
    return v;
  }
  static std::vector<String> Entries(TStrings* s) {
    std::vector<String> v;
    for (int32_t i = 0; i < s->Count(); ++i) v.push_back(s->Get(i));
    return v;
  }

  fs::path dir_;
};

TEST_F(ListFiles, ALargeFileLoadsAsItsTextSplits) {
  // Several megabytes of lines of every length up to a few thousand
  // units, so that the decoded text is given back in many steps while it
  // is split: every line must still come whole.
  std::string bytes;
  std::vector<String> want;
  for (size_t i = 0; bytes.size() < (size_t(6) << 20); ++i) {
    std::string line((i * 7919) % 3000, char('a' + i % 26));
    bytes += line + "\r\n";
    want.push_back(String(line.begin(), line.end()) + u"\r\n");
  }
  want.push_back(kEOF);
  TQWStrings l;
  l.LoadFromFile(Put("big", bytes));
  ASSERT_EQ(l.Count(), int32_t(want.size()));
  EXPECT_TRUE(Elements(l) == want);
}

TEST_F(ListFiles, LoadAndSaveKeepCodeAndLineEnds) {
  // UTF-16LE with mark, CR LF: the same bytes come back.
  const std::string utf16(
      std::string("\xFF\xFE"
                  "a\0\r\0\n\0b\0",
                  10));
  TQWStrings l;
  l.LoadFromFile(Put("u16", utf16));
  EXPECT_EQ(l.CharCode(), cdUTF_16LE_BOM);
  EXPECT_EQ(l.EOLCode(), nlCRLF);
  EXPECT_EQ(Elements(l), (std::vector<String>{u"a\r\n", u"b" + kEOF}));
  ASSERT_TRUE(l.SaveToFile(Name("u16")));
  EXPECT_EQ(Bytes("u16"), utf16);

  // LF line ends are remembered and written, while Text reads CR LF.
  TCharCode code = cdAuto;
  l.LoadFromFile(Put("lf", "a\nb\n"), code);
  EXPECT_EQ(code, cdSJis);
  EXPECT_EQ(l.EOLCode(), nlLF);
  EXPECT_EQ(l.Text(), u"a\r\nb\r\n");
  ASSERT_TRUE(l.SaveToFile(Name("lf8"), cdUTF_8));
  EXPECT_EQ(Bytes("lf8"), "a\nb\n");
  EXPECT_EQ(l.CharCode(), cdSJis);  // saving changes nothing in the list
  ASSERT_TRUE(l.SaveToFile(Name("cr"), cdUTF_8, nlCR));
  EXPECT_EQ(Bytes("cr"), "a\rb\r");

  // A new list writes ANSI with CR LF.
  TQWStrings fresh;
  fresh.SetText(u"あ\nい");
  fresh.SetEOLCode(nlCRLF);
  ASSERT_TRUE(fresh.SaveToFile(Name("new")));
  EXPECT_EQ(Bytes("new"), "\x82\xa0\r\n\x82\xa2");
}

TEST_F(ListFiles, FailedLoadsLeaveOneEOFElement) {
  TQWStrings l;
  l.SetText(u"old\nlines");
  TCharCode code = cdAuto;
  l.LoadFromFile(Name("missing"), code);
  EXPECT_EQ(code, cdNull);
  EXPECT_EQ(l.CharCode(), cdNull);
  EXPECT_EQ(Elements(l), std::vector<String>{kEOF});

  code = cdAuto;
  l.LoadFromFile(Put("bin", std::string("\x00\x01\x02\xff\xfe\xfd", 6)), code);
  EXPECT_EQ(code, cdBIN);
  EXPECT_EQ(Elements(l), std::vector<String>{kEOF});
}

TEST_F(ListFiles, LoadsTheFirstBytes) {
  String name = Put("abc", "abc");
  TQWStrings l;
  TCharCode code = cdSJis;
  l.LoadFromFile(name, code, 2);
  EXPECT_EQ(Elements(l), std::vector<String>{u"ab" + kEOF});
  EXPECT_EQ(l.CharCode(), cdSJis);

  code = cdAuto;
  l.LoadFromFile(name, code, -1);  // no "whole file" here
  EXPECT_EQ(code, cdBIN);
  EXPECT_EQ(l.CharCode(), cdBIN);
}

TEST_F(ListFiles, AddFileAppendsWithoutTakingTheCode) {
  TQWStrings l;
  l.SetCharCode(cdEUC);
  l.Add(u"first\r\n");
  l.AddFile(Put("a",
                "\xEF\xBB\xBF"
                "x\ny"));
  EXPECT_EQ(Elements(l), (std::vector<String>{u"first\r\n", u"x\r\n", u"y" + kEOF}));
  EXPECT_EQ(l.CharCode(), cdEUC);

  // Names are whole elements; a list that names its own files is read once.
  TQWStrings names;
  names.Add(Put("b", "b1"));
  names.Add(Name("missing"));
  names.Add(Put("c", "c1\n"));
  names.AddFile(&names);
  EXPECT_EQ(Elements(names),
            (std::vector<String>{Name("b"), Name("missing"), Name("c"), u"b1" + kEOF, kEOF, u"c1\r\n", kEOF}));
}

TEST_F(ListFiles, ViewsShareOneOutputList) {
  TQWStrings l;
  l.Add(u"A\u00e9");
  l.Add(u"1$");
  TStrings* ansi = l.AnsiStrings();
  EXPECT_EQ(Entries(ansi), (std::vector<String>{u"A$00e9", u"1$0024"}));
  EXPECT_EQ(Entries(l.AnsiExStrings()), (std::vector<String>{u"A$00e9", u"1$0024"}));
  TStrings* utf7 = l.Utf7Strings();
  EXPECT_EQ(utf7, ansi);
  EXPECT_EQ(Entries(ansi), (std::vector<String>{u"A+AOk-", u"1$"}));
  EXPECT_EQ(Entries(l.Utf8Strings()), (std::vector<String>{u"A\u00e9", u"1$"}));

  TQWStrings empty;
  EXPECT_EQ(empty.AnsiStrings()->Count(), 0);

  // AnsiStrings follows the class's 8-bit form, AnsiExStrings does not.
  TMyWStringList w;
  w.Add(u"A+B");
  EXPECT_EQ(Entries(w.AnsiStrings()), std::vector<String>{u"A+-B"});
  EXPECT_EQ(Entries(w.AnsiExStrings()), std::vector<String>{u"A+B"});
  TMyUStringList u;
  u.Add(u"AB");
  EXPECT_EQ(Entries(u.AnsiStrings()), std::vector<String>{String(u"A\0B\0\0\0", 6)});
}

TEST_F(ListFiles, DescendantsEightBitForms) {
  TMyUStringList u;
  const AnsiString raw = u.WideToAnsi(u"AB");
  EXPECT_EQ(raw, std::string("A\0B\0\0\0", 6));
  EXPECT_EQ(u.AnsiToWide(raw), u"AB");
  EXPECT_EQ(u.WideToAnsi(String(u"A\0B", 3)), std::string("A\0\0\0B\0\0\0", 8));

  TMyWStringList w;
  EXPECT_EQ(w.WideToAnsi(u"A+B"), "A+-B");
  EXPECT_EQ(w.AnsiToWide("A+-B"), u"A+B");

  TMyUnicodeStringList x;
  EXPECT_EQ(x.WideToAnsi(u"A\u00e9"), "A$00e9");
  EXPECT_EQ(x.AnsiToWide("A$00e9"), u"A\u00e9");
}

}  // namespace
}  // namespace qw
