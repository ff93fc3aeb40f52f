// SPDX-License-Identifier: MIT
// The code-page detector on arbitrary bytes in an exact-size buffer: it
// reads nothing past the data, answers one of its code pages, gives the
// same answer twice; an answer of UTF-8 is one the bytes decode strictly
// in (up to a sequence cut off at the end), ASCII is only ASCII, and EUC-JP
// or Shift_JIS needs a byte above ASCII (both may be answered for text
// with a few damaged characters, so their shape is not checked).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "fuzz_check.h"
#include "qw/platform/codepage.h"
#include "qw/platform/codepage_detect.h"

namespace qw {
namespace {

bool Known(int32_t c) {
  switch (c) {
    case cp::kUtf16LE:
    case cp::kUtf16BE:
    case cp::kWestern:
    case cp::kShiftJis:
    case cp::kAscii:
    case cp::kEucJp:
    case cp::kIso2022Jp:
    case cp::kIso2022JpKana:
    case cp::kIso2022JpSoSi:
    case cp::kUtf7:
    case cp::kUtf8: return true;
    default: return false;
  }
}

// Whether the bytes decode in `cp` without a substitution once at most
// `cut` bytes are taken off their end.
bool DecodesStrictly(uint32_t cp, std::string_view s, size_t cut) {
  for (size_t k = 0; k <= cut && k <= s.size(); ++k) {
    bool ok = false;
    MultiByteToWide(cp, MB_ERR_INVALID_CHARS, s.substr(0, s.size() - k), &ok);
    if (ok) return true;
  }
  return false;
}

}  // namespace
}  // namespace qw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qw;
  if (size > (1u << 20)) return 0;
  const int32_t n = int32_t(size);
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size ? size : 1]);
  if (size) std::memcpy(bytes.get(), data, size);

  const int32_t c = DetectInputCodepage(bytes.get(), n);
  QW_FUZZ_REQUIRE(Known(c));
  QW_FUZZ_REQUIRE(DetectInputCodepage(bytes.get(), n) == c);
  if (n == 0) QW_FUZZ_REQUIRE(c == cp::kWestern || c == cp::kAscii);

  const std::string_view s(reinterpret_cast<const char*>(bytes.get()), size);
  if (c == cp::kUtf8) QW_FUZZ_REQUIRE(DecodesStrictly(CP_UTF8, s, 3));
  bool high = false;
  for (char b : s) high = high || uint8_t(b) >= 0x80;
  if (c == cp::kAscii) QW_FUZZ_REQUIRE(!high);
  if (c == cp::kEucJp || c == cp::kShiftJis) QW_FUZZ_REQUIRE(high);
  return 0;
}
