// Whole-file reading with detection and decoding, and file writing that
// never loses the previous content.
#include "qw/platform/utf16.h"
#include "qw/qwstrings/textfile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>

#include "qw/platform/codepage.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/convert.h"
#include "qw/qwstrings/detect.h"

namespace qw {

const char16_t* const kUndecodableText = u"（判読できません）";

TextFileHooks& TextFileTestHooks() {
  static TextFileHooks hooks;
  return hooks;
}

namespace {

constexpr int kReadAttempts = 4;
constexpr int kRetryPauseMs = 200;
constexpr int64_t kDetectBytes = 1024;
constexpr int64_t kControlScanEnd = 256;  // last position the control-byte test looks at
constexpr size_t kGrowStep = size_t(1) << 16;

// ---- system calls, through the test seams ----

void PauseBetweenAttempts() {
  auto& h = TextFileTestHooks();
  if (h.Pause)
    h.Pause(kRetryPauseMs);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs));
}

int64_t ReportedSize(int64_t size) {
  auto& h = TextFileTestHooks();
  return h.FileSize ? h.FileSize(size) : size;
}

void Reserve(uint64_t bytes) {
  auto& h = TextFileTestHooks();
  if (h.Reserve) h.Reserve(bytes);
}

ssize_t WriteSome(int fd, const void* p, size_t n) {
  auto& h = TextFileTestHooks();
  return h.Write ? h.Write(fd, p, n) : ::write(fd, p, n);
}

// The system's form of `name`; false for a name no file can have: one
// with U+0000 (the system would take the part before it, another file) or
// with a lone surrogate (which has no UTF-8 form; U+FFFD in its place
// would let several names share one file).
bool NativePath(const String& name, std::string& path) {
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    if (c == 0) return false;
    if (IsPairAt(name.data(), name.size(), i)) {
      ++i;
    } else if (IsSurrogate(c)) {
      return false;
    }
  }
  path = Utf16ToUtf8(name);
  return true;
}

// ---- reading ----

// The bytes read, always followed by two zero bytes so that the data can
// also be taken as zero-terminated bytes or UTF-16 units; the decoding
// below is bounded by the length all the same.
class ReadBuffer {
 public:
  // Sizes are 64-bit throughout: a file of 4 GiB or more is never taken
  // for the low 32 bits of its size. What cannot be allocated throws
  // std::bad_alloc, which the readers report as undecodable data.
  void Allocate(uint64_t capacity) {
    if (capacity > uint64_t(PTRDIFF_MAX) - 2) throw std::bad_alloc();
    Reserve(capacity + 2);
    std::unique_ptr<uint8_t[]> grown(new uint8_t[size_t(capacity) + 2]);
    if (size_) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = size_t(capacity);
    Terminate();
  }
  uint8_t* data() { return data_.get(); }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  void SetSize(size_t n) {
    size_ = n;
    Terminate();
  }
  void Release() {
    data_.reset();
    size_ = capacity_ = 0;
  }

