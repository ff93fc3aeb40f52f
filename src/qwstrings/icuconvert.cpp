// SPDX-License-Identifier: MIT
// Conversions of the ICU codes: ICU's converters fed block by block
// without flushing until the last, with callbacks that substitute as the
// Japanese codes do (U+FFFD in, "?" out), or drop, and note the first place.
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>

#include "qw/qwstrings/icucodes.h"

namespace qw {
namespace {

struct CloseConverter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, CloseConverter>;

ConverterPtr Open(TCharCode code) {
  const char* name = IcuConverterOf(code);
  if (!name) return nullptr;
  UErrorCode err = U_ZERO_ERROR;
  ConverterPtr c(ucnv_open(name, &err));
  return U_SUCCESS(err) ? std::move(c) : nullptr;
}

bool IsConversionError(UConverterCallbackReason r) {
  return r == UCNV_UNASSIGNED || r == UCNV_ILLEGAL || r == UCNV_IRREGULAR;
}

// Where a callback notes the first replacement: the units before the
// current call plus those the call has written (decoding) or read
// (encoding) when it fired.
struct Tracker {
  int64_t* first = nullptr;
  bool drop = false;  // write nothing in place of what fails
  int64_t base = 0;
  const void* start = nullptr;
};

void ToUCallback(const void* ctx, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                 UErrorCode* err) {
  if (!IsConversionError(reason)) return;
  auto* t = static_cast<Tracker*>(const_cast<void*>(ctx));
  if (*t->first < 0) *t->first = t->base + (args->target - static_cast<const UChar*>(t->start));
  static const UChar kSub = 0xFFFD;
  *err = U_ZERO_ERROR;
  if (!t->drop) ucnv_cbToUWriteUChars(args, &kSub, 1, 0, err);
}

void FromUCallback(const void* ctx, UConverterFromUnicodeArgs* args, const UChar*, int32_t length, UChar32,
                   UConverterCallbackReason reason, UErrorCode* err) {
  if (!IsConversionError(reason)) return;
  auto* t = static_cast<Tracker*>(const_cast<void*>(ctx));
  if (*t->first < 0) *t->first = t->base + (args->source - static_cast<const UChar*>(t->start)) - length;
  *err = U_ZERO_ERROR;
  if (!t->drop) ucnv_cbFromUWriteSub(args, 0, err);
}

// One converter with its callback's notes: `done` counts the units
// written (decoding) or read (encoding) before the current call.
struct Conversion {
  ConverterPtr cnv;
  Tracker tracker;
  int64_t done = 0;
};

// A conversion of `code` whose callback notes the first failure in
// `first` and substitutes or drops; null where ICU has no such converter.
template <class Impl>
std::unique_ptr<Impl> OpenConversion(TCharCode code, TUnconvertible unconvertible, int64_t* first) {
  ConverterPtr c = Open(code);
  if (!c) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->cnv = std::move(c);
  impl->tracker.first = first;
  impl->tracker.drop = unconvertible == TUnconvertible::kDrop;
  return impl;
}

// Runs `step(used, err)` (one ICU call writing from `used` on, giving the
// units it wrote) until it neither runs out of room, which doubles `out`,
// nor fails, which empties it.
template <class Out, class Step>
bool Growing(Out& out, Step step) {
  size_t used = 0;
  for (;;) {
    UErrorCode err = U_ZERO_ERROR;
    used += step(used, err);
    if (err == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(out.size() * 2 + 32);
      continue;
    }
    if (U_FAILURE(err)) {
      out.clear();
      return false;
    }
    out.resize(used);
    return true;
  }
}

}  // namespace

struct TIcuDecoder::Impl : Conversion {};

TIcuDecoder::TIcuDecoder(TCharCode code, TUnconvertible unconvertible)
    : impl_(OpenConversion<Impl>(code, unconvertible, &firstReplaced_)) {
  if (!impl_) return;
  UErrorCode err = U_ZERO_ERROR;
  ucnv_setToUCallBack(impl_->cnv.get(), ToUCallback, &impl_->tracker, nullptr, nullptr, &err);
  if (U_FAILURE(err)) impl_.reset();
}

TIcuDecoder::~TIcuDecoder() = default;

bool TIcuDecoder::Decode(std::string_view bytes, bool last, String& out) {
  out.clear();
  if (!impl_) return false;
  // At most one unit per byte in every ICU code but a few stateful ones
  // (which a second round takes), and room for what was kept back.
  out.resize(bytes.size() + 32);
  const char* src = bytes.data();
  const char* end = src + bytes.size();
  const bool ok = Growing(out, [&](size_t used, UErrorCode& err) {
    UChar* start = reinterpret_cast<UChar*>(out.data()) + used;
    UChar* target = start;
    impl_->tracker.base = impl_->done + int64_t(used);
    impl_->tracker.start = start;
    ucnv_toUnicode(impl_->cnv.get(), &target, reinterpret_cast<UChar*>(out.data()) + out.size(), &src, end, nullptr,
                   last, &err);
    return size_t(target - start);
  });
  if (ok) impl_->done += int64_t(out.size());
  return ok;
}

struct TIcuEncoder::Impl : Conversion {};

TIcuEncoder::TIcuEncoder(TCharCode code, TUnconvertible unconvertible)
    : impl_(OpenConversion<Impl>(code, unconvertible, &firstReplaced_)) {
  if (!impl_) return;
  UErrorCode err = U_ZERO_ERROR;
  // "?" as the Japanese codes write it, where the code has one.
  UErrorCode subErr = U_ZERO_ERROR;
  ucnv_setSubstString(impl_->cnv.get(), u"?", 1, &subErr);
  ucnv_setFromUCallBack(impl_->cnv.get(), FromUCallback, &impl_->tracker, nullptr, nullptr, &err);
  if (U_FAILURE(err)) impl_.reset();
}

TIcuEncoder::~TIcuEncoder() = default;

bool TIcuEncoder::Encode(std::u16string_view units, bool last, AnsiString& out) {
  out.clear();
  if (!impl_) return false;
  const int8_t maxBytes = ucnv_getMaxCharSize(impl_->cnv.get());
  out.resize(units.size() * size_t(std::max<int8_t>(maxBytes, 1)) + 32);
  const UChar* src = reinterpret_cast<const UChar*>(units.data());
  const UChar* end = src + units.size();
  impl_->tracker.base = impl_->done;
  impl_->tracker.start = src;
  const bool ok = Growing(out, [&](size_t used, UErrorCode& err) {
    char* start = out.data() + used;
    char* target = start;
    ucnv_fromUnicode(impl_->cnv.get(), &target, out.data() + out.size(), &src, end, nullptr, last, &err);
    return size_t(target - start);
  });
  if (ok) impl_->done += int64_t(units.size());
  return ok;
}

bool IcuDecode(TCharCode code, std::string_view bytes, String& out, bool* lost) {
  TIcuDecoder d(code);
  const bool ok = d.Decode(bytes, true, out);
  if (!ok) out.clear();
  const size_t zero = out.find(u'\0');
  if (zero != String::npos) out.resize(zero);
  if (lost) *lost = d.FirstReplaced() >= 0 || zero != String::npos;
  return ok;
}

bool IcuEncode(TCharCode code, std::u16string_view text, AnsiString& out, bool* replaced) {
  TIcuEncoder e(code);
  const bool ok = e.Encode(text, true, out);
  if (!ok) out.clear();
  if (replaced) *replaced = e.FirstReplaced() >= 0;
  return ok;
}

}  // namespace qw
