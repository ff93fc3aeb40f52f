// SPDX-License-Identifier: MIT
// Replacing files safely: the streaming writer in each of its ways of
// writing, temporaries left by killed writers, full file systems, and a
// writer killed at random moments.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"

#include "folder_fixture.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

using TextFileWriter = test::FolderTest;

struct WayCase {
  const char* name;
  bool noUnnamed;
  bool noTemporary;
};
constexpr WayCase kWays[] = {
    {"unnamed temporary", false, false},
    {"named temporary", true, false},
    {"in place", true, true},
};

TEST_F(TextFileWriter, EachWayCommitsWholeOrLeavesTheOldFile) {
  for (const WayCase& w : kWays) {
    SCOPED_TRACE(w.name);
    TextFileTestHooks().NoUnnamedTemporary = w.noUnnamed;
    TextFileTestHooks().NoTemporary = w.noTemporary;
    Put("doc", "the old content, longer than the new");

    {  // blocks in, committed
      TTextFileWriter out;
      ASSERT_TRUE(out.OpenNative(Path("doc")));
      EXPECT_TRUE(out.Write("new ", 4));
      EXPECT_TRUE(out.Write("text", 4));
      EXPECT_TRUE(out.Commit());
      EXPECT_FALSE(out.IsOpen());
      EXPECT_FALSE(out.Write("x", 1));
    }
    EXPECT_EQ(Bytes("doc"), "new text");

    {  // aborted, and dropped without a commit
      TTextFileWriter out;
      ASSERT_TRUE(out.Open(Utf8ToUtf16(Path("doc"))));
      out.Write("gone", 4);
      out.Abort();
      TTextFileWriter dropped;
      ASSERT_TRUE(dropped.OpenNative(Path("doc")));
      dropped.Write("gone too, and longer than before", 32);
    }
    EXPECT_EQ(Bytes("doc"), "new text");

    // The disk fills part-way: nothing more is taken and the commit fails.
    size_t room = 5;
    TextFileTestHooks().Write = [&room](int fd, const void* p, size_t n) -> ssize_t {
      if (room == 0) {
        errno = ENOSPC;
        return -1;
      }
      n = std::min(n, room);
      room -= n;
      return ::write(fd, p, n);
    };
    {
      TTextFileWriter out;
      ASSERT_TRUE(out.OpenNative(Path("doc")));
      EXPECT_FALSE(out.Write("a longer new text", 17));
      EXPECT_FALSE(out.Write("x", 1));
      EXPECT_FALSE(out.Commit());
    }
    TextFileTestHooks().Write = nullptr;
    EXPECT_EQ(Bytes("doc"), "new text");
    EXPECT_EQ(Entries(), std::vector<std::string>{"doc"});

    // A new file: made on commit, or removed again on abort.
    {
      TTextFileWriter out;
      ASSERT_TRUE(out.OpenNative(Path("fresh")));
      out.Write("x", 1);
    }
    EXPECT_FALSE(fs::exists(Path("fresh")));
    TTextFileWriter out;
    ASSERT_TRUE(out.OpenNative(Path("fresh")));
    EXPECT_TRUE(out.Commit());
    EXPECT_EQ(Bytes("fresh"), "");
    fs::remove(Path("fresh"));
  }
}

TEST_F(TextFileWriter, RefusesWhatItCannotReplace) {
  fs::create_directory(dir_ / "folder");
  TTextFileWriter out;
  EXPECT_FALSE(out.OpenNative(Path("folder")));
  EXPECT_FALSE(out.OpenNative(Path("no/such/folder/file")));
  EXPECT_FALSE(out.OpenNative(""));
  EXPECT_FALSE(out.Open(String(u"a\0b", 3)));
  EXPECT_FALSE(out.Commit());  // never opened
  EXPECT_EQ(Entries(), std::vector<std::string>{"folder"});
}

// Devices and pipes are written directly, also by a link that names no
// path (/proc/self/fd/N of a pipe, as /dev/stdout may be).
TEST_F(TextFileWriter, PipesAndDevicesAreWrittenDirectly) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  TTextFileWriter out;
  ASSERT_TRUE(out.OpenNative("/proc/self/fd/" + std::to_string(fds[1])));
  EXPECT_TRUE(out.Write("piped", 5));
  EXPECT_TRUE(out.Commit());
  ::close(fds[1]);
  char buf[16] = {};
  EXPECT_EQ(::read(fds[0], buf, sizeof buf), 5);
  EXPECT_EQ(std::string(buf), "piped");
  ::close(fds[0]);
  ASSERT_TRUE(out.OpenNative("/dev/null"));
  EXPECT_TRUE(out.Write("x", 1));
  EXPECT_TRUE(out.Commit());
  EXPECT_TRUE(Entries().empty());
}

TEST_F(TextFileWriter, LaterSaveRemovesTemporariesOfGoneWriters) {
  Put("doc", "old");
  Put(".doc.qw99999-1.tmp", "left by a killed writer");
  Put(".doc.qw1-22.tmp", "left by another");
  Put(".doc.qwx-1.tmp", "not our pattern");
  Put(".other.qw1-1.tmp", "another file's");
  Put(".doc.qw2-3.tmp", "a live writer's");
  int live = ::open(Path(".doc.qw2-3.tmp").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  for (bool noUnnamed : {false, true}) {
    TextFileTestHooks().NoUnnamedTemporary = noUnnamed;
    ASSERT_TRUE(FileWriteText(Utf8ToUtf16(Path("doc")), u"new", cdSJis));
    EXPECT_EQ(Entries(), (std::vector<std::string>{".doc.qw2-3.tmp", ".doc.qwx-1.tmp", ".other.qw1-1.tmp", "doc"}));
  }
  ::close(live);
  EXPECT_EQ(Bytes("doc"), "new");
}

// Runs `body` in a child with its own mount namespace and a tmpfs of the
// given size and inodes mounted on `dir`; the child's exit code: 0 passed,
// 77 could not mount, else failed (its message on stderr).
int InSmallTmpfs(const std::string& dir, const char* options, int (*body)(const std::string&)) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options) != 0)
      ::_exit(77);
    ::_exit(body(dir));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The file's bytes in one read (a byte at a time is slow at megabytes in
