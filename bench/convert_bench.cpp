// SPDX-License-Identifier: MIT
// Whole-text conversion speed on real Japanese text (the manual pages of
// bench/corpus/make_ja_text.sh, at least 50 MB): our MultiByteToWide and
// WideToMultiByte against ICU's converters and glibc's iconv(3), the same
// text in the same process. Throughput is counted in bytes of the encoded
// form. The text is read from $QW_JA_TEXT, or from corpus/data/ja_text.txt
// beside this source file.
//
// Every check of a result comes after its timed loop, for ours and the
// peers alike. Every row writes into output memory that is already faulted in: the
// peers into one buffer per benchmark, allocated and touched before the
// timed loop; ours into the result strings the converters allocate, which
// come from a heap that keeps its pages (no mmap, no trimming; see main)
// and were touched by two untimed calls first. No row pays page faults
// that another does not.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <climits>
#include <cstring>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "qw/platform/codepage.h"

namespace {

using namespace qw;

std::string TextPath() {
  if (const char* p = std::getenv("QW_JA_TEXT")) return p;
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/') + 1) + "corpus/data/ja_text.txt";
}

const String& Text() {
  static const String text = [] {
    std::ifstream in(TextPath(), std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "no benchmark text at %s: run bench/corpus/make_ja_text.sh\n", TextPath().c_str());
      std::exit(1);
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return MultiByteToWide(CP_UTF8, 0, ss.str());
  }();
  return text;
}

// Encoding flags that ask for exact mappings, like ICU's and iconv's default.
uint32_t ExactFlags(uint32_t cp) { return cp == CP_SHIFT_JIS || cp == CP_EUC_JP ? WC_NO_BEST_FIT_CHARS : 0; }

// The text in each code, encoded once by us (the decoders all read these
// bytes; each comparison checks it gets the text back).
const AnsiString& Encoded(uint32_t cp) {
  static AnsiString forms[5];
  const int slot = cp == CP_SHIFT_JIS ? 0 : cp == CP_EUC_JP ? 1 : cp == CP_ISO2022_JP ? 2 : cp == CP_UTF7 ? 3 : 4;
  if (forms[slot].empty()) forms[slot] = WideToMultiByte(cp, ExactFlags(cp), Text());
  return forms[slot];
}

const char* IcuName(uint32_t cp, bool decode) {
  switch (cp) {
    case CP_SHIFT_JIS: return "windows-31j";
    case CP_EUC_JP: return "euc-jp-2007";
    case CP_ISO2022_JP: return decode ? "ISO_2022,locale=ja,version=3" : "ISO_2022,locale=ja,version=0";
    case CP_UTF7: return "UTF-7";
    default: return "UTF-8";
  }
}

const char* IconvName(uint32_t cp) {
  switch (cp) {
    case CP_SHIFT_JIS: return "CP932";
    case CP_EUC_JP: return "EUC-JP-MS";  // the variant with 932's symbol mappings
    case CP_ISO2022_JP: return "ISO-2022-JP";
    case CP_UTF7: return "UTF-7";
    default: return "UTF-8";
  }
}

void Check(benchmark::State& state, bool same) {
  if (!same) state.SkipWithError("result differs from the text");
}

// The peers' output buffer, allocated and written once before the timed
// loop so that its pages are in.
template <class T>
std::unique_ptr<T[]> Buffer(size_t n) {
  std::unique_ptr<T[]> b(new T[n]);
  std::memset(static_cast<void*>(b.get()), 0, n * sizeof(T));
  return b;
}

void OursDecode(benchmark::State& state, uint32_t cp) {
  const AnsiString& in = Encoded(cp);
  String s = MultiByteToWide(cp, 0, in);
  s = MultiByteToWide(cp, 0, in);  // both result blocks the loop alternates between are in
  for (auto _ : state) {
    s = MultiByteToWide(cp, 0, in);
    benchmark::DoNotOptimize(s.data());
  }
  Check(state, s == Text());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void OursEncode(benchmark::State& state, uint32_t cp, uint32_t flags) {
  const String& text = Text();
  AnsiString s = WideToMultiByte(cp, flags, text);
  s = WideToMultiByte(cp, flags, text);
  for (auto _ : state) {
    s = WideToMultiByte(cp, flags, text);
    benchmark::DoNotOptimize(s.data());
  }
  Check(state, s == Encoded(cp));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.size()));
}

