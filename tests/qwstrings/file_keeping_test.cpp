// SPDX-License-Identifier: MIT
// What a save keeps of the file besides its text: hard links, owner and
// group, extended attributes and ACLs, permissions, the place a link leads
// to; in-place writes put back after a kill; what a read records to tell
// an outside change. The cases of another user run in a child that takes
// that user's ids, as setpriv --reuid --regid --groups does.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"

#include "folder_fixture.h"

namespace qw {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kUser = 4101, kOther = 4102;
constexpr gid_t kGroup = 4200;

class FileKeeping : public test::FolderTest {
 protected:
  struct stat Stat(const std::string& name) const {
    struct stat st {};
    ::lstat(Path(name).c_str(), &st);
    return st;
  }
  // The folder opened to every user, so that a second one can work in it.
  void OpenToAll(mode_t mode = 0777) { ASSERT_EQ(::chmod(dir_.c_str(), mode), 0); }
};

// Runs `body` in a child with the ids of another user; its exit code: 0
// passed, 77 could not switch, else failed.
int AsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups, const std::function<bool()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
        ::setresuid(uid, uid, uid) != 0)
      ::_exit(77);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#define SKIP_UNLESS_ROOT() \
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user (setresuid)"

TEST_F(FileKeeping, EveryHardLinkSeesTheNewText) {
  Put("a", "old text");
  ASSERT_EQ(::link(Path("a").c_str(), Path("b").c_str()), 0);
  const ino_t ino = Stat("a").st_ino;
  ASSERT_TRUE(FileWriteText(Name("a"), u"new", cdSJis));
  EXPECT_EQ(Bytes("b"), "new");
  EXPECT_EQ(Stat("a").st_ino, ino);
  EXPECT_EQ(Stat("a").st_nlink, 2u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));  // no journal left

  // A write that fails part-way puts the old content back under both names.
  TextFileTestHooks().Write = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_FALSE(FileWriteText(Name("b"), u"newer and longer", cdSJis));
  TextFileTestHooks().Write = nullptr;
  EXPECT_EQ(Bytes("a"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
}

// A group-writable file of another user: the saver cannot give a temporary
// that owner, so the file is written in place and stays the owner's.
TEST_F(FileKeeping, AnOwnerThatCannotBeKeptIsKeptByWritingInPlace) {
  SKIP_UNLESS_ROOT();
  OpenToAll();
  Put("shared", "old");
  ASSERT_EQ(::chown(Path("shared").c_str(), kOther, kGroup), 0);
  ASSERT_EQ(::chmod(Path("shared").c_str(), 0664), 0);
  const ino_t ino = Stat("shared").st_ino;
  const String name = Name("shared");
  const int rc = AsUser(kUser, kUser, {kGroup}, [&] { return FileWriteText(name, u"new", cdSJis); });
  ASSERT_NE(rc, 77) << "cannot switch to a second user";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Bytes("shared"), "new");
  EXPECT_EQ(Stat("shared").st_uid, kOther);
  EXPECT_EQ(Stat("shared").st_gid, kGroup);
  EXPECT_EQ(Stat("shared").st_ino, ino);
  EXPECT_EQ(Entries(), std::vector<std::string>{"shared"});
}

// In a sticky folder only the file's or the folder's owner may rename over
// a file; another user who may write it has it written in place.
TEST_F(FileKeeping, AStickyFolderThatForbidsTheRenameIsWrittenInPlace) {
  SKIP_UNLESS_ROOT();
  OpenToAll(01777);
  Put("theirs", "old");
  ASSERT_EQ(::chown(Path("theirs").c_str(), kOther, kOther), 0);
  ASSERT_EQ(::chmod(Path("theirs").c_str(), 0666), 0);
  const String name = Name("theirs");
  const int rc = AsUser(kUser, kUser, {}, [&] { return FileWriteText(name, u"new", cdSJis); });
  ASSERT_NE(rc, 77) << "cannot switch to a second user";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Bytes("theirs"), "new");
  EXPECT_EQ(Stat("theirs").st_uid, kOther);
  EXPECT_EQ(Entries(), std::vector<std::string>{"theirs"});
}

