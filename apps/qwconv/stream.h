// SPDX-License-Identifier: MIT
// Converting one input as a stream: detected on its first bytes as the
// file readers detect, then decoded, given its line ends and encoded
// block by block, the output handed on as it is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "qw/qwstrings/codes.h"

namespace qwconv {

struct StreamOptions {
  std::optional<qw::TCharCode> from;  // none: detect
  std::optional<qw::TCharCode> to;    // none: the input's own code
  std::optional<qw::TEOLCode> eol;    // none: every line keeps its own
  size_t block = size_t(1) << 18;     // bytes read at a time
  // Leave out what cannot be decoded or encoded instead of replacing it
  // (the loss is still told).
  bool drop = false;
  // Applied to each decoded block before it is encoded (`last` for the
  // final one); none: the text goes as it was read.
  std::function<void(qw::String& text, bool last)> transform;
};

enum class StreamStatus { kDone, kUnreadable, kBinary, kUnencodable, kUnwritable };

// Where something was replaced or dropped: 1-based line and column (in
// characters) of the input's text.
struct Loss {
  enum Kind { kUndecodable, kUnencodable, kIncomplete } kind = kUndecodable;
  int64_t line = 0, column = 0;
};

struct StreamResult {
  StreamStatus status = StreamStatus::kDone;
  qw::TCharCode from = qw::cdNull;  // the code read
  qw::TCharCode to = qw::cdNull;    // the code written
  std::optional<Loss> loss;         // the first place anything was lost
};

// Writes the next output bytes; false when they could not be written.
using Sink = std::function<bool(std::string_view bytes)>;

// Converts everything readable from `fd` to `sink`. The output is what
// reading the whole input as a string list and writing it out in the
// target code gives, except that every byte is converted (U+0000 too)
// and, without `eol`, every line keeps its own line end.
StreamResult ConvertStream(int fd, const StreamOptions& o, const Sink& sink);

}  // namespace qwconv