// a sanitized build).
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  bytes.resize(size_t(in.gcount()));
  return bytes;
}

int Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  return 1;
}

// No inode is left for a temporary: the save goes in place, and when it
// does not fit, the old content is put back.
int OutOfInodes(const std::string& dir) {
  const std::string doc = dir + "/doc";
  const std::string old(6000, 'o');
  std::ofstream(doc, std::ios::binary) << old;
  for (int i = 0;; ++i) {
    int fd = ::open((dir + "/fill" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) break;
    ::close(fd);
  }
  if (FileWriteText(Utf8ToUtf16(doc), Utf8ToUtf16(std::string(400000, 'n')), cdSJis))
    return Fail("a save larger than the disk succeeded");
  if (Slurp(doc) != old) return Fail("the old content was not put back");
  if (!FileWriteText(Utf8ToUtf16(doc), u"short", cdSJis)) return Fail("a save that fits failed");
  if (Slurp(doc) != "short") return Fail("the short save did not land");
  return 0;
}

// Room for the temporary runs out: the old file stays, nothing is left.
int OutOfSpace(const std::string& dir) {
  const std::string doc = dir + "/doc";
  const std::string old(100000, 'o');
  std::ofstream(doc, std::ios::binary) << old;
  if (FileWriteText(Utf8ToUtf16(doc), Utf8ToUtf16(std::string(300000, 'n')), cdSJis))
    return Fail("a save larger than the disk succeeded");
  if (Slurp(doc) != old) return Fail("the old content changed");
  if (std::distance(fs::directory_iterator(dir), fs::directory_iterator()) != 1) return Fail("a temporary was left");
  return 0;
}

TEST_F(TextFileWriter, FullFileSystemsKeepTheOldContent) {
  struct {
    const char* name;
    const char* options;
    int (*body)(const std::string&);
  } const cases[] = {
      {"out of inodes", "size=256k,nr_inodes=8", OutOfInodes},
      {"out of space", "size=256k", OutOfSpace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int rc = InSmallTmpfs(dir_.string(), c.options, c.body);
    if (rc == 77) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and a mount namespace)";
    EXPECT_EQ(rc, 0);
  }
}

// A child saves two contents in turn; it is killed at random moments. The
// target is always one content whole, and a later save leaves no temporary.
// In turn by each way of writing: an unnamed temporary, a named one, and in
// place (the file has a second name), where what a kill cuts short is put
// back from the journal by the next read or save.
TEST_F(TextFileWriter, KilledWriterLeavesOldOrNewWhole) {
  const char* env = std::getenv("QW_KILL_ROUNDS");
  const int rounds = env ? std::max(1, std::atoi(env)) : 24;
  const std::string a(3 << 20, 'a'), b(2 << 20, 'b');
  const String ta = Utf8ToUtf16(a), tb = Utf8ToUtf16(b);
  const String doc = Utf8ToUtf16(Path("doc"));
  ASSERT_TRUE(FileWriteText(doc, ta, cdSJis));
  std::mt19937 rng(12345);
  int killed = 0, putBack = 0;
  for (int round = 0; round < rounds; ++round) {
    const int way = round % 3;
    if (way == 2) {
      ASSERT_EQ(::link(Path("doc").c_str(), Path("link").c_str()), 0);
    }
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TextFileTestHooks().NoUnnamedTemporary = way == 1;
      if (way == 2) {
        // Written in slow blocks, so that kills often fall inside the write.
        TextFileTestHooks().Write = [](int fd, const void* p, size_t n) {
          ::usleep(200);
          return ::write(fd, p, std::min<size_t>(n, 64 << 10));
        };
      }
      for (int i = 0;; ++i) FileWriteText(doc, i % 2 ? ta : tb, cdSJis);
    }
    // An in-place save syncs its journal first and takes longer.
    ::usleep(useconds_t(std::uniform_int_distribution<int>(1000, way == 2 ? 150000 : 40000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    killed += WIFSIGNALED(status) ? 1 : 0;
    std::string got = Slurp(Path("doc"));
    if (way == 2) {
      // What the next read or save does first.
      const bool torn = got != a && got != b;
      RecoverInterruptedWrite(Path("doc"));
      got = Slurp(Path("doc"));
      putBack += torn ? 1 : 0;
      fs::remove(Path("link"));
    }
    ASSERT_TRUE(got == a || got == b) << "round " << round << ": " << got.size() << " bytes";
  }
  EXPECT_EQ(killed, rounds);
  ASSERT_TRUE(FileWriteText(doc, u"done", cdSJis));
  EXPECT_EQ(Entries(), std::vector<std::string>{"doc"});
  std::printf("kill test: %d writers killed, target whole each time (%d in-place writes put back)\n", killed, putBack);
}

}  // namespace
}  // namespace qw
