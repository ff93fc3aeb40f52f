// SPDX-License-Identifier: MIT
// Finding the file a name leads to as the system does, and giving a
// temporary what the old file is besides its content.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "file_replace_impl.h"

namespace qw::filerep {
namespace {

// The rule of fs.protected_symlinks, applied whether or not the system
// has it on: a link in a sticky world-writable folder is followed only
// when it belongs to the caller or to the folder's owner, so that a link
// planted in a shared folder cannot aim a save elsewhere. The system
// resolves the name itself; this only looks at each link on the way.
bool LinksAllowed(const std::string& path, TFileWriteError& why) {
  std::string p = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat ls {
    }, ds{};
    if (::lstat(p.c_str(), &ls) != 0 || !S_ISLNK(ls.st_mode)) return true;
    const std::string dir = DirName(p);
    if (::stat(dir.c_str(), &ds) == 0 && (ds.st_mode & S_ISVTX) && (ds.st_mode & S_IWOTH) && ls.st_uid != ::geteuid() &&
        ls.st_uid != ds.st_uid) {
      why = TFileWriteError::LinkRefused;
      return false;
    }
    std::string to(size_t(PATH_MAX), '\0');
    ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
    if (n <= 0 || size_t(n) >= to.size()) return true;  // left to the system's open
    to.resize(size_t(n));
    p = to.front() == '/' ? to : dir + "/" + to;
  }
  return true;
}

TFileWriteError ErrorOf(int err) {
  switch (err) {
    case ELOOP: return TFileWriteError::LinkLoop;
    case EACCES:
    case EPERM: return TFileWriteError::NotWritable;
    case ENOENT:
    case ENOTDIR: return TFileWriteError::NoSuchPlace;
    case EISDIR: return TFileWriteError::Folder;
    default: return TFileWriteError::Failed;
  }
}

bool Fail(TFileWriteError& why, TFileWriteError e) {
  why = e;
  return false;
}

}  // namespace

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

// The system's own name for the file open as `fd`; `path` resolved by
// realpath where /proc is not there. Either is taken only once the folder
// it names is seen to hold that very file (SameEntry).
std::string KernelName(int fd, const std::string& path) {
  std::string name(size_t(PATH_MAX), '\0');
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = ::readlink(self.c_str(), name.data(), name.size());
  if (n > 0 && size_t(n) < name.size() && name[0] == '/') {
    name.resize(size_t(n));
    return name;
  }
  std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
  return real ? std::string(real.get()) : std::string();
}

bool Fd::Reset(int fd) {
  bool ok = true;
  if (fd_ >= 0) ok = ::close(fd_) == 0;
  fd_ = fd;
  return ok;
}

