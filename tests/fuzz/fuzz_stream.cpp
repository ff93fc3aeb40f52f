// SPDX-License-Identifier: MIT
// The block-by-block converters (TStreamDecoder, TStreamEncoder) at odd
// block sizes: the blocks together give exactly what one whole-text call
// gives, the first replacement is found at the same place whatever the
// blocks, and it names a unit that is a substitution; dropping leaves out
// substitutes and nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "qw/platform/codepage.h"
#include "qw/platform/codepage_stream.h"

namespace qw {
namespace {

constexpr uint32_t kCodePages[] = {CP_SHIFT_JIS, CP_EUC_JP, CP_ISO2022_JP, CP_UTF7, CP_UTF8};
constexpr uint32_t kEncodeFlags[] = {0, WC_NO_BEST_FIT_CHARS, WC_COMPOSITECHECK,
                                     WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS};

// Block lengths from the seed: mostly small and odd, now and then one
// long enough to cross the converters' internal chunks.
class Blocks {
 public:
  explicit Blocks(uint8_t seed) : state_(seed | 1u) {}
  size_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    const uint32_t r = state_ >> 16;
    if ((r & 31) == 0) return 16384 + (r >> 5) % 7;
    static constexpr size_t kSmall[] = {1, 2, 3, 5, 7, 11, 13, 1, 4, 6, 9, 17, 31, 63, 127, 255};
    return kSmall[(r >> 5) & 15];
  }

