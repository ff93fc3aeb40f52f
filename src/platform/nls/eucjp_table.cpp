// SPDX-License-Identifier: MIT
// EUC-JP (20932) as lookup tables, built once from ICU's euc-jp-2007.
//
// The decoding tables do not restate the EUC-JP byte structure; they are
// read off ICU's converter: each byte, pair and 0x8F triple is decoded,
// and where ICU reports an invalid or unassigned sequence the table keeps
// how many bytes that sequence took (ICU ends an invalid sequence before
// the first following byte that could start a character). Decoding with
// the tables therefore matches the converter byte for byte.
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>
#include <mutex>

#include "codepage_impl.h"
#include "qw/platform/utf16.h"

namespace qw::cpimpl {
namespace {

using Tables = EucJpTables;

// Marks an invalid sequence in the probe's output; never a mapping.
constexpr UChar kProbeSub = 0xFFFF;

// One probe of a few bytes: the converter's output units with the byte
// offset each came from (an invalid sequence is one kProbeSub).
struct Probe {
  UChar units[8];
  int32_t offsets[8];
  int32_t count = 0;
  // Bytes taken by the first character or invalid sequence.
  int32_t FirstLength(int32_t total) const { return count > 1 ? offsets[1] : total; }
};

void SubCallback(const void*, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                 UErrorCode* err) {
  if (reason > UCNV_IRREGULAR) return;
  *err = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kProbeSub, 1, 0, err);
}

Probe Decode(UConverter* cnv, const char* bytes, int32_t n) {
  Probe p;
  ucnv_resetToUnicode(cnv);
  UChar* d = p.units;
  const char* s = bytes;
  UErrorCode err = U_ZERO_ERROR;
  ucnv_toUnicode(cnv, &d, p.units + 8, &s, bytes + n, p.offsets, true, &err);
  p.count = U_SUCCESS(err) ? int32_t(d - p.units) : 0;
  return p;
}

// A character (not an invalid sequence), or 0.
char16_t CharOf(const Probe& p, int32_t at) {
  return at < p.count && p.units[at] != kProbeSub ? char16_t(p.units[at]) : char16_t(0);
}

uint16_t Pack(const char* b, int32_t n) {
  const auto u = [&](int k) { return uint8_t(b[k]); };
  if (n == 1) return u(0);
  if (n == 2 && u(1) >= 0x80) return uint16_t((u(0) << 8) | u(1));
  if (n == 3 && u(0) == 0x8F && u(1) >= 0x80 && u(2) >= 0x80) return uint16_t((u(1) << 8) | (u(2) & 0x7F));
  return 0;  // a form the packing cannot hold: treated as unmapped
}

uint16_t FromUnicode(UConverter* cnv, char16_t c) {
  char out[8];
  UErrorCode err = U_ZERO_ERROR;
  ucnv_resetFromUnicode(cnv);
  int32_t n = ucnv_fromUChars(cnv, out, sizeof out, &c, 1, &err);
  return U_FAILURE(err) || n <= 0 ? 0 : Pack(out, n);
}

void BuildDecode(UConverter* cnv, Tables& t) {
  for (uint32_t b = 0; b < 0x100; ++b) {
    const char one = char(b);
    char16_t u = CharOf(Decode(cnv, &one, 1), 0);
    t.single[b] = u || b == 0 ? u : Tables::kBad1;
  }
  // A byte that decodes to nothing alone starts a sequence when some pair
  // or triple with it is taken as one unit.
  for (uint32_t lead = 0x80; lead < 0x100; ++lead) {
    if (t.single[lead] != Tables::kBad1) continue;
    bool starts = false;
    for (uint32_t b = 0; b < 0x100; ++b) {
      // A probe byte after the pair tells a complete pair from the first
      // two bytes of a triple.
      const char bytes[3] = {char(lead), char(b), '\xA1'};
      Probe p = Decode(cnv, bytes, 3);
      const int32_t first = p.FirstLength(3);
      char16_t& slot = t.pair[(lead << 8) | b];
      if (first == 1) {
        slot = Tables::kBad1;
        continue;
      }
      starts = true;
      slot = first == 3 ? Tables::kMore : CharOf(p, 0);
    }
    if (starts) t.single[lead] = Tables::kMore;
  }
  // The triples after every pair that wants a third byte.
  for (uint32_t lead = 0x80; lead < 0x100; ++lead) {
    if (t.single[lead] != Tables::kMore) continue;
    for (uint32_t b2 = 0; b2 < 0x100; ++b2) {
      if (t.pair[(lead << 8) | b2] != Tables::kMore) continue;
      for (uint32_t b3 = 0; b3 < 0x100; ++b3) {
        const char bytes[3] = {char(lead), char(b2), char(b3)};
        Probe p = Decode(cnv, bytes, 3);
        const int32_t first = p.FirstLength(3);
        t.triple[(b2 << 8) | b3] = first == 1 ? Tables::kBad1 : first == 2 ? Tables::kBad2 : CharOf(p, 0);
      }
    }
  }
}

// The triples (three bytes, packed with a trail below 0x80) take the
// table encoder's general path.
void BuildOutTables(Tables& t) {
  constexpr auto triple = [](uint16_t code) { return code > 0xFF && (code & 0x80) == 0; };
  BuildOutTable(t.encode, t.encodeOut, triple);
  BuildOutTable(t.bestFit, t.bestFitOut, triple);
}

std::unique_ptr<Tables> Build() {
  auto t = std::make_unique<Tables>();
  for (uint32_t b = 0; b < 0x80; ++b) t->single[b] = char16_t(b);
  for (uint32_t b = 0x80; b < 0x100; ++b) t->single[b] = Tables::kBad1;
  for (uint32_t c = 1; c < 0x80; ++c) t->encode[c] = t->bestFit[c] = uint16_t(c);
  UErrorCode err = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("euc-jp-2007", &err);
  if (U_FAILURE(err)) {
    BuildOutTables(*t);
    return t;  // without ICU data only ASCII is known
  }
  ucnv_setToUCallBack(cnv, SubCallback, nullptr, nullptr, nullptr, &err);
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  BuildDecode(cnv, *t);
  for (uint32_t c = 0x80; c < 0x10000; ++c) {
    if (IsSurrogate(c)) continue;
    t->encode[c] = FromUnicode(cnv, char16_t(c));
  }
  // Best-fit mappings are ICU's fallbacks.
  ucnv_setFallback(cnv, true);
  for (uint32_t c = 0x80; c < 0x10000; ++c) {
    if (IsSurrogate(c)) continue;
    t->bestFit[c] = t->encode[c] ? t->encode[c] : FromUnicode(cnv, char16_t(c));
  }
  ucnv_close(cnv);
  BuildOutTables(*t);
  return t;
}

}  // namespace

const EucJpTables& EucJp() {
  static std::once_flag once;
  static std::unique_ptr<Tables> tables;
  std::call_once(once, [] { tables = Build(); });
  return *tables;
}

}  // namespace qw::cpimpl
