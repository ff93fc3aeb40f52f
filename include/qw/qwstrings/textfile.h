// SPDX-License-Identifier: MIT
// Reading whole text files (or their first bytes) into UTF-16 strings,
// detecting or applying their character code, and writing strings to files
// in a given code with the right byte-order mark.
//
// None of these raises. Reading reports in `code`: the code the text was
// decoded as, cdBIN for binary or undecodable data, cdNull when the file
// could not be read. Line ends are neither read nor written differently:
// a text keeps the line ends it has.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "qw/platform/export.h"
#include "qw/platform/file_replace.h"
#include "qw/qwstrings/codes.h"

namespace qw {

// The text given for data that could not be decoded (code cdBIN).
extern QW_API const char16_t* const kUndecodableText;

// Reads the first `count` bytes of `name` and decodes them. `code` in:
// cdAuto detects, any other code is applied; out: the code used. `count`
// out: the bytes taken (a trailing Shift_JIS lead byte is not taken). All
// 64 bits of `count` count; a count that cannot be allocated (negative
// ones among them) gives kUndecodableText and cdBIN. A failed open or read
// is tried four times, 200 ms apart, then gives an empty text and cdNull;
// a directory is such a failure. A name with U+0000 or a lone surrogate
// names no file: cdNull at once, without retries.
QW_API String FileReadText(const String& name, TCharCode& code, int64_t& count);

// The most bytes a file, pipe or device is read to (4 GiB): past it the
// read is refused as too large (kUndecodableText, cdBIN) without reading
// on, so that an endless source cannot exhaust memory.
constexpr int64_t kMaxTextFileBytes = int64_t(1) << 32;

// What the calling thread's last FileReadText, GetEncordingText or
// EncodingText found beyond its result.
struct TTextReadInfo {
  bool tooLarge = false;     // larger than kMaxTextFileBytes
  bool outOfMemory = false;  // memory for the bytes or the text ran out
  // The text holds the whole file: it was read to its end, is not binary,
  // was not cut at a zero byte, a byte count or a lone last byte, and no
  // undecodable bytes were replaced. Saving anything else over the file
  // would lose what the text lacks.
  bool whole = false;
  // The file as it was opened, to tell before a save over it whether
  // another program changed it since (FileChangedSince).
  TFileStamp stamp;
};
QW_API TTextReadInfo LastTextRead();

// While one lives, file reads on this thread take regular files only:
// opened without waiting (a pipe with no writer would block), a pipe or
// device is refused at once as a file that cannot be read. For programs
// whose user picks files in a window; scripts and lists read pipes still.
class QW_API TRegularFileReads {
 public:
  TRegularFileReads();
  ~TRegularFileReads();
  TRegularFileReads(const TRegularFileReads&) = delete;
  TRegularFileReads& operator=(const TRegularFileReads&) = delete;
  static bool Active();

