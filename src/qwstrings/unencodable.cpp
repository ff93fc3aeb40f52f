// SPDX-License-Identifier: MIT
// The characters a code cannot hold: one table per byte code of which
// units come back whole, built once by writing every unit through the
// save's own encoder and reading it back, then a scan that looks units up
// in it, eight at a time.
#include "qw/qwstrings/unencodable.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include "qw/platform/utf16.h"
#include "qw/qwstrings/convert.h"
#include "qw/qwstrings/icucodes.h"

namespace qw {
namespace {

enum class Family { Utf16, Utf8, Utf7, Sjis, Euc, Jis, Icu };

Family FamilyOf(TCharCode code, std::u16string_view text) {
  if (IsIcuCharCode(code)) return Family::Icu;
  switch (code) {
    case cdUTF_16LE_BOM:
    case cdUTF_16LE:
    case cdUTF_16BE_BOM:
    case cdUTF_16BE: return Family::Utf16;
    case cdUTF_8:
    case cdUTF_8_BOM: return Family::Utf8;
    case cdAuto: return IsUnicode(text) ? Family::Utf8 : Family::Sjis;
    case cdUTF_7: return Family::Utf7;
    case cdJIS: return Family::Jis;
    case cdEUC: return Family::Euc;
    default: return Family::Sjis;  // what EncodeText writes for the rest
  }
}

// The codes behind the tables: one of the three byte codes, or an ICU code.
struct Coder {
  Family f;
  TCharCode code;
};

AnsiString EncodeIn(Coder c, std::u16string_view s) {
  if (c.f == Family::Icu) {
    AnsiString out;
    return IcuEncode(c.code, s, out) ? out : AnsiString();
  }
  switch (c.f) {
    case Family::Euc: return WideToEuc(s);
    case Family::Jis: return WideToJis(s);
    default: return WideToAnsi(s);
  }
}

String DecodeIn(Coder c, std::string_view s) {
  if (c.f == Family::Icu) {
    String out;
    return IcuDecode(c.code, s, out) ? out : String();
  }
  switch (c.f) {
    case Family::Euc: return EucToWide(s);
    case Family::Jis: return JisToWide(s);
    default: return AnsiToWide(s);
  }
}

// Bit u: unit u alone is written and read back as itself. Surrogates and
// U+0000 are never held by these codes.
struct Held {
  uint64_t words[0x10000 / 64] = {};
  void set(char16_t u) { words[u >> 6] |= uint64_t(1) << (u & 63); }
  bool test(char16_t u) const { return (words[u >> 6] >> (u & 63)) & 1; }
  void reset() { std::fill(std::begin(words), std::end(words), 0); }
  const uint64_t* Words() const { return words; }
};

bool RoundTrips(Coder f, std::u16string_view s) { return DecodeIn(f, EncodeIn(f, s)) == s; }

std::unique_ptr<Held> BuildHeld(Coder f) {
  auto held = std::make_unique<Held>();
  // Every unit once, each followed by a line feed, in one string: one
  // encode and one decode instead of 63 thousand. The line feeds keep
  // the units apart (nothing composes with LF) and split the result.
  String all;
  all.reserve(0x20000);
  for (uint32_t u = 1; u < 0x10000; ++u) {
    if (u == u'\n' || IsSurrogate(char16_t(u))) continue;
    all.push_back(char16_t(u));
    all.push_back(u'\n');
  }
  const String back = DecodeIn(f, EncodeIn(f, all));
  size_t at = 0;
  bool aligned = true;
  for (size_t i = 0; i < all.size() && aligned; i += 2) {
    const size_t lf = back.find(u'\n', at);
    if (lf == String::npos) {
      aligned = false;
      break;
    }
    if (lf == at + 1 && back[at] == all[i]) held->set(all[i]);
    at = lf + 1;
  }
  if (!aligned) {
    // A unit that came back with a line feed of its own: one at a time.
    held->reset();
    for (size_t i = 0; i < all.size(); i += 2)
      if (RoundTrips(f, std::u16string_view(&all[i], 1))) held->set(all[i]);
  }
  held->set(u'\n');
  return held;
}

const Held& HeldBy(Coder c) {
  static std::mutex lock;
  static std::map<TCharCode, std::unique_ptr<Held>> tables;
  const TCharCode key = c.f == Family::Icu ? c.code : c.f == Family::Sjis ? cdSJis : c.f == Family::Euc ? cdEUC : cdJIS;
  std::lock_guard<std::mutex> hold(lock);
  std::unique_ptr<Held>& t = tables[key];
  if (!t) t = BuildHeld(c);
  return *t;
}

class Scan {
 public:
  Scan(std::u16string_view text, size_t samples, TUnencodable& out) : text_(text), samples_(samples), out_(out) {}

