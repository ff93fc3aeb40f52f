// SPDX-License-Identifier: MIT
// What a file was when it was read, and the per-thread state of saves:
// the last refusal, forced writes and the last committed file.
#include <errno.h>
#include <sys/stat.h>

#include "file_replace_impl.h"

namespace qw {
namespace {

// Reduces a stat result to a stamp that can be compared later, and keeps the outcome of saves in
// thread-local variables. A caller takes a stamp when it reads a file and passes it back before
// saving to learn whether the file changed. The error, the forced flag and the committed stamp
// must be read on the thread that saved, as other threads see their own copies.
thread_local TFileWriteError lastError = TFileWriteError::None;
thread_local bool forced = false;

}  // namespace

namespace filerep {
thread_local TFileStamp lastCommitted;
void SetError(TFileWriteError e) { lastError = e; }
}  // namespace filerep

TFileStamp FileStampOf(const struct stat& st) {
  TFileStamp s;
  s.known = true;
  s.device = uint64_t(st.st_dev);
  s.inode = uint64_t(st.st_ino);
  s.size = int64_t(st.st_size);
  // Widened before multiplying, so the product is 64-bit: 5 s and 7 ns give 5000000007.
  s.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

TFileChange FileChangedSince(const std::string& path, const TFileStamp& before) {
  if (!before.known) return TFileChange::Unknown;
  struct stat st {};
  // Only ENOENT proves the file gone; after another failure, such as a folder that may not be
  // searched, nothing is known.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? TFileChange::Gone : TFileChange::Unknown;
  return FileStampOf(st) == before ? TFileChange::Same : TFileChange::Changed;
}

TFileWriteError LastFileWriteError() { return lastError; }

const char* FileWriteErrorText(TFileWriteError e) {
  switch (e) {
    case TFileWriteError::None: return "was written";
    case TFileWriteError::Folder: return "is a folder";
    case TFileWriteError::NoSuchPlace: return "is in no folder that exists";
    case TFileWriteError::NotWritable: return "may not be written";
    case TFileWriteError::ReadOnly: return "is read-only";
    case TFileWriteError::LinkRefused: return "is a link in a shared sticky folder, owned by another user";
    case TFileWriteError::LinkLoop: return "is a link that leads back to itself";
    case TFileWriteError::Busy: return "is being written by another program";
    case TFileWriteError::Failed: break;
  }
  return "cannot be written";
}

// Nested scopes can add forcing but not lift it: `false` inside a forced scope stays forced. Each
// destructor restores the value its constructor found, so scopes must end in reverse order.
TForcedFileWrites::TForcedFileWrites(bool on) : was_(forced) { forced = forced || on; }
TForcedFileWrites::~TForcedFileWrites() { forced = was_; }
bool TForcedFileWrites::Active() { return forced; }

TFileStamp LastCommittedStamp() { return filerep::lastCommitted; }

}  // namespace qw
