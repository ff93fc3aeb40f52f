// SPDX-License-Identifier: MIT
// The detector of codes beyond the Japanese set: uchardet, measured as the
// best of the candidates on the legacy-code corpus (bench/detect), behind
// checks that keep binary data binary and Japanese text Japanese.
#include "detect_other.h"

#include <uchardet.h>

#include <strings.h>

#include <memory>
#include <string_view>
#include <vector>

#include "qw/qwstrings/detect.h"
#include "qw/qwstrings/icucodes.h"

namespace qw {
namespace {

struct DeleteDetector {
  void operator()(uchardet_t d) const { uchardet_delete(d); }
};

// Zero bytes, or more control bytes than a text holds (1 in 100).
bool LooksBinary(const uint8_t* p, size_t n) {
  size_t controls = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = p[i];
    if (b == 0) return true;
    if ((b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D && b != 0x0C && b != 0x1A && b != 0x1B) || b == 0x7F)
      ++controls;
  }
  return controls * 100 > n;
}

// Names uchardet gives that ICU knows under another name.
const char* IcuName(const char* name) {
  std::string_view s(name);
  if (s == "UHC") return "windows-949";
  return name;
}

// What in `code`'s reading of the bytes a text would not hold: replaced
// bytes, C1 and other control characters (what binary data, or a Windows
// page read as its ISO counterpart, shows) count as faults; box-drawing
// characters (what KOI8-U read as KOI8-R shows) as oddities. A character
// cut at the end of the bytes is no fault.
struct Reading {
  bool ok = false;
  size_t faults = 0, oddities = 0;
};
Reading Read(const char* name, const uint8_t* p, size_t n) {
  Reading r;
  TCharCode code;
  if (!IcuNameToCharCode(name, code)) return r;
  TIcuDecoder d(code);
  String text;
  if (!d.Decode(std::string_view(reinterpret_cast<const char*>(p), n), false, text)) return r;
  r.ok = true;
  r.faults = d.FirstReplaced() >= 0;
  for (char16_t c : text) {
    if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D && c != 0x0C) || (c >= 0x7F && c <= 0x9F)) ++r.faults;
    if (c >= 0x2500 && c <= 0x259F) ++r.oddities;
  }
  return r;
}

// The codes tried when uchardet's answer reads with faults or oddities:
// the Windows page beside an ISO one, KOI8-U beside KOI8-R.
struct Siblings {
  const char* answer;
  const char* others[2];
};
constexpr Siblings kSiblings[] = {
    {"ISO-8859-1", {"windows-1252"}},
    {"ISO-8859-15", {"windows-1252"}},
    {"ISO-8859-2", {"windows-1250"}},
    {"ISO-8859-16", {"windows-1250"}},
    {"ISO-8859-5", {"windows-1251"}},
    {"ISO-8859-7", {"windows-1253"}},
    {"ISO-8859-8", {"windows-1255"}},
    {"ISO-8859-9", {"windows-1254"}},
    {"ISO-8859-13", {"windows-1257"}},
    {"ISO-8859-6", {"windows-1256"}},
    {"TIS-620", {"windows-874"}},
    {"ISO-8859-11", {"windows-874"}},
    {"KOI8-R", {"KOI8-U"}},
};

// The best reading among uchardet's answer and its siblings: fewest
// faults, then fewest oddities, the answer first on a tie; nullptr when
// every reading has faults.
const char* BestName(const char* answer, const uint8_t* p, size_t n) {
  std::vector<const char*> names{answer};
  for (const Siblings& s : kSiblings)
    if (strcasecmp(s.answer, answer) == 0)
      for (const char* o : s.others)
        if (o) names.push_back(o);
  const char* best = nullptr;
  Reading bestReading;
  for (const char* name : names) {
    const Reading r = Read(name, p, n);
    if (!r.ok) continue;
    if (!best || r.faults < bestReading.faults ||
        (r.faults == bestReading.faults && r.oddities < bestReading.oddities)) {
      best = name;
      bestReading = r;
    }
  }
  return best && bestReading.faults == 0 ? best : nullptr;
}

// ICU codes the Japanese rules decide better, or that are no legacy text.
bool LeftToJapaneseRules(TCharCode code) {
  if (!IsIcuCharCode(code)) return true;  // the library's own codes
  for (const TCharCodeGroup& g : CharCodeGroups()) {
    const std::string_view name(g.name);
    if (name != "Japanese" && name != "Unicode") continue;
    for (TCharCode c : g.codes)
      if (c == code) return true;
  }
  return false;
}

// Classes of the characters of a Shift_JIS or EUC-JP reading.
struct JapaneseMakeUp {
  size_t chars = 0;   // non-ASCII characters
  size_t common = 0;  // kana, punctuation, full-width letters, level-1 kanji
  size_t kana = 0;    // full-width kana
};

// JIS X 0208 rows 1 (punctuation), 3 (letters), 4-5 (kana), 16-47 (level 1).
bool CommonRow(int row) { return row == 1 || row == 3 || row == 4 || row == 5 || (row >= 16 && row <= 47); }

JapaneseMakeUp ReadMakeUp(const uint8_t* p, size_t n, bool euc) {
  JapaneseMakeUp m;
  for (size_t i = 0; i < n;) {
    const uint8_t b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    // Half-width katakana count for neither side: old Japanese text is
    // made of them, and other codes' letters read as them as often.
    if (euc) {
      if (b >= 0xA1 && b <= 0xFE && i + 1 < n) {
        ++m.chars;
        m.common += CommonRow(b - 0xA0);
        m.kana += b == 0xA4 || b == 0xA5;
        i += 2;
      } else {
        m.chars += b == 0x8F;
        i += b == 0x8F ? 3 : 2;  // JIS X 0212 or half-width katakana
      }
      continue;
    }
    if (b >= 0xA1 && b <= 0xDF) {  // half-width katakana
      ++i;
      continue;
    }
    ++m.chars;
    if (i + 1 < n && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF))) {
      const uint8_t t = p[i + 1];
      const int base = b <= 0x9F ? (b - 0x81) * 2 : (b - 0xC1) * 2;
      const int row = base + (t >= 0x9F ? 2 : 1);
      m.common += CommonRow(row);
      m.kana += row == 4 || row == 5;
    }
    i += 2;
  }
  return m;
}

}  // namespace

bool ImplausibleJapanese(const uint8_t* p, size_t n, bool euc) {
  const JapaneseMakeUp m = ReadMakeUp(p, n, euc);
  // Chinese and Korean text read as EUC-JP is mostly "common kanji" but
  // has no kana, which Japanese text of some length always has.
  return m.chars > 0 && (m.common * 3 < m.chars || (m.kana == 0 && m.chars >= 16));
}

bool DetectOtherCode(const uint8_t* p, size_t n, TCharCode& code) {
  if (!p || n == 0 || LooksBinary(p, n)) return false;
  thread_local std::unique_ptr<uchardet, DeleteDetector> detector(uchardet_new());
  if (!detector) return false;
  uchardet_reset(detector.get());
  if (uchardet_handle_data(detector.get(), reinterpret_cast<const char*>(p), n) != 0) return false;
  uchardet_data_end(detector.get());
  const char* name = uchardet_get_charset(detector.get());
  TCharCode found;
  if (!name || !*name || !IcuNameToCharCode(IcuName(name), found) || LeftToJapaneseRules(found)) return false;
  name = BestName(IcuName(name), p, n);
  if (!name || !IcuNameToCharCode(name, found)) return false;
  code = found;
  return true;
}

}  // namespace qw
