// SPDX-License-Identifier: MIT
// The streaming converter. Each input block is decoded (the decoder
// keeping back what the block edge cut), given the line ends asked for,
// and encoded (the encoder keeping back what may compose with the next
// block), so that memory stays a few blocks whatever the input's size.
#include "stream.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "qw/platform/codepage.h"
#include "qw/platform/codepage_stream.h"
#include "qw/qwstrings/detect.h"
#include "qw/qwstrings/icucodes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qwconv {
namespace {

using namespace qw;

// Fills [p, p + n) as far as the input goes; false on a read error.
bool ReadFull(int fd, char* p, size_t n, size_t& got) {
  got = 0;
  while (got < n) {
    ssize_t r = ::read(fd, p + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;
    got += size_t(r);
  }
  return true;
}

bool IsUtf16(TCharCode c) { return c == cdUTF_16LE || c == cdUTF_16LE_BOM || c == cdUTF_16BE || c == cdUTF_16BE_BOM; }
bool IsUtf16BE(TCharCode c) { return c == cdUTF_16BE || c == cdUTF_16BE_BOM; }
bool IsUtf8(TCharCode c) { return c == cdUTF_8 || c == cdUTF_8_BOM; }

// The code page a code other than UTF-16 is read and written with.
uint32_t CodePageOf(TCharCode c) {
  switch (c) {
    case cdUTF_8:
    case cdUTF_8_BOM: return CP_UTF8;
    case cdUTF_7: return CP_UTF7;
    case cdJIS: return CP_ISO2022_JP;
    case cdEUC: return CP_EUC_JP;
    default: return CP_SHIFT_JIS;
  }
}

// The flags the file writers encode with.
uint32_t EncodeFlags(TCharCode c) { return c == cdEUC || c == cdSJis ? WC_COMPOSITECHECK : 0; }

const char* MarkOf(TCharCode c) {
  switch (c) {
    case cdUTF_8_BOM: return "\xEF\xBB\xBF";
    case cdUTF_16LE_BOM: return "\xFF\xFE";
    case cdUTF_16BE_BOM: return "\xFE\xFF";
    default: return "";
  }
}

// The code of an input as the file readers decide it from its first `n`
// bytes (`whole` when that is all there is; undecided, cdNull, while more
// are needed), and the bytes of a mark to skip. cdBIN for binary data.
TCharCode Detect(const uint8_t* p, size_t n, bool whole, std::optional<TCharCode> given, size_t& offset) {
  offset = 0;
  if (given) {
    TCharCode code = *given;
    const char* converter = IcuConverterOf(code);
    if (converter && std::string_view(converter) == "UTF-16") {
      // ICU's UTF-16 follows the mark, big endian without one: read as the
      // library's code the mark names.
      code = n >= 2 && p[0] == 0xFF && p[1] == 0xFE   ? cdUTF_16LE_BOM
             : n >= 2 && p[0] == 0xFE && p[1] == 0xFF ? cdUTF_16BE_BOM
                                                      : cdUTF_16BE;
    }
    if (code == cdUTF_16LE_BOM || code == cdUTF_16BE_BOM) offset = 2;  // taken as there without looking
    if (code == cdUTF_8_BOM) offset = 3;
    offset = std::min(offset, n);
    return code == cdAuto || code == cdNull ? cdSJis : code;
  }
  const TInputCode found = DetectInputCode(p, n, whole);
  offset = std::min(found.mark, n);
  return found.controlBytes ? cdBIN : found.code;
}

// Line and column of the text read so far, over the decoded blocks.
struct Place {
  int64_t line = 1, column = 1;
  bool afterCR = false;  // the last unit was a CR: an LF next is the same break

  static int64_t Chars(std::u16string_view s) {
    int64_t n = int64_t(s.size());
    for (char16_t c : s) n -= c >= 0xDC00 && c <= 0xDFFF;  // a pair is one character
    return n;
  }
  void Advance(std::u16string_view s) {
    const size_t n = s.size();
    size_t lineStart = 0;
    bool broke = false;
    auto step = [&](size_t i) {
      const char16_t c = s[i];
      if (c != u'\r' && c != u'\n') return;
      if (c == u'\r' || !(i > 0 ? s[i - 1] == u'\r' : afterCR)) ++line;
      broke = true;
      lineStart = i + 1;
    };
    size_t i = 0;
#if defined(__SSE2__)
    // Most groups of eight units hold no line end: skip them whole.
    const __m128i cr = _mm_set1_epi16(u'\r'), lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= n; i += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
      if (!_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)))) continue;
      for (size_t k = i; k < i + 8; ++k) step(k);
    }
