// SPDX-License-Identifier: MIT
// Block-by-block conversion. 932, 20932 and 65001 decode each block with
// MultiByteToWide up to a point where no sequence can be open, which each
// code shows locally (see the Cut functions); 50220 and 65000 carry their
// state in an ICU converter fed without flushing. Encoding keeps back a
// high surrogate and, when composing, the last base character.
//
// Replacements are found cheaply: a block is first converted strictly,
// which fails on the first invalid sequence; only then is it converted
// again, substituting or dropping, and the place looked for.
#include "qw/platform/codepage_stream.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <string>

#include "codepage_impl.h"
#include "qw/platform/codepage.h"

namespace qw {
namespace {

bool IsCont(uint8_t b) { return (b & 0xC0) == 0x80; }
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Past this much kept back with no place to cut, a block is cut anyway
// (only data that is no text in the code gets there).
constexpr size_t kMaxPending = size_t(1) << 20;

// UTF-8: a byte that is not a continuation byte never belongs to the
// sequence before it, and a sequence has at most three continuation
// bytes: cut before a lead byte among the last four bytes.
size_t CutUtf8(const uint8_t* p, size_t n) {
  size_t k = n;
  for (int i = 0; i < 3 && k > 0 && IsCont(p[k - 1]); ++i) --k;
  if (k == 0) return 0;
  return p[k - 1] >= 0xC0 ? k - 1 : n;
}

// 932: a byte that cannot lead ends a character (as its trail or on its
// own); from there the lead-class bytes, which are all valid trails, pair
// up. An odd run at the end leaves its last byte open.
size_t Cut932(const uint8_t* p, size_t n) {
  size_t run = 0;
  while (run < n && IsDBCSLeadByte(p[n - 1 - run])) ++run;
  return n - run % 2;
}

// 20932: an ASCII byte is never part of another sequence (a lead before
// it is one invalid sequence on its own), so the place after the last one
// is a cut.
size_t CutEucJp(const uint8_t* p, size_t n) {
  size_t k = n;
  while (k > 0 && p[k - 1] >= 0x80) --k;
  if (k == 0 && n > kMaxPending) return n - 2;
  return k;
}

// The units before the first sequence of `s` (which fails strict
// decoding) that decodes to a replacement. Lines are places to cut in
// each of the three codes (LF is no trail nor continuation byte); inside
// the failing line the bytes are taken one character at a time.
int64_t LocateInvalid(uint32_t cp, std::string_view s) {
  int64_t units = 0;
  size_t a = 0;
  while (a < s.size()) {
    size_t b = s.find('\n', a);
    b = b == s.npos ? s.size() : b + 1;
    bool ok = false;
    String line = MultiByteToWide(cp, MB_ERR_INVALID_CHARS, s.substr(a, b - a), &ok);
    if (!ok) break;
    units += int64_t(line.size());
    a = b;
  }
  for (size_t p = a; p < s.size();) {
    size_t len = 1;
    String one;
    for (; len <= 4 && p + len <= s.size(); ++len) {
      bool ok = false;
      one = MultiByteToWide(cp, MB_ERR_INVALID_CHARS, s.substr(p, len), &ok);
      if (ok && !one.empty()) break;
    }
    if (len > 4 || p + len > s.size()) return units;
    units += int64_t(one.size());
    p += len;
  }
  return units;
}

struct CloseConverter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, CloseConverter>;

ConverterPtr OpenIcu(uint32_t cp, bool decode) {
  const char* name = cpimpl::IcuConverterName(cp, decode);
  if (!name) return nullptr;
  UErrorCode err = U_ZERO_ERROR;
  ConverterPtr c(ucnv_open(name, &err));
  if (U_FAILURE(err)) return nullptr;
  return c;
}

bool IsConversionError(UConverterCallbackReason r) {
  return r == UCNV_UNASSIGNED || r == UCNV_ILLEGAL || r == UCNV_IRREGULAR;
}

// Where the callbacks note the first replacement: `base` units (or, for
// encoding, units given) before the start of the current call's range.
struct Tracker {
  char16_t sub = 0;
  bool drop = false;  // write nothing in place of what fails
  int64_t* first = nullptr;
  int64_t base = 0;
  const void* start = nullptr;
};

void ToUCallback(const void* ctx, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                 UErrorCode* err) {
  if (!IsConversionError(reason)) return;
  const auto* t = static_cast<const Tracker*>(ctx);
  if (*t->first < 0) *t->first = t->base + (args->target - static_cast<const UChar*>(t->start));
  *err = U_ZERO_ERROR;
  if (!t->drop) ucnv_cbToUWriteUChars(args, reinterpret_cast<const UChar*>(&t->sub), 1, 0, err);
}

void FromUCallback(const void* ctx, UConverterFromUnicodeArgs* args, const UChar*, int32_t length, UChar32,
                   UConverterCallbackReason reason, UErrorCode* err) {
  if (!IsConversionError(reason)) return;
  const auto* t = static_cast<const Tracker*>(ctx);
  if (*t->first < 0) {
    const int64_t at = t->base + (args->source - static_cast<const UChar*>(t->start)) - length;
    *t->first = std::max<int64_t>(at, 0);
  }
  *err = U_ZERO_ERROR;
  if (!t->drop) ucnv_cbFromUWriteSub(args, 0, err);
}

}  // namespace

// ---- decoding ----

struct TStreamDecoder::Impl {
  uint32_t cp = 0;
  cpimpl::Invalid invalid = cpimpl::Invalid::kReplace;  // for what strict decoding rejects
  ConverterPtr icu;                                     // 50220, 65000
  std::string pending;
  std::string joined;  // pending + the block, when something was pending
  int64_t unitsOut = 0;
  Tracker tracker;
};

TStreamDecoder::TStreamDecoder(uint32_t cp, TUnconvertible unconvertible) : impl_(std::make_unique<Impl>()) {
  impl_->cp = cp == CP_ACP ? CP_SHIFT_JIS : cp;
  const bool drop = unconvertible == TUnconvertible::kDrop;
  impl_->invalid = drop ? cpimpl::Invalid::kDrop : cpimpl::Invalid::kReplace;
  impl_->tracker.drop = drop;
  if (impl_->cp == CP_ISO2022_JP || impl_->cp == CP_UTF7) {
    impl_->icu = OpenIcu(impl_->cp, true);
    if (!impl_->icu) return;
    impl_->tracker.sub = impl_->cp == CP_UTF7 ? cpimpl::kReplacementChar : cpimpl::kJapaneseDefaultChar;
    impl_->tracker.first = &firstReplaced_;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(impl_->icu.get(), ToUCallback, &impl_->tracker, nullptr, nullptr, &err);
    if (U_FAILURE(err)) impl_->icu.reset();
  }
}

TStreamDecoder::~TStreamDecoder() = default;

bool TStreamDecoder::Valid() const {
  switch (impl_->cp) {
    case CP_SHIFT_JIS:
    case CP_EUC_JP:
    case CP_UTF8: return true;
    case CP_ISO2022_JP:
    case CP_UTF7: return impl_->icu != nullptr;
    default: return false;
  }
}

std::string_view TStreamDecoder::Pending() const { return impl_->pending; }
void TStreamDecoder::DiscardPending() { impl_->pending.clear(); }

bool TStreamDecoder::Decode(std::string_view bytes, bool last, String& out) {
  Impl& m = *impl_;
  out.clear();
  if (!Valid()) return false;
  if (m.icu) {
    // Never more units than bytes in either code, but the converter may
    // hold bytes back and give more later: grow as it asks.
    out.resize(bytes.size() + m.pending.size() + 16);
    const char* s = bytes.data();
    const char* se = s + bytes.size();
    size_t done = 0;
    UErrorCode err;
    do {
      err = U_ZERO_ERROR;
      UChar* start = reinterpret_cast<UChar*>(out.data()) + done;
      UChar* d = start;
      m.tracker.base = m.unitsOut + int64_t(done);
      m.tracker.start = start;
      ucnv_toUnicode(m.icu.get(), &d, reinterpret_cast<UChar*>(out.data()) + out.size(), &s, se, nullptr, last, &err);
      done += size_t(d - start);
      if (err == U_BUFFER_OVERFLOW_ERROR) out.resize(out.size() * 2);
    } while (err == U_BUFFER_OVERFLOW_ERROR);
    out.resize(done);
    m.unitsOut += int64_t(done);
    return U_SUCCESS(err);
  }
  std::string_view data = bytes;
  if (!m.pending.empty()) {
    m.joined.assign(m.pending);
    m.joined.append(bytes);
    data = m.joined;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(data.data());
  size_t cut = data.size();
  if (!last) {
    switch (m.cp) {
      case CP_UTF8: cut = CutUtf8(p, data.size()); break;
      case CP_SHIFT_JIS: cut = Cut932(p, data.size()); break;
      default: cut = CutEucJp(p, data.size()); break;
    }
  }
  const std::string_view piece = data.substr(0, cut);
  bool ok = false;
  out = MultiByteToWide(m.cp, MB_ERR_INVALID_CHARS, piece, &ok);
  if (!ok) {
    if (firstReplaced_ < 0) firstReplaced_ = m.unitsOut + LocateInvalid(m.cp, piece);
    cpimpl::Outcome res;
    out = cpimpl::Decode(m.cp, piece, m.invalid, res);
    ok = res.ok;
  }
  m.unitsOut += int64_t(out.size());
  // Assigned last: `data` may be a view of `joined`.
  std::string rest(data.substr(cut));
  m.pending.swap(rest);
  return ok;
}

// ---- encoding ----

struct TStreamEncoder::Impl {
  uint32_t cp = 0;
  uint32_t flags = 0;
  bool drop = false;
  String kept;       // 65001 dropping: the piece without its lone surrogates
  ConverterPtr icu;  // 50220, 65000
  String pending;
  String joined;
  int64_t unitsIn = 0;
  Tracker tracker;
};

TStreamEncoder::TStreamEncoder(uint32_t cp, uint32_t flags, TUnconvertible unconvertible)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.cp = cp == CP_ACP ? CP_SHIFT_JIS : cp;
  m.flags = flags;
  m.drop = unconvertible == TUnconvertible::kDrop;
  m.tracker.drop = m.drop;
  if (m.cp == CP_ISO2022_JP || m.cp == CP_UTF7) {
    if (flags) return;  // as WideToMultiByte: these take none
    m.icu = OpenIcu(m.cp, false);
    if (!m.icu) return;
    m.tracker.first = &firstReplaced_;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setFallback(m.icu.get(), true);  // best fit, as without WC_NO_BEST_FIT_CHARS
    if (m.cp == CP_ISO2022_JP) ucnv_setSubstChars(m.icu.get(), "?", 1, &err);
    ucnv_setFromUCallBack(m.icu.get(), FromUCallback, &m.tracker, nullptr, nullptr, &err);
    if (U_FAILURE(err)) m.icu.reset();
  }
}

TStreamEncoder::~TStreamEncoder() = default;

bool TStreamEncoder::Valid() const {
  const Impl& m = *impl_;
  switch (m.cp) {
    case CP_SHIFT_JIS:
    case CP_EUC_JP: return (m.flags & ~(WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS)) == 0;
    case CP_UTF8: return m.flags == 0;
    case CP_ISO2022_JP:
    case CP_UTF7: return m.icu != nullptr;
    default: return false;
  }
}

bool TStreamEncoder::Encode(std::u16string_view units, bool last, AnsiString& out) {
  Impl& m = *impl_;
  out.clear();
  if (!Valid()) return false;
  if (m.icu) {
    out.resize(units.size() * 4 + 16);
    const auto* s = reinterpret_cast<const UChar*>(units.data());
    const UChar* se = s + units.size();
    size_t done = 0;
    UErrorCode err;
    do {
      err = U_ZERO_ERROR;
      char* start = out.data() + done;
      char* d = start;
      m.tracker.base = m.unitsIn + (s - reinterpret_cast<const UChar*>(units.data()));
      m.tracker.start = s;
      ucnv_fromUnicode(m.icu.get(), &d, out.data() + out.size(), &s, se, nullptr, last, &err);
      done += size_t(d - start);
      if (err == U_BUFFER_OVERFLOW_ERROR) out.resize(out.size() * 2);
    } while (err == U_BUFFER_OVERFLOW_ERROR);
    out.resize(done);
    m.unitsIn += int64_t(units.size());
    return U_SUCCESS(err);
  }
  std::u16string_view data = units;
  if (!m.pending.empty()) {
    m.joined.assign(m.pending);
    m.joined.append(units);
    data = m.joined;
  }
  size_t cut = data.size();
  if (!last) {
    if (cut > 0 && IsHigh(data[cut - 1])) --cut;
    if (m.flags & WC_COMPOSITECHECK) {
      // From the last base character on: a mark in the next block may
      // compose with it.
      const auto& combining = cpimpl::CombiningUnits();
      size_t j = cut;
      while (j > 0 && (cpimpl::MayComposeWithPrevious(combining, data[j - 1]) || IsLow(data[j - 1]))) --j;
      cut = j > 0 ? j - 1 : (data.size() > kMaxPending ? cut : 0);
    }
  }
  const std::u16string_view piece = data.substr(0, cut);
  bool ok = false;
  if (m.cp == CP_UTF8) {
    out = WideToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, piece, nullptr, nullptr, &ok);
    if (!ok) {
      // A lone surrogate, written as U+FFFD.
      for (size_t i = 0; i < piece.size() && firstReplaced_ < 0; ++i) {
        if (IsHigh(piece[i]) && i + 1 < piece.size() && IsLow(piece[i + 1])) {
          ++i;
        } else if (IsHigh(piece[i]) || IsLow(piece[i])) {
          firstReplaced_ = m.unitsIn + int64_t(i);
        }
      }
      if (m.drop) {
        m.kept.clear();
        for (size_t i = 0; i < piece.size(); ++i) {
          if (IsHigh(piece[i]) && i + 1 < piece.size() && IsLow(piece[i + 1])) {
            m.kept.append(piece.substr(i++, 2));
          } else if (!IsHigh(piece[i]) && !IsLow(piece[i])) {
            m.kept.push_back(piece[i]);
          }
        }
        out = WideToMultiByte(CP_UTF8, 0, m.kept, nullptr, nullptr, &ok);
      } else {
        out = WideToMultiByte(CP_UTF8, 0, piece, nullptr, nullptr, &ok);
      }
    }
  } else {
    // WideToMultiByte's conversion, with no default character when
    // dropping.
    cpimpl::Outcome res;
    const bool bestFit = !(m.flags & WC_NO_BEST_FIT_CHARS), compose = m.flags & WC_COMPOSITECHECK;
    const std::string_view def = m.drop ? "" : "?";
    out = m.cp == CP_SHIFT_JIS ? cpimpl::EncodeCp932(piece, bestFit, compose, def, res)
                               : cpimpl::EncodeEucJp(piece, bestFit, compose, def, res);
    ok = res.ok;
    const bool used = res.usedDefault;
    if (ok && used && firstReplaced_ < 0) {
      // The shortest prefix that needs the default character ends with
      // the first unit that has none.
      size_t lo = 1, hi = piece.size();
      while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        bool u = false;
        WideToMultiByte(m.cp, m.flags, piece.substr(0, mid), nullptr, &u);
        if (u) {
          hi = mid;
        } else {
          lo = mid + 1;
        }
      }
      size_t at = lo - 1;
      if (at > 0 && IsLow(piece[at]) && IsHigh(piece[at - 1])) --at;
      firstReplaced_ = m.unitsIn + int64_t(at);
    }
  }
  m.unitsIn += int64_t(piece.size());
  String rest(data.substr(cut));
  m.pending.swap(rest);
  return ok;
}

}  // namespace qw