// An access ACL granting one more user read and write, in the system's
// form of system.posix_acl_access.
std::string AclGranting(uid_t user) {
  struct Entry {
    uint16_t tag, perm;
    uint32_t id;
  };
  const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, user}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
  std::string acl(4, '\0');
  acl[0] = 2;  // version
  acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
  return acl;
}

std::string Attribute(const std::string& path, const char* name) {
  char buf[256];
  ssize_t n = ::getxattr(path.c_str(), name, buf, sizeof buf);
  return n < 0 ? std::string("(none)") : std::string(buf, size_t(n));
}

TEST_F(FileKeeping, ExtendedAttributesAndAclsAreKept) {
  Put("doc", "old");
  if (::setxattr(Path("doc").c_str(), "user.origin", "scanner", 7, 0) != 0)
    GTEST_SKIP() << "the file system here takes no user attributes: " << std::strerror(errno);
  const std::string acl = AclGranting(kUser);
  const bool acls = ::setxattr(Path("doc").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
  ASSERT_TRUE(FileWriteText(Name("doc"), u"new", cdSJis));
  EXPECT_EQ(Bytes("doc"), "new");
  EXPECT_EQ(Attribute(Path("doc"), "user.origin"), "scanner");
  if (acls) {
    EXPECT_EQ(Attribute(Path("doc"), "system.posix_acl_access"), acl);
    EXPECT_EQ(Stat("doc").st_mode & 0777, 0664u);  // the mask stands for the group bits
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"doc"});

  // A folder's default ACL does not give a file that had none an ACL.
  if (!acls) return;
  Put("plain", "old");
  ASSERT_EQ(::chmod(Path("plain").c_str(), 0640), 0);
  std::string defaults = AclGranting(kUser);
  ASSERT_EQ(::setxattr(dir_.c_str(), "system.posix_acl_default", defaults.data(), defaults.size(), 0), 0);
  ASSERT_TRUE(FileWriteText(Name("plain"), u"new", cdSJis));
  EXPECT_EQ(Bytes("plain"), "new");
  EXPECT_EQ(Attribute(Path("plain"), "system.posix_acl_access"), "(none)");
  EXPECT_EQ(Stat("plain").st_mode & 0777, 0640u);
}

// An attribute the saver may read but not set (security.* needs a
// capability a user lacks) cannot go to a temporary: the file is written
// in place and keeps it.
TEST_F(FileKeeping, AnAttributeThatCannotBeCopiedIsKeptByWritingInPlace) {
  SKIP_UNLESS_ROOT();
  OpenToAll();
  Put("doc", "old");
  ASSERT_EQ(::chown(Path("doc").c_str(), kUser, kUser), 0);
  if (::setxattr(Path("doc").c_str(), "security.qwtest", "kept", 4, 0) != 0)
    GTEST_SKIP() << "the file system here takes no security attributes: " << std::strerror(errno);
  const ino_t ino = Stat("doc").st_ino;
  const String name = Name("doc");
  const int rc = AsUser(kUser, kUser, {}, [&] { return FileWriteText(name, u"new", cdSJis); });
  ASSERT_NE(rc, 77) << "cannot switch to a second user";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Bytes("doc"), "new");
  EXPECT_EQ(Stat("doc").st_ino, ino);
  EXPECT_EQ(Attribute(Path("doc"), "security.qwtest"), "kept");
  EXPECT_EQ(Entries(), std::vector<std::string>{"doc"});
}