 private:
  bool was_;
};

// FileReadText with a byte count of -1 (or any negative count) taken as
// the whole file, as large as it is when it is read.
QW_API String GetEncordingText(const String& name, TCharCode& code, int64_t& count);

// ---- reading for a line reader, on every core ----
// The threads a whole-file read for a line reader (ReadFileTextPieces)
// decodes on. 0, the default, follows the environment variable
// QW_LOAD_THREADS when it holds a positive count, else the machine
// (std::thread::hardware_concurrency, at most kMaxLoadThreads); 1 reads
// as GetEncordingText does, on the calling thread. `pieceBytes` is the
// least size of a piece (default kLoadPieceBytes; tests use tiny ones).
constexpr int kMaxLoadThreads = 8;
constexpr size_t kLoadPieceBytes = size_t(4) << 20;
QW_API void SetTextLoadParallelism(int threads, size_t pieceBytes = kLoadPieceBytes);
QW_API int TextLoadThreads();

// What ReadFileTextPieces hands its text to. `begin(n, breaks)` is told
// the number of pieces first, on the calling thread, and for more than one
// piece how many line breaks each holds (CR LF counting once; null for one
// piece), so that a line reader can place its rows before it has them;
// then `each(i, piece)`
// takes piece i, on one of up to TextLoadThreads() threads, in no
// particular order. When the read fails after pieces were handed out (an
// exception from `each` or from decoding stops the other threads),
// `begin(1, nullptr)` comes again and the one piece is the undecodable text, as
// from a whole decode that failed: the earlier pieces are void.
struct TTextPieceSink {
  std::function<void(size_t pieces, const size_t* breaks)> begin;
  std::function<void(size_t index, String&& piece)> each;
};

// GetEncordingText of the whole file, its text handed over in pieces:
// their concatenation in order is GetEncordingText's text, `code`, `count`
// and LastTextRead are the same, and every piece but the last ends in a
// line break (LF, or a CR not followed by LF). Shift_JIS, EUC-JP and UTF-8
// are cut (their CR and LF bytes are never part of another character, and
// each decoder starts afresh after them); UTF-16, ISO-2022-JP, UTF-7,
// binary and undecodable data are one piece, decoded on the calling thread.
QW_API void ReadFileTextPieces(const String& name, TCharCode& code, int64_t& count, const TTextPieceSink& sink);

// GetEncordingText with detection; the code found is not returned.
QW_API String EncodingText(const String& name, int64_t& count);

// Decodes the zero-terminated bytes at `p` with detection (`code` out);
// a null `p` or empty data gives an empty text and leaves `code` alone.
// Nothing past the terminating zero byte is read.
QW_API String ReadText(const uint8_t* p, TCharCode& code);

// FileReadText's decoding of `n` bytes held in memory (binary-safe, zero
// bytes included): the same detection, lead-byte, control-byte and
// failure rules, without the file. `n` out: the bytes taken.
QW_API String ReadTextBuffer(const uint8_t* p, int64_t& n, TCharCode& code);

// Writes `text` to `name` in `code` (cdAuto: UTF-8 with mark when the
// text needs Unicode, else ANSI), through TTextFileWriter: the old file
// stays whole until the new content is; a symbolic link is written through.
// False when the file cannot be written, encoding fails or writing fails,
// and for a name no file can have (U+0000, a lone surrogate).
QW_API bool FileWriteText(const String& name, const String& text, TCharCode code);
QW_API bool FileWriteText(const String& name, const String& text);

// The bytes FileWriteText writes for `text` in `code`, mark included, for
// writers of other destinations; false when encoding fails.
QW_API bool EncodeText(const String& text, TCharCode code, AnsiString& bytes);

// Replaces a file safely, block by block, through the platform's
// TFileReplacer (see there): the target is always either the whole old
// file or the whole new one; what the file is (other hard links, owner,
// mode, extended attributes and ACLs) is kept, writing in place with the
// old content journalled where a rename would lose it; links are followed
// by the system's rules; devices and pipes are written directly. A writer
// neither committed nor aborted aborts when destroyed. Nothing here raises.
class QW_API TTextFileWriter {
 public:
  TTextFileWriter() = default;
  TTextFileWriter(const TTextFileWriter&) = delete;
  TTextFileWriter& operator=(const TTextFileWriter&) = delete;

  // Starts replacing `name` (false: it cannot be written, is a folder, or
  // is a name no file can have; LastFileWriteError tells which). The
  // native form takes the system's bytes.
  bool Open(const String& name);
  bool OpenNative(const std::string& path);
  // Appends bytes; false once anything failed (later calls fail too).
  bool Write(const void* data, size_t n) { return out_.Write(data, n); }
  // Flushes to disk and puts the new content in place; false when that
  // fails, the target then as it was.
  bool Commit() { return out_.Commit(); }
  // Drops what was written; the target stays as it was.
  void Abort() { out_.Abort(); }
  bool IsOpen() const { return out_.IsOpen(); }

 private:
  TFileReplacer out_;
};

// ---- seams for tests ----
// Unset members use the real system. Tests set them to avoid sleeping, to
// fake sizes and to make allocation or writing fail.
struct QW_API TextFileHooks : TFileWriteHooks {
  // The pause between read attempts.
  std::function<void(int milliseconds)> Pause;
  // Maps the size the system reports for an open file.
  std::function<int64_t(int64_t size)> FileSize;
  // Called before a buffer of `bytes` is allocated for reading or for the
  // encoded text; may throw std::bad_alloc.
  std::function<void(uint64_t bytes)> Reserve;
  // Stands for kMaxTextFileBytes when positive.
  int64_t ReadLimit = 0;
};
QW_API TextFileHooks& TextFileTestHooks();

}  // namespace qw
