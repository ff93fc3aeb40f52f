// SPDX-License-Identifier: MIT
// Whole-file reading with detection and decoding; whole-text writing by
// way of TTextFileWriter.
#include "qw/qwstrings/textfile.h"

#include <errno.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "qw/platform/codepage.h"
#include "qw/platform/hugepages.h"
#include "qw/platform/parallel.h"
#include "qw/platform/strutil.h"
#include "qw/qwstrings/convert.h"
#include "qw/qwstrings/detect.h"
#include "qw/qwstrings/icucodes.h"
#include "textfile_native.h"

namespace qw {

const char16_t* const kUndecodableText = u"（判読できません）";

TextFileHooks& TextFileTestHooks() {
  static TextFileHooks hooks;
  return hooks;
}

namespace {

constexpr int kReadAttempts = 4;
constexpr int kRetryPauseMs = 200;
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

int64_t ReadCeiling() {
  auto& h = TextFileTestHooks();
  return h.ReadLimit > 0 ? h.ReadLimit : kMaxTextFileBytes;
}

// What one read found besides the bytes.
struct ReadOutcome {
  bool tooLarge = false;  // more than the ceiling: nothing kept
  bool atEnd = true;      // the bytes read are the whole file
  bool refused = false;   // not a regular file where only those are read
  TFileStamp stamp;       // the file as it was opened
};

constexpr size_t kReadRange = size_t(8) << 20;  // one thread's part of a parallel read

// Reads the first `n` bytes of the regular file `fd` into `p` in ranges on
// the load threads, so that the page faults of the fresh buffer and the
// copies are spread over the cores; the bytes read in one run from the
// start (a range cut short by a file that shrank ends it). 0 for a small
// file or one thread: the caller reads it all.
size_t ReadInParallel(int fd, uint8_t* p, size_t n) {
  const int threads = TextLoadThreads();
  if (threads <= 1 || n < 2 * kReadRange) return 0;
  const size_t ranges = (n + kReadRange - 1) / kReadRange;
  std::vector<size_t> got(ranges, 0);
  ParallelFor(ranges, threads, [&](size_t k) {
    const size_t from = k * kReadRange, to = std::min(n, from + kReadRange);
    size_t at = from;
    while (at < to) {
      const ssize_t r = ::pread(fd, p + at, to - at, off_t(at));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      at += size_t(r);
    }
    got[k] = at - from;
  });
  size_t whole = 0;
  for (size_t k = 0; k < ranges; ++k) {
    whole += got[k];
    if (got[k] < std::min(n, (k + 1) * kReadRange) - k * kReadRange) break;
  }
  return whole;
}

// One attempt: open, take the size from the open file and read up to
// `limit` bytes (-1: all), never more than the ceiling: a file, pipe or
// device with more than that is too large, and is refused rather than
// read on. The file may have grown or shrunk since its size was last
// asked: whatever is there up to `limit` is read. False when opening or
// reading fails (a directory fails too).
bool ReadAttempt(const std::string& path, int64_t limit, ReadBuffer& buf, ReadOutcome& out) {
  out = ReadOutcome{};
  Fd f;
  const bool regularOnly = TRegularFileReads::Active();
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
  if (f.fd < 0) return false;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || S_ISDIR(st.st_mode)) return false;
  out.refused = regularOnly && !S_ISREG(st.st_mode);
  if (out.refused) return false;
  out.stamp = FileStampOf(st);
  const uint64_t ceiling = uint64_t(ReadCeiling());
  const bool bounded = limit >= 0 && uint64_t(limit) <= ceiling;  // a count the caller gave, within the ceiling
  const uint64_t cap = bounded ? uint64_t(limit) : ceiling;
  const uint64_t size = S_ISREG(st.st_mode) ? uint64_t(std::max<int64_t>(ReportedSize(st.st_size), 0)) : 0;
  buf.SetSize(0);
  if (!bounded && size > cap) {
    out.tooLarge = true;
    return true;
  }
  buf.Allocate(std::min(cap, size));
  size_t got = S_ISREG(st.st_mode) ? ReadInParallel(f.fd, buf.data(), buf.capacity()) : 0;
  if (got > 0 && ::lseek(f.fd, off_t(got), SEEK_SET) != off_t(got)) return false;
  for (;;) {
    if (got == buf.capacity() && bounded && got >= cap) {
      // The count the caller asked for: no probe past it, which on a pipe
      // could wait for bytes that never come.
      struct stat now {};
      out.atEnd = S_ISREG(st.st_mode) && ::fstat(f.fd, &now) == 0 && uint64_t(now.st_size) <= got;
      break;
    }
    if (got == buf.capacity()) {
      // Larger than its size said (or no size at all, as for a pipe): probe
      // for more before growing, so that a file read to its end is not
      // copied into a larger buffer for nothing.
      uint8_t probe;
      ssize_t r = ::read(f.fd, &probe, 1);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return false;
      if (r == 0) break;
      if (got >= cap) {  // past the ceiling
        out.tooLarge = true;
        buf.Release();
        return true;
      }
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

std::string_view Bytes(const uint8_t* p, size_t n) { return {reinterpret_cast<const char*>(p), n}; }

// Where the first zero byte of `b` is (npos: nowhere); a large text is
// searched in ranges on the load threads, as one thread's search of a
// gigabyte is a tenth of a second of the whole load.
size_t FindZero(std::string_view b) {
  const int threads = TextLoadThreads();
  if (threads <= 1 || b.size() < 2 * kReadRange) return b.find('\0');
  const size_t ranges = (b.size() + kReadRange - 1) / kReadRange;
  std::atomic<size_t> first{b.npos};
  ParallelFor(ranges, threads, [&](size_t k) {
    const size_t from = k * kReadRange;
    if (from >= first.load(std::memory_order_relaxed)) return;  // a zero before this range
    const size_t at = b.substr(from, kReadRange).find('\0');
    if (at == b.npos) return;
    size_t seen = first.load();
    while (from + at < seen && !first.compare_exchange_weak(seen, from + at)) {}
  });
  return first.load();
}

std::string_view UpToZero(std::string_view s) { return s.substr(0, std::min(FindZero(s), s.size())); }

// The line breaks in [s, e): every CR, and every LF but one just after a
// CR. The byte before `s` is not looked at: a piece starts after a break.
size_t CountBreaks(const char* s, const char* e) {
  if (s == e) return 0;
  size_t k = *s == '\r' || *s == '\n';
  const char* q = s + 1;
#if defined(__SSE2__)
  // Sixteen bytes at a time, each beside the byte before it; a break
  // subtracts -1 from its lane's count, and the lanes are summed before
  // any of them can pass 255.
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
  while (e - q >= 16) {
    __m128i lanes = zero;
    for (int round = 0; round < 255 && e - q >= 16; ++round, q += 16) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q - 1));
      const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(c, lf));
      lanes = _mm_sub_epi8(lanes, _mm_or_si128(_mm_cmpeq_epi8(c, cr), lone));
    }
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    k += size_t(_mm_cvtsi128_si32(sums)) + size_t(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; q < e; ++q) k += *q == '\r' || (*q == '\n' && q[-1] != '\r');
  return k;
}

// `bytes` up to their first zero byte decoded in `cp`; `replaced` tells
// whether the decoder substituted anything (it notes that as it goes, so
// a text full of "・" or U+FFFD is not decoded a second time to tell).
String DecodeNoting(uint32_t cp, std::string_view bytes, bool& replaced) {
  return MultiByteToWide(cp, 0, UpToZero(bytes), nullptr, &replaced);
}

// ---- decoding in pieces ----

std::atomic<int> loadThreads{0};
std::atomic<size_t> loadPieceBytes{kLoadPieceBytes};

// Where the piece from `start` ends: just after the first line break at or
// past `start + least - 1` (a CR LF pair stays whole), or at the end.
size_t PieceEnd(std::string_view b, size_t start, size_t least) {
  for (size_t i = start + least - 1; i < b.size(); ++i) {
    if (b[i] == '\n') return i + 1;
    if (b[i] == '\r' && (i + 1 == b.size() || b[i + 1] != '\n')) return i + 1;
  }
  return b.size();
}

// DecodeNoting in pieces cut after line breaks, each handed to `sink` as
// it is decoded, on the load threads; the pages of the bytes decoded go
// back to the system as it goes (they read as zeros after). False, with
// nothing decoded, when the bytes make one piece or there is one thread:
// the caller decodes them whole.
bool DecodeInPieces(uint32_t cp, std::string_view bytes, bool& replaced, const TTextPieceSink& sink) {
  bytes = UpToZero(bytes);
  const int threads = TextLoadThreads();
  const size_t least = std::max<size_t>(loadPieceBytes.load(), 1);
  if (threads <= 1 || bytes.size() <= least) return false;
  std::vector<size_t> cuts{0};
  while (cuts.back() < bytes.size()) cuts.push_back(PieceEnd(bytes, cuts.back(), least));
  const size_t n = cuts.size() - 1;
  if (n == 1) return false;
  std::unique_ptr<std::atomic<bool>[]> pieceReplaced(new std::atomic<bool>[n]);
  for (size_t i = 0; i < n; ++i) pieceReplaced[i] = false;
  // The line breaks of each piece, for the reader's placement of rows
  // (a piece never ends between CR and LF, so each counts its own).
  std::vector<size_t> breaks(n, 0);
  ParallelFor(n, threads,
              [&](size_t i) { breaks[i] = CountBreaks(bytes.data() + cuts[i], bytes.data() + cuts[i + 1]); });
  sink.begin(n, breaks.data());
  ParallelFor(n, threads, [&](size_t i) {
    bool r = false;
    String piece = MultiByteToWide(cp, 0, bytes.substr(cuts[i], cuts[i + 1] - cuts[i]), nullptr, &r);
    ReleasePages(const_cast<char*>(bytes.data()) + cuts[i], cuts[i + 1] - cuts[i]);
    pieceReplaced[i] = r;
    sink.each(i, std::move(piece));
  });
  replaced = false;
  for (size_t i = 0; i < n; ++i) replaced = replaced || pieceReplaced[i];
  return true;
}

// DecodeNoting, or DecodeInPieces when there is a sink: `handed` tells
// whether the text went to the sink (the result is then empty).
String Decode(uint32_t cp, std::string_view bytes, bool& replaced, const TTextPieceSink* sink, bool& handed) {
  handed = sink && DecodeInPieces(cp, bytes, replaced, *sink);
  return handed ? String() : DecodeNoting(cp, bytes, replaced);
}

uint32_t DecodingCodePage(TCharCode code) {
  switch (code) {
    case cdUTF_8_BOM:
    case cdUTF_8: return CP_UTF8;
    case cdUTF_7: return CP_UTF7;
    case cdJIS: return CP_ISO2022_JP;
    case cdEUC: return CP_EUC_JP;
    default: return CP_ACP;
  }
}

// Whether `text`, decoded from the `n` bytes at `p` (the body from
// `offset`), holds them all: not binary, not cut at a zero byte (`zero`:
// the decoded bytes hold one) or a lone last byte, nothing replaced
// (`replaced` as the decoder noted it).
bool HoldsAll(const uint8_t* p, size_t n, size_t offset, TCharCode code, const String& text, bool replaced, bool zero) {
  const std::string_view body = Bytes(p + offset, n - offset);
  switch (code) {
    case cdBIN: return text.empty() ? body.empty() : !replaced;
    case cdUTF_16LE_BOM:
    case cdUTF_16LE:
    case cdUTF_16BE_BOM:
    case cdUTF_16BE: return text.size() * 2 == body.size();  // no lone last byte, no zero unit
    default: return !zero && !replaced;
  }
}

// Decodes `n` bytes by the file readers' rules (see FileReadText); `n`
// comes back as the bytes taken, `*whole` (when given) tells whether the
// text holds them all (see HoldsAll). With a sink, a text that can be cut
// goes to it in pieces and `*handed` is set (the result is then empty).
String DecodeFileBytes(const uint8_t* p, size_t& n, TCharCode& code, bool* whole = nullptr,
                       const TTextPieceSink* sink = nullptr, bool* handed = nullptr) {
  bool inPieces = false;
  if (handed) *handed = false;
  const bool detect = code == cdAuto;
  size_t offset = 0;
  bool markMissing = false;  // bytes taken for a mark that is not there
  bool controlBytes = false;
  if (detect) {
    const TInputCode found = DetectInputCode(p, n, true);
    code = found.code, offset = found.mark, controlBytes = found.controlBytes;
  } else if (code == cdUTF_16LE_BOM || code == cdUTF_16BE_BOM) {
    offset = 2;  // the mark is taken as there without looking
    markMissing =
        !(n >= 2 && p[0] == (code == cdUTF_16LE_BOM ? 0xFF : 0xFE) && p[1] == (code == cdUTF_16LE_BOM ? 0xFE : 0xFF));
  } else if (code == cdUTF_8_BOM) {
    offset = 3;
    markMissing = !(n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF);
  }
  offset = std::min(offset, n);  // data shorter than its mark decodes as empty
  const std::string_view body = Bytes(p + offset, n - offset);
  String text;
  if (IsIcuCharCode(code)) {
    bool lost = false;
    // Reported as undecodable data, not as memory running out.
    if (!IcuDecode(code, body, text, &lost)) throw std::runtime_error("undecodable");
    if (whole) *whole = !lost;
    return text;
  }
  bool decoded = true;
  bool replaced = false;
  // Looked for before decoding: a decode in pieces gives the bytes' pages back.
  auto holdsZero = [](std::string_view b) { return FindZero(b) != b.npos; };
  bool zero = false;
  switch (code) {
    case cdBIN: break;
    case cdUTF_8_BOM:
    case cdUTF_8:
      zero = holdsZero(body);
      text = Decode(CP_UTF8, body, replaced, sink, inPieces);
      break;
    // A lone last byte is not a whole unit and is not decoded.
    case cdUTF_16LE_BOM:
    case cdUTF_16LE: text = Utf16LEToWide(body); break;
    case cdUTF_16BE_BOM:
    case cdUTF_16BE: text = Utf16BEToWide(body); break;
    case cdEUC:
      zero = holdsZero(body);
      text = Decode(CP_EUC_JP, Bytes(p, n), replaced, sink, inPieces);
      break;
    case cdUTF_7:  // stateful: decoded whole
    case cdJIS:
      zero = holdsZero(body);
      text = DecodeNoting(DecodingCodePage(code), Bytes(p, n), replaced);
      break;
    default: decoded = false; break;
  }
  if (handed) *handed = inPieces;
  if (decoded) {
    if (whole) *whole = !markMissing && HoldsAll(p, n, offset, code, text, replaced, zero);
    return text;
  }
  code = cdSJis;
  // A read that stopped inside a double-byte character does not take its
  // lead byte. Only data decoded with the ANSI code page is cut so: the
  // last byte of UTF-8 or UTF-16 data often looks like a 932 lead byte.
  const bool cutLead = n > 1 && EndsWithLeadByte(p, n);
  if (cutLead) --n;
  zero = holdsZero(Bytes(p, n));
  text = Decode(CP_ACP, Bytes(p, n), replaced, sink, inPieces);
  if (handed) *handed = inPieces;
  if (controlBytes) code = cdBIN;  // binary after all, but the text is given
  if (whole) *whole = !cutLead && HoldsAll(p, n, 0, cdSJis, text, replaced, zero);
  return text;
}

thread_local TTextReadInfo lastRead;

// FileReadText and GetEncordingText: `limit` -1 reads the whole file.
// With a sink, a text that can be cut goes to it in pieces, `*handed` is
// set and the result is empty.
String ReadFileText(const String& name, TCharCode& code, int64_t& count, int64_t limit,
                    const TTextPieceSink* sink = nullptr, bool* handed = nullptr) {
  bool inPieces = false;
  if (handed) *handed = false;
  count = 0;
  lastRead = TTextReadInfo{};
  lastRead.whole = false;
  try {
    if (limit < -1) throw std::bad_alloc();  // no buffer of a negative size
    std::string path;
    if (!textfile::NativePath(name, path)) {
      code = cdNull;  // as a file that cannot be opened, without the retries
      return {};
    }
    ReadBuffer buf;
    ReadOutcome outcome;
    bool read = false;
    RecoverInterruptedWrite(path);  // a save killed while writing in place
    for (int attempt = 0; attempt < kReadAttempts && !read && !outcome.refused; ++attempt) {
      if (attempt > 0) PauseBetweenAttempts();
      read = ReadAttempt(path, limit, buf, outcome);
    }
    if (!read) {
      code = cdNull;
      return {};
    }
    if (outcome.tooLarge) {
      lastRead.tooLarge = true;
      code = cdBIN;
      return kUndecodableText;
    }
    lastRead.stamp = outcome.stamp;
    size_t n = buf.size();
    bool whole = false;
    String text = DecodeFileBytes(buf.data(), n, code, &whole, sink, &inPieces);
    count = int64_t(n);
    lastRead.whole = whole && outcome.atEnd;
    // The decoders size for the worst case (one unit per byte); a text of
    // double-byte characters would keep twice the room it needs while the
    // caller splits it into lines.
    buf.Release();
    if (handed) *handed = inPieces;
    if (inPieces) return {};
    if (text.capacity() - text.size() > text.size() / 8 + 4096) text.shrink_to_fit();
    return text;
  } catch (const std::bad_alloc&) {
    lastRead.outOfMemory = limit >= -1;  // a negative count is no shortage
    code = cdBIN;
    return kUndecodableText;
  } catch (...) {
    // Pieces handed out before the failure are void: the caller gets the
    // undecodable text alone, as from a whole decode that failed.
    code = cdBIN;
    return kUndecodableText;
  }
}

}  // namespace