  // The character at `i` (`n` units) is lost.
  void Lost(size_t i, size_t n) {
    ++out_.count;
    if (out_.first.size() >= samples_) return;
    try {
      out_.first.push_back(Sample(i, n));
    } catch (...) {
      samples_ = out_.first.size();
    }
  }

  // From the U+0000 at `i` on, every character.
  void CutAt(size_t i) {
    out_.cut = true;
    while (i < text_.size()) {
      const size_t n = IsPairAt(text_.data(), text_.size(), i) ? 2 : 1;
      Lost(i, n);
      i += n;
    }
  }

 private:
  // Line and column of `i`, counted on from the last sample's.
  TUnencodableChar Sample(size_t i, size_t n) {
    for (; at_ < i; ++at_) {
      const char16_t c = text_[at_];
      if (c == u'\n' || (c == u'\r' && (at_ + 1 == text_.size() || text_[at_ + 1] != u'\n'))) {
        ++line_;
        column_ = 1;
      } else if (!(IsLowSurrogate(c) && at_ > 0 && IsPairAt(text_.data(), text_.size(), at_ - 1))) {
        ++column_;
      }
    }
    TUnencodableChar s;
    s.offset = int64_t(i);
    s.line = line_;
    s.column = column_;
    s.ch = n == 2 ? CombineSurrogates(text_[i], text_[i + 1]) : char32_t(text_[i]);
    return s;
  }

  std::u16string_view text_;
  size_t samples_;
  TUnencodable& out_;
  size_t at_ = 0;
  int64_t line_ = 1, column_ = 1;
};

bool PairHeld(Coder f, const char16_t* pair) {
  thread_local TCharCode code = cdNull;
  thread_local std::map<char32_t, bool> known;
  if (code != f.code) known.clear(), code = f.code;
  const char32_t cp = CombineSurrogates(pair[0], pair[1]);
  auto it = known.find(cp);
  if (it == known.end()) it = known.emplace(cp, RoundTrips(f, std::u16string_view(pair, 2))).first;
  return it->second;
}

void ScanTable(std::u16string_view text, Coder f, Scan& scan) {
  const Held& held = HeldBy(f);
  const uint64_t* bits = held.Words();
  auto in = [bits](char16_t c) { return (bits[c >> 6] >> (c & 63)) & 1; };
  const char16_t* p = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // Eight units at a time, without a branch between them.
    if (n - i >= 8) {
      const uint64_t all = in(p[i]) & in(p[i + 1]) & in(p[i + 2]) & in(p[i + 3]) & in(p[i + 4]) & in(p[i + 5]) &
                           in(p[i + 6]) & in(p[i + 7]);
      if (all) {
        i += 8;
        continue;
      }
    }
    const char16_t c = p[i];
    if (in(c)) {
      ++i;
      continue;
    }
    if (c == 0) return scan.CutAt(i);
    if (IsPairAt(p, n, i)) {
      // The Japanese codes hold no supplementary character; an ICU code
      // may (GB18030, UTF-32): asked once for each.
      if (f.f != Family::Icu || !PairHeld(f, p + i)) scan.Lost(i, 2);
      i += 2;
      continue;
    }
    // A combining mark the encoder composes with the unit before it.
    if (i > 0 && !IsSurrogate(c) && !IsSurrogate(p[i - 1])) {
      const String pair = DecodeIn(f, EncodeIn(f, std::u16string_view(p + i - 1, 2)));
      if (pair.size() == 1 && pair[0] != p[i - 1] && held.test(pair[0])) {
        ++i;
        continue;
      }
    }
    scan.Lost(i, 1);
    ++i;
  }
}

// UTF-8 writes every character but a lone surrogate (as U+FFFD); UTF-7
// every unit, up to a U+0000.
void ScanUnicode(std::u16string_view text, Family f, Scan& scan) {
  const char16_t* p = text.data();
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c == 0 && f == Family::Utf7) return scan.CutAt(i);
    if (!IsSurrogate(c) || f == Family::Utf7) continue;
    if (IsPairAt(p, n, i)) {
      ++i;
      continue;
    }
    scan.Lost(i, 1);
  }
}

}  // namespace

bool HoldsEveryText(TCharCode code) {
  return code == cdUTF_16LE_BOM || code == cdUTF_16LE || code == cdUTF_16BE_BOM || code == cdUTF_16BE;
}

TUnencodable FindUnencodable(std::u16string_view text, TCharCode code, size_t samples) {
  TUnencodable out;
  if (HoldsEveryText(code)) return out;
  try {
    const Family f = FamilyOf(code, text);
    Scan scan(text, samples, out);
    if (f == Family::Utf8 || f == Family::Utf7)
      ScanUnicode(text, f, scan);
    else
      ScanTable(text, Coder{f, code}, scan);
  } catch (...) {
    // Only the tables' first build allocates; without them nothing is
    // known, and the save is not to be called safe.
    if (out.count == 0) out.count = 1;
  }
  return out;
}

}  // namespace qw