 private:
  void Terminate() {
    if (data_) data_[size_] = data_[size_ + 1] = 0;
  }
  std::unique_ptr<uint8_t[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Closes a descriptor on every path out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// One attempt: open, take the size from the open file and read up to
// `limit` bytes (-1: all). The file may have grown or shrunk since its size
// was last asked: whatever is there up to `limit` is read. False when
// opening or reading fails (a directory fails too).
bool ReadAttempt(const std::string& path, int64_t limit, ReadBuffer& buf) {
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (f.fd < 0) return false;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || S_ISDIR(st.st_mode)) return false;
  const uint64_t cap = limit < 0 ? UINT64_MAX : uint64_t(limit);
  const uint64_t size = S_ISREG(st.st_mode) ? uint64_t(std::max<int64_t>(ReportedSize(st.st_size), 0)) : 0;
  buf.SetSize(0);
  buf.Allocate(std::min(cap, size));
  size_t got = 0;
  for (;;) {
    if (got == buf.capacity()) {
      if (got >= cap) break;
      // Larger than its size said (or no size at all, as for a pipe): probe
      // for more before growing, so that a file read to its end is not
      // copied into a larger buffer for nothing.
      uint8_t probe;
      ssize_t r = ::read(f.fd, &probe, 1);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return false;
      if (r == 0) break;
      buf.SetSize(got);
      buf.Allocate(std::min<uint64_t>(cap, std::max<uint64_t>(got * 2, got + kGrowStep)));
      buf.data()[got++] = probe;
      continue;
    }
    ssize_t r = ::read(f.fd, buf.data() + got, buf.capacity() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;
    got += size_t(r);
  }
  buf.SetSize(got);
  return true;
}

// Whether the last of the `n` bytes at `p` starts a double-byte character
// of the ANSI code page. Lead bytes can also trail, so the run of lead-class
// bytes before it decides: a byte outside that class always ends a
// character, and the run pairs up from there.
bool EndsWithLeadByte(const uint8_t* p, size_t n) {
  if (n == 0 || !IsDBCSLeadByte(p[n - 1])) return false;
  size_t run = 0;
  while (run + 1 < n && IsDBCSLeadByte(p[n - 2 - run])) ++run;
  return run % 2 == 0;
}

bool IsControlByte(uint8_t b) { return b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D; }

std::string_view Bytes(const uint8_t* p, size_t n) { return {reinterpret_cast<const char*>(p), n}; }

std::string_view UpToZero(std::string_view s) { return s.substr(0, std::min(s.find('\0'), s.size())); }

// Decodes `n` bytes by the file readers' rules (see FileReadText); `n`
// comes back as the bytes taken.
String DecodeFileBytes(const uint8_t* p, size_t& n, TCharCode& code) {
  const bool detect = code == cdAuto;
  size_t offset = 0;
  if (detect) {
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
      code = cdUTF_8_BOM, offset = 3;
    } else if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
      code = cdUTF_16LE_BOM, offset = 2;
    } else if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
      code = cdUTF_16BE_BOM, offset = 2;
    } else {
      code = CharCodeGet(p, int32_t(std::min<uint64_t>(n, kDetectBytes)));
    }
  } else if (code == cdUTF_16LE_BOM || code == cdUTF_16BE_BOM) {
    offset = 2;  // the mark is taken as there without looking
  } else if (code == cdUTF_8_BOM) {
    offset = 3;
  }
  offset = std::min(offset, n);  // data shorter than its mark decodes as empty
  const std::string_view body = Bytes(p + offset, n - offset);
  switch (code) {
    case cdBIN:
      return {};
    case cdUTF_8_BOM:
    case cdUTF_8:
      return Utf8ToWide(UpToZero(body));
    // A lone last byte is not a whole unit and is not decoded.
    case cdUTF_16LE_BOM:
    case cdUTF_16LE:
      return Utf16LEToWide(body);
    case cdUTF_16BE_BOM:
    case cdUTF_16BE:
      return Utf16BEToWide(body);
    case cdUTF_7:
      return Utf7ToWide(Bytes(p, n));
    case cdJIS:
      return JisToWide(Bytes(p, n));
    case cdEUC:
      return EucToWide(Bytes(p, n));
    default:
      break;
  }
  code = cdSJis;
  // A read that stopped inside a double-byte character does not take its
  // lead byte. Only data decoded with the ANSI code page is cut so: the
  // last byte of UTF-8 or UTF-16 data often looks like a 932 lead byte.
  if (n > 1 && EndsWithLeadByte(p, n)) --n;
  String text = AnsiToWide(Bytes(p, n));
  if (detect) {
    // The first byte is not looked at.
    const size_t end = n > 0 ? std::min<size_t>(kControlScanEnd, n - 1) : 0;
    for (size_t i = 1; i <= end; ++i) {
      if (IsControlByte(p[i])) {
        code = cdBIN;  // binary after all, but the text is given
        break;
      }
    }
  }
  return text;
}

