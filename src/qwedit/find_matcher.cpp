// SPDX-License-Identifier: MIT
// The ready matcher: the text and the pattern are folded unit by unit into
// comparable forms (case folding, width and kana folding from ICU's
// normalisation and transforms), searched, and every hit is mapped back to
// the units of the original text.
#include "qw/qwedit/find_matcher.h"

#include <unicode/normalizer2.h>
#include <unicode/regex.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "qw/platform/utf16.h"

namespace qw {
namespace {

char32_t CodePointAt(std::u16string_view s, size_t i, size_t& units) {
  return qw::CodePointAt(s.data(), s.size(), i, units);
}

void Append(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(char16_t(c));
  } else {
    out.push_back(HighSurrogateOf(c));
    out.push_back(LowSurrogateOf(c));
  }
}

// The first unit equal to `c` in [p, p + n), or n. Eight units a step
// with SSE2 (the x86-64 baseline); the plain loop elsewhere.
size_t FindUnit(const char16_t* p, size_t n, char16_t c) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i want = _mm_set1_epi16(short(c));
  for (; i + 8 <= n; i += 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, want));
    if (mask) return i + size_t(__builtin_ctz(unsigned(mask))) / 2;
  }
#endif
  for (; i < n; ++i)
    if (p[i] == c) return i;
  return n;
}

// The first occurrence of `needle` in `hay` at or after `from`.
size_t FindUnits(std::u16string_view hay, std::u16string_view needle, size_t from) {
  const size_t n = needle.size();
  if (n == 0 || hay.size() < n) return std::u16string_view::npos;
  const size_t last = hay.size() - n;  // the last start that fits
  const char16_t first = needle[0];
  while (from <= last) {
    size_t at = from + FindUnit(hay.data() + from, last + 1 - from, first);
    if (at > last) break;
    if (std::char_traits<char16_t>::compare(hay.data() + at + 1, needle.data() + 1, n - 1) == 0) return at;
    from = at + 1;
  }
  return std::u16string_view::npos;
}

// Which foldings apply: bit 0 case, bit 1 width, bit 2 kana.
enum : unsigned { kFoldCase = 1, kFoldWidth = 2, kFoldKana = 4 };

// Katakana for each hiragana code point, as ICU's Hiragana-Katakana
// transform gives it (the block U+3040 … U+309F; others map to
// themselves).
const std::array<std::u16string, 0x60>& KanaTable() {
  static const std::array<std::u16string, 0x60> table = [] {
    std::array<std::u16string, 0x60> t;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> tr(
        icu::Transliterator::createInstance("Hiragana-Katakana", UTRANS_FORWARD, status));
    for (char32_t c = 0x3040; c < 0x30A0; ++c) {
      icu::UnicodeString s{UChar32(c)};
      if (U_SUCCESS(status) && tr) tr->transliterate(s);
      t[c - 0x3040].assign(reinterpret_cast<const char16_t*>(s.getBuffer()), size_t(s.length()));
    }
    return t;
  }();
  return table;
}

// Appends the folded form of code point `c`.
void FoldCodePoint(char32_t c, unsigned folds, std::u16string& out) {
  char32_t parts[8];
  int n = 0;
  if (folds & kFoldWidth) {
    int32_t dt = u_getIntPropertyValue(UChar32(c), UCHAR_DECOMPOSITION_TYPE);
    if (dt == U_DT_WIDE || dt == U_DT_NARROW) {
      UErrorCode status = U_ZERO_ERROR;
      const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
      icu::UnicodeString d;
      if (U_SUCCESS(status) && nfkd->getDecomposition(UChar32(c), d)) {
        for (int32_t i = 0; i < d.length() && n < 8; i = d.moveIndex32(i, 1)) parts[n++] = char32_t(d.char32At(i));
      }
    }
  }
  if (n == 0) parts[n++] = c;
  for (int i = 0; i < n; ++i) {
    char32_t p = parts[i];
    if (folds & kFoldCase) p = char32_t(u_foldCase(UChar32(p), U_FOLD_CASE_DEFAULT));
    if ((folds & kFoldKana) && p >= 0x3040 && p < 0x30A0) {
      out += KanaTable()[p - 0x3040];
      continue;
    }
    Append(out, p);
  }
}

// For every BMP unit, its folded unit when folding maps it to exactly one
// BMP unit that composes with nothing; 0xFFFF sends it to the slow path.
using FoldTable = std::vector<char16_t>;

const FoldTable& TableFor(unsigned folds) {
  static std::array<FoldTable, 8> tables;
  static std::array<std::once_flag, 8> once;
  std::call_once(once[folds], [folds] {
    FoldTable& t = tables[folds];
    t.resize(0x10000);
    std::u16string out;
    for (char32_t c = 0; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) {
        t[c] = 0xFFFF;
        continue;
      }
      out.clear();
      FoldCodePoint(c, folds, out);
      bool combining = u_getCombiningClass(UChar32(c)) != 0 || (out.size() == 1 && u_getCombiningClass(out[0]) != 0);
      t[c] = (out.size() == 1 && out[0] != 0xFFFF && !IsSurrogate(out[0]) && !combining) ? out[0] : char16_t(0xFFFF);
    }
  });
  return tables[folds];
}

