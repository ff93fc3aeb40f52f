// SPDX-License-Identifier: MIT
// Reading and writing whole text files: detection and given codes, the
// lead-byte and control-byte rules, retries, sizes, and saving that keeps
// the old file whole when anything fails.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"

#include "folder_fixture.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

// The hooks' pauses recorded instead of slept.
class TextFile : public test::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    TextFileTestHooks().Pause = [this](int ms) { pauses_.push_back(ms); };
  }
  std::vector<int> pauses_;
};

// Byte strings from literals, zero bytes included.
template <size_t N>
std::string B(const char (&s)[N]) {
  return std::string(s, N - 1);
}

struct ReadCase {
  const char* name;
  std::string bytes;
  TCharCode in;
  int64_t count;  // -1: the whole file
  String text;
  TCharCode out;
  int64_t taken;
  bool whole = true;  // the text holds the whole file (LastTextRead)
};

TEST_F(TextFile, ReadsByDetectionAndGivenCodes) {
  std::string sjisCtl = "\x82\xa0" + std::string(254, 'a') + "\x1a";  // the 0x1A at position 256
  std::string sjisLate = sjisCtl.substr(0, 256) + "a\x1a";            // and at position 257
  // Texts full of the substitutes' own characters, past the decoders'
  // output chunks, with one real replacement at the end or none.
  std::string dots, fffd;
  String dotsText, fffdText;
  for (int i = 0; i < 40000; ++i) {
    dots += "\x81\x45\x82\xa0\r\n", dotsText += u"・あ\r\n";
    fffd += "\xEF\xBF\xBD\xE3\x81\x82\n", fffdText += u"\uFFFDあ\n";
  }
  const ReadCase cases[] = {
      {"UTF-8 mark", B("\xEF\xBB\xBF\xE3\x81\x82"), cdAuto, -1, u"あ", cdUTF_8_BOM, 6},
      {"UTF-16LE mark only", B("\xFF\xFE"), cdAuto, -1, u"", cdUTF_16LE_BOM, 2},
      {"UTF-16BE mark", B("\xFE\xFF\x00\x41"), cdAuto, -1, u"A", cdUTF_16BE_BOM, 4},
      {"empty", B(""), cdAuto, -1, u"", cdSJis, 0},
      {"control byte at 1",
       B("a\x1a"
         "b"),
       cdAuto, -1,
       u"a\x1a"
       "b",
       cdBIN, 3},
      {"control byte, code given",
       B("a\x1a"
         "b"),
       cdSJis, -1,
       u"a\x1a"
       "b",
       cdSJis, 3},
      {"control byte at 0",
       B("\x1a"
         "ab"),
       cdAuto, -1,
       u"\x1a"
       "ab",
       cdSJis, 3},
      {"tab, CR and LF are text", B("a\tb\r\nc"), cdAuto, -1, u"a\tb\r\nc", cdSJis, 6},
      {"control byte at 256", sjisCtl, cdAuto, -1, Utf8ToUtf16("あ" + sjisCtl.substr(2)), cdBIN, 257},
      {"control byte at 257", sjisLate, cdAuto, -1, Utf8ToUtf16("あ" + sjisLate.substr(2)), cdSJis, 258},
      {"lead byte cut", B("A\x82\xa0"), cdSJis, 2, u"A", cdSJis, 1, false},
      {"whole pair", B("A\x82\xa0"), cdSJis, 3, u"Aあ", cdSJis, 3},
      {"a trailing 82 that trails", B("\x82\x82"), cdSJis, -1, u"\uff42", cdSJis, 2},
      {"count beyond the file", B("abc"), cdSJis, 100, u"abc", cdSJis, 3},
      // UTF-8 and UTF-16 data often ends in a byte that would lead in 932.
      {"UTF-8 ending in 82", B("\xE3\x81\x82"), cdUTF_8, -1, u"あ", cdUTF_8, 3},
      {"UTF-16LE ending in 8A", B("\x71\x8a"), cdUTF_16LE, -1, u"\u8a71", cdUTF_16LE, 2},
      {"odd UTF-16LE", B("\xFF\xFE\x41\x00\x42"), cdAuto, -1, u"A", cdUTF_16LE_BOM, 5, false},
      {"odd UTF-16BE", B("\x00\x41\x30"), cdUTF_16BE, -1, u"A", cdUTF_16BE, 3, false},
      {"UTF-16 up to a zero unit", B("\x41\x00\x00\x00\x42\x00"), cdUTF_16LE, -1, u"A", cdUTF_16LE, 6, false},
      {"mark longer than the data", B("A"), cdUTF_16LE_BOM, -1, u"", cdUTF_16LE_BOM, 1, false},
      {"mark given, not looked at", B("ABCD"), cdUTF_8_BOM, -1, u"D", cdUTF_8_BOM, 4, false},
      {"UTF-8 up to a zero byte", std::string("ab\0c", 4), cdUTF_8, -1, u"ab", cdUTF_8, 4, false},
      {"binary given", B("abc"), cdBIN, -1, u"", cdBIN, 3, false},
      {"null given reads ANSI", B("\x82\xa0"), cdNull, -1, u"あ", cdSJis, 2},
      {"EUC given", B("\xa4\xa2"), cdEUC, -1, u"あ", cdEUC, 2},
      {"JIS given", B("\x1b$B$\"\x1b(B"), cdJIS, -1, u"あ", cdJIS, 8},
      {"UTF-7 given", B("A+-B"), cdUTF_7, -1, u"A+B", cdUTF_7, 4},
      // Undecodable bytes replaced, and the substitutes' own characters.
      {"bad UTF-8",
       B("a\xFF"
         "b"),
       cdUTF_8, -1, u"a\uFFFDb", cdUTF_8, 3, false},
      {"U+FFFD itself", B("a\xEF\xBF\xBD"), cdUTF_8, -1, u"a\uFFFD", cdUTF_8, 4},
      {"unassigned 932 pair", B("a\x85\x40"), cdSJis, -1, u"a\u30FB", cdSJis, 3, false},
      {"a real middle dot", B("a\x81\x45"), cdSJis, -1, u"a\u30FB", cdSJis, 3},
      {"full of middle dots", dots, cdSJis, -1, dotsText, cdSJis, int64_t(dots.size())},
      {"full of middle dots, one replaced", dots + "\x85\x40", cdSJis, -1, dotsText + u"・", cdSJis,
       int64_t(dots.size() + 2), false},
      {"full of middle dots, EUC", WideToEuc(dotsText), cdEUC, -1, dotsText, cdEUC, int64_t(dots.size())},
      {"full of U+FFFD", fffd, cdUTF_8, -1, fffdText, cdUTF_8, int64_t(fffd.size())},
      {"full of U+FFFD, one replaced", fffd + "\xE3\x81", cdUTF_8, -1, fffdText + u"\uFFFD", cdUTF_8,
       int64_t(fffd.size() + 2), false},
      {"zero byte in Shift_JIS", std::string("ab\0c", 4), cdSJis, -1, u"ab", cdSJis, 4, false},
      {"binary detected", std::string("\0\x01\x02\x03\0\x05", 6), cdAuto, -1, u"", cdBIN, 6, false},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    String name = Put("f", c.bytes);
    TCharCode code = c.in;
    int64_t count = c.count;
    String text = c.count < 0 ? GetEncordingText(name, code, count) : FileReadText(name, code, count);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(code, c.out);
    EXPECT_EQ(count, c.taken);
    EXPECT_EQ(LastTextRead().whole, c.whole);
    EXPECT_FALSE(LastTextRead().tooLarge);
  }
  EXPECT_TRUE(pauses_.empty());
}