 private:
  uint32_t state_;
};

template <class Conv, class Unit, class Out>
Out RunBlocks(Conv& conv, std::basic_string_view<Unit> in, uint8_t seed, bool& ok) {
  Blocks blocks(seed);
  Out all, piece;
  size_t at = 0;
  ok = true;
  do {
    const size_t k = std::min(blocks.Next(), in.size() - at);
    const bool last = at + k == in.size();
    if constexpr (std::is_same_v<Unit, char>)
      ok = conv.Decode(in.substr(at, k), last, piece) && ok;
    else
      ok = conv.Encode(in.substr(at, k), last, piece) && ok;
    all += piece;
    at += k;
    if (last) break;
  } while (true);
  return all;
}

// Whether `kept` is `full` less some occurrences of `sub` (at least one
// when `some`), `sub` being one unit.
template <class Str, class View>
bool IsDroppedFrom(const Str& kept, const Str& full, View sub, bool some) {
  size_t k = 0, dropped = 0;
  for (size_t i = 0; i < full.size();) {
    if (k < kept.size() && kept[k] == full[i]) {
      ++k, ++i;
    } else if (full[i] == sub[0]) {
      ++i;
      ++dropped;
    } else {
      return false;
    }
  }
  return k == kept.size() && (dropped > 0) == some;
}

void CheckDecoder(uint32_t cp, std::string_view bytes, uint8_t seed) {
  TStreamDecoder whole(cp), split(cp);
  QW_FUZZ_REQUIRE(whole.Valid() && split.Valid());
  String one;
  QW_FUZZ_REQUIRE(whole.Decode(bytes, true, one));
  bool ok = false;
  const String parts = RunBlocks<TStreamDecoder, char, String>(split, bytes, seed, ok);
  QW_FUZZ_REQUIRE(ok);
  QW_FUZZ_REQUIRE(one == MultiByteToWide(cp, 0, bytes));
  QW_FUZZ_REQUIRE(parts == one);
  QW_FUZZ_REQUIRE(split.FirstReplaced() == whole.FirstReplaced());
  const int64_t at = whole.FirstReplaced();
  if (at >= 0) {
    QW_FUZZ_REQUIRE(at < int64_t(one.size()));
    const char16_t sub = cp == CP_UTF7 || cp == CP_UTF8 ? u'\uFFFD' : u'\u30FB';
    QW_FUZZ_REQUIRE(one[size_t(at)] == sub);
  }
  bool strict = false;
  MultiByteToWide(cp, MB_ERR_INVALID_CHARS, bytes, &strict);
  if (strict) QW_FUZZ_REQUIRE(at < 0);

  // Dropping: the same in blocks as whole, the same place told, and the
  // replacing text less some of its substitutes (at least one when
  // anything was replaced).
  TStreamDecoder dropWhole(cp, TUnconvertible::kDrop), dropSplit(cp, TUnconvertible::kDrop);
  String kept;
  QW_FUZZ_REQUIRE(dropWhole.Decode(bytes, true, kept));
  const String keptParts = RunBlocks<TStreamDecoder, char, String>(dropSplit, bytes, seed, ok);
  QW_FUZZ_REQUIRE(ok && keptParts == kept);
  QW_FUZZ_REQUIRE(dropWhole.FirstReplaced() == at && dropSplit.FirstReplaced() == at);
  const char16_t sub = cp == CP_UTF7 || cp == CP_UTF8 ? u'\uFFFD' : u'\u30FB';
  QW_FUZZ_REQUIRE(IsDroppedFrom(kept, one, std::u16string_view(&sub, 1), at >= 0));
}

void CheckEncoder(uint32_t cp, uint32_t flags, std::u16string_view units, uint8_t seed) {
  TStreamEncoder whole(cp, flags), split(cp, flags);
  QW_FUZZ_REQUIRE(whole.Valid() && split.Valid());
  AnsiString one;
  QW_FUZZ_REQUIRE(whole.Encode(units, true, one));
  bool ok = false;
  const AnsiString parts = RunBlocks<TStreamEncoder, char16_t, AnsiString>(split, units, seed, ok);
  QW_FUZZ_REQUIRE(ok);
  const bool japanese = cp == CP_SHIFT_JIS || cp == CP_EUC_JP;
  bool used = false;
  const AnsiString direct = WideToMultiByte(cp, flags, units, japanese ? "?" : nullptr, japanese ? &used : nullptr);
  QW_FUZZ_REQUIRE(one == direct);
  QW_FUZZ_REQUIRE(parts == one);
  QW_FUZZ_REQUIRE(split.FirstReplaced() == whole.FirstReplaced());
  QW_FUZZ_REQUIRE(whole.FirstReplaced() < int64_t(units.size()));
  if (japanese) QW_FUZZ_REQUIRE(used == (whole.FirstReplaced() >= 0));

  // Dropping: the same in blocks as whole, the same place told, and for
  // the codes whose substitute is plain (932 and 20932's "?", which is no
  // trail byte; 65001's U+FFFD) the replacing bytes less some substitutes.
  TStreamEncoder dropWhole(cp, flags, TUnconvertible::kDrop), dropSplit(cp, flags, TUnconvertible::kDrop);
  AnsiString kept;
  QW_FUZZ_REQUIRE(dropWhole.Encode(units, true, kept));
  const AnsiString keptParts = RunBlocks<TStreamEncoder, char16_t, AnsiString>(dropSplit, units, seed, ok);
  QW_FUZZ_REQUIRE(ok && keptParts == kept);
  const int64_t at = whole.FirstReplaced();
  QW_FUZZ_REQUIRE(dropWhole.FirstReplaced() == at && dropSplit.FirstReplaced() == at);
  if (japanese) QW_FUZZ_REQUIRE(IsDroppedFrom(kept, one, std::string_view("?"), at >= 0));
  if (cp == CP_UTF8) {
    // Compared as text: the output is valid UTF-8.
    QW_FUZZ_REQUIRE(IsDroppedFrom(MultiByteToWide(CP_UTF8, 0, kept), MultiByteToWide(CP_UTF8, 0, one),
                                  std::u16string_view(u"\uFFFD"), at >= 0));
  }
}

}  // namespace
}  // namespace qw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qw;
  if (size < 2 || size > (1u << 18)) return 0;
  // Byte 0: the code page and direction; byte 1: the block-length seed.
  const uint8_t mode = data[0], seed = data[1];
  const uint32_t cp = kCodePages[(mode & 7) % 5];
  if (mode & 8) {
    const uint32_t flags = cp == CP_SHIFT_JIS || cp == CP_EUC_JP ? kEncodeFlags[(mode >> 4) & 3] : 0;
    CheckEncoder(cp, flags, fuzz::UnitsOf(data + 2, size - 2), seed);
  } else {
    CheckDecoder(cp, std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), seed);
  }
  return 0;
}