bool SameEntry(int fd, int dir, const std::string& name) {
  struct stat a {
  }, b{};
  return ::fstat(fd, &a) == 0 && ::fstatat(dir, name.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 && SameInode(a, b);
}

bool ResolveTarget(const std::string& path, Target& t, TFileWriteError& why) {
  if (!LinksAllowed(path, why)) return false;
  // The system follows the links, with its own rules for loops and for
  // links it protects; O_PATH opens no device and waits on no pipe.
  t.file = Fd(::open(path.c_str(), O_PATH | O_CLOEXEC));
  if (!t.file) {
    if (errno != ENOENT) return Fail(why, ErrorOf(errno));
    struct stat ls {};
    if (::lstat(path.c_str(), &ls) == 0 && S_ISLNK(ls.st_mode)) {
      // A link to no file: the system makes the file it names, and the
      // save goes on as over an empty file (removed again if it fails).
      t.file = Fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
      if (!t.file) return Fail(why, ErrorOf(errno));
      t.madeEmpty = true;
    } else {
      t.base = BaseName(path);
      if (t.base.empty() || t.base == "." || t.base == "..") return Fail(why, TFileWriteError::Folder);
      t.dir = Fd(::open(DirName(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!t.dir || ::fstat(t.dir.Get(), &t.dirSt) != 0) return Fail(why, ErrorOf(errno));
      return true;
    }
  }
  if (::fstat(t.file.Get(), &t.st) != 0) return Fail(why, TFileWriteError::Failed);
  if (S_ISDIR(t.st.st_mode)) return Fail(why, TFileWriteError::Folder);
  if (!S_ISREG(t.st.st_mode)) {
    t.special = true;
    return true;
  }
  const std::string real = KernelName(t.file.Get(), path);
  if (real.empty()) return Fail(why, TFileWriteError::Failed);
  t.base = BaseName(real);
  t.dir = Fd(::open(DirName(real).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!t.dir || ::fstat(t.dir.Get(), &t.dirSt) != 0) return Fail(why, ErrorOf(errno));
  // Moved or replaced between the open and now: not what was opened.
  if (t.base.empty() || !SameEntry(t.file.Get(), t.dir.Get(), t.base)) return Fail(why, TFileWriteError::Failed);
  t.exists = true;
  return true;
}

bool RenameForbidden(const Target& t) {
  const uid_t me = ::geteuid();
  return (t.dirSt.st_mode & S_ISVTX) && me != 0 && me != t.st.st_uid && me != t.dirSt.st_uid;
}

namespace {

// The names of the extended attributes of a file, zero-separated;
// false when they cannot be listed. Through a descriptor that can read
// them, else through /proc (a file the caller may not read still has
// attributes to keep).
bool ListAttributes(int readable, const std::string& self, std::string& names) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    ssize_t n = readable >= 0 ? ::flistxattr(readable, nullptr, 0) : ::listxattr(self.c_str(), nullptr, 0);
    if (n < 0) return errno == ENOTSUP;  // a file system without them has none to keep
    names.assign(size_t(n), '\0');
    n = readable >= 0 ? ::flistxattr(readable, names.data(), names.size())
                      : ::listxattr(self.c_str(), names.data(), names.size());
    if (n >= 0) {
      names.resize(size_t(n));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: it grew meanwhile
  }
  return false;
}

bool GetAttribute(int readable, const std::string& self, const char* name, std::string& value) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    ssize_t n = readable >= 0 ? ::fgetxattr(readable, name, nullptr, 0) : ::getxattr(self.c_str(), name, nullptr, 0);
    if (n < 0) return false;
    value.assign(size_t(n), '\0');
    n = readable >= 0 ? ::fgetxattr(readable, name, value.data(), value.size())
                      : ::getxattr(self.c_str(), name, value.data(), value.size());
    if (n >= 0) {
      value.resize(size_t(n));
      return true;
    }
    if (errno != ERANGE) return false;
  }
  return false;
}

bool CopyAttributes(const Target& t, int tmp) {
  Fd readable(::openat(t.dir.Get(), t.base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (readable && !SameEntry(readable.Get(), t.dir.Get(), t.base)) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(t.file.Get());
  std::string names, value;
  if (!ListAttributes(readable.Get(), self, names)) return false;
  constexpr const char* kAcl = "system.posix_acl_access";
  bool acl = false;
  for (size_t at = 0; at < names.size();) {
    const char* name = names.c_str() + at;
    at += std::strlen(name) + 1;
    // The system drops a file's capabilities when it is written; new
    // content does not get them either.
    if (std::strcmp(name, "security.capability") == 0) continue;
    acl = acl || std::strcmp(name, kAcl) == 0;
    if (!GetAttribute(readable.Get(), self, name, value)) return false;
    if (::fsetxattr(tmp, name, value.data(), value.size(), 0) != 0) return false;
  }
  // The folder's default ACL gave the temporary one the old file lacks.
  return acl || ::fremovexattr(tmp, kAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
}

}  // namespace

bool CopyMetadata(const Target& t, int tmp) {
  struct stat ts {};
  if (::fstat(tmp, &ts) != 0) return false;
  // Owner first: a change of owner clears the set-id bits the mode sets.
  if ((ts.st_uid != t.st.st_uid || ts.st_gid != t.st.st_gid) && ::fchown(tmp, t.st.st_uid, t.st.st_gid) != 0)
    return false;
  // The mode after the attributes: an ACL set or removed changes the
  // group bits, which the old file's mode then gives back.
  const mode_t mode = t.st.st_mode & 07777;
  return CopyAttributes(t, tmp) && ::fchmod(tmp, mode) == 0 && ::fstat(tmp, &ts) == 0 && (ts.st_mode & 07777) == mode;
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

bool PwriteAll(int fd, const char* p, size_t n, off_t offset) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::pwrite(fd, p + done, n - done, offset + off_t(done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += size_t(r);
  }
  return true;
}

void SyncFolder(int dir) {
  Fd d(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d) ::fsync(d.Get());  // a folder that cannot be synced does not undo the save
}

}  // namespace qw::filerep
