// SPDX-License-Identifier: MIT
// A ready matcher for TQWEdit::OnFind: plain text or ICU regular
// expressions, with case, whole-word, width (ａ/a, ｶ/カ) and kana (あ/ア)
// options. The control never compares text itself; an application assigns
// Handler() to OnFind:
//
//   qw::TQWFindMatcher matcher;
//   if (!matcher.Prepare(u"日本", {.IgnoreKana = true})) report(matcher.ErrorText());
//   edit.OnFind = matcher.Handler();
//   edit.FindInit(u"日本");
//   edit.FindStart();
//
// Columns always count UTF-16 units of the text as it stands: folding for
// the options never shifts a reported position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "qw/platform/export.h"
#include "qw/platform/types.h"
#include "qw/qwedit/types.h"

namespace qw {

struct TQWFindOptions {
  // Upper and lower case differ (off: Unicode case folding).
  bool MatchCase = false;
  // An occurrence must not continue a word (letters, digits, marks or _)
  // on either side.
  bool WholeWord = false;
  // The pattern is an ICU regular expression.
  bool RegularExpression = false;
  // Full-width and half-width forms are alike (ａ and a, ｶﾞ and ガ).
  bool IgnoreWidth = false;
  // Hiragana and katakana are alike (あ and ア).
  bool IgnoreKana = false;
};

class QW_API TQWFindMatcher {
 public:
  TQWFindMatcher();
  ~TQWFindMatcher();
  TQWFindMatcher(const TQWFindMatcher&) = delete;
  TQWFindMatcher& operator=(const TQWFindMatcher&) = delete;

  // Sets the pattern and the options. False, with ErrorText() saying why,
  // for an empty pattern or a regular expression that does not compile;
  // the matcher then finds nothing until a Prepare succeeds.
  bool Prepare(const String& pattern, const TQWFindOptions& options);
  bool Ready() const;
  const String& ErrorText() const { return error_; }
  const String& Pattern() const { return pattern_; }
  const TQWFindOptions& Options() const { return options_; }

  // The first occurrence in `text` starting at or after unit `from`:
  // true with its start and length in units of `text`.
  bool FindIn(std::u16string_view text, size_t from, size_t& start, size_t& length);

  // The OnFind contract: `x` := the 1-based position of the first
  // occurrence in `Str` (0: none), `len` := its length. A search string
  // other than the prepared pattern is prepared first with the same
  // options (a bad one finds nothing).
  void Find(const String& Str, const String& findchr, int32_t index, int32_t& x, int32_t& len);
  // A handler for OnFind bound to this matcher, which must outlive it.
  TFindEvent Handler();

 private:
  int FindThroughTable(std::u16string_view text, size_t from, size_t& start, size_t& length);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  String pattern_, error_;
  TQWFindOptions options_;
};

}  // namespace qw