#endif
    for (; i < n; ++i) step(i);
    if (n == 0) return;
    column = broke ? 1 + Chars(s.substr(lineStart)) : column + Chars(s);
    afterCR = s.back() == u'\r';
  }
  // The place `n` units into `s`, which starts here.
  Loss At(Loss::Kind kind, std::u16string_view s, int64_t n) const {
    Place p = *this;
    p.Advance(s.substr(0, size_t(std::clamp<int64_t>(n, 0, int64_t(s.size())))));
    return {kind, p.line, p.column};
  }
};

// Every line end of `s` (CR LF, CR, LF) as `eol`; `afterCR` carries a CR
// that ended the previous block, whose LF may start this one.
void ReplaceLineEnds(std::u16string_view s, std::u16string_view eol, bool& afterCR, String& out) {
  out.clear();
  out.reserve(s.size() + s.size() / 8);
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i;
    while (j < s.size() && s[j] != u'\r' && s[j] != u'\n') ++j;
    if (j > i) afterCR = false;
    out.append(s.substr(i, j - i));
    if (j == s.size()) break;
    if (s[j] == u'\n' && afterCR) {
      afterCR = false;  // the second half of a CR LF already written
    } else {
      out.append(eol);
      afterCR = s[j] == u'\r';
    }
    i = j + 1;
  }
}

// UTF-16 in either order, a unit per two bytes; an odd byte waits for its
// partner.
class Utf16Reader {
 public:
  explicit Utf16Reader(bool be) : be_(be) {}
  void Decode(std::string_view bytes, String& out) {
    out.clear();
    size_t i = 0;
    if (odd_ && !bytes.empty()) {
      out.push_back(Unit(oddByte_, uint8_t(bytes[0])));
      odd_ = false;
      i = 1;
    }
    const size_t pairs = (bytes.size() - i) / 2;
    const size_t start = out.size();
    out.resize(start + pairs);
    std::memcpy(out.data() + start, bytes.data() + i, pairs * 2);
    if (be_ != (std::endian::native == std::endian::big)) ByteSwap16(out.data() + start, pairs);
    i += pairs * 2;
    if (i < bytes.size()) {
      odd_ = true;
      oddByte_ = uint8_t(bytes[i]);
    }
  }
  bool Odd() const { return odd_; }

 private:
  char16_t Unit(uint8_t a, uint8_t b) const { return be_ ? char16_t((a << 8) | b) : char16_t(a | (b << 8)); }
  bool be_;
  bool odd_ = false;
  uint8_t oddByte_ = 0;
};

void WriteUtf16(std::u16string_view s, bool be, AnsiString& out) {
  out.resize(s.size() * 2);
  std::memcpy(out.data(), s.data(), out.size());
  if (be != (std::endian::native == std::endian::big)) ByteSwap16(reinterpret_cast<char16_t*>(out.data()), s.size());
}

Loss Earlier(const std::optional<Loss>& a, const Loss& b) {
  if (a && (a->line < b.line || (a->line == b.line && a->column <= b.column))) return *a;
  return b;
}

}  // namespace