TEST_F(FileKeeping, RootDoesNotWriteOverAReadOnlyFileUnlessForced) {
  SKIP_UNLESS_ROOT();
  Put("ro", "old");
  ASSERT_EQ(::chmod(Path("ro").c_str(), 0444), 0);
  EXPECT_FALSE(FileWriteText(Name("ro"), u"new", cdSJis));
  EXPECT_EQ(LastFileWriteError(), TFileWriteError::ReadOnly);
  EXPECT_EQ(Bytes("ro"), "old");
  {
    TForcedFileWrites force;
    EXPECT_TRUE(FileWriteText(Name("ro"), u"new", cdSJis));
  }
  EXPECT_EQ(Bytes("ro"), "new");
  EXPECT_EQ(Stat("ro").st_mode & 07777, 0444u);
  EXPECT_FALSE(TForcedFileWrites::Active());
}

// Permissions bind another user: a read-only file is not replaced though
// its folder would allow it; a file in a folder that takes no new file is
// written in place.
TEST_F(FileKeeping, PermissionsDecideWhereAnotherUserWrites) {
  SKIP_UNLESS_ROOT();
  OpenToAll();
  for (const char* f : {"ro", "rw"}) {
    Put(f, "old");
    ASSERT_EQ(::chown(Path(f).c_str(), kUser, kUser), 0);
  }
  ASSERT_EQ(::chmod(Path("ro").c_str(), 0444), 0);
  const String ro = Name("ro"), rw = Name("rw"), absent = Name("absent");
  int rc = AsUser(kUser, kUser, {}, [&] { return !FileWriteText(ro, u"new", cdSJis); });
  ASSERT_NE(rc, 77) << "cannot switch to a second user";
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  rc = AsUser(kUser, kUser, {},
              [&] { return FileWriteText(rw, u"new", cdSJis) && !FileWriteText(absent, u"new", cdSJis); });
  ::chmod(dir_.c_str(), 0777);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Bytes("rw"), "new");
  EXPECT_EQ(Bytes("ro"), "old");
}

// Links are followed as the system follows them, and where it would not.
TEST_F(FileKeeping, LinksAreFollowedByTheSystemsRules) {
  fs::create_directory(dir_ / "real");
  Put("real/target", "old");
  // A plain link: the target is replaced in its own folder, the link stays.
  fs::create_symlink("real/target", dir_ / "link");
  ASSERT_TRUE(FileWriteText(Name("link"), u"new", cdSJis));
  EXPECT_EQ(Bytes("real/target"), "new");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));

  // A loop is refused, not replaced by a file.
  fs::create_symlink("loop2", dir_ / "loop1");
  fs::create_symlink("loop1", dir_ / "loop2");
  EXPECT_FALSE(FileWriteText(Name("loop1"), u"x", cdSJis));
  EXPECT_EQ(LastFileWriteError(), TFileWriteError::LinkLoop);
  EXPECT_TRUE(fs::is_symlink(dir_ / "loop1"));

  // A link to no file makes the file it names.
  fs::create_symlink("real/made", dir_ / "dangling");
  ASSERT_TRUE(FileWriteText(Name("dangling"), u"made", cdSJis));
  EXPECT_EQ(Bytes("real/made"), "made");
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
}

// Root saving through a link that another user planted in a shared sticky
// folder (as /tmp is) is refused, as fs.protected_symlinks refuses the
// open; a link of root's own there is followed.
TEST_F(FileKeeping, ALinkPlantedInASharedFolderIsNotFollowed) {
  SKIP_UNLESS_ROOT();
  fs::create_directory(dir_ / "shared");
  fs::create_directory(dir_ / "etc");
  Put("etc/precious", "old");
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(::chmod((dir_ / "shared").c_str(), 01777), 0);
  const std::string target = Path("etc/precious"), planted = Path("shared/planted");
  const int rc = AsUser(kUser, kUser, {}, [&] { return ::symlink(target.c_str(), planted.c_str()) == 0; });
  ASSERT_NE(rc, 77) << "cannot switch to a second user";
  ASSERT_EQ(rc, 0);
  EXPECT_FALSE(FileWriteText(Name("shared/planted"), u"evil", cdSJis));
  EXPECT_EQ(LastFileWriteError(), TFileWriteError::LinkRefused);
  EXPECT_EQ(Bytes("etc/precious"), "old");
  EXPECT_TRUE(fs::is_symlink(dir_ / "shared/planted"));

  fs::create_symlink(target, dir_ / "shared/roots");
  EXPECT_TRUE(FileWriteText(Name("shared/roots"), u"new", cdSJis));
  EXPECT_EQ(Bytes("etc/precious"), "new");
}

