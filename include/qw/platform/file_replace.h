// SPDX-License-Identifier: MIT
// Replacing a file whole, so that a failed or interrupted write never
// leaves it torn, and keeping what the file is (its inode where other names
// share it, its owner, mode, extended attributes and ACLs); telling whether
// a file changed since it was read. Used by the text file writer and by
// the PNG writer alike. Nothing here raises.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "qw/platform/export.h"

struct stat;

// X11 headers define None as a macro; it names an enumerator here, so the
// macro is set aside while this header is read.
#pragma push_macro("None")
#undef None

namespace qw {

// ---- what a file was ----

// A file's identity (device and inode) with its size and modification
// time: what a reader saw, to tell later that another program changed or
// replaced the file.
struct QW_API TFileStamp {
  bool known = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t mtimeNs = 0;
  bool operator==(const TFileStamp&) const = default;
};
QW_API TFileStamp FileStampOf(const struct stat& st);

enum class TFileChange {
  Unknown,  // nothing known of the earlier file
  Same,     // the same file, of the same size and time
  Changed,  // written, or replaced by another file, since
  Gone,     // no file by that name now
};
// What became of the file named `path` (links followed) since `before`.
QW_API TFileChange FileChangedSince(const std::string& path, const TFileStamp& before);

// ---- replacing ----

// Seams for tests; unset members use the real system.
struct QW_API TFileWriteHooks {
  // Stands for write(2).
  std::function<ssize_t(int fd, const void* buf, size_t n)> Write;
  // Make the unnamed temporary, or every new file beside the target,
  // impossible, as on a file system without O_TMPFILE or a folder that
  // takes no new file.
  bool NoUnnamedTemporary = false;
  bool NoTemporary = false;
};

// Why the last Open on this thread refused the file.
enum class TFileWriteError {
  None,
  Folder,       // a folder
  NoSuchPlace,  // its folder does not exist
  NotWritable,  // the caller may not write it
  ReadOnly,     // no write permission bit at all: written only when forced
  LinkRefused,  // a link in a sticky world-writable folder of another user
  LinkLoop,     // links that lead back to themselves
  Busy,         // another writer is writing it in place
  Failed,       // anything else (the system's error in errno)
};
QW_API TFileWriteError LastFileWriteError();
// The words for `e`, as "is read-only".
QW_API const char* FileWriteErrorText(TFileWriteError e);

// While one lives (made with `on`), saves on this thread write over files
// that have no write permission bit, which are otherwise refused (root
// could write them without a word).
class QW_API TForcedFileWrites {
 public:
  explicit TForcedFileWrites(bool on = true);
  ~TForcedFileWrites();
  TForcedFileWrites(const TForcedFileWrites&) = delete;
  TForcedFileWrites& operator=(const TForcedFileWrites&) = delete;
  static bool Active();

 private:
  bool was_;
};

// The file as the last successful Commit on this thread left it.
QW_API TFileStamp LastCommittedStamp();

// Replaces a file block by block. Links are followed by the system's own
// rules (a loop is refused, and so is a link in a sticky world-writable
// folder owned neither by the caller nor by the folder's owner), and the
// folder found is held open so that nothing can be swapped in between.
// The new content goes to a temporary there (unnamed where the file system
// allows, else a hidden name that a later save removes once its writer is
// gone) given the old file's owner, mode and extended attributes, and
// Commit renames it over the target. Where that would change what the file
// is (other hard links, an owner or attributes the temporary cannot take,
// a sticky folder that forbids the rename, a folder that takes no new
// file) the file is written in place: its old content is kept in memory
// and in a journal beside it, put back on failure, and by the next writer
// or reader (RecoverInterruptedWrite) after a kill. Devices and pipes are
// written directly.
class QW_API TFileReplacer {
 public:
  TFileReplacer();
  ~TFileReplacer();  // aborts what was neither committed nor aborted
  TFileReplacer(const TFileReplacer&) = delete;
  TFileReplacer& operator=(const TFileReplacer&) = delete;

  // Starts replacing `path`; false (LastFileWriteError says why) when it
  // cannot be written. `hooks` may be null.
  bool Open(const std::string& path, const TFileWriteHooks* hooks = nullptr);
  // Appends bytes; false once anything failed (later calls fail too).
  bool Write(const void* data, size_t n);
  // Flushes to disk and puts the new content in place; false when that
  // fails, the target then as it was.
  bool Commit();
  // Drops what was written; the target stays as it was.
  void Abort();
  bool IsOpen() const { return state_ != nullptr; }

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Writes `n` bytes at `data` over `path` through a TFileReplacer.
QW_API bool ReplaceFile(const std::string& path, const void* data, size_t n);

// Puts back the old content of a file whose in-place write was killed
// part-way (its journal is found beside it, its writer gone); the
// caller's own journals only, and only where the caller may write the
// file. Cheap where there is nothing to do.
QW_API void RecoverInterruptedWrite(const std::string& path);

}  // namespace qw

#pragma pop_macro("None")
