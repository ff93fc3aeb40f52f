// Replacing a file whole: a temporary beside the target, unnamed where the
// file system allows, put over the target by one rename; in place, with
// the old content kept to put back, where no temporary can be made.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "qw/qwstrings/textfile.h"
#include "textfile_native.h"

namespace qw {
namespace {

enum class Mode {
  Unnamed,  // O_TMPFILE, linked under a fresh name and renamed on commit
  Named,    // a hidden temporary, renamed on commit
  Created,  // a new file written directly, removed again on failure
  InPlace,  // an existing file overwritten, its old content kept in memory
  Direct,   // a device or pipe: written as it comes, nothing to put back
};

ssize_t WriteSome(int fd, const void* p, size_t n) {
  auto& h = TextFileTestHooks();
  return h.Write ? h.Write(fd, p, n) : ::write(fd, p, n);
}

bool WriteAll(int fd, const char* p, size_t left) {
  while (left > 0) {
    ssize_t r = WriteSome(fd, p, left);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    left -= size_t(r);
  }
  return true;
}

std::string DirName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file they name, so that saving replaces
// that file and the links stay links. A link loop is left to fail at open.
std::string ResolveLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(size_t(PATH_MAX), '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || size_t(n) >= target.size()) return path;
    target.resize(size_t(n));
    path = target.front() == '/' ? target : DirName(path) + "/" + target;
  }
  return path;
}

void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // a folder that cannot be synced does not undo the save
  ::close(fd);
}

// Temporaries are named ".NAME.qwPID-SERIAL.tmp" beside the target.
std::string TempPrefix(const std::string& path) { return "." + BaseName(path).substr(0, 64) + ".qw"; }