// FileReadText and GetEncordingText: `limit` -1 reads the whole file.
String ReadFileText(const String& name, TCharCode& code, int64_t& count, int64_t limit) {
  count = 0;
  try {
    if (limit < -1) throw std::bad_alloc();  // no buffer of a negative size
    std::string path;
    if (!NativePath(name, path)) {
      code = cdNull;  // as a file that cannot be opened, without the retries
      return {};
    }
    ReadBuffer buf;
    bool read = false;
    for (int attempt = 0; attempt < kReadAttempts && !read; ++attempt) {
      if (attempt > 0) PauseBetweenAttempts();
      read = ReadAttempt(path, limit, buf);
    }
    if (!read) {
      code = cdNull;
      return {};
    }
    size_t n = buf.size();
    String text = DecodeFileBytes(buf.data(), n, code);
    count = int64_t(n);
    // The decoders size for the worst case (one unit per byte); a text of
    // double-byte characters would keep twice the room it needs while the
    // caller splits it into lines.
    buf.Release();
    if (text.capacity() - text.size() > text.size() / 8 + 4096) text.shrink_to_fit();
    return text;
  } catch (...) {
    code = cdBIN;
    return kUndecodableText;
  }
}

// ---- writing ----

// The bytes of `text` in `code`, with the mark the code asks for. False
// when the encoder refused the text.
bool EncodeForFile(const String& text, TCharCode code, AnsiString& out) {
  out.clear();
  Reserve(uint64_t(text.size()) * 2 + 3);
  const bool utf8 = code == cdUTF_8 || code == cdUTF_8_BOM || (code == cdAuto && IsUnicode(text));
  auto refused = [&text](const AnsiString& bytes) {
    // The code-page encoders stop at a U+0000 and give nothing when they
    // refuse; nothing from something means refused.
    return bytes.empty() && !text.empty() && text[0] != u'\0';
  };
  if (utf8) {
    AnsiString bytes = WideToUtf8(text);
    if (refused(bytes)) return false;
    size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // one mark only
    out = code == cdUTF_8 ? AnsiString() : AnsiString("\xEF\xBB\xBF");
    out.append(bytes, skip);
    return true;
  }
  switch (code) {
    case cdUTF_7:
      out = WideToUtf7(text);
      return !refused(out);
    case cdUTF_16LE_BOM:
    case cdUTF_16LE:
    case cdUTF_16BE_BOM:
    case cdUTF_16BE: {
      std::u16string_view units(text);
      if (!units.empty() && units[0] == u'\uFEFF') units.remove_prefix(1);
      const bool le = code == cdUTF_16LE_BOM || code == cdUTF_16LE;
      if (code == cdUTF_16LE_BOM) out = "\xFF\xFE";
      if (code == cdUTF_16BE_BOM) out = "\xFE\xFF";
      // Every unit is written, in both orders; units after an embedded
      // U+0000 are kept too.
      out += le ? WideToUtf16LE(units) : WideToUtf16BE(units);
      return true;
    }
    case cdJIS:
      out = WideToJis(text);
      return !refused(out);
    case cdEUC:
      out = WideToEuc(text);
      return !refused(out);
    default:
      out = WideToAnsi(text);
      return !refused(out);
  }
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

bool WriteAll(int fd, const AnsiString& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t r = WriteSome(fd, p, left);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    left -= size_t(r);
  }
  return true;
}