// A writer killed in the middle of an in-place write leaves its journal:
// the next read (or save) puts the old content back.
TEST_F(FileKeeping, AnInPlaceWriteCutShortIsPutBackByTheNextRead) {
  const std::string old(100000, 'o');
  Put("doc", old);
  ASSERT_EQ(::link(Path("doc").c_str(), Path("other").c_str()), 0);
  const std::string path = Path("doc");
  for (bool readNext : {true, false}) {
    SCOPED_TRACE(readNext ? "read next" : "saved next");
    pid_t pid = ::fork();
    if (pid == 0) {
      TTextFileWriter out;
      if (out.OpenNative(path)) out.Write("torn", 4);
      ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Bytes("doc").substr(0, 4), "torn");
    EXPECT_EQ(Entries().size(), 3u);  // the journal beside the file
    if (readNext) {
      TCharCode code = cdAuto;
      int64_t count = -1;
      EXPECT_EQ(GetEncordingText(Name("doc"), code, count).size(), old.size());
    } else {
      ASSERT_TRUE(FileWriteText(Name("other"), Utf8ToUtf16(old), cdSJis));
    }
    EXPECT_EQ(Bytes("other"), old);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"doc", "other"}));
  }
}

// A pipe with no writer, read where only regular files are taken, is
// refused at once instead of waiting for a writer.
TEST_F(FileKeeping, RegularFileReadsRefusePipesWithoutWaiting) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  TextFileTestHooks().Pause = [](int) {};
  TCharCode code = cdAuto;
  int64_t count = -1;
  {
    TRegularFileReads only;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(GetEncordingText(Name("fifo"), code, count), u"");
    EXPECT_EQ(code, cdNull);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    Put("plain", "text");
    code = cdAuto;
    count = -1;
    EXPECT_EQ(GetEncordingText(Name("plain"), code, count), u"text");
  }
  EXPECT_FALSE(TRegularFileReads::Active());
}

TEST_F(FileKeeping, AReadTellsAnOutsideChangeBeforeASave) {
  const String doc = Put("doc", "read");
  TCharCode code = cdAuto;
  int64_t count = -1;
  GetEncordingText(doc, code, count);
  const TFileStamp read = LastTextRead().stamp;
  ASSERT_TRUE(read.known);
  const std::string path = Path("doc");
  EXPECT_EQ(FileChangedSince(path, read), TFileChange::Same);
  EXPECT_EQ(FileChangedSince(path, TFileStamp{}), TFileChange::Unknown);

  std::ofstream(path, std::ios::app) << " and appended";
  EXPECT_EQ(FileChangedSince(path, read), TFileChange::Changed);

  // The file a save leaves is what the next save compares with.
  ASSERT_TRUE(FileWriteText(doc, u"saved", cdSJis));
  const TFileStamp saved = LastCommittedStamp();
  EXPECT_EQ(FileChangedSince(path, saved), TFileChange::Same);
  Put("other", "same size");
  fs::rename(Path("other"), path);  // replaced by another file
  EXPECT_EQ(FileChangedSince(path, saved), TFileChange::Changed);
  fs::remove(path);
  EXPECT_EQ(FileChangedSince(path, saved), TFileChange::Gone);
}

}  // namespace
}  // namespace qw