// The floor under every encoder: appending the result, 16 K at a time,
// into a string reserved as ours are (2 bytes a unit, from the same kept
// heap) and advised for large pages as ours are, without converting
// anything.
void OutputOnly(benchmark::State& state, uint32_t cp) {
  const AnsiString& want = Encoded(cp);
  constexpr size_t kChunk = 16384;
  AnsiString s;
  for (auto _ : state) {
    s = AnsiString();
    s.reserve(Text().size() * 2);
    const uintptr_t large = uintptr_t(2) << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(s.data()) + large - 1) & ~(large - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(s.data()) + s.capacity()) & ~(large - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    for (size_t at = 0; at < want.size(); at += kChunk) s.append(want, at, kChunk);
    benchmark::DoNotOptimize(s.data());
  }
  Check(state, s == want);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(want.size()));
}

void IcuDecode(benchmark::State& state, uint32_t cp) {
  const AnsiString& in = Encoded(cp);
  UErrorCode err = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(IcuName(cp, true), &err);
  auto s = Buffer<UChar>(in.size() + 1);
  int32_t n = 0;
  for (auto _ : state) {
    err = U_ZERO_ERROR;
    n = ucnv_toUChars(cnv, s.get(), int32_t(in.size() + 1), in.data(), int32_t(in.size()), &err);
    benchmark::DoNotOptimize(s.get());
  }
  ucnv_close(cnv);
  Check(state, U_SUCCESS(err) && std::u16string_view(s.get(), size_t(n)) == Text());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void IcuEncode(benchmark::State& state, uint32_t cp) {
  const String& text = Text();
  const AnsiString& want = Encoded(cp);
  UErrorCode err = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(IcuName(cp, false), &err);
  const size_t cap = text.size() * 4 + 16;
  auto s = Buffer<char>(cap);
  int32_t n = 0;
  for (auto _ : state) {
    err = U_ZERO_ERROR;
    n = ucnv_fromUChars(cnv, s.get(), int32_t(cap), text.data(), int32_t(text.size()), &err);
    benchmark::DoNotOptimize(s.get());
  }
  ucnv_close(cnv);
  Check(state, U_SUCCESS(err) && std::string_view(s.get(), size_t(n)) == want);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(want.size()));
}

// ICU's UTF-8 string functions, faster than its converter.
void IcuStrFromUtf8(benchmark::State& state) {
  const AnsiString& in = Encoded(CP_UTF8);
  auto s = Buffer<UChar>(in.size() + 1);
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = 0;
  for (auto _ : state) {
    err = U_ZERO_ERROR;
    u_strFromUTF8WithSub(s.get(), int32_t(in.size() + 1), &n, in.data(), int32_t(in.size()), 0xFFFD, nullptr, &err);
    benchmark::DoNotOptimize(s.get());
  }
  Check(state, U_SUCCESS(err) && std::u16string_view(s.get(), size_t(n)) == Text());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void IcuStrToUtf8(benchmark::State& state) {
  const String& text = Text();
  const AnsiString& want = Encoded(CP_UTF8);
  const size_t cap = text.size() * 3 + 16;
  auto s = Buffer<char>(cap);
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = 0;
  for (auto _ : state) {
    err = U_ZERO_ERROR;
    u_strToUTF8WithSub(s.get(), int32_t(cap), &n, text.data(), int32_t(text.size()), 0xFFFD, nullptr, &err);
    benchmark::DoNotOptimize(s.get());
  }
  Check(state, U_SUCCESS(err) && std::string_view(s.get(), size_t(n)) == want);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(want.size()));
}