// Creates a new file beside `path` that no one else has (O_EXCL); -1 when
// the folder does not allow one. The mode is 0666 less the umask.
int CreateTemporary(const std::string& path, std::string& tmp) {
  static std::atomic<unsigned> serial{0};
  std::string base = BaseName(path).substr(0, 64);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = DirName(path) + "/." + base + ".qw" + std::to_string(::getpid()) + "-" +
          std::to_string(serial.fetch_add(1)) + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// The old way, for where no temporary can be made: create or truncate the
// file itself and write into it.
bool WriteInPlace(const std::string& path, const AnsiString& bytes) {
  Fd f;
  f.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (f.fd < 0) return false;
  bool ok = WriteAll(f.fd, bytes);
  int fd = f.fd;
  f.fd = -1;
  return ::close(fd) == 0 && ok;
}

// Writes `bytes` to a temporary beside the file, flushes it to disk and
// only then renames it over the file, so that a failure part-way leaves
// the old content whole.
bool ReplaceFile(const std::string& name, const AnsiString& bytes) {
  const std::string path = ResolveLinks(name);
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return WriteInPlace(path, bytes);  // devices, pipes
  if (exists && ::access(path.c_str(), W_OK) != 0) return false;  // a file we may not write stays
  std::string tmp;
  Fd f;
  f.fd = CreateTemporary(path, tmp);
  if (f.fd < 0) return WriteInPlace(path, bytes);
  bool ok = true;
  if (exists) {
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      [[maybe_unused]] int ignored = ::fchown(f.fd, st.st_uid, st.st_gid);  // where allowed
    }
    ok = ::fchmod(f.fd, st.st_mode & 07777) == 0;
  }
  ok = ok && WriteAll(f.fd, bytes) && ::fsync(f.fd) == 0;
  int fd = f.fd;
  f.fd = -1;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable; a folder that cannot be synced does
  // not undo the save.
  Fd dir;
  dir.fd = ::open(DirName(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir.fd >= 0) ::fsync(dir.fd);
  return true;
}

}  // namespace

String FileReadText(const String& name, TCharCode& code, int64_t& count) {
  return ReadFileText(name, code, count, count < 0 ? -2 : count);
}

String GetEncordingText(const String& name, TCharCode& code, int64_t& count) {
  // The size comes from the open file itself, not from an earlier look at
  // the folder, so a file that changes meanwhile is read as it is.
  return ReadFileText(name, code, count, count < 0 ? -1 : count);
}

String EncodingText(const String& name, int64_t& count) {
  TCharCode code = cdAuto;
  return GetEncordingText(name, code, count);
}

String ReadText(const uint8_t* p, TCharCode& code) {
  if (!p || *p == 0) return {};
  try {
    const size_t n = std::strlen(reinterpret_cast<const char*>(p));
    code = CharCodeGet(p, int32_t(std::min<uint64_t>(n, kDetectBytes)));
    size_t offset = 0;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
      offset = 3;
    } else if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
      offset = 2;
    }
    // UTF-16 is taken only as far as the zero byte that ends the string:
    // nothing past it is the caller's data.
    const std::string_view body = Bytes(p + offset, n - offset);
    switch (code) {
      case cdBIN: return {};
      case cdUTF_8_BOM:
      case cdUTF_8: return Utf8ToWide(body);
      case cdUTF_16LE_BOM:
      case cdUTF_16LE: return Utf16LEToWide(body);
      case cdUTF_16BE_BOM:
      case cdUTF_16BE: return Utf16BEToWide(body);
      case cdUTF_7: return Utf7ToWide(Bytes(p, n));
      case cdJIS: return JisToWide(Bytes(p, n));
      case cdEUC: return EucToWide(Bytes(p, n));
      default:
        code = cdSJis;
        return AnsiToWide(Bytes(p, n));
    }
  } catch (...) {
    code = cdBIN;
    return {};
  }
}

String ReadTextBuffer(const uint8_t* p, int64_t& n, TCharCode& code) {
  try {
    size_t len = p && n > 0 ? size_t(n) : 0;
    static const uint8_t kNone[2] = {0, 0};
    String text = DecodeFileBytes(len ? p : kNone, len, code);
    n = int64_t(len);
    return text;
  } catch (...) {
    code = cdBIN;
    return kUndecodableText;
  }
}

bool FileWriteText(const String& name, const String& text, TCharCode code) {
  try {
    AnsiString bytes;
    if (!EncodeForFile(text, code, bytes)) return false;
    std::string path;
    return NativePath(name, path) && ReplaceFile(path, bytes);
  } catch (...) {
    return false;
  }
}

bool FileWriteText(const String& name, const String& text) { return FileWriteText(name, text, cdAuto); }

bool EncodeText(const String& text, TCharCode code, AnsiString& bytes) {
  try {
    return EncodeForFile(text, code, bytes);
  } catch (...) {
    bytes.clear();
    return false;
  }
}

}  // namespace qw
