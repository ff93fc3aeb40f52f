// SPDX-License-Identifier: MIT
// Replacing a file whole: a temporary in the target's folder, unnamed where
// the file system allows, put over the target by one rename; in place,
// with the old content kept to put back, where a rename would change what
// the file is or no temporary can be made.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <string_view>

#include "file_replace_impl.h"

namespace qw {
namespace {

using filerep::Fd;
using filerep::SameEntry;

enum class Mode {
  Unnamed,  // O_TMPFILE, linked under a fresh name and renamed on commit
  Named,    // a hidden temporary, renamed on commit
  Created,  // a new file written directly, removed again on failure
  InPlace,  // an existing file overwritten, its old content kept
  Direct,   // a device or pipe: written as it comes, nothing to put back
};

// Temporaries are named ".NAME.qwPID-SERIAL.tmp" beside the target.
std::string TempPrefix(const std::string& base) { return "." + base.substr(0, 64) + ".qw"; }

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

std::string NextTempName(const std::string& base) {
  static std::atomic<unsigned> serial{0};
  return TempPrefix(base) + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1)) + ".tmp";
}

// A writer holds an exclusive lock on its temporary for as long as it
// lives, so a temporary that can be locked was left by a writer that is
// gone (killed, or its machine stopped): those of this target are removed.
void RemoveStaleTemporaries(int dir, const std::string& base) {
  const std::string prefix = TempPrefix(base);
  int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* d = ::fdopendir(listing);
  if (!d) {
    ::close(listing);
    return;
  }
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    if (!IsTempName(entry, prefix)) continue;
    Fd fd(::openat(dir, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) continue;
    struct stat st {};
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) &&
        SameEntry(fd.Get(), dir, entry))
      ::unlinkat(dir, entry.c_str(), 0);
  }
  ::closedir(d);
}

// A new named temporary, locked (see RemoveStaleTemporaries); -1 when the
// folder takes no new file.
int CreateNamedTemporary(int dir, const std::string& base, std::string& tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = NextTempName(base);
    Fd fd(::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (!fd) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // A cleaner may have taken it between the open and the lock.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && SameEntry(fd.Get(), dir, tmp)) return fd.Release();
  }
  return -1;
}

int CreateUnnamedTemporary(int dir) {
  Fd fd(::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!fd || ::flock(fd.Get(), LOCK_EX) != 0) return -1;
  return fd.Release();
}

