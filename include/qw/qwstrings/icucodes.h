// SPDX-License-Identifier: MIT
// Character codes beyond the Japanese set: every converter ICU has is a
// TCharCode value of its own, read and written through ICU.
//
// The value of an ICU code is kFirstIcuCharCode plus the converter's place
// in ICU's list of converters, so it is fixed for one ICU build but may
// differ in another: store a code's token (CharCodeToken), never its
// value. The library's own codes keep their values 0..12; a name ICU
// gives to the converter behind one of them (windows-31j, EUC-JP,
// ISO-2022-JP, UTF-8, UTF-16LE, UTF-16BE, UTF-7) stands for that code,
// never for an ICU code. ICU's UTF-16 (also ucs-2, unicode) is an ICU
// code: read, it follows a byte-order mark (big endian without one);
// written, it is big endian with a mark.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qw/platform/codepage_stream.h"
#include "qw/platform/export.h"
#include "qw/qwstrings/codes.h"

namespace qw {

constexpr uint8_t kFirstIcuCharCode = 16;

// Whether `code` is the value of an ICU converter (and no library code).
QW_API bool IsIcuCharCode(TCharCode code);

// ICU's own name of the converter behind an ICU code; nullptr otherwise.
QW_API const char* IcuConverterOf(TCharCode code);

// The name shown for an ICU code: its IANA name where it has one
// ("windows-1252", "KOI8-R"), else ICU's ("ibm-1047_P100-1995");
// nullptr for other values.
QW_API const char* IcuCodeName(TCharCode code);

// The code of any name or alias ICU knows (case, '-', '_' and spaces do
// not matter, as in ICU): the library's code when the name is one of its
// converters, else the ICU code. False for a name ICU does not know, and
// for names that are not ASCII.
QW_API bool IcuNameToCharCode(std::string_view name, TCharCode& code);

// Every name ICU accepts for the converter behind `code` (a library code
// or an ICU code), ICU's own name first; empty for codes without one
// (cdAuto, cdBIN, cdNull and the variants with mark).
QW_API std::vector<std::string> IcuAliasesOf(TCharCode code);

// The codes a program offers in a choice list, grouped: Japanese first
// (the library's codes, then ICU's other Japanese converters), then
// Unicode's other forms, then the other regions.
struct TCharCodeGroup {
  const char* name;  // "Japanese", "Unicode", "Western European", ...
  std::vector<TCharCode> codes;
};
QW_API const std::vector<TCharCodeGroup>& CharCodeGroups();

// Decodes a stream in an ICU code block by block, as one call over the
// whole input would: bytes a block edge cuts wait for the next block.
// Invalid or unmapped bytes become U+FFFD, or nothing when dropped.
class QW_API TIcuDecoder {
 public:
  explicit TIcuDecoder(TCharCode code, TUnconvertible unconvertible = TUnconvertible::kReplace);
  ~TIcuDecoder();
  TIcuDecoder(const TIcuDecoder&) = delete;
  TIcuDecoder& operator=(const TIcuDecoder&) = delete;

  bool Valid() const { return impl_ != nullptr; }
  // Sets `out` to the units of the next block; `last` ends the stream.
  // False when ICU failed.
  bool Decode(std::string_view bytes, bool last, String& out);
  // Units written before the first replacement (or drop); -1 while none.
  int64_t FirstReplaced() const { return firstReplaced_; }

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  int64_t firstReplaced_ = -1;
};

// Encodes a stream to an ICU code; what the code cannot hold becomes "?"
// (or the code's own substitute where it has no "?"), or nothing when
// dropped.
class QW_API TIcuEncoder {
 public:
  explicit TIcuEncoder(TCharCode code, TUnconvertible unconvertible = TUnconvertible::kReplace);
  ~TIcuEncoder();
  TIcuEncoder(const TIcuEncoder&) = delete;
  TIcuEncoder& operator=(const TIcuEncoder&) = delete;

  bool Valid() const { return impl_ != nullptr; }
  bool Encode(std::u16string_view units, bool last, AnsiString& out);
  // Units given before the first one that was replaced (or dropped); -1
  // while none.
  int64_t FirstReplaced() const { return firstReplaced_; }

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  int64_t firstReplaced_ = -1;
};

// Whole texts in an ICU code. The decoded text ends at its first U+0000;
// `lost` (when given) tells whether it lacks anything of the bytes (cut
// there, or bytes replaced). `replaced`: whether anything was written as
// the substitute. False, with an empty result, when `code` is no ICU code
// or ICU failed.
QW_API bool IcuDecode(TCharCode code, std::string_view bytes, String& out, bool* lost = nullptr);
QW_API bool IcuEncode(TCharCode code, std::u16string_view text, AnsiString& out, bool* replaced = nullptr);

}  // namespace qw
