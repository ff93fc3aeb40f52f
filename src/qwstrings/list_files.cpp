// Encoded views, file loading and saving of TQWStrings, and the
// descendants that differ in their 8-bit form.
// Placeholder bodies until the text-file routines exist.
#include "qw/qwstrings/list.h"

namespace qw {

TStrings* TQWStrings::F_GetAnsiStrings() { F_slOut->Clear(); return F_slOut.get(); }
TStrings* TQWStrings::F_GetWideToAnsiExStrings() { F_slOut->Clear(); return F_slOut.get(); }
TStrings* TQWStrings::F_GetUtf7Strings() { F_slOut->Clear(); return F_slOut.get(); }
TStrings* TQWStrings::F_GetUtf8Strings() { F_slOut->Clear(); return F_slOut.get(); }
void TQWStrings::LoadFromFile(const String& sFile) {
  TCharCode c = cdAuto;
  LoadFromFile(sFile, c);
}
void TQWStrings::LoadFromFile(const String& sFile, TCharCode& cdCode) { cdCode = cdNull; }
void TQWStrings::LoadFromFile(const String& sFile, TCharCode& cdCode, int64_t iByte) { cdCode = cdNull; }
void TQWStrings::AddFile(const String& sFile) {}
void TQWStrings::AddFile(TQWStrings* slList) {}
bool TQWStrings::SaveToFile(const String& sFile, TCharCode cdCode, TEOLCode nlNewLine) { return false; }
bool TQWStrings::SaveToFile(const String& sFile, TCharCode cdCode) { return SaveToFile(sFile, cdCode, EOLCode()); }
bool TQWStrings::SaveToFile(const String& sFile) { return SaveToFile(sFile, CharCode(), EOLCode()); }

AnsiString TMyWStringList::WideToAnsi(const String& s) { return AnsiString(); }
String TMyWStringList::AnsiToWide(const AnsiString& s) { return String(); }
AnsiString TMyUStringList::WideToAnsi(const String& s) { return AnsiString(); }
String TMyUStringList::AnsiToWide(const AnsiString& s) { return String(); }

}  // namespace qw
