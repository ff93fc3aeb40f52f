// SPDX-License-Identifier: MIT
// What the parts of the file replacer share: descriptors, the target a
// name leads to, the metadata a temporary takes, and the journal of an
// in-place write.
#pragma once

#include <sys/stat.h>

#include <string>

#include "qw/platform/file_replace.h"

namespace qw::filerep {

// A descriptor closed on every path out.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : fd_(o.Release()) {}
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) Reset(o.Release());
    return *this;
  }
  int Get() const { return fd_; }
  int Release() {
    int f = fd_;
    fd_ = -1;
    return f;
  }
  // Closes the descriptor held; false when close reports an error.
  bool Reset(int fd = -1);
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The file a name leads to, as the system resolves it.
struct Target {
  Fd dir;                // the folder holding it (O_PATH), for every later step
  std::string base;      // its name there
  Fd file;               // the existing file (O_PATH), when there is one
  struct stat st {};     // of the file
  struct stat dirSt {};  // of the folder
  bool exists = false;
  bool special = false;    // a device or pipe, written directly by its name
  bool madeEmpty = false;  // created empty through a link to no file
};

std::string DirName(const std::string& path);
std::string BaseName(const std::string& path);
// The system's own name for the file open as `fd` (`path` resolved by
// realpath where /proc is not there); empty when there is none. Taken
// only where the folder it names is seen to hold that very file.
std::string KernelName(int fd, const std::string& path);

void SetError(TFileWriteError e);
// The file the last successful commit on this thread left.
extern thread_local TFileStamp lastCommitted;

// Resolves `path` (see TFileReplacer); false with `why` when it cannot be
// replaced.
bool ResolveTarget(const std::string& path, Target& t, TFileWriteError& why);

// Whether `fd` is the entry `name` of the folder `dir` (not followed).
bool SameEntry(int fd, int dir, const std::string& name);
// Whether `a` and `b` are one file.
inline bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A sticky folder lets only the file's or folder's owner rename over it.
bool RenameForbidden(const Target& t);

// Gives the temporary `tmp` the old file's owner, group, mode and extended
// attributes (POSIX ACLs among them); false when any cannot be given.
bool CopyMetadata(const Target& t, int tmp);

// The whole content of `fd`, by pread; false when it cannot be read.
bool ReadWhole(int fd, std::string& out);
// Writes all `n` bytes at `offset`; false on any failure.
bool PwriteAll(int fd, const char* p, size_t n, off_t offset);
void SyncFolder(int dir);

// ---- the journal of an in-place write ----

// Keeps `old`, the content of the file open as `file` in `dir` with status
// `st`, in a locked journal beside it before the file is overwritten. Returns
// the journal's descriptor, or -1 when none could be made (`busy`: a live
// writer holds one).
int BeginJournal(int dir, int file, const struct stat& st, const std::string& old, bool& busy);
// The write is over (done or undone): the journal goes.
void EndJournal(int dir, const struct stat& st, Fd& journal);
// Puts back what a killed in-place writer's journal holds for the file
// `base` in `dir` with status `st`.
void RecoverAt(int dir, const std::string& base, const struct stat& st);

}  // namespace qw::filerep
