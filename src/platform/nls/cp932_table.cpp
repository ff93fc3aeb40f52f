// SPDX-License-Identifier: MIT
// Code page 932 as lookup tables, built once from ICU's Windows-31J mapping.
// Measuring display widths runs for every row drawn and every caret move,
// and whole files are decoded and encoded with these tables, so both
// directions must be table lookups rather than a converter call per
// character.
#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <memory>
#include <mutex>

#include "codepage_impl.h"
#include "qw/platform/codepage.h"
#include "qw/platform/nls.h"
#include "qw/platform/utf16.h"

namespace qw {
namespace cpimpl {
namespace {

using Tables = Cp932Tables;

UConverter* OpenCp932() {
  UErrorCode err = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open("windows-31j", &err);
  if (U_FAILURE(err)) {
    err = U_ZERO_ERROR;
    cnv = ucnv_open("ibm-943_P15A-2003", &err);
  }
  if (U_FAILURE(err)) return nullptr;
  // Stop at every unmappable sequence instead of writing a substitute.
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  return cnv;
}

// Packed bytes of `c` ((lead << 8) | trail, or the byte), 0 when none.
uint16_t FromUnicode(UConverter* cnv, char16_t c) {
  char out[8];
  UErrorCode err = U_ZERO_ERROR;
  ucnv_resetFromUnicode(cnv);
  int32_t n = ucnv_fromUChars(cnv, out, sizeof out, &c, 1, &err);
  if (U_FAILURE(err) || n <= 0 || n > 2) return 0;
  return n == 1 ? uint8_t(out[0]) : uint16_t((uint8_t(out[0]) << 8) | uint8_t(out[1]));
}

char16_t ToUnicode(UConverter* cnv, const char* bytes, int32_t n) {
  UChar out[4];
  UErrorCode err = U_ZERO_ERROR;
  ucnv_resetToUnicode(cnv);
  int32_t m = ucnv_toUChars(cnv, out, 4, bytes, n, &err);
  return U_FAILURE(err) || m != 1 ? char16_t(0) : char16_t(out[0]);
}

// The single bytes ICU leaves unassigned but Windows decodes to U+0080 and
// private-use characters; mapping them both ways keeps such bytes intact
// through a load and save.
constexpr struct {
  uint8_t byte;
  char16_t unit;
} kWindowsSingles[] = {{0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'}};

void BuildOutTables(Tables& t) {
  constexpr auto none = [](uint16_t) { return false; };  // every code has one or two bytes
  BuildOutTable(t.encode, t.encodeOut, none);
  BuildOutTable(t.bestFit, t.bestFitOut, none);
}

std::unique_ptr<Tables> Build() {
  auto t = std::make_unique<Tables>();
  t->single.fill(Tables::kInvalid);
  for (uint32_t b = 0; b < 0x80; ++b) t->single[b] = char16_t(b);
  UConverter* cnv = OpenCp932();
  if (!cnv) {
    // Without ICU data only ASCII is known.
    for (uint32_t c = 1; c < 0x80; ++c) t->encode[c] = t->bestFit[c] = uint16_t(c);
    BuildOutTables(*t);
    return t;
  }
  // ASCII is itself, as in Windows; ICU's windows-31j rotates the control
  // bytes 0x1A, 0x1C and 0x7F the IBM way.
  for (uint32_t c = 1; c < 0x80; ++c) t->encode[c] = t->bestFit[c] = uint16_t(c);
  // A mapping is exact only when it reads back: ICU gives private-use
  // fallbacks even without fallbacks asked for (U+F86F as 87 82, which
  // reads as U+2116), and those are best fits.
  UErrorCode err = U_ZERO_ERROR;
  USet* roundTrip = uset_openEmpty();
  ucnv_getUnicodeSet(cnv, roundTrip, UCNV_ROUNDTRIP_SET, &err);
  for (uint32_t c = 0x80; c < 0x10000; ++c) {
    if (IsSurrogate(c)) continue;
    if (U_SUCCESS(err) && uset_contains(roundTrip, UChar32(c))) t->encode[c] = FromUnicode(cnv, char16_t(c));
  }
  uset_close(roundTrip);
  // Best-fit mappings are ICU's fallbacks.
  ucnv_setFallback(cnv, true);
  // A private-use character has no look-alike: ICU's one-way mappings of
  // them are not taken even as best fits.
  for (uint32_t c = 0x80; c < 0x10000; ++c) {
    if (IsSurrogate(c) || (!t->encode[c] && c >= 0xE000 && c <= 0xF8FF)) continue;
    t->bestFit[c] = t->encode[c] ? t->encode[c] : FromUnicode(cnv, char16_t(c));
  }
  for (uint32_t b = 0x80; b < 0x100; ++b) {
    if (IsDBCSLeadByte(uint8_t(b))) {
      t->single[b] = Tables::kLead;
      for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsCp932Trail(uint8_t(trail))) continue;
        const char bytes[2] = {char(b), char(trail)};
        t->pair[(b << 8) | trail] = ToUnicode(cnv, bytes, 2);
      }
    } else {
      const char byte = char(b);
      char16_t u = ToUnicode(cnv, &byte, 1);
      if (u) t->single[b] = u;
    }
  }
  ucnv_close(cnv);
  for (auto [byte, unit] : kWindowsSingles) {
    if (t->single[byte] != Tables::kInvalid || t->encode[unit] || t->bestFit[unit]) continue;
    t->single[byte] = unit;
    t->encode[unit] = t->bestFit[unit] = byte;
  }
  BuildOutTables(*t);
  return t;
}

}  // namespace

const Cp932Tables& Cp932() {
  // A static's guarded initialisation: once built, asking costs one load,
  // which matters to the per-character width lookups (std::call_once
  // costs several times that on every call).
  static const std::unique_ptr<Tables> tables = Build();
  return *tables;
}

}  // namespace cpimpl

namespace cp932 {
uint16_t Encode(char16_t c) { return cpimpl::Cp932().encode[c]; }
uint8_t Width(char16_t c) { return cpimpl::Cp932().encode[c] > 0xFF ? 2 : 1; }
const uint16_t* EncodeTable() { return cpimpl::Cp932().encode.data(); }
}  // namespace cp932

int32_t AnsiByteLength(const char16_t* s, size_t n) {
  const auto& enc = cpimpl::Cp932().encode;
  int32_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    char16_t c = s[i];
    if (c == 0) break;
    if (IsPairAt(s, n, i)) ++i;
    w += enc[c] > 0xFF ? 2 : 1;
  }
  return w;
}

AnsiString WideToAnsiNoBestFit(const char16_t* s, size_t n) {
  const auto& enc = cpimpl::Cp932().encode;
  AnsiString out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    char16_t c = s[i];
    if (c == 0) break;
    if (IsPairAt(s, n, i)) ++i;
    uint16_t b = enc[c];
    if (b == 0) {
      out.push_back(kAnsiDefaultChar);
    } else if (b > 0xFF) {
      out.push_back(char(b >> 8));
      out.push_back(char(b & 0xFF));
    } else {
      out.push_back(char(b));
    }
  }
  return out;
}

}  // namespace qw
