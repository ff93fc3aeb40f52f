// SPDX-License-Identifier: MIT
// Converting text that arrives in blocks: the code-page converters of
// codepage.h applied block by block, with what a block edge cuts carried
// over (a lead byte, a partial UTF-8 sequence, an ISO-2022-JP or UTF-7
// state, a high surrogate, a character a combining mark may compose
// with), so that the blocks together give exactly what one call over the
// whole text gives. Both also tell where the first replacement happened,
// for callers that must not lose data silently.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

// What a stream converter does with what its code has no form for: bytes
// that are no character of the code (decoding), characters the code
// cannot hold (encoding).
enum class TUnconvertible : uint8_t {
  kReplace,  // the code's substitute, as the code-page converters write it
  kDrop,     // nothing: the output goes on with what follows
};

// Decodes a stream in code page 932, 20932, 50220, 65000 or 65001 with
// MultiByteToWide's rules and substitutions (flags 0), or dropping what
// those substitute.
class QW_API TStreamDecoder {
 public:
  explicit TStreamDecoder(uint32_t cp, TUnconvertible unconvertible = TUnconvertible::kReplace);
  ~TStreamDecoder();
  TStreamDecoder(const TStreamDecoder&) = delete;
  TStreamDecoder& operator=(const TStreamDecoder&) = delete;

  // False for a code page this cannot decode.
  bool Valid() const;
  // Sets `out` to the units of the next block; bytes that may belong to a
  // sequence continued in the next block are kept back until then. `last`
  // ends the stream: everything kept back is decoded. False when the
  // converter failed (nothing but an internal error does).
  bool Decode(std::string_view bytes, bool last, String& out);
  // The bytes kept back so far, and dropping them (for a stream whose
  // last byte is a 932 lead byte, which a whole-text reader does not take).
  std::string_view Pending() const;
  void DiscardPending();
  // The number of units written before the first invalid or unmappable
  // sequence (replaced or dropped); -1 while none.
  int64_t FirstReplaced() const { return firstReplaced_; }

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  int64_t firstReplaced_ = -1;
};

// Encodes a stream to code page 932, 20932 (both with `flags` as
// WideToMultiByte takes them, default character "?"), 50220, 65000 or
// 65001 (flags 0). Dropping, a character that would be written as the
// default character (or, for 65001, as U+FFFD) is not written at all.
class QW_API TStreamEncoder {
 public:
  TStreamEncoder(uint32_t cp, uint32_t flags, TUnconvertible unconvertible = TUnconvertible::kReplace);
  ~TStreamEncoder();
  TStreamEncoder(const TStreamEncoder&) = delete;
  TStreamEncoder& operator=(const TStreamEncoder&) = delete;

  bool Valid() const;
  // Sets `out` to the bytes of the next block of units, keeping back a
  // trailing high surrogate and, under WC_COMPOSITECHECK, the character a
  // mark in the next block may compose with. False when encoding failed.
  bool Encode(std::u16string_view units, bool last, AnsiString& out);
  // The number of units given before the first one that was written as
  // the default character (or, for 65001, as U+FFFD), or dropped; -1
  // while none.
  int64_t FirstReplaced() const { return firstReplaced_; }

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  int64_t firstReplaced_ = -1;
};

}  // namespace qw