// Converts all of `in` with `cd`, flushing the shift state; the bytes
// written, or -1.
ptrdiff_t IconvAll(iconv_t cd, const char* in, size_t inLen, char* out, size_t outCap) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  char* dst = out;
  size_t left = outCap;
  if (iconv(cd, &src, &inLen, &dst, &left) == size_t(-1)) return -1;
  if (iconv(cd, nullptr, nullptr, &dst, &left) == size_t(-1)) return -1;
  return dst - out;
}

void IconvDecode(benchmark::State& state, uint32_t cp) {
  const AnsiString& in = Encoded(cp);
  iconv_t cd = iconv_open("UTF-16LE", IconvName(cp));
  const size_t cap = in.size() * 2 + 16;
  auto s = Buffer<char>(cap);
  ptrdiff_t n = 0;
  for (auto _ : state) {
    n = IconvAll(cd, in.data(), in.size(), s.get(), cap);
    benchmark::DoNotOptimize(s.get());
  }
  iconv_close(cd);
  Check(state, n >= 0 && std::u16string_view(reinterpret_cast<const char16_t*>(s.get()), size_t(n) / 2) == Text());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void IconvEncode(benchmark::State& state, uint32_t cp) {
  const String& text = Text();
  const AnsiString& want = Encoded(cp);
  iconv_t cd = iconv_open(IconvName(cp), "UTF-16LE");
  const size_t cap = text.size() * 5 + 16;
  auto s = Buffer<char>(cap);
  ptrdiff_t n = 0;
  for (auto _ : state) {
    n = IconvAll(cd, reinterpret_cast<const char*>(text.data()), text.size() * 2, s.get(), cap);
    benchmark::DoNotOptimize(s.get());
  }
  iconv_close(cd);
  // iconv's ISO-2022-JP and UTF-7 may shift differently: a result is enough
  // there, the decoders check the text.
  Check(state, n >= 0 && (cp == CP_ISO2022_JP || cp == CP_UTF7 || std::string_view(s.get(), size_t(n)) == want));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(want.size()));
}

void Register() {
  struct Code {
    const char* name;
    uint32_t cp;
  } codes[] = {{"cp932", CP_SHIFT_JIS},
               {"eucjp", CP_EUC_JP},
               {"utf8", CP_UTF8},
               {"iso2022jp", CP_ISO2022_JP},
               {"utf7", CP_UTF7}};
  for (const Code& c : codes) {
    const std::string n = c.name;
    const uint32_t cp = c.cp;
    benchmark::RegisterBenchmark(("Decode/" + n + "/ours").c_str(), OursDecode, cp)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Decode/" + n + "/icu").c_str(), IcuDecode, cp)->Unit(benchmark::kMillisecond);
    if (cp == CP_UTF8)
      benchmark::RegisterBenchmark("Decode/utf8/icu_u_strFromUTF8", IcuStrFromUtf8)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Decode/" + n + "/iconv").c_str(), IconvDecode, cp)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Encode/" + n + "/ours").c_str(), OursEncode, cp, ExactFlags(cp))
        ->Unit(benchmark::kMillisecond);
    if (cp == CP_SHIFT_JIS || cp == CP_EUC_JP)
      benchmark::RegisterBenchmark(("Encode/" + n + "/ours_compositecheck").c_str(), OursEncode, cp,
                                   ExactFlags(cp) | WC_COMPOSITECHECK)
          ->Unit(benchmark::kMillisecond);
    if (cp == CP_SHIFT_JIS)
      benchmark::RegisterBenchmark("Encode/cp932/output_only", OutputOnly, cp)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Encode/" + n + "/icu").c_str(), IcuEncode, cp)->Unit(benchmark::kMillisecond);
    if (cp == CP_UTF8)
      benchmark::RegisterBenchmark("Encode/utf8/icu_u_strToUTF8", IcuStrToUtf8)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Encode/" + n + "/iconv").c_str(), IconvEncode, cp)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process, faulted in, for the next run to
  // reuse (see the top of the file).
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
