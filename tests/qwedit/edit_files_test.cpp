// SPDX-License-Identifier: MIT
// Loading files into the control and saving them: the code a save uses,
// the state a load resets, wrapping on load, and round trips in every code.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "edit_window_fixture.h"

namespace qw::test {
namespace {

class FilesTest : public ViewTest {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qw_edit_filesXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    ViewTest::TearDown();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  String Path(const std::string& name) { return Utf8ToUtf16(dir_ + "/" + name); }
  void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string dir_;
};

TEST_F(FilesTest, NewTextSavesAsUtf8WithMarkAndCrLf) {
  ViewEdit& e = Make(400, 300);
  e.SetText(u"a\r\nあ");
  ASSERT_EQ(e.axCharCode(), cdNull);
  EXPECT_TRUE(e.SaveToFile(Path("new.txt")));
  EXPECT_EQ(ReadBytes("new.txt"),
            "\xEF\xBB\xBF"
            "a\r\n\xE3\x81\x82");
}

TEST_F(FilesTest, LoadKeepsTheFilesCodeAndLineEnds) {
  ViewEdit& e = Make(400, 300);
  // Shift_JIS あいう, LF line ends.
  WriteBytes("sjis.txt", "\x82\xA0\x82\xA2\x82\xA4\nabc\n");
  TCharCode code = cdAuto;
  ASSERT_TRUE(e.LoadFromFile2(Path("sjis.txt"), code));
  EXPECT_EQ(code, cdSJis);
  EXPECT_EQ(e.axCharCode(), cdSJis);
  EXPECT_EQ(e.axEOLCode(), nlLF);
  EXPECT_EQ(e.Text(), u"あいう\r\nabc\r\n");
  EXPECT_TRUE(e.SaveToFile(Path("back.txt")));
  EXPECT_EQ(ReadBytes("back.txt"), ReadBytes("sjis.txt"));
  // With a code of its own, the list's code stays what it was.
  EXPECT_TRUE(e.SaveToFile2(Path("null.txt"), cdNull, nlCRLF));
  EXPECT_EQ(ReadBytes("null.txt"), "\xEF\xBB\xBF\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\r\nabc\r\n");
  EXPECT_EQ(e.axCharCode(), cdSJis);
  EXPECT_EQ(e.axEOLCode(), nlLF);
}

TEST_F(FilesTest, LoadingResetsCaretViewAndHistory) {
  ViewEdit& e = Make(400, 300);
  String many;
  for (int i = 0; i < 60; ++i) many += u"row\r\n";
  e.SetText(many);
  e.CurSet(2, 50, crNormal);
  ASSERT_GT(e.ClOffsetY(), 0);
  e.Setmodified(true);
  int modifyEvents = 0;
  e.OnChangeModify = [&](TObject*, bool m) { modifyEvents += m ? 100 : 1; };
  WriteBytes("empty.txt", "");
  ASSERT_TRUE(e.LoadFromFile(Path("empty.txt")));
  EXPECT_EQ(Rows(), std::vector<String>{kEOFRow});
  EXPECT_EQ(e.CurposX(), 0);
  EXPECT_EQ(e.CurposY(), 0);
  EXPECT_EQ(e.ClOffsetY(), 0);
  EXPECT_FALSE(e.modified());
  EXPECT_EQ(modifyEvents, 1);
}

TEST_F(FilesTest, WrappedOnLoadAndSavedWhole) {
  ViewEdit& e = Make(400, 300);
  e.SetColumn(10);  // 80 pixels: ten half-width characters a row
  std::string line(25, 'x');
  WriteBytes("long.txt", line + "\r\nab\r\n");
  ASSERT_TRUE(e.LoadFromFile(Path("long.txt")));
  EXPECT_EQ(Rows(), (std::vector<String>{String(10, u'x'), String(10, u'x'), u"xxxxx\r\n", u"ab\r\n", kEOFRow}));
  EXPECT_GT(e.LastLoadTimes().total_ms, 0.0);
  EXPECT_TRUE(e.SaveToFile(Path("saved.txt")));
  EXPECT_EQ(ReadBytes("saved.txt"), ReadBytes("long.txt"));
}

TEST_F(FilesTest, UnreadableFileGivesAnEmptyTextAndNoCode) {
  ViewEdit& e = Make(400, 300);
  e.SetText(u"old");
  TCharCode code = cdAuto;
  // Reported as a failed load, with the state the string list leaves.
  EXPECT_FALSE(e.LoadFromFile2(Path("missing.txt"), code));
  EXPECT_EQ(code, cdNull);
  EXPECT_EQ(e.axCharCode(), cdNull);
  EXPECT_EQ(e.Text(), u"");
  EXPECT_EQ(e.LastLoadFailure(), TQWEdit::lfUnreadable);
  EXPECT_TRUE(robot.Boxes().empty());
}

// Under KeepTextOnFailedLoad a file that cannot be read (missing, a
// folder) leaves everything as it was: text, code, history, modified flag
// and the file a partial text came from.
TEST_F(FilesTest, KeptTextSurvivesAnUnreadableFile) {
  TextFileTestHooks().Pause = [](int) {};
  ViewEdit& e = Make(400, 300);
  e.SetKeepTextOnFailedLoad(true);
  WriteBytes("nul", std::string("ab\0cd", 5));
  TCharCode code = cdUTF_8;
  ASSERT_TRUE(e.LoadFromFile2(Path("nul"), code));
  ASSERT_TRUE(e.axTextPartial());
  e.TextWrite(u"x");
  ASSERT_TRUE(e.modified());
  const std::vector<String> rows = Rows();
  ASSERT_EQ(::mkdir((dir_ + "/folder").c_str(), 0755), 0);
  for (const char* name : {"missing.txt", "folder"}) {
    SCOPED_TRACE(name);
    code = cdAuto;
    EXPECT_FALSE(e.LoadFromFile2(Path(name), code));
    EXPECT_EQ(e.LastLoadFailure(), TQWEdit::lfUnreadable);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(e.axCharCode(), cdUTF_8);
    EXPECT_TRUE(e.modified());
    EXPECT_TRUE(e.SaveWouldLoseData(Path("nul")));
  }
  e.Undo();
  EXPECT_EQ(e.Text(), u"ab");
  TextFileTestHooks() = TextFileHooks{};
}

// Failures past the reading leave the text whatever the property: the
// file is read into a list of its own, taken over only when whole.
TEST_F(FilesTest, FailedLoadsLeaveTheText) {
  ViewEdit& e = Make(400, 300);
  e.SetText(u"keep\r\nme");
  WriteBytes("doc.txt", "0123456789\nab\n");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    TQWEdit::TLoadFailure failure;
  } const cases[] = {
      {"out of memory", [] { TextFileTestHooks().Reserve = [](uint64_t) { throw std::bad_alloc(); }; },
       TQWEdit::lfNoMemory},
      {"over the size ceiling", [] { TextFileTestHooks().ReadLimit = 8; }, TQWEdit::lfTooLarge},
      // A line one unit longer than the limit (ten digits and CR LF).
      {"a line too long", [&e] { e.SetMaxLoadLine(11); }, TQWEdit::lfLineTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    TCharCode code = cdAuto;
    EXPECT_FALSE(e.LoadFromFile2(Path("doc.txt"), code));
    EXPECT_EQ(e.LastLoadFailure(), c.failure);
    EXPECT_EQ(e.Text(), u"keep\r\nme");
    EXPECT_EQ(e.axCharCode(), cdNull);
    TextFileTestHooks() = TextFileHooks{};
    e.SetMaxLoadLine(TQWEdit::kMaxLoadLine);
  }
  // At the limit, and with wrapping on, the line loads.
  e.SetMaxLoadLine(12);
  e.SetWordWrap(true);
  EXPECT_TRUE(e.LoadFromFile(Path("doc.txt")));
  EXPECT_EQ(e.LastLoadFailure(), TQWEdit::lfNone);
  EXPECT_EQ(e.Text(), u"0123456789\r\nab\r\n");
  e.SetMaxLoadLine(11);
  EXPECT_FALSE(e.LoadFromFile(Path("doc.txt")));
  EXPECT_EQ(e.LastLoadFailure(), TQWEdit::lfLineTooLong);
  EXPECT_EQ(e.Text(), u"0123456789\r\nab\r\n");
}

TEST_F(FilesTest, FailedSaveLeavesTheRows) {
  ViewEdit& e = Make(400, 300);
  e.SetText(u"keep\r\nme");
  EXPECT_FALSE(e.SaveToFile(Path("no/such/dir/file.txt")));
  EXPECT_FALSE(e.SaveToFile2(Path("no/such/dir/file.txt"), cdUTF_8, nlLF));
  EXPECT_EQ(e.Text(), u"keep\r\nme");
}

// A text that lacks part of its file is not saved over that file unless
// forced; other files, and texts loaded whole, save as always.
TEST_F(FilesTest, PartialTextIsNotSavedOverItsFile) {
  ViewEdit& e = Make(400, 300);
  WriteBytes("bin", std::string("\x00\x01\x02\x03\x00\x05", 6));
  WriteBytes("nul", std::string("ab\0cd", 5));
  ASSERT_TRUE(e.LoadFromFile(Path("bin")));
  EXPECT_TRUE(e.axTextPartial());
  EXPECT_TRUE(e.SaveWouldLoseData(Path("bin")));
  EXPECT_FALSE(e.SaveToFile(Path("bin")));
  EXPECT_FALSE(e.SaveToFile2(Path("bin"), cdUTF_8, nlLF));
  EXPECT_EQ(ReadBytes("bin").size(), 6u);
  // The same file by another name is the same file.
  ASSERT_EQ(::symlink((dir_ + "/bin").c_str(), (dir_ + "/link").c_str()), 0);
  EXPECT_FALSE(e.SaveToFile(Path("link")));
  EXPECT_TRUE(e.SaveToFile(Path("copy")));
  EXPECT_TRUE(e.SaveToFile(Path("bin"), true));
  EXPECT_EQ(ReadBytes("bin"), "");

  TCharCode code = cdUTF_8;
  ASSERT_TRUE(e.LoadFromFile2(Path("nul"), code));
  EXPECT_EQ(e.Text(), u"ab");
  EXPECT_TRUE(e.axTextPartial());
  EXPECT_FALSE(e.SaveToFile(Path("nul")));
  EXPECT_TRUE(e.SaveToFile2(Path("nul"), cdUTF_8, nlLF, true));
  EXPECT_EQ(ReadBytes("nul"), "ab");

  ASSERT_TRUE(e.LoadFromFile(Path("nul")));  // now whole
  EXPECT_FALSE(e.axTextPartial());
  EXPECT_TRUE(e.SaveToFile(Path("nul")));
}

TEST_F(FilesTest, EveryCodeRoundTrips) {
  ViewEdit& e = Make(400, 300);
  const String text = u"日本語のテキスト ｶﾀｶﾅ +-abc\r\n二行目 ～\r\n";
  for (TCharCode c :
       {cdSJis, cdUTF_16LE_BOM, cdUTF_16LE, cdUTF_16BE_BOM, cdUTF_16BE, cdUTF_8_BOM, cdUTF_8, cdUTF_7, cdJIS, cdEUC}) {
    SCOPED_TRACE(int(c));
    e.SetText(text);
    ASSERT_TRUE(e.SaveToFile2(Path("rt.txt"), c, nlCRLF));
    TCharCode code = c;
    ASSERT_TRUE(e.LoadFromFile2(Path("rt.txt"), code));
    EXPECT_EQ(code, c);
    // ISO-2022-JP has no half-width katakana: they come back full-width.
    EXPECT_EQ(e.Text(), c == cdJIS ? u"日本語のテキスト カタカナ +-abc\r\n二行目 ～\r\n" : text);
    // Saved again in its own code, the file is the same.
    std::string first = ReadBytes("rt.txt");
    ASSERT_TRUE(e.SaveToFile(Path("rt2.txt")));
    EXPECT_EQ(ReadBytes("rt2.txt"), first);
  }
}

TEST_F(FilesTest, LoadFromFile3LeavesTheControlAlone) {
  ViewEdit& e = Make(400, 300);
  e.SetText(u"mine");
  WriteBytes("abc.txt", "abcdef");
  TCharCode code = cdSJis;
  EXPECT_EQ(e.LoadFromFile3(Path("abc.txt"), code, 2), u"ab");
  code = cdAuto;
  EXPECT_EQ(e.LoadFromFile3(Path("abc.txt"), code, -1), u"abcdef");
  EXPECT_EQ(e.Text(), u"mine");
  EXPECT_EQ(e.axCharCode(), cdNull);
}

}  // namespace
}  // namespace qw::test
