// SPDX-License-Identifier: MIT
// Encoded views, file loading and saving of TQWStrings, and the
// descendants that differ in their 8-bit form.
#include <vector>

#include "qw/platform/codepage.h"
#include "qw/qwstrings/convert.h"
#include "qw/qwstrings/list.h"
#include "qw/qwstrings/textfile.h"

namespace qw {
namespace {

// Refills the shared output list with one entry per element, each the
// element's 8-bit form turned back into a string with `decode`.
template <class Encode, class Decode>
TStrings* FillView(TQWStrings& list, TStringList& out, Encode encode, Decode decode) {
  out.Clear();
  const int32_t n = list.GetCount();
  for (int32_t i = 0; i < n; ++i) out.Add(decode(encode(list.Get(i))));
  return &out;
}

// An 8-bit string marked with the ANSI code page, as a string: all of its
// bytes, zero bytes included (they become U+0000).
String FromAnsiMarked(const AnsiString& s) { return MultiByteToWide(CP_ACP, 0, s); }

}  // namespace

// ---- views ----

TStrings* TQWStrings::F_GetAnsiStrings() {
  return FillView(
      *this, *F_slOut, [this](const String& s) { return WideToAnsi(s); }, FromAnsiMarked);
}

TStrings* TQWStrings::F_GetWideToAnsiExStrings() {
  return FillView(
      *this, *F_slOut, [](const String& s) { return qw::WideToAnsiEx(s); }, FromAnsiMarked);
}

TStrings* TQWStrings::F_GetUtf7Strings() {
  return FillView(
      *this, *F_slOut, [](const String& s) { return WideToUtf7(s); }, FromAnsiMarked);
}

// The UTF-8 form is marked as UTF-8, so each entry decodes back to the
// element itself (a lone surrogate comes back as U+FFFD).
TStrings* TQWStrings::F_GetUtf8Strings() {
  return FillView(
      *this, *F_slOut, [](const String& s) { return WideToUtf8(s); },
      [](const AnsiString& b) { return Utf8ToWide(b); });
}

// ---- loading ----

void TQWStrings::LoadFromFile(const String& sFile) {
  TCharCode code = cdAuto;
  LoadFromFile(sFile, code);
}

void TQWStrings::LoadFromFile(const String& sFile, TCharCode& cdCode) {
  if (TextLoadThreads() > 1 && LoadInPieces(sFile, cdCode)) return;
  int64_t count = -1;
  String text = GetEncordingText(sFile, cdCode, count);
  F_cdCharCode = cdCode;
  // The library's own lists split while handing the text's pages back; a
  // descendant may override SetTextStr, and gets its call.
  if (DirectRows())
    SetTextStrDropping(text);
  else
    SetTextStr(text);
}

void TQWStrings::LoadFromFile(const String& sFile, TCharCode& cdCode, int64_t iByte) {
  int64_t n = iByte;
  String text = FileReadText(sFile, cdCode, n);
  SetTextStr(text);
  F_cdCharCode = cdCode;
}

void TQWStrings::AddFile(const String& sFile) {
  TCharCode code = cdAuto;
  int64_t count = -1;
  AddText(GetEncordingText(sFile, code, count));
}

void TQWStrings::AddFile(TQWStrings* slList) {
  if (!slList) return;
  // The names are taken first: the list may be this one, and what it reads
  // must not become further names.
  std::vector<String> names;
  const int32_t n = slList->GetCount();
  names.reserve(size_t(n));
  for (int32_t i = 0; i < n; ++i) names.push_back(slList->Get(i));
  for (const String& name : names) AddFile(name);
}

// ---- saving ----

bool TQWStrings::SaveToFile(const String& sFile, TCharCode cdCode, TEOLCode nlNewLine) {
  return FileWriteText(sFile, GetTextStr2(nlNewLine), cdCode);
}

bool TQWStrings::SaveToFile(const String& sFile, TCharCode cdCode) { return SaveToFile(sFile, cdCode, EOLCode()); }

bool TQWStrings::SaveToFile(const String& sFile) { return SaveToFile(sFile, CharCode(), EOLCode()); }

// ---- descendants ----

AnsiString TMyWStringList::WideToAnsi(const String& s) { return WideToUtf7(s); }
String TMyWStringList::AnsiToWide(const AnsiString& s) { return Utf7ToWide(s); }

// Every unit, an embedded U+0000 and what follows it included, then the
// two zero bytes of a terminating unit.
AnsiString TMyUStringList::WideToAnsi(const String& s) {
  AnsiString bytes = WideToUtf16LE(s);
  bytes.append(2, '\0');
  return bytes;
}
String TMyUStringList::AnsiToWide(const AnsiString& s) { return Utf16LEToWide(s); }

}  // namespace qw