TTextReadInfo LastTextRead() { return lastRead; }

void SetTextLoadParallelism(int threads, size_t pieceBytes) {
  loadThreads = std::max(threads, 0);
  loadPieceBytes = std::max<size_t>(pieceBytes, 1);
}

int TextLoadThreads() {
  if (const int n = loadThreads.load(); n > 0) return n;
  if (const char* e = std::getenv("QW_LOAD_THREADS")) {
    const int n = std::atoi(e);
    if (n > 0) return std::min(n, 256);
  }
  return std::clamp(int(std::thread::hardware_concurrency()), 1, kMaxLoadThreads);
}

void ReadFileTextPieces(const String& name, TCharCode& code, int64_t& count, const TTextPieceSink& sink) {
  count = -1;
  bool handed = false;
  String text = ReadFileText(name, code, count, -1, &sink, &handed);
  if (!handed) {
    sink.begin(1, nullptr);  // again, when pieces were handed out before a failure
    sink.each(0, std::move(text));
  }
}

namespace {

// ---- writing ----

// The bytes of `text` in `code`, with the mark the code asks for. False
// when the encoder refused the text.
bool EncodeForFile(const String& text, TCharCode code, AnsiString& out) {
  out.clear();
  Reserve(uint64_t(text.size()) * 2 + 3);
  if (IsIcuCharCode(code)) return IcuEncode(code, text, out);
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
    case cdUTF_7: out = WideToUtf7(text); return !refused(out);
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
    case cdJIS: out = WideToJis(text); return !refused(out);
    case cdEUC: out = WideToEuc(text); return !refused(out);
    default: out = WideToAnsi(text); return !refused(out);
  }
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
    code = DetectInputCode(p, n, true).code;
    if (code == cdUTF_8_BOM) code = cdUTF_8;
    size_t offset = 0;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
      offset = 3;
    } else if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
      offset = 2;
    }
    // UTF-16 is taken only as far as the zero byte that ends the string:
    // nothing past it is the caller's data.
    const std::string_view body = Bytes(p + offset, n - offset);
    String text;
    if (IsIcuCharCode(code)) return IcuDecode(code, body, text) ? text : String();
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
      default: code = cdSJis; return AnsiToWide(Bytes(p, n));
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
    TTextFileWriter out;
    return out.Open(name) && out.Write(bytes.data(), bytes.size()) && out.Commit();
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