TEST_F(TextFile, UnreadableIsNullAfterFourAttempts) {
  fs::create_directory(dir_ / "sub");
  for (const char* name : {"missing", "sub"}) {
    SCOPED_TRACE(name);
    pauses_.clear();
    TCharCode code = cdAuto;
    int64_t count = -1;
    EXPECT_EQ(GetEncordingText(Name(name), code, count), u"");
    EXPECT_EQ(code, cdNull);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(pauses_, (std::vector<int>{200, 200, 200}));  // between the four attempts
  }
}

// A name with U+0000 or a lone surrogate names no file: the system would
// see only the part before the zero, or a U+FFFD that several names share,
// and read or overwrite another file than the one named.
TEST_F(TextFile, NamesNoFileCanHaveAreRefused) {
  const String real = Put("a.txt", "kept");
  const String withZero = real + String(1, u'\0') + u"x";
  const String loneHigh = Name("b") + u"\xD800";
  const String loneLow = Name("b") + u"\xDC00";
  for (const String& name : {withZero, loneHigh}) {
    SCOPED_TRACE(Utf16ToUtf8(name));
    EXPECT_FALSE(FileWriteText(name, u"lost", cdUTF_8));
    TCharCode code = cdAuto;
    int64_t count = -1;
    EXPECT_EQ(GetEncordingText(name, code, count), u"");
    EXPECT_EQ(code, cdNull);
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(Bytes("a.txt"), "kept");
  EXPECT_FALSE(FileWriteText(loneLow, u"x", cdUTF_8));
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.txt"});
}

TEST_F(TextFile, RetriesUntilTheFileCanBeRead) {
  // The file turns up while the reader waits after its second attempt.
  TextFileTestHooks().Pause = [this](int ms) {
    pauses_.push_back(ms);
    if (pauses_.size() == 2) Put("late", "late text");
  };
  int64_t count = -1;
  EXPECT_EQ(EncodingText(Name("late"), count), u"late text");
  EXPECT_EQ(count, 9);
  EXPECT_EQ(pauses_.size(), 2u);
}

TEST_F(TextFile, SizesUseAllSixtyFourBits) {
  String name = Put("abc", "abc");
  // A count of 4 GiB + 1 is not one byte.
  TCharCode code = cdSJis;
  int64_t count = (int64_t(1) << 32) + 1;
  EXPECT_EQ(FileReadText(name, code, count), u"abc");
  EXPECT_EQ(count, 3);

  // A file said to be 4 GiB + 3 bytes long is past the read ceiling: it is
  // refused as too large (undecodable) rather than cut to 3 bytes.
  TextFileTestHooks().FileSize = [](int64_t size) { return (int64_t(1) << 32) + size; };
  TextFileTestHooks().Reserve = [](uint64_t bytes) {
    if (bytes > (uint64_t(1) << 30)) throw std::bad_alloc();
  };
  code = cdAuto;
  count = -1;
  EXPECT_EQ(GetEncordingText(name, code, count), kUndecodableText);
  EXPECT_EQ(code, cdBIN);
  EXPECT_TRUE(LastTextRead().tooLarge);
  // Within the ceiling, memory that cannot be had makes it undecodable.
  TextFileTestHooks().FileSize = [](int64_t size) { return (int64_t(1) << 31) + size; };
  code = cdAuto;
  count = -1;
  EXPECT_EQ(GetEncordingText(name, code, count), kUndecodableText);
  EXPECT_EQ(code, cdBIN);
  EXPECT_FALSE(LastTextRead().tooLarge);

  // A negative count cannot be allocated either.
  TextFileTestHooks() = TextFileHooks{};
  code = cdAuto;
  count = -5;
  EXPECT_EQ(FileReadText(name, code, count), kUndecodableText);
  EXPECT_EQ(code, cdBIN);
}

TEST_F(TextFile, ReadsWhatIsThereWhenTheSizeWasWrong) {
  String name = Put("f", std::string(100000, 'x') + "end");
  for (int64_t said : {int64_t(2), int64_t(1) << 20}) {  // grown, shrunk since
    SCOPED_TRACE(said);
    TextFileTestHooks().FileSize = [said](int64_t) { return said; };
    TCharCode code = cdSJis;
    int64_t count = -1;
    String text = GetEncordingText(name, code, count);
    EXPECT_EQ(count, 100003);
    EXPECT_EQ(text.substr(text.size() - 4), u"xend");
  }
}

// Files, pipes and devices are read up to one ceiling; past it the read is
// refused as too large instead of growing without end.
TEST_F(TextFile, SourcesPastTheCeilingAreTooLarge) {
  TextFileTestHooks().ReadLimit = 4096;
  // Pipes: the writer sends `bytes` (0: without end), then closes its end, or
  // with a count given (`count` >= 0) keeps it open until killed.
  auto piped = [this](size_t bytes, int64_t count = -1) {
    const std::string fifo = Path("fifo");
    ::unlink(fifo.c_str());
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      int fd = ::open(fifo.c_str(), O_WRONLY);
      const std::string block(512, 'z');
      for (size_t sent = 0; bytes == 0 || sent < bytes; sent += block.size()) {
        if (::write(fd, block.data(), std::min(block.size(), bytes ? bytes - sent : block.size())) <= 0) break;
      }
      if (count >= 0) ::pause();
      ::_exit(0);
    }
    TCharCode code = cdAuto;
    String text = GetEncordingText(Name("fifo"), code, count);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::make_pair(text, code);
  };
  struct Case {
    const char* name;
    std::function<std::pair<String, TCharCode>()> read;
    bool tooLarge;
  } const cases[] = {
      {"endless device",
       [] {
         TCharCode code = cdAuto;
         int64_t count = -1;
         String text = GetEncordingText(u"/dev/zero", code, count);
         return std::make_pair(text, code);
       },
       true},
      {"endless pipe", [&] { return piped(0); }, true},
      {"pipe at the ceiling", [&] { return piped(4096); }, false},
      {"file past the ceiling",
       [this] {
         TCharCode code = cdAuto;
         int64_t count = -1;
         String text = GetEncordingText(Put("big", std::string(4097, 'a')), code, count);
         return std::make_pair(text, code);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [text, code] = c.read();
    EXPECT_EQ(LastTextRead().tooLarge, c.tooLarge);
    if (c.tooLarge) {
      EXPECT_EQ(text, kUndecodableText);
      EXPECT_EQ(code, cdBIN);
    } else {
      EXPECT_EQ(text.size(), 4096u);
      EXPECT_TRUE(LastTextRead().whole);
    }
  }
  // A count within the ceiling reads that much of a larger source, and
  // does not wait on a pipe for more than it asked.
  {
    auto [text, ignored] = piped(5, 5);
    EXPECT_EQ(text, u"zzzzz");
    EXPECT_FALSE(LastTextRead().whole);
  }
  TCharCode code = cdSJis;
  int64_t count = 10;
  EXPECT_EQ(FileReadText(Name("big"), code, count), u"aaaaaaaaaa");
  EXPECT_FALSE(LastTextRead().tooLarge);
  EXPECT_FALSE(LastTextRead().whole);
}

TEST_F(TextFile, ReadTextFromMemory) {
  TCharCode code = cdEUC;
  EXPECT_EQ(ReadText(nullptr, code), u"");
  EXPECT_EQ(ReadText(reinterpret_cast<const uint8_t*>(""), code), u"");
  EXPECT_EQ(code, cdEUC);  // left as it was

  struct Case {
    std::string bytes;
    String text;
    TCharCode code;
  } cases[] = {
      {"A\x82\xa0", u"Aあ", cdSJis},
      {"\xEF\xBB\xBF\xE3\x81\x82", u"あ", cdUTF_8},
      {"\x1b$B$\"\x1b(B", u"あ", cdJIS},
      // The string ends at its first zero byte: only "A" of A B is there.
      {"\xFF\xFE\x41", u"", cdUTF_16LE_BOM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // On the heap with nothing after the terminator, so an overread shows.
    std::vector<uint8_t> heap(c.bytes.begin(), c.bytes.end());
    heap.push_back(0);
    code = cdAuto;
    EXPECT_EQ(ReadText(heap.data(), code), c.text);
    EXPECT_EQ(code, c.code);
  }

  // The buffer form takes zero bytes as data, as a file would.
  std::string utf16 = WideToUtf16LE(u"これはテストです。abc");
  int64_t n = int64_t(utf16.size());
  code = cdAuto;
  EXPECT_EQ(ReadTextBuffer(reinterpret_cast<const uint8_t*>(utf16.data()), n, code), u"これはテストです。abc");
  EXPECT_EQ(code, cdUTF_16LE);
}

struct WriteCase {
  const char* name;
  String text;
  TCharCode code;
  std::string bytes;
};

TEST_F(TextFile, WritesEachCodeWithItsMark) {
  const WriteCase cases[] = {
      {"auto, needs Unicode", u"A\u00e9", cdAuto,
       "\xEF\xBB\xBF"
       "A\xC3\xA9"},
      {"auto, ASCII", u"abc", cdAuto, "abc"},
      {"auto, Japanese", u"あ", cdAuto, "\x82\xa0"},
      {"UTF-8 mark once", u"\uFEFFA", cdUTF_8_BOM,
       "\xEF\xBB\xBF"
       "A"},
      {"UTF-8 without", u"\uFEFFA", cdUTF_8, "A"},
      {"UTF-16LE mark once", u"\uFEFFA", cdUTF_16LE_BOM,
       std::string("\xFF\xFE"
                   "A\0",
                   4)},
      {"UTF-16LE without", u"\uFEFFA", cdUTF_16LE, std::string("A\0", 2)},
      {"UTF-16BE mark", u"AB", cdUTF_16BE_BOM, std::string("\xFE\xFF\0A\0B", 6)},
      {"UTF-16BE keeps units after a zero", String(u"A\0B", 3), cdUTF_16BE, std::string("\0A\0\0\0B", 6)},
      {"UTF-7", u"A+B", cdUTF_7, "A+-B"},
      {"JIS", u"あ", cdJIS, "\x1b$B$\"\x1b(B"},
      {"EUC", u"あ", cdEUC, "\xa4\xa2"},
      {"binary writes ANSI", u"あ", cdBIN, "\x82\xa0"},
      {"null writes ANSI", u"あ", cdNull, "\x82\xa0"},
      {"empty", u"", cdUTF_8_BOM, "\xEF\xBB\xBF"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(FileWriteText(Name("out"), c.text, c.code));
    EXPECT_EQ(Bytes("out"), c.bytes);
  }
  EXPECT_TRUE(FileWriteText(Name("two"), u"x"));  // cdAuto
  EXPECT_EQ(Bytes("two"), "x");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"out", "two"}));
}

TEST_F(TextFile, SavingKeepsPermissionsAndLinks) {
  Put("kept", "old");
  ::chmod(Path("kept").c_str(), 0640);
  ASSERT_TRUE(FileWriteText(Name("kept"), u"new", cdSJis));
  EXPECT_EQ(Bytes("kept"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(Path("kept").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_TRUE(FileWriteText(Name("fresh"), u"x", cdSJis));
  ASSERT_EQ(::stat(Path("fresh").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);

  // Through a relative link, and a link to that link: both stay links.
  fs::create_directory(dir_ / "real");
  Put("real/target", "old");
  fs::create_symlink("real/target", dir_ / "link");
  fs::create_symlink("link", dir_ / "link2");
  ASSERT_TRUE(FileWriteText(Name("link2"), u"through", cdSJis));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link2"));
  EXPECT_EQ(Bytes("real/target"), "through");

  EXPECT_FALSE(FileWriteText(Name("no/such/folder"), u"x", cdSJis));
  EXPECT_FALSE(FileWriteText(Name("real"), u"x", cdSJis));  // a folder
  EXPECT_EQ(Entries(), (std::vector<std::string>{"fresh", "kept", "link", "link2", "real"}));
}

TEST_F(TextFile, FailedSaveLeavesTheOldFile) {
  Put("doc", "old content");
  const std::string big(100000, 'y');

  // The disk fills after 4096 bytes.
  size_t written = 0;
  TextFileTestHooks().Write = [&written](int fd, const void* p, size_t n) -> ssize_t {
    if (written >= 4096) {
      errno = ENOSPC;
      return -1;
    }
    n = std::min(n, 4096 - written);
    written += n;
    return ::write(fd, p, n);
  };
  EXPECT_FALSE(FileWriteText(Name("doc"), Utf8ToUtf16(big), cdSJis));
  EXPECT_EQ(Bytes("doc"), "old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"doc"});

  // A write that takes nothing is a failure, not a loop.
  TextFileTestHooks().Write = [](int, const void*, size_t) -> ssize_t { return 0; };
  EXPECT_FALSE(FileWriteText(Name("doc"), u"new", cdSJis));

  // Encoding runs out of memory.
  TextFileTestHooks() = TextFileHooks{};
  TextFileTestHooks().Reserve = [](uint64_t) { throw std::bad_alloc(); };
  EXPECT_FALSE(FileWriteText(Name("doc"), u"new", cdUTF_8));
  EXPECT_EQ(Bytes("doc"), "old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"doc"});
}

TEST_F(TextFile, PermissionsDecideWhereToWrite) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  // A read-only file is not replaced, though its folder would allow it.
  Put("ro", "old");
  ::chmod(Path("ro").c_str(), 0444);
  EXPECT_FALSE(FileWriteText(Name("ro"), u"new", cdSJis));
  EXPECT_EQ(Bytes("ro"), "old");

  // A writable file in a folder that takes no new files is written in place.
  Put("rw", "old");
  ::chmod(dir_.c_str(), 0555);
  EXPECT_TRUE(FileWriteText(Name("rw"), u"new", cdSJis));
  EXPECT_EQ(Bytes("rw"), "new");
  EXPECT_FALSE(FileWriteText(Name("absent"), u"new", cdSJis));
}

}  // namespace
}  // namespace qw