// `out` := the folded text; `map[i]` := the unit of `text` where folded
// unit i came from, and map[out.size()] = text.size().
void FoldText(std::u16string_view text, unsigned folds, std::u16string& out, std::vector<uint32_t>& map) {
  out.clear();
  map.clear();
  out.reserve(text.size());
  map.reserve(text.size() + 1);
  const FoldTable& table = TableFor(folds);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  std::u16string piece;
  for (size_t i = 0; i < text.size();) {
    char16_t u = text[i];
    char16_t f = table[u];
    if (f != 0xFFFF) {
      out.push_back(f);
      map.push_back(uint32_t(i));
      ++i;
      continue;
    }
    size_t units;
    char32_t c = CodePointAt(text, i, units);
    piece.clear();
    FoldCodePoint(c, folds, piece);
    // A half-width voiced sound mark folds to a combining mark: put it
    // together with the kana before it, as the full-width form is written.
    if ((folds & kFoldWidth) && piece.size() == 1 && (piece[0] == 0x3099 || piece[0] == 0x309A) && !out.empty() &&
        U_SUCCESS(status)) {
      UChar32 composed = nfc->composePair(out.back(), piece[0]);
      if (composed >= 0 && composed < 0x10000) {
        out.back() = char16_t(composed);
        i += units;
        continue;
      }
    }
    for (char16_t p : piece) {
      out.push_back(p);
      map.push_back(uint32_t(i));
    }
    i += units;
  }
  map.push_back(uint32_t(text.size()));
}

// A unit that makes a word continue: letters, digits, marks and '_'.
bool IsWordUnit(char32_t c) {
  if (c == u'_') return true;
  if (u_isalnum(UChar32(c))) return true;
  int8_t t = u_charType(UChar32(c));
  return t == U_NON_SPACING_MARK || t == U_COMBINING_SPACING_MARK || t == U_ENCLOSING_MARK;
}

char32_t CodePointBefore(std::u16string_view s, size_t i) {
  if (i >= 2 && IsPairAt(s.data(), s.size(), i - 2)) return CombineSurrogates(s[i - 2], s[i - 1]);
  return s[i - 1];
}

// The occurrence [start, end) of `text` stands as a word of its own.
bool WholeWordAt(std::u16string_view text, size_t start, size_t end) {
  size_t units;
  if (start > 0 && IsWordUnit(CodePointBefore(text, start)) && IsWordUnit(CodePointAt(text, start, units)))
    return false;
  if (end < text.size() && end > start && IsWordUnit(CodePointAt(text, end, units)) &&
      IsWordUnit(CodePointBefore(text, end)))
    return false;
  return true;
}

}  // namespace

struct TQWFindMatcher::Impl {
  unsigned folds = 0;
  std::u16string needle;  // folded pattern (plain search)
  // Every unit of `needle` is one the fold tables can give, so a text
  // made of table units can be compared through the table alone.
  bool tableNeedle = false;
  std::unique_ptr<icu::RegexPattern> regex;
  std::unique_ptr<icu::RegexMatcher> matcher;
  bool ready = false;
  // Reused between calls so a search allocates once.
  std::u16string folded;
  std::vector<uint32_t> map;
};

TQWFindMatcher::TQWFindMatcher() : impl_(std::make_unique<Impl>()) {}
TQWFindMatcher::~TQWFindMatcher() = default;

bool TQWFindMatcher::Ready() const { return impl_->ready; }

bool TQWFindMatcher::Prepare(const String& pattern, const TQWFindOptions& options) {
  Impl& m = *impl_;
  pattern_ = pattern;
  options_ = options;
  error_.clear();
  m.ready = false;
  m.regex.reset();
  m.matcher.reset();
  m.needle.clear();
  m.tableNeedle = false;
  if (pattern.empty()) {
    error_ = u"The search string is empty.";
    return false;
  }
  m.folds = (options.MatchCase ? 0u : unsigned(kFoldCase)) | (options.IgnoreWidth ? unsigned(kFoldWidth) : 0u) |
            (options.IgnoreKana ? unsigned(kFoldKana) : 0u);
  if (options.RegularExpression) {
    // ICU folds case itself; the text is folded only for width and kana.
    unsigned textFolds = m.folds & ~unsigned(kFoldCase);
    std::u16string folded = pattern;
    if (textFolds) FoldText(pattern, textFolds, folded, m.map);
    uint32_t flags = UREGEX_MULTILINE | (options.MatchCase ? 0u : uint32_t(UREGEX_CASE_INSENSITIVE));
    UParseError pe{};
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString p(reinterpret_cast<const UChar*>(folded.data()), int32_t(folded.size()));
    m.regex.reset(icu::RegexPattern::compile(p, flags, pe, status));
    if (U_FAILURE(status) || !m.regex) {
      m.regex.reset();
      std::string why = "Bad regular expression at offset " + std::to_string(pe.offset) + ": " + u_errorName(status);
      error_.assign(why.begin(), why.end());
      return false;
    }
    m.matcher.reset(m.regex->matcher(status));
    if (U_FAILURE(status)) {
      m.matcher.reset();
      error_ = u"The regular expression cannot be used.";
      return false;
    }
    m.folds = textFolds;
  } else if (m.folds) {
    FoldText(pattern, m.folds, m.needle, m.map);
    m.tableNeedle = std::all_of(m.needle.begin(), m.needle.end(), [](char16_t u) {
      return !IsSurrogate(u) && u != 0xFFFF && u_getCombiningClass(u) == 0;
    });
  } else {
    m.needle = pattern;
  }
  m.ready = true;
  return true;
}

