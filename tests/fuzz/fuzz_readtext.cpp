// SPDX-License-Identifier: MIT
// The file-reading rules on bytes in memory: detection (CharCodeGet),
// decoding by a given or detected code (ReadTextBuffer, ReadText), and the
// string list's text model over the decoded text (SetTextStr, GetTextStr2,
// SetTextStr2). The first fuzz byte picks the code given to the reader.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "qw/QWStrings.h"
#include "qw/qwstrings/icucodes.h"

namespace qw {
namespace {

bool IsDetectedCode(TCharCode c) {
  return (c != cdAuto && c != cdUTF_8_BOM && c != cdNull && c <= cdNull) || IsIcuCharCode(c);
}

// The text with every CR LF, lone CR and lone LF written as `eol`.
String WithLineEnds(std::u16string_view s, std::u16string_view eol) {
  String out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\r' || s[i] == u'\n') {
      if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      out.append(eol);
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// The line end all breaks of `s` share, or false when they differ (or
// there are none: then any answer reads back the same).
bool UniformLineEnd(std::u16string_view s, TEOLCode& eol) {
  bool cr = false, lf = false, crlf = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') {
      crlf = true, ++i;
    } else if (s[i] == u'\r') {
      cr = true;
    } else if (s[i] == u'\n') {
      lf = true;
    }
  }
  if (int(cr) + int(lf) + int(crlf) > 1) return false;
  eol = cr ? nlCR : lf ? nlLF : nlCRLF;
  return true;
}

void CheckTextModel(const String& decoded) {
  const std::u16string_view text = fuzz::UpToNul(decoded);
  TQWStrings list;
  list.SetTextStr(decoded);
  const int32_t n = list.Count();
  QW_FUZZ_REQUIRE(n >= 1);
  String rows;
  for (int32_t i = 0; i < n; ++i) {
    const String e = list.Get(i);
    if (i + 1 < n) {
      // Every element but the last is one line and CR LF.
      QW_FUZZ_REQUIRE(e.size() >= 2 && e.compare(e.size() - 2, 2, u"\r\n") == 0);
      QW_FUZZ_REQUIRE(e.find_first_of(u"\r\n") == e.size() - 2);
      QW_FUZZ_REQUIRE(e.find(u'\0') == String::npos);
    } else {
      QW_FUZZ_REQUIRE(!e.empty() && e.back() == kEOFMark);
      QW_FUZZ_REQUIRE(e.find_first_of(std::u16string_view(u"\r\n\0", 3)) == e.size() - 1);
    }
    rows += e;
  }
  QW_FUZZ_REQUIRE(list.GetTextStr() == WithLineEnds(text, u"\r\n"));
  QW_FUZZ_REQUIRE(list.GetTextStr2(nlLF) == WithLineEnds(text, u"\n"));
  TEOLCode eol = nlCRLF;
  if (UniformLineEnd(text, eol)) {
    QW_FUZZ_REQUIRE(list.EOLCode() == eol);
    QW_FUZZ_REQUIRE(list.GetTextStr2(list.EOLCode()) == text);
  }

  // The rows as the editor hands them back make the same elements.
  TQWStrings again;
  again.Clear();
  int32_t index = 0;
  again.SetTextStr2(index, rows);
  QW_FUZZ_REQUIRE(index == n - 1);
  QW_FUZZ_REQUIRE(again.Count() == n);
  for (int32_t i = 0; i < n; ++i) QW_FUZZ_REQUIRE(again.Get(i) == list.Get(i));

  // The escaped ANSI view gives each element back (up to its EOF mark).
  TStrings* view = list.AnsiStrings();
  QW_FUZZ_REQUIRE(view->Count() == n);
  for (int32_t i = 0; i < n; ++i) {
    const String e = list.Get(i);
    QW_FUZZ_REQUIRE(AnsiToWideEx(WideToAnsiEx(e)) == fuzz::UpToNul(e));
  }
}

}  // namespace
}  // namespace qw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qw;
  if (size == 0) return 0;
  // Half of the inputs are detected; the rest name a code, 0 to 12.
  const TCharCode given = (data[0] & 1) ? cdAuto : TCharCode((data[0] >> 1) % 13);
  // An exact copy, so that reading past the bytes is caught.
  const size_t n = size - 1;
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[n ? n : 1]);
  if (n) std::memcpy(bytes.get(), data + 1, n);

  const TCharCode detected = CharCodeGet(bytes.get(), int32_t(n));
  QW_FUZZ_REQUIRE(IsDetectedCode(detected));

  TCharCode code = given;
  int64_t taken = int64_t(n);
  const String text = ReadTextBuffer(bytes.get(), taken, code);
  QW_FUZZ_REQUIRE(taken == int64_t(n) || taken == int64_t(n) - 1);
  QW_FUZZ_REQUIRE(code != cdAuto && code != cdNull);
  if (given != cdAuto) QW_FUZZ_REQUIRE(code == (given == cdNull ? cdSJis : given));
  if (code == cdBIN && given == cdBIN) QW_FUZZ_REQUIRE(text.empty());
  QW_FUZZ_REQUIRE(text.size() <= n);

  // The zero-terminated reader sees the bytes up to the first zero.
  std::unique_ptr<uint8_t[]> z(new uint8_t[n + 1]);
  if (n) std::memcpy(z.get(), bytes.get(), n);
  z[n] = 0;
  TCharCode zcode = cdNull;
  const String ztext = ReadText(z.get(), zcode);
  const size_t zlen = std::strlen(reinterpret_cast<const char*>(z.get()));
  if (zlen == 0) {
    QW_FUZZ_REQUIRE(zcode == cdNull && ztext.empty());
  } else {
    QW_FUZZ_REQUIRE(IsDetectedCode(zcode));
    const TCharCode readers = DetectInputCode(z.get(), zlen, true).code;
    QW_FUZZ_REQUIRE(zcode == (readers == cdUTF_8_BOM ? cdUTF_8 : readers));
  }

  CheckTextModel(text);
  CheckTextModel(ztext);
  return 0;
}
