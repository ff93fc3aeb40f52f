// Whole-text conversion speed: our 932 and UTF-8 paths against ICU's
// converters on the same data, and the ICU-backed EUC-JP, ISO-2022-JP and
// UTF-7 paths. Throughput is counted in bytes of the encoded form.
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <random>

#include "qw/platform/codepage.h"
#include "qw/qwstrings/convert.h"

namespace {

using namespace qw;

// About 10 MB as Shift_JIS: lines of kana, kanji and ASCII words, the mix
// of ordinary Japanese prose, from a fixed seed.
const String& Text() {
  static const String text = [] {
    String kanji;
    for (int row = 0xB0; row <= 0xF4; ++row) {
      for (int cell = 0xA1; cell <= 0xFE; ++cell) {
        const char euc[2] = {char(row), char(cell)};
        kanji += EucToWide(std::string_view(euc, 2));
      }
    }
    std::mt19937 rng(12345);
    String s;
    size_t bytes = 0;
    while (bytes < 10u << 20) {
      int len = 20 + int(rng() % 60);
      for (int i = 0; i < len; ++i) {
        uint32_t r = rng() % 100;
        if (r < 45) {
          s += char16_t(0x3041 + rng() % 83), bytes += 2;  // hiragana
        } else if (r < 60) {
          s += char16_t(0x30A1 + rng() % 86), bytes += 2;  // katakana
        } else if (r < 85) {
          s += kanji[rng() % kanji.size()], bytes += 2;
        } else if (r < 88) {
          s += u"、。"[rng() % 2], bytes += 2;
        } else {
          s += char16_t(u'a' + rng() % 26), bytes += 1;
        }
      }
      s += u"\r\n", bytes += 2;
    }
    return s;
  }();
  return text;
}

const AnsiString& Encoded(uint32_t cp) {
  static AnsiString sjis = WideToMultiByte(CP_SHIFT_JIS, 0, Text());
  static AnsiString utf8 = WideToMultiByte(CP_UTF8, 0, Text());
  static AnsiString euc = WideToMultiByte(CP_EUC_JP, 0, Text());
  static AnsiString jis = WideToMultiByte(CP_ISO2022_JP, 0, Text());
  static AnsiString utf7 = WideToMultiByte(CP_UTF7, 0, Text());
  switch (cp) {
    case CP_SHIFT_JIS: return sjis;
    case CP_UTF8: return utf8;
    case CP_EUC_JP: return euc;
    case CP_ISO2022_JP: return jis;
    default: return utf7;
  }
}

void Decode(benchmark::State& state, uint32_t cp) {
  const AnsiString& in = Encoded(cp);
  for (auto _ : state) {
    String s = MultiByteToWide(cp, 0, in);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void Encode(benchmark::State& state, uint32_t cp, uint32_t flags) {
  const String& text = Text();
  size_t n = 0;
  for (auto _ : state) {
    AnsiString s = WideToMultiByte(cp, flags, text);
    n = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

// ICU's converter on the same data, into a buffer allocated per run as
// ours is.
void IcuDecode(benchmark::State& state, const char* name, uint32_t cp) {
  const AnsiString& in = Encoded(cp);
  UErrorCode err = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(name, &err);
  for (auto _ : state) {
    String s(in.size(), u'\0');
    err = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(cnv, s.data(), int32_t(s.size()), in.data(), int32_t(in.size()), &err);
    s.resize(size_t(n));
    benchmark::DoNotOptimize(s.data());
  }
  ucnv_close(cnv);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void IcuEncode(benchmark::State& state, const char* name, uint32_t cp) {
  const String& text = Text();
  const size_t outSize = Encoded(cp).size();
  UErrorCode err = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(name, &err);
  for (auto _ : state) {
    AnsiString s(outSize + 16, '\0');
    err = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(cnv, s.data(), int32_t(s.size()), text.data(), int32_t(text.size()), &err);
    s.resize(size_t(n));
    benchmark::DoNotOptimize(s.data());
  }
  ucnv_close(cnv);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(outSize));
}

// ICU's dedicated UTF-8 functions, faster than its converter.
void IcuStrFromUtf8(benchmark::State& state) {
  const AnsiString& in = Encoded(CP_UTF8);
  for (auto _ : state) {
    String s(in.size(), u'\0');
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = 0;
    u_strFromUTF8WithSub(s.data(), int32_t(s.size()), &n, in.data(), int32_t(in.size()), 0xFFFD, nullptr, &err);
    s.resize(size_t(n));
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void IcuStrToUtf8(benchmark::State& state) {
  const String& text = Text();
  const size_t outSize = Encoded(CP_UTF8).size();
  for (auto _ : state) {
    AnsiString s(outSize + 16, '\0');
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = 0;
    u_strToUTF8WithSub(s.data(), int32_t(s.size()), &n, text.data(), int32_t(text.size()), 0xFFFD, nullptr, &err);
    s.resize(size_t(n));
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(outSize));
}

BENCHMARK_CAPTURE(Decode, cp932, CP_SHIFT_JIS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IcuDecode, cp932, "windows-31j", CP_SHIFT_JIS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, cp932_exact, CP_SHIFT_JIS, WC_NO_BEST_FIT_CHARS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, cp932_composite, CP_SHIFT_JIS, WC_COMPOSITECHECK)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IcuEncode, cp932, "windows-31j", CP_SHIFT_JIS)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Decode, utf8, CP_UTF8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IcuDecode, utf8, "UTF-8", CP_UTF8)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuStrFromUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, utf8, CP_UTF8, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IcuEncode, utf8, "UTF-8", CP_UTF8)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuStrToUtf8)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Decode, eucjp, CP_EUC_JP)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, eucjp_composite, CP_EUC_JP, WC_COMPOSITECHECK)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, iso2022jp, CP_ISO2022_JP)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, iso2022jp, CP_ISO2022_JP, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, utf7, CP_UTF7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, utf7, CP_UTF7, 0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