bool IsTempName(const std::string& entry, const std::string& prefix) {
  constexpr std::string_view kEnd = ".tmp";
  if (entry.size() <= prefix.size() + kEnd.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
      entry.compare(entry.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
    return false;
  const std::string_view mid(entry.data() + prefix.size(), entry.size() - prefix.size() - kEnd.size());
  const size_t dash = mid.find('-');
  if (dash == 0 || dash == mid.npos || dash + 1 == mid.size()) return false;
  for (size_t i = 0; i < mid.size(); ++i) {
    if (i != dash && (mid[i] < '0' || mid[i] > '9')) return false;
  }
  return true;
}

std::string NextTempName(const std::string& path) {
  static std::atomic<unsigned> serial{0};
  return DirName(path) + "/" + TempPrefix(path) + std::to_string(::getpid()) + "-" +
         std::to_string(serial.fetch_add(1)) + ".tmp";
}

bool SameFile(int fd, const std::string& name) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(name.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A writer holds an exclusive lock on its temporary for as long as it
// lives, so a temporary that can be locked was left by a writer that is
// gone (killed, or its machine stopped): those of this target are removed.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string dir = DirName(path);
  const std::string prefix = TempPrefix(path);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    if (!IsTempName(entry, prefix)) continue;
    const std::string name = dir + "/" + entry;
    int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && SameFile(fd, name))
      ::unlink(name.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

// A new named temporary, locked (see RemoveStaleTemporaries); -1 when the
// folder takes no new file.
int CreateNamedTemporary(const std::string& path, std::string& tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = NextTempName(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // A cleaner may have taken it between the open and the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, tmp)) return fd;
    ::close(fd);
  }
  return -1;
}

int CreateUnnamedTemporary(const std::string& path) {
  int fd = ::open(DirName(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Gives the unnamed temporary `fd` a fresh name beside `path`.
bool LinkUnnamed(int fd, const std::string& path, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = NextTempName(path);
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) continue;
    // AT_EMPTY_PATH needs a capability; the /proc form does not.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool ReadWhole(int fd, std::string& out) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 0) return false;
  out.resize(size_t(st.st_size));
  size_t got = 0;
  while (got < out.size()) {
    ssize_t r = ::pread(fd, out.data() + got, out.size() - got, off_t(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;  // what cannot be read back cannot be put back
    if (r == 0) break;
    got += size_t(r);
  }
  out.resize(got);
  return true;
}

}  // namespace

struct TTextFileWriter::State {
  Mode mode = Mode::Direct;
  int fd = -1;
  std::string target;
  std::string tmp;  // Named: the temporary's name
  std::string old;  // InPlace: the content to put back
  uint64_t written = 0;
  bool failed = false;

  ~State() {
    if (fd >= 0) ::close(fd);
  }
  bool CloseFd() {
    int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
  // InPlace: the old content back, as it was.
  void Restore() {
    size_t done = 0;
    while (done < old.size()) {
      ssize_t r = ::pwrite(fd, old.data() + done, old.size() - done, off_t(done));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      done += size_t(r);
    }
    [[maybe_unused]] int a = ::ftruncate(fd, off_t(old.size()));
    ::fsync(fd);
  }
};

TTextFileWriter::TTextFileWriter() = default;
TTextFileWriter::~TTextFileWriter() { Abort(); }

bool TTextFileWriter::Open(const String& name) {
  Abort();
  std::string path;
  return textfile::NativePath(name, path) && OpenNative(path);
}

bool TTextFileWriter::OpenNative(const std::string& name) {
  Abort();
  if (name.empty() || name.find('\0') != name.npos) return false;
  try {
    auto s = std::make_unique<State>();
    struct stat st {};
    bool exists = ::stat(name.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return false;
    if (exists && !S_ISREG(st.st_mode)) {
      // Opened by the name given: the system resolves links such as
      // /dev/stdout to a pipe, which have no path to follow by hand.
      s->mode = Mode::Direct;
      s->fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
      if (s->fd < 0) return false;
      state_ = std::move(s);
      return true;
    }
    s->target = ResolveLinks(name);
    const std::string& path = s->target;
    exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return false;  // changed meanwhile
    if (exists && ::access(path.c_str(), W_OK) != 0) return false;  // a file we may not write stays

    const auto& hooks = TextFileTestHooks();
    RemoveStaleTemporaries(path);
    if (!hooks.NoTemporary && !hooks.NoUnnamedTemporary) {
      s->fd = CreateUnnamedTemporary(path);
      s->mode = Mode::Unnamed;
    }
    if (s->fd < 0 && !hooks.NoTemporary) {
      s->fd = CreateNamedTemporary(path, s->tmp);
      s->mode = Mode::Named;
    }
    if (s->fd >= 0) {
      if (exists) {
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
          [[maybe_unused]] int ignored = ::fchown(s->fd, st.st_uid, st.st_gid);  // where allowed
        }
        if (::fchmod(s->fd, st.st_mode & 07777) != 0) {
          if (s->mode == Mode::Named) ::unlink(s->tmp.c_str());
          return false;
        }
      }
    } else if (!exists) {
      s->mode = Mode::Created;
      s->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
      if (s->fd < 0) return false;
    } else {
      // Neither temporary nor rename: overwrite, keeping what to put back.
      // A file that cannot be read back cannot be kept, and is not touched.
      s->mode = Mode::InPlace;
      s->fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
      if (s->fd < 0 || !ReadWhole(s->fd, s->old)) return false;
    }
    state_ = std::move(s);
    return true;
  } catch (...) {
    return false;
  }
}

bool TTextFileWriter::Write(const void* data, size_t n) {
  if (!state_ || state_->failed) return false;
  State& s = *state_;
  if (!WriteAll(s.fd, static_cast<const char*>(data), n)) {
    s.failed = true;
    return false;
  }
  s.written += n;
  return true;
}

bool TTextFileWriter::Commit() {
  if (!state_) return false;
  if (state_->failed) {
    Abort();
    return false;
  }
  std::unique_ptr<State> s = std::move(state_);
  bool ok = true;
  switch (s->mode) {
    case Mode::Direct:
      return s->CloseFd();
    case Mode::Created:
      ok = ::fsync(s->fd) == 0;
      ok = s->CloseFd() && ok;
      if (!ok) ::unlink(s->target.c_str());
      break;
    case Mode::InPlace:
      ok = ::ftruncate(s->fd, off_t(s->written)) == 0 && ::fsync(s->fd) == 0;
      if (!ok) s->Restore();
      ok = s->CloseFd() && ok;
      return ok;
    case Mode::Named:
      // Renamed while still open, so that its lock keeps other writers'
      // clean-up away until it is in place.
      ok = ::fsync(s->fd) == 0 && ::rename(s->tmp.c_str(), s->target.c_str()) == 0;
      if (!ok) ::unlink(s->tmp.c_str());
      ok = s->CloseFd() && ok;
      break;
    case Mode::Unnamed: {
      // The fresh name is a temporary's name, and the lock on the file
      // stays until the rename is done, so that a kill in between leaves
      // a temporary that a later save removes.
      std::string linked;
      ok = ::fsync(s->fd) == 0 && LinkUnnamed(s->fd, s->target, linked);
      if (ok && ::rename(linked.c_str(), s->target.c_str()) != 0) {
        ::unlink(linked.c_str());
        ok = false;
      }
      ok = s->CloseFd() && ok;
      break;
    }
  }
  if (ok) SyncFolder(DirName(s->target));
  return ok;
}

void TTextFileWriter::Abort() {
  if (!state_) return;
  std::unique_ptr<State> s = std::move(state_);
  switch (s->mode) {
    case Mode::Named:
      ::unlink(s->tmp.c_str());
      break;
    case Mode::Created:
      ::unlink(s->target.c_str());
      break;
    case Mode::InPlace:
      s->Restore();
      break;
    case Mode::Unnamed:
    case Mode::Direct:
      break;
  }
}

}  // namespace qw