StreamResult ConvertStream(int fd, const StreamOptions& o, const Sink& sink) {
  StreamResult res;
  const size_t block = std::max<size_t>(o.block, 16);
  // Detection may need more than a block: past an all-ASCII start it reads
  // on to the first non-ASCII bytes (at most kDetectLookAhead).
  std::vector<char> buf(std::max(block, kDetectBytes));
  size_t got = 0;
  bool eof = false;
  size_t offset = 0;
  for (;;) {
    size_t more = 0;
    if (!ReadFull(fd, buf.data() + got, buf.size() - got, more)) {
      res.status = StreamStatus::kUnreadable;
      return res;
    }
    got += more;
    eof = got < buf.size();
    res.from = Detect(reinterpret_cast<const uint8_t*>(buf.data()), got, eof, o.from, offset);
    if (res.from != cdNull) break;
    buf.resize(buf.size() + block);
  }
  if (res.from == cdBIN) {
    res.status = StreamStatus::kBinary;
    return res;
  }
  res.to = o.to.value_or(res.from);

  const bool fromUtf16 = IsUtf16(res.from), toUtf16 = IsUtf16(res.to);
  const bool fromIcu = IsIcuCharCode(res.from), toIcu = IsIcuCharCode(res.to);
  const TUnconvertible unconvertible = o.drop ? TUnconvertible::kDrop : TUnconvertible::kReplace;
  TStreamDecoder decoder(fromUtf16 || fromIcu ? CP_UTF8 : CodePageOf(res.from), unconvertible);
  TIcuDecoder icuIn(res.from, unconvertible);  // used for the ICU codes only
  Utf16Reader utf16In(IsUtf16BE(res.from));
  TStreamEncoder encoder(toUtf16 || toIcu ? CP_UTF8 : CodePageOf(res.to), toUtf16 || toIcu ? 0 : EncodeFlags(res.to),
                         unconvertible);
  TIcuEncoder icuOut(res.to, unconvertible);
  if (!decoder.Valid() || !encoder.Valid() || (fromIcu && !icuIn.Valid()) || (toIcu && !icuOut.Valid())) {
    res.status = StreamStatus::kUnencodable;
    return res;
  }
  // The writers drop a text's own mark before UTF-8 and UTF-16.
  bool leading = IsUtf8(res.to) || toUtf16;
  const String eol = o.eol ? GeTEOLCode(*o.eol) : String();
  bool afterCR = false;

  if (!sink(MarkOf(res.to))) {
    res.status = StreamStatus::kUnwritable;
    return res;
  }
  Place place;
  String text, converted, tail;
  AnsiString bytes;
  uint64_t total = got;
  int64_t decodedUnits = 0, encodedUnits = 0;
  bool decodeLoss = false, encodeLoss = false;
  std::string_view in(buf.data() + offset, got - offset);
  for (;;) {
    bool incomplete = false;
    if (fromUtf16) {
      utf16In.Decode(in, text);
      incomplete = eof && utf16In.Odd();  // a lone last byte is no unit
    } else if (fromIcu) {
      if (!icuIn.Decode(in, eof, text)) {
        res.status = StreamStatus::kUnencodable;
        return res;
      }
    } else if (eof && res.from == cdSJis) {
      // A last lead byte with nothing after it is not taken, as a whole
      // read does not take it (unless it is all there is).
      bool ok = decoder.Decode(in, false, text);
      if (total > 1 && !decoder.Pending().empty()) {
        decoder.DiscardPending();
        incomplete = true;
      }
      ok = ok && decoder.Decode({}, true, tail);
      text += tail;
      if (!ok) {
        res.status = StreamStatus::kUnencodable;
        return res;
      }
    } else if (!decoder.Decode(in, eof, text)) {
      res.status = StreamStatus::kUnencodable;
      return res;
    }
    const int64_t firstUndecodable = fromIcu ? icuIn.FirstReplaced() : decoder.FirstReplaced();
    if (!decodeLoss && firstUndecodable >= 0) {
      decodeLoss = true;
      res.loss = Earlier(res.loss, place.At(Loss::kUndecodable, text, firstUndecodable - decodedUnits));
    }
    decodedUnits += int64_t(text.size());
    Place blockStart = place;
    place.Advance(text);
    if (incomplete) res.loss = Earlier(res.loss, Loss{Loss::kIncomplete, place.line, place.column});
    if (o.transform) o.transform(text, eof);

    std::u16string_view units = text;
    if (leading && !units.empty()) {
      if (units[0] == u'\uFEFF') units.remove_prefix(1);
      leading = false;
    }
    if (o.eol) {
      ReplaceLineEnds(units, eol, afterCR, converted);
      units = converted;
      blockStart.afterCR = false;  // no break of the output is cut by a block edge
    }
    if (toUtf16) {
      WriteUtf16(units, IsUtf16BE(res.to), bytes);
    } else if (!(toIcu ? icuOut.Encode(units, eof, bytes) : encoder.Encode(units, eof, bytes))) {
      res.status = StreamStatus::kUnencodable;
      return res;
    }
    const int64_t firstUnencodable = toIcu ? icuOut.FirstReplaced() : encoder.FirstReplaced();
    if (!encodeLoss && firstUnencodable >= 0) {
      encodeLoss = true;
      res.loss = Earlier(res.loss, blockStart.At(Loss::kUnencodable, units, firstUnencodable - encodedUnits));
    }
    encodedUnits += int64_t(units.size());
    if (!bytes.empty() && !sink(bytes)) {
      res.status = StreamStatus::kUnwritable;
      return res;
    }
    if (eof) break;
    if (!ReadFull(fd, buf.data(), block, got)) {
      res.status = StreamStatus::kUnreadable;
      return res;
    }
    eof = got < block;
    total += got;
    in = std::string_view(buf.data(), got);
  }
  return res;
}

}  // namespace qwconv
