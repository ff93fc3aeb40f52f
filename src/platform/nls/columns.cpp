// SPDX-License-Identifier: MIT
// Display columns of every character: what code page 932 writes keeps its
// byte count, so Japanese text lays out as it always did; the rest follows
// the Unicode East Asian Width, with combining marks and other characters
// that draw nothing taking no column at all.
#include <unicode/uchar.h>

#include <memory>

#include "qw/platform/nls.h"
#include "qw/platform/utf16.h"

namespace qw {
namespace {

uint8_t ByProperties(char32_t cp) {
  UChar32 u = UChar32(cp);
  // Conjoining Hangul vowels and finals join the initial before them into
  // one syllable, which the initial's two columns already hold.
  if ((cp >= 0x1160 && cp <= 0x11FF) || (cp >= 0xD7B0 && cp <= 0xD7FF)) return 0;
  int8_t gc = u_charType(u);
  if (gc == U_NON_SPACING_MARK || gc == U_ENCLOSING_MARK) return 0;
  // Format characters (joiners, directional marks) draw nothing; the soft
  // hyphen is the exception editors show.
  if (gc == U_FORMAT_CHAR && cp != 0xAD) return 0;
  int32_t eaw = u_getIntPropertyValue(u, UCHAR_EAST_ASIAN_WIDTH);
  return eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH ? 2 : 1;
}

struct Table {
  uint8_t bmp[0x10000];
};

std::unique_ptr<Table> Build() {
  auto t = std::make_unique<Table>();
  const uint16_t* enc = cp932::EncodeTable();
  for (uint32_t c = 0; c < 0x10000; ++c) {
    if (c == 0 || enc[c] != 0 || (c >= 0xD800 && c < 0xE000))
      t->bmp[c] = enc[c] > 0xFF ? 2 : 1;  // 932's bytes; a lone surrogate is one default character
    else
      t->bmp[c] = ByProperties(char32_t(c));
  }
  return t;
}

const Table& Columns() {
  static const std::unique_ptr<Table> table = Build();
  return *table;
}

}  // namespace

namespace columns {
const uint8_t* Table() { return Columns().bmp; }
int32_t Of(char32_t cp) { return cp < 0x10000 ? Columns().bmp[cp] : ByProperties(cp); }
}  // namespace columns

int32_t DisplayColumns(const char16_t* s, size_t n) {
  const uint8_t* t = Columns().bmp;
  int32_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    char16_t c = s[i];
    if (c == 0) break;
    if (IsPairAt(s, n, i)) {
      w += ByProperties(CombineSurrogates(c, s[i + 1]));
      ++i;
    } else {
      w += t[c];
    }
  }
  return w;
}

}  // namespace qw
