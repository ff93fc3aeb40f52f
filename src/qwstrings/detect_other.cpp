// The detector of codes beyond the Japanese set: uchardet, measured as the
// best of the candidates on the legacy-code corpus (bench/detect), behind
// checks that keep binary data binary and Japanese text Japanese.
#include "detect_other.h"

#include <uchardet.h>

#include <memory>
#include <string_view>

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

// Whether `code` decodes the bytes as text: nothing replaced, no C1 or
// other control characters (what binary data read as a Latin code shows).
// A character cut at the end of the bytes is no fault.
bool DecodesAsText(TCharCode code, const uint8_t* p, size_t n) {
  TIcuDecoder d(code);
  String text;
  if (!d.Decode(std::string_view(reinterpret_cast<const char*>(p), n), false, text) || d.FirstReplaced() >= 0)
    return false;
  for (char16_t c : text)
    if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D && c != 0x0C) || (c >= 0x7F && c <= 0x9F)) return false;
  return true;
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
    ++m.chars;
    if (euc) {
      if (b >= 0xA1 && b <= 0xFE && i + 1 < n) {
        m.common += CommonRow(b - 0xA0);
        i += 2;
      } else {
        i += b == 0x8F ? 3 : 2;  // JIS X 0212 or half-width katakana
      }
      continue;
    }
    if (b >= 0xA1 && b <= 0xDF) {  // half-width katakana
      ++i;
      continue;
    }
    if (i + 1 < n && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF))) {
      const uint8_t t = p[i + 1];
      const int base = b <= 0x9F ? (b - 0x81) * 2 : (b - 0xC1) * 2;
      m.common += CommonRow(base + (t >= 0x9F ? 2 : 1));
    }
    i += 2;
  }
  return m;
}

}  // namespace

bool ImplausibleJapanese(const uint8_t* p, size_t n, bool euc) {
  const JapaneseMakeUp m = ReadMakeUp(p, n, euc);
  return m.chars > 0 && m.common * 3 < m.chars;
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
  if (!name || !*name || !IcuNameToCharCode(IcuName(name), found)) return false;
  if (LeftToJapaneseRules(found) || !DecodesAsText(found, p, n)) return false;
  code = found;
  return true;
}

}  // namespace qw