// Gives the unnamed temporary `fd` a fresh name in `dir`.
bool LinkUnnamed(int fd, int dir, const std::string& base, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = NextTempName(base);
    if (::linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) continue;
    // AT_EMPTY_PATH needs a capability; the /proc form does not.
    if (::linkat(AT_FDCWD, self.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

ssize_t WriteSome(const TFileWriteHooks* h, int fd, const void* p, size_t n) {
  return h && h->Write ? h->Write(fd, p, n) : ::write(fd, p, n);
}

bool Refuse(TFileWriteError e) {
  filerep::SetError(e);
  return false;
}

}  // namespace

struct TFileReplacer::State {
  const TFileWriteHooks* hooks = nullptr;
  filerep::Target t;
  Mode mode = Mode::Direct;
  Fd fd;
  std::string tmp;  // Named: the temporary's name
  std::string old;  // InPlace: the content to put back
  Fd journal;       // InPlace: the old content on disk, where it could be kept
  uint64_t written = 0;
  bool failed = false;

  ~State() {
    if (t.madeEmpty) DropMadeEmpty();
  }
  // InPlace: the old content back, as it was.
  void Restore() {
    PutOldBack();
    filerep::EndJournal(t.dir.Get(), t.st, journal);
  }
  void PutOldBack() {
    filerep::PwriteAll(fd.Get(), old.data(), old.size(), 0);
    [[maybe_unused]] int a = ::ftruncate(fd.Get(), off_t(old.size()));
    ::fsync(fd.Get());
  }
  // The empty file a link to no file led to goes again when the save fails.
  void DropMadeEmpty() {
    struct stat st {};
    if (t.file && ::fstat(t.file.Get(), &st) == 0 && st.st_size == 0 && SameEntry(t.file.Get(), t.dir.Get(), t.base))
      ::unlinkat(t.dir.Get(), t.base.c_str(), 0);
  }
  bool OpenTemporary() {
    const int dir = t.dir.Get();
    if (!hooks || (!hooks->NoTemporary && !hooks->NoUnnamedTemporary)) {
      fd = Fd(CreateUnnamedTemporary(dir));
      mode = Mode::Unnamed;
    }
    if (!fd && !(hooks && hooks->NoTemporary)) {
      fd = Fd(CreateNamedTemporary(dir, t.base, tmp));
      mode = Mode::Named;
    }
    if (fd && t.exists && !filerep::CopyMetadata(t, fd.Get())) DropTemporary();
    return bool(fd);
  }
  void DropTemporary() {
    if (mode == Mode::Named) ::unlinkat(t.dir.Get(), tmp.c_str(), 0);
    fd.Reset();
  }
  bool OpenInPlace() {
    mode = Mode::InPlace;
    fd = Fd(::openat(t.dir.Get(), t.base.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat now {};
    // A file that cannot be read back cannot be kept, and is not touched.
    if (!fd || ::fstat(fd.Get(), &now) != 0 || !filerep::SameInode(now, t.st) || !filerep::ReadWhole(fd.Get(), old))
      return Refuse(fd ? TFileWriteError::Failed : TFileWriteError::NotWritable);
    if (!(hooks && hooks->NoTemporary)) {
      bool busy = false;
      journal = Fd(filerep::BeginJournal(t.dir.Get(), fd.Get(), now, old, busy));
      if (busy) return Refuse(TFileWriteError::Busy);
      // No journal (a full disk): the old content is kept in memory only.
    }
    return true;
  }
  void Committed() {
    struct stat st {};
    if (::fstat(fd.Get(), &st) == 0) filerep::lastCommitted = FileStampOf(st);
  }
};

TFileReplacer::TFileReplacer() = default;
TFileReplacer::~TFileReplacer() { Abort(); }

bool TFileReplacer::Open(const std::string& path, const TFileWriteHooks* hooks) {
  Abort();
  filerep::SetError(TFileWriteError::None);
  if (path.empty() || path.find('\0') != path.npos) return Refuse(TFileWriteError::Failed);
  try {
    auto s = std::make_unique<State>();
    s->hooks = hooks;
    filerep::Target& t = s->t;
    TFileWriteError why = TFileWriteError::None;
    if (!filerep::ResolveTarget(path, t, why)) return Refuse(why);
    if (t.special) {
      // Opened by the name given: the system resolves links such as
      // /dev/stdout to a pipe, which have no folder to write in.
      s->mode = Mode::Direct;
      s->fd = Fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
      if (!s->fd) return Refuse(TFileWriteError::NotWritable);
      state_ = std::move(s);
      return true;
    }
    if (t.exists) {
      // A file nobody may write is kept unless the save is forced, also
      // for root, who could otherwise write it without a word.
      if ((t.st.st_mode & 0222) == 0 && !TForcedFileWrites::Active()) return Refuse(TFileWriteError::ReadOnly);
      if (::faccessat(t.dir.Get(), t.base.c_str(), W_OK, AT_EACCESS) != 0) return Refuse(TFileWriteError::NotWritable);
    }
    if (t.exists) filerep::RecoverAt(t.dir.Get(), t.base, t.st);  // a killed in-place write first
    if (t.exists && !filerep::SameEntry(t.file.Get(), t.dir.Get(), t.base)) return Refuse(TFileWriteError::Failed);
    RemoveStaleTemporaries(t.dir.Get(), t.base);
    // Other names of the file would keep the old text, and a sticky
    // folder may refuse the rename: written in place.
    const bool inPlace = t.exists && (t.st.st_nlink > 1 || filerep::RenameForbidden(t));
    if (inPlace || !s->OpenTemporary()) {
      if (t.exists) {
        if (!s->OpenInPlace()) return false;
      } else {
        s->mode = Mode::Created;
        s->fd = Fd(::openat(t.dir.Get(), t.base.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (!s->fd) return Refuse(errno == EACCES ? TFileWriteError::NotWritable : TFileWriteError::Failed);
      }
    }
    state_ = std::move(s);
    return true;
  } catch (...) {
    return Refuse(TFileWriteError::Failed);
  }
}

bool TFileReplacer::Write(const void* data, size_t n) {
  if (!state_ || state_->failed) return false;
  State& s = *state_;
  const char* p = static_cast<const char*>(data);
  for (size_t left = n; left > 0;) {
    ssize_t r = WriteSome(s.hooks, s.fd.Get(), p, left);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      s.failed = true;
      return false;
    }
    p += r;
    left -= size_t(r);
  }
  s.written += n;
  return true;
}

bool TFileReplacer::Commit() {
  if (!state_) return false;
  if (state_->failed) {
    Abort();
    return false;
  }
  std::unique_ptr<State> s = std::move(state_);
  const int dir = s->t.dir.Get();
  bool ok = true;
  switch (s->mode) {
    case Mode::Direct: return s->fd.Reset();
    case Mode::Created:
      ok = ::fsync(s->fd.Get()) == 0;
      if (ok) s->Committed();
      ok = s->fd.Reset() && ok;
      if (!ok) ::unlinkat(dir, s->t.base.c_str(), 0);
      break;
    case Mode::InPlace:
      ok = ::ftruncate(s->fd.Get(), off_t(s->written)) == 0 && ::fsync(s->fd.Get()) == 0;
      if (!ok) s->PutOldBack();
      filerep::EndJournal(dir, s->t.st, s->journal);
      if (ok) s->Committed();
      s->t.madeEmpty = false;
      return s->fd.Reset() && ok;
    case Mode::Named:
      // Renamed while still open, so that its lock keeps other writers'
      // clean-up away until it is in place.
      ok = ::fsync(s->fd.Get()) == 0 && ::renameat(dir, s->tmp.c_str(), dir, s->t.base.c_str()) == 0;
      if (!ok) ::unlinkat(dir, s->tmp.c_str(), 0);
      if (ok) s->Committed();
      ok = s->fd.Reset() && ok;
      break;
    case Mode::Unnamed: {
      // The fresh name is a temporary's name, and the lock on the file
      // stays until the rename is done, so that a kill in between leaves
      // a temporary that a later save removes.
      std::string linked;
      ok = ::fsync(s->fd.Get()) == 0 && LinkUnnamed(s->fd.Get(), dir, s->t.base, linked);
      if (ok && ::renameat(dir, linked.c_str(), dir, s->t.base.c_str()) != 0) {
        ::unlinkat(dir, linked.c_str(), 0);
        ok = false;
      }
      if (ok) s->Committed();
      ok = s->fd.Reset() && ok;
      break;
    }
  }
  if (ok) {
    s->t.madeEmpty = false;
    filerep::SyncFolder(dir);
  }
  return ok;
}

void TFileReplacer::Abort() {
  if (!state_) return;
  std::unique_ptr<State> s = std::move(state_);
  switch (s->mode) {
    case Mode::Named: ::unlinkat(s->t.dir.Get(), s->tmp.c_str(), 0); break;
    case Mode::Created: ::unlinkat(s->t.dir.Get(), s->t.base.c_str(), 0); break;
    case Mode::InPlace: s->Restore(); break;
    case Mode::Unnamed:
    case Mode::Direct: break;
  }
}

bool ReplaceFile(const std::string& path, const void* data, size_t n) {
  TFileReplacer out;
  return out.Open(path) && out.Write(data, n) && out.Commit();
}

}  // namespace qw
