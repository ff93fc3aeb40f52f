// SPDX-License-Identifier: MIT
// The journal of an in-place write: the old content, kept beside the file
// before a byte of it is overwritten, so that a writer killed part-way
// leaves what the next writer or reader puts back.
//
// A journal is ".qw-DEVICE-INODE.journal" in the folder of the name the
// file was written by, so that its other names there find it too: a header
// (a mark, the file's device, inode, birth time and old size), the old
// bytes and an end mark. Its writer
// holds an exclusive lock on it; it is written whole and synced before the
// file is touched, and removed once the file is whole again (new or old).
// A journal that can be locked was left by a writer that is gone: whole,
// it is put back; cut short, the file was never touched and it only goes.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "file_replace_impl.h"

namespace qw::filerep {
namespace {

constexpr char kHead[8] = {'Q', 'W', 'J', 'R', 'N', 'L', '1', '\0'};
constexpr char kEnd[8] = {'Q', 'W', 'J', 'R', 'N', 'L', 'O', 'K'};

struct Header {
  char mark[8];
  uint64_t device;
  uint64_t inode;
  // When the file was made (0 where the file system does not say): an
  // inode number is given again to a later file once its file is gone.
  int64_t bornSec;
  int64_t bornNsec;
  uint64_t size;
};

void BirthOf(int fd, Header& h) {
  struct statx sx {};
  h.bornSec = h.bornNsec = 0;
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
    h.bornSec = sx.stx_btime.tv_sec;
    h.bornNsec = sx.stx_btime.tv_nsec;
  }
}

std::string JournalName(const struct stat& st) {
  char name[64];
  std::snprintf(name, sizeof name, ".qw-%llx-%llx.journal", static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  return name;
}

}  // namespace

int BeginJournal(int dir, int file, const struct stat& st, const std::string& old, bool& busy) {
  busy = false;
  const std::string name = JournalName(st);
  Fd j(::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
  if (!j) {
    busy = errno == EEXIST;  // a live writer's, or one this user may not put back
    return -1;
  }
  // A cleaner may have taken it between the open and the lock.
  if (::flock(j.Get(), LOCK_EX | LOCK_NB) != 0 || !SameEntry(j.Get(), dir, name)) {
    busy = true;
    return -1;
  }
  Header h{};
  std::memcpy(h.mark, kHead, sizeof kHead);
  h.device = uint64_t(st.st_dev);
  h.inode = uint64_t(st.st_ino);
  BirthOf(file, h);
  h.size = uint64_t(old.size());
  const off_t body = off_t(sizeof h);
  if (!PwriteAll(j.Get(), reinterpret_cast<const char*>(&h), sizeof h, 0) ||
      !PwriteAll(j.Get(), old.data(), old.size(), body) ||
      !PwriteAll(j.Get(), kEnd, sizeof kEnd, body + off_t(old.size())) || ::fsync(j.Get()) != 0) {
    ::unlinkat(dir, name.c_str(), 0);
    return -1;
  }
  SyncFolder(dir);
  return j.Release();
}

void EndJournal(int dir, const struct stat& st, Fd& journal) {
  if (!journal) return;
  ::unlinkat(dir, JournalName(st).c_str(), 0);
  SyncFolder(dir);
  journal.Reset();  // the lock goes with it, once the name is gone
}

void RecoverAt(int dir, const std::string& base, const struct stat& st) {
  const std::string name = JournalName(st);
  Fd j(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!j || ::flock(j.Get(), LOCK_EX | LOCK_NB) != 0) return;  // none, or its writer lives
  struct stat js {};
  // Only the caller's own journals: one planted by another user must not
  // choose what goes into a file.
  if (::fstat(j.Get(), &js) != 0 || !S_ISREG(js.st_mode) || js.st_nlink != 1 || js.st_uid != ::geteuid() ||
      !SameEntry(j.Get(), dir, name))
    return;
  Header h{};
  char end[sizeof kEnd] = {};
  const bool whole = ::pread(j.Get(), &h, sizeof h, 0) == ssize_t(sizeof h) &&
                     std::memcmp(h.mark, kHead, sizeof kHead) == 0 &&
                     uint64_t(js.st_size) == sizeof h + h.size + sizeof kEnd &&
                     ::pread(j.Get(), end, sizeof end, off_t(sizeof h + h.size)) == ssize_t(sizeof end) &&
                     std::memcmp(end, kEnd, sizeof kEnd) == 0;
  if (whole) {
    Fd f(::openat(dir, base.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!f && errno != ENOENT) return;  // the file cannot be written now: kept for a later try
    struct stat fs {};
    Header now{};
    if (f) BirthOf(f.Get(), now);
    // No file by that name any more, or another one: the journal is not its.
    if (f && ::fstat(f.Get(), &fs) == 0 && uint64_t(fs.st_dev) == h.device && uint64_t(fs.st_ino) == h.inode &&
        now.bornSec == h.bornSec && now.bornNsec == h.bornNsec) {
      std::string old(size_t(h.size), '\0');
      size_t got = 0;
      while (got < old.size()) {
        ssize_t r = ::pread(j.Get(), old.data() + got, old.size() - got, off_t(sizeof h + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return;  // kept for a later try
        got += size_t(r);
      }
      if (!PwriteAll(f.Get(), old.data(), old.size(), 0) || ::ftruncate(f.Get(), off_t(old.size())) != 0 ||
          ::fsync(f.Get()) != 0)
        return;
    }
  }
  ::unlinkat(dir, name.c_str(), 0);
  SyncFolder(dir);
}

}  // namespace qw::filerep

namespace qw {

void RecoverInterruptedWrite(const std::string& path) {
  using namespace filerep;
  Fd f(::open(path.c_str(), O_PATH | O_CLOEXEC));
  struct stat st {};
  if (!f || ::fstat(f.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const std::string real = KernelName(f.Get(), path);
  if (real.empty()) return;  // no journal can be found
  const std::string base = BaseName(real);
  Fd dir(::open(DirName(real).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat js {};
  if (!dir || ::fstatat(dir.Get(), JournalName(st).c_str(), &js, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (SameEntry(f.Get(), dir.Get(), base)) RecoverAt(dir.Get(), base, st);
}

}  // namespace qw
