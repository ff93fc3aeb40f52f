// SPDX-License-Identifier: MIT
// Reading inputs as the string list does and writing them in another code.
#include "files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "codenames.h"
#include "qw/QWStrings.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/textfile.h"
#include "stream.h"

namespace qwconv {
namespace {

using namespace qw;

std::string Shown(const std::string& file) { return file == "-" ? "standard input" : file; }

// Reads all of `file` ("-": standard input) into `bytes`: 0, or the
// errno of what failed.
int ReadWhole(const std::string& file, std::string& bytes) {
  const int fd = file == "-" ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  int e = 0;
  char buf[1 << 16];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) e = errno;
    if (r <= 0) break;
    if (int64_t(bytes.size()) + r > kMaxTextFileBytes) {
      e = EFBIG;
      break;
    }
    bytes.append(buf, size_t(r));
  }
  if (fd != 0) ::close(fd);
  return e;
}

// What --guess says about a file's bytes: its code token (null when it
// cannot be decoded) and its line ends.
struct Guess {
  const char* code = nullptr;
  const char* eol = "NONE";
  int64_t crlf = 0, cr = 0, lf = 0;
};

Guess GuessOf(const std::string& bytes) {
  Guess g;
  if (bytes.empty()) {
    g.code = "EMPTY";
    return g;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  int64_t n = int64_t(bytes.size());
  TCharCode code = cdAuto;
  const String text = ReadTextBuffer(p, n, code);
  if (code == cdBIN) {
    if (text == kUndecodableText) return g;
    g.code = "BINARY";  // line ends in binary data mean nothing
    return g;
  }
  g.code = CodeToken(code);
  if ((code == cdSJis || code == cdUTF_8) &&
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) < 0x80; }))
    g.code = "ASCII";
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') {
        ++g.crlf;
        ++i;
      } else {
        ++g.cr;
      }
    } else if (text[i] == u'\n') {
      ++g.lf;
    }
  }
  const int kinds = (g.crlf > 0) + (g.cr > 0) + (g.lf > 0);
  g.eol = kinds > 1 ? "MIXED" : g.crlf ? "CRLF" : g.cr ? "CR" : g.lf ? "LF" : "NONE";
  return g;
}

}  // namespace

int RunGuess(const std::vector<std::string>& files, bool verbose, std::ostream& out, std::ostream& err) {
  int rc = 0;
  for (const std::string& file : files) {
    std::string bytes;
    if (int e = ReadWhole(file, bytes)) {
      err << "qwconv: " << Shown(file) << ": " << std::strerror(e) << '\n';
      rc = 1;
      continue;
    }
    const Guess g = GuessOf(bytes);
    if (g.code == nullptr) {
      err << "qwconv: " << Shown(file) << ": cannot be decoded\n";
      rc = 1;
      continue;
    }
    out << file << ": " << g.code << ' ' << g.eol;
    if (verbose) out << " CRLF=" << g.crlf << " CR=" << g.cr << " LF=" << g.lf;
    out << '\n';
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

// The place as compilers name it (FILE:LINE:COL, which editors jump to)
// and what happened there.
std::string Describe(const std::string& file, const Loss& l, TCharCode from, TCharCode to) {
  std::string where = Shown(file) + ":" + std::to_string(l.line) + ":" + std::to_string(l.column) + ": ";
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
  errno = 0;
  struct stat in {
  }, target{};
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

// The system's reason for the last failure, or `otherwise` where the
// call that failed left none.
std::string Reason(int e, const char* otherwise) { return e ? std::strerror(e) : otherwise; }

// Why `out` could not be opened for writing.
std::string WriteReason(const std::string& out, int e) {
  struct stat st {};
  if (!e && ::stat(out.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) e = EISDIR;
  return Reason(e, "cannot be written");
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
  so.drop = o.losses == Losses::kDrop;
  int rc = 0;
  for (const std::string& file : o.files) {
    // Each input from a fresh state: nothing held back carries over.
    std::optional<TextTransform> transform;
    if (o.transform.Any()) {
      transform.emplace(o.transform);
      so.transform = [&transform](String& text, bool last) { transform->Apply(text, last); };
    }
    int fd = OpenInput(file);
    int openError = fd < 0 ? errno : 0;
    if (fd >= 0) {
      const int copy = ReadableCopyIfSame(fd, o.out);
      if (copy != -1) {
        if (fd != 0) ::close(fd);
        fd = copy;  // -2: unreadable
        if (fd < 0) openError = errno;
      }
    }
    if (fd < 0) {
      err << "qwconv: " << Shown(file) << ": " << Reason(openError, "cannot be read") << ", not converted\n";
      rc = 1;
      continue;
    }
    TTextFileWriter writer;
    bool toFile = !o.out.empty();
    errno = 0;
    if (toFile && !writer.OpenNative(o.out)) {
      const int e = errno;
      if (fd != 0) ::close(fd);
      err << "qwconv: " << o.out << ": " << WriteReason(o.out, e) << '\n';
      rc = 1;
      continue;
    }
    Sink sink = [&](std::string_view b) { return toFile ? writer.Write(b.data(), b.size()) : WriteAll(1, b); };
    errno = 0;
    const StreamResult r = ConvertStream(fd, so, sink);
    const int streamError = errno;
    if (fd != 0) ::close(fd);
    bool keep = r.status == StreamStatus::kDone;
    switch (r.status) {
      case StreamStatus::kDone: break;
      case StreamStatus::kUnreadable:
        err << "qwconv: " << Shown(file) << ": " << Reason(streamError, "cannot be read") << ", not converted\n";
        break;
      case StreamStatus::kBinary: err << "qwconv: " << Shown(file) << ": is binary data, not converted\n"; break;
      case StreamStatus::kUnencodable:
        err << "qwconv: " << Shown(file) << ": cannot be encoded in " << CodeToken(r.to) << '\n';
        break;
      case StreamStatus::kUnwritable:
        if (!toFile) {
          err << "qwconv: standard output: " << Reason(streamError, "cannot be written") << '\n';
          return 1;
        }
        err << "qwconv: " << o.out << ": " << Reason(streamError, "cannot be written") << '\n';
        break;
    }
    if (keep && r.loss && o.losses == Losses::kFail) {
      // Nothing is lost without being said; a file named by -o keeps its
      // old content.
      err << "qwconv: " << Describe(file, *r.loss, r.from, r.to) << (toFile ? ", not written" : "")
          << " (-c drops, --replace allows replacements)\n";
      keep = false;
    }
    if (!keep) rc = 1;
    if (toFile) {
      if (!keep) {
        writer.Abort();
      } else if (errno = 0; !writer.Commit()) {
        err << "qwconv: " << o.out << ": " << Reason(errno, "cannot be written") << '\n';
        rc = 1;
      }
    }
  }
  return rc;
}

}  // namespace qwconv