bool TQWFindMatcher::FindIn(std::u16string_view text, size_t from, size_t& start, size_t& length) {
  Impl& m = *impl_;
  if (!m.ready || from > text.size()) return false;
  if (m.folds && !m.matcher && m.tableNeedle) {
    int r = FindThroughTable(text, from, start, length);
    if (r >= 0) return r == 1;
  }
  // The searched form of the text and the way back to its units.
  std::u16string_view hay = text;
  size_t hayFrom = from;
  const bool folded = m.folds != 0;
  if (folded) {
    FoldText(text, m.folds, m.folded, m.map);
    hay = m.folded;
    // The first folded unit at or after `from`.
    hayFrom = size_t(std::lower_bound(m.map.begin(), m.map.end() - 1, uint32_t(from)) - m.map.begin());
  }
  auto back = [&](size_t b, size_t e) {
    if (!folded) return std::pair<size_t, size_t>(b, e);
    return std::pair<size_t, size_t>(m.map[b], m.map[e]);
  };
  if (m.matcher) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString alias(false, reinterpret_cast<const UChar*>(hay.data()), int32_t(hay.size()));
    m.matcher->reset(alias);
    int64_t at = int64_t(hayFrom);
    while (at <= int64_t(hay.size()) && m.matcher->find(at, status) && U_SUCCESS(status)) {
      size_t b = size_t(m.matcher->start(status)), e = size_t(m.matcher->end(status));
      if (U_FAILURE(status)) break;
      // An empty match would leave a search or a replacement where it is.
      if (e > b) {
        auto [ob, oe] = back(b, e);
        if (!options_.WholeWord || WholeWordAt(text, ob, oe)) {
          start = ob;
          length = oe - ob;
          m.matcher->reset();
          return true;
        }
      }
      at = int64_t(b) + 1;
    }
    m.matcher->reset();
    return false;
  }
  const std::u16string& needle = m.needle;
  for (size_t at = hayFrom; at + needle.size() <= hay.size();) {
    size_t b = FindUnits(hay, needle, at);
    if (b == std::u16string_view::npos) return false;
    auto [ob, oe] = back(b, b + needle.size());
    if (!options_.WholeWord || WholeWordAt(text, ob, oe)) {
      start = ob;
      length = oe - ob;
      return true;
    }
    at = b + 1;
  }
  return false;
}

// Compares folded units straight from the table, without folding the
// text: 1 found, 0 none, -1 when the text has a unit that only the full
// fold handles (a voiced mark, a combining mark, a surrogate).
int TQWFindMatcher::FindThroughTable(std::u16string_view text, size_t from, size_t& start, size_t& length) {
  const std::u16string& needle = impl_->needle;
  const FoldTable& t = TableFor(impl_->folds);
  const char16_t first = needle[0];
  const size_t n = needle.size(), size = text.size();
  for (size_t i = from; i < size; ++i) {
    char16_t f = t[text[i]];
    if (f == 0xFFFF) return -1;
    if (f != first || i + n > size) continue;
    size_t k = 1;
    for (; k < n; ++k) {
      char16_t fk = t[text[i + k]];
      if (fk == 0xFFFF) return -1;
      if (fk != needle[k]) break;
    }
    if (k < n) continue;
    // A mark after the occurrence could fold into its last unit.
    if (i + n < size && t[text[i + n]] == 0xFFFF) return -1;
    if (!options_.WholeWord || WholeWordAt(text, i, i + n)) {
      start = i;
      length = n;
      return 1;
    }
  }
  return 0;
}

void TQWFindMatcher::Find(const String& Str, const String& findchr, int32_t, int32_t& x, int32_t& len) {
  x = 0;
  if (findchr != pattern_ || !Ready()) {
    if (findchr != pattern_ && !Prepare(findchr, options_)) return;
    if (!Ready()) return;
  }
  size_t start, length;
  if (FindIn(Str, 0, start, length)) {
    x = int32_t(start) + 1;
    len = int32_t(length);
  }
}

TFindEvent TQWFindMatcher::Handler() {
  return [this](TObject*, const String& Str, const String& findchr, int32_t index, int32_t& x, int32_t& len) {
    Find(Str, findchr, index, x, len);
  };
}

}  // namespace qw
