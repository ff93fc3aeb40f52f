// Reading inputs as the string list does and writing them in another code.
#include "files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "codenames.h"
#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/textfile.h"
#include "stream.h"

namespace qwconv {
namespace {

using namespace qw;

// Standard input, all of it; false on a read error.
bool ReadStandardInput(std::string& bytes) {
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) bytes.append(buf, n);
  return !std::ferror(stdin);
}

// Loads `file` into `list` as LoadFromFile with `code` does. Standard input
// ("-") is read into memory and decoded by the same rules as a file.
TCharCode Load(const std::string& file, TCharCode code, TQWStrings& list) {
  if (file != "-") {
    list.LoadFromFile(Utf8ToUtf16(file), code);
    return code;
  }
  std::string bytes;
  String text;
  if (ReadStandardInput(bytes)) {
    int64_t n = int64_t(bytes.size());
    text = ReadTextBuffer(reinterpret_cast<const uint8_t*>(bytes.data()), n, code);
  } else {
    code = cdNull;
  }
  bytes = std::string();
  list.SetCharCode(code);
  list.SetTextStr(text);
  return code;
}

enum class Trouble { kNone, kUnreadable, kBinary, kUndecodable };

// What went wrong with an input read as `code`.
Trouble TroubleOf(TCharCode code, TQWStrings& list) {
  if (code == cdNull) return Trouble::kUnreadable;
  if (code != cdBIN) return Trouble::kNone;
  if (list.Count() == 1 && list.Get(0) == String(kUndecodableText) + kEOFMark) return Trouble::kUndecodable;
  return Trouble::kBinary;
}

const char* Describe(Trouble t) {
  switch (t) {
    case Trouble::kUnreadable: return "cannot be read";
    case Trouble::kBinary: return "is binary data";
    case Trouble::kUndecodable: return "cannot be decoded";
    case Trouble::kNone: break;
  }
  return "";
}

std::string Shown(const std::string& file) { return file == "-" ? "standard input" : file; }

}  // namespace

int RunGuess(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  int rc = 0;
  for (const std::string& file : files) {
    TQWStrings list;
    TCharCode code = Load(file, cdAuto, list);
    out << file << ": " << CodeToken(code) << ' ' << Utf16ToUtf8(EOLCodeToDescription(list.EOLCode())) << '\n';
    // Binary is an answer; not reading the file at all is not.
    Trouble t = TroubleOf(code, list);
    if (t == Trouble::kUnreadable || t == Trouble::kUndecodable) {
      err << "qwconv: " << Shown(file) << ": " << Describe(t) << '\n';
      rc = 1;
    }
  }
  return rc;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t r = ::write(fd, bytes.data(), bytes.size());
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    bytes.remove_prefix(size_t(r));
  }
  return true;
}

// Opens an input; -1 when it cannot be opened. Standard input is not
// closed after.
int OpenInput(const std::string& file) {
  if (file == "-") return 0;
  return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
}

std::string Describe(const Loss& l, TCharCode from, TCharCode to) {
  std::string where = "line " + std::to_string(l.line) + ", column " + std::to_string(l.column) + ": ";
  switch (l.kind) {
    case Loss::kUndecodable: return where + "bytes that are not " + CodeToken(from) + " were replaced";
    case Loss::kUnencodable: return where + "a character " + CodeToken(to) + " cannot hold was replaced";
    case Loss::kIncomplete: break;
  }
  return where + "an incomplete last character was dropped";
}

// When `fd` is the file `out` names, a copy of its content to read from
// instead (the caller closes `fd`): the writer may have to replace the
// file in place, and the input must not change under the reader. -1 when
// no copy is needed; -2 when one could not be made.
int ReadableCopyIfSame(int fd, const std::string& out) {
  struct stat in {}, target {};
  if (out.empty() || ::fstat(fd, &in) != 0 || ::stat(out.c_str(), &target) != 0) return -1;
  if (in.st_dev != target.st_dev || in.st_ino != target.st_ino || !S_ISREG(in.st_mode)) return -1;
  const int copy = ::memfd_create("qwconv-input", MFD_CLOEXEC);
  if (copy < 0) return -2;
  char buf[1 << 16];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || (r > 0 && !WriteAll(copy, std::string_view(buf, size_t(r))))) {
      ::close(copy);
      return -2;
    }
    if (r == 0) break;
  }
  if (::lseek(copy, 0, SEEK_SET) != 0) {
    ::close(copy);
    return -2;
  }
  return copy;
}

// The block size; QWCONV_BLOCK_SIZE sets it (for tests of block edges).
size_t BlockSize() {
  const char* v = std::getenv("QWCONV_BLOCK_SIZE");
  if (!v || !*v) return StreamOptions().block;
  char* end = nullptr;
  unsigned long long n = std::strtoull(v, &end, 10);
  return *end == 0 && n > 0 ? size_t(n) : StreamOptions().block;
}

}  // namespace

int RunConvert(const Options& o, std::ostream& err) {
  StreamOptions so;
  so.from = o.from;
  so.to = o.to;
  so.eol = o.eol;
  so.block = BlockSize();
  int rc = 0;
  for (const std::string& file : o.files) {
    int fd = OpenInput(file);
    if (fd >= 0) {
      const int copy = ReadableCopyIfSame(fd, o.out);
      if (copy != -1) {
        if (fd != 0) ::close(fd);
        fd = copy;  // -2: unreadable
      }
    }
    if (fd < 0) {
      err << "qwconv: " << Shown(file) << ": cannot be read, not converted\n";
      rc = 1;
      continue;
    }
    TTextFileWriter writer;
    bool toFile = !o.out.empty();
    if (toFile && !writer.OpenNative(o.out)) {
      if (fd != 0) ::close(fd);
      err << "qwconv: " << o.out << ": cannot be written\n";
      rc = 1;
      continue;
    }
    Sink sink = [&](std::string_view b) { return toFile ? writer.Write(b.data(), b.size()) : WriteAll(1, b); };
    const StreamResult r = ConvertStream(fd, so, sink);
    if (fd != 0) ::close(fd);
    bool keep = r.status == StreamStatus::kDone;
    switch (r.status) {
      case StreamStatus::kDone: break;
      case StreamStatus::kUnreadable:
        err << "qwconv: " << Shown(file) << ": cannot be read, not converted\n";
        break;
      case StreamStatus::kBinary: err << "qwconv: " << Shown(file) << ": is binary data, not converted\n"; break;
      case StreamStatus::kUnencodable:
        err << "qwconv: " << Shown(file) << ": cannot be encoded in " << CodeToken(r.to) << '\n';
        break;
      case StreamStatus::kUnwritable:
        if (!toFile) {
          err << "qwconv: standard output cannot be written\n";
          return 1;
        }
        err << "qwconv: " << o.out << ": cannot be written\n";
        break;
    }
    if (keep && r.loss && !o.lossy) {
      // Nothing is lost without being said; a file named by -o keeps its
      // old content.
      err << "qwconv: " << Shown(file) << ": " << Describe(*r.loss, r.from, r.to)
          << (toFile ? ", not written" : "") << " (-c allows replacements)\n";
      keep = false;
    }
    if (!keep) rc = 1;
    if (toFile) {
      if (!keep) {
        writer.Abort();
      } else if (!writer.Commit()) {
        err << "qwconv: " << o.out << ": cannot be written\n";
        rc = 1;
      }
    }
  }
  return rc;
}

}  // namespace qwconv
