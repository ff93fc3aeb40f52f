// SPDX-License-Identifier: MIT
// ISO-2022-JP (50220) and UTF-7 (65000) through ICU converters, one
// cached per thread and direction.
//
// 50220 encodes with ISO-2022-JP version 0 (ASCII and JIS X 0208; with
// best fit half-width katakana become full-width, as Windows does) and
// decodes with version 3, which also reads the half-width katakana
// designations (ESC ( I, SO/SI) and JIS X 0212 that other writers use.
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

#include "codepage_impl.h"
#include "qw/platform/codepage.h"

namespace qw::cpimpl {

const char* IcuConverterName(uint32_t cp, bool decode) {
  switch (cp) {
    case CP_ISO2022_JP: return decode ? "ISO_2022,locale=ja,version=3" : "ISO_2022,locale=ja,version=0";
    case CP_UTF7: return "UTF-7";
    default: return nullptr;
  }
}

namespace {

struct CloseConverter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, CloseConverter>;

// Slot 0..1 decode, 2..3 encode.
UConverter* Converter(uint32_t cp, bool decode) {
  thread_local ConverterPtr cache[4];
  int slot = cp == CP_ISO2022_JP ? 0 : 1;
  if (!decode) slot += 2;
  if (!cache[slot]) {
    const char* name = IcuConverterName(cp, decode);
    if (!name) return nullptr;
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open(name, &err);
    if (U_FAILURE(err)) return nullptr;
    cache[slot].reset(c);
  }
  return cache[slot].get();
}

bool IsConversionError(UConverterCallbackReason r) {
  return r == UCNV_UNASSIGNED || r == UCNV_ILLEGAL || r == UCNV_IRREGULAR;
}

struct ToUContext {
  char16_t sub;
  Invalid invalid;
  bool replaced = false;
};

void ToUCallback(const void* ctx, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                 UErrorCode* err) {
  auto* c = static_cast<ToUContext*>(const_cast<void*>(ctx));
  if (!IsConversionError(reason) || c->invalid == Invalid::kReject) return;  // the error stands
  *err = U_ZERO_ERROR;
  c->replaced = true;
  if (c->invalid == Invalid::kReplace) ucnv_cbToUWriteUChars(args, reinterpret_cast<const UChar*>(&c->sub), 1, 0, err);
}

struct FromUContext {
  bool used = false;
  // A default character that is not plain ASCII, as the 932 character its
  // bytes stand for: ISO-2022-JP writes it in its own form, since the raw bytes
  // would be no ISO-2022-JP at all.
  String defaultUnits;
  bool inDefault = false;
};

void FromUCallback(const void* ctx, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                   UConverterCallbackReason reason, UErrorCode* err) {
  auto* c = static_cast<FromUContext*>(const_cast<void*>(ctx));
  if (!IsConversionError(reason)) return;
  *err = U_ZERO_ERROR;
  c->used = true;
  if (!c->defaultUnits.empty() && !c->inDefault) {
    // Converted like the text; should it have no form either, the inner
    // call lands below and writes the plain substitution.
    c->inDefault = true;
    const UChar* units = reinterpret_cast<const UChar*>(c->defaultUnits.data());
    ucnv_cbFromUWriteUChars(args, &units, units + c->defaultUnits.size(), 0, err);
    c->inDefault = false;
    return;
  }
  // The converter's substitution bytes, written in its current state (for
  // ISO-2022-JP after switching back to ASCII).
  ucnv_cbFromUWriteSub(args, 0, err);
}

// ASCII other than the bytes that switch ISO-2022-JP's state.
bool IsPlainAscii(std::string_view s) {
  for (char b : s)
    if (static_cast<unsigned char>(b) >= 0x80 || b == 0x0E || b == 0x0F || b == 0x1B) return false;
  return true;
}

}  // namespace

String DecodeIcu(uint32_t cp, std::string_view src, Invalid invalid, Outcome& res) {
  UConverter* cnv = Converter(cp, true);
  if (!cnv) {
    res.ok = false;
    return {};
  }
  ucnv_resetToUnicode(cnv);
  ToUContext ctx{cp == CP_UTF7 ? kReplacementChar : kJapaneseDefaultChar, invalid};
  UErrorCode err = U_ZERO_ERROR;
  ucnv_setToUCallBack(cnv, ToUCallback, &ctx, nullptr, nullptr, &err);
  // Through a stack chunk into a reserved result, like the table codecs
  // (never more units than bytes in either code; more would still fit).
  String out;
  ReserveOutput(out, src.size());
  UChar buf[kChunk];
  const char* s = src.data();
  const char* se = s + src.size();
  do {
    UChar* d = buf;
    err = U_ZERO_ERROR;
    ucnv_toUnicode(cnv, &d, buf + kChunk, &s, se, nullptr, true, &err);
    out.append(reinterpret_cast<const char16_t*>(buf), size_t(d - buf));
  } while (err == U_BUFFER_OVERFLOW_ERROR);
  UErrorCode ignore = U_ZERO_ERROR;
  ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &ignore);
  if (U_FAILURE(err)) {
    res.ok = false;
    return {};
  }
  res.replaced = ctx.replaced;
  return out;
}

AnsiString EncodeIcu(uint32_t cp, std::u16string_view src, bool bestFit, bool compose, std::string_view defaultChar,
                     Outcome& res) {
  UConverter* cnv = Converter(cp, false);
  if (!cnv) {
    res.ok = false;
    return {};
  }
  String composed;
  if (compose && ComposeAll(src, composed)) src = composed;
  ucnv_resetFromUnicode(cnv);
  ucnv_setFallback(cnv, bestFit);
  FromUContext ctx;
  UErrorCode err = U_ZERO_ERROR;
  if (cp == CP_ISO2022_JP && !IsPlainAscii(defaultChar)) {
    Outcome ignored;
    ctx.defaultUnits = DecodeCp932(defaultChar, Invalid::kReplace, ignored);
    defaultChar = "?";
  }
  if (cp != CP_UTF7) ucnv_setSubstChars(cnv, defaultChar.data(), int8_t(defaultChar.size()), &err);
  ucnv_setFromUCallBack(cnv, FromUCallback, &ctx, nullptr, nullptr, &err);
  if (U_FAILURE(err)) {
    res.ok = false;
    return {};
  }
  AnsiString out;
  ReserveOutput(out, src.size() * 3 + 16);  // a hint: ISO-2022-JP may need more
  char buf[kChunk];
  const auto* s = reinterpret_cast<const UChar*>(src.data());
  const UChar* se = s + src.size();
  do {
    char* d = buf;
    err = U_ZERO_ERROR;
    ucnv_fromUnicode(cnv, &d, buf + kChunk, &s, se, nullptr, true, &err);
    out.append(buf, size_t(d - buf));
  } while (err == U_BUFFER_OVERFLOW_ERROR);
  UErrorCode ignore = U_ZERO_ERROR;
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &ignore);
  if (U_FAILURE(err)) {
    res.ok = false;
    return {};
  }
  res.usedDefault = ctx.used;
  return out;
}

}  // namespace qw::cpimpl
