// SPDX-License-Identifier: MIT
// Names of the character and line-end codes, the free-form name parsers and
// the mapping from Windows code page numbers.
#include "qw/qwstrings/codes.h"

#include "qw/platform/nls.h"

namespace qw {
namespace {

// The search is case-sensitive, so callers lower the text first and pass pieces in small letters.
bool Has(const String& s, const char16_t* piece) { return s.find(piece) != String::npos; }

}  // namespace

// ---- line ends ----

TEOLCode GetStrtoEOLCode(const String& s) {
  // Looks for pieces anywhere in the text: "CR+LF" holds both and gives nlCRLF, while text without
  // "cr", even empty text, gives nlLF.
  String t = AnsiLowerCase(s);
  if (!Has(t, u"cr")) return nlLF;
  return Has(t, u"lf") ? nlCRLF : nlCR;
}

// Unlike the two functions below, a value outside the enumeration gives an empty string here, not
// the CRLF form.
String EOLCodeToDescription(TEOLCode code) {
  switch (code) {
    case nlCRLF: return u"CRLF";
    case nlCR: return u"CR";
    case nlLF: return u"LF";
  }
  return String();
}

// Returns the characters themselves, not a name; anything but nlCR and nlLF ends lines with CR LF.
String GeTEOLCode(TEOLCode code) {
  switch (code) {
    case nlCR: return u"\r";
    case nlLF: return u"\n";
    default: return u"\r\n";
  }
}

String GeTEOLCodeDescription(TEOLCode code) {
  switch (code) {
    case nlCR: return u"CR";
    case nlLF: return u"LF";
    default: return u"CR+LF";
  }
}

// ---- character codes ----

TCharCode GetStrtoCharCode(const String& s) {
  String t = AnsiLowerCase(s);
  // "BOM なし" / "BOM無し" name the variant without the mark.
  bool bom = Has(t, u"bom") && !Has(t, u"なし") && !Has(t, u"無し");
  // The order of the tests decides when a text holds several pieces; automatic detection outranks
  // every named code.
  if (Has(t, u"自動") || Has(t, u"auto")) return cdAuto;
  if (Has(t, u"jis")) return (Has(t, u"シフト") || Has(t, u"shift")) ? cdSJis : cdJIS;
  if (Has(t, u"utf")) {
    if (Has(t, u"16")) {
      // "UTF-16LE (BOM)" is lowered to "utf-16le (bom)" and gives cdUTF_16LE_BOM. Without "le" the
      // big-endian codes are chosen, so a bare "UTF-16" is cdUTF_16BE.
      if (Has(t, u"le")) return bom ? cdUTF_16LE_BOM : cdUTF_16LE;
      return bom ? cdUTF_16BE_BOM : cdUTF_16BE;
    }
    if (Has(t, u"8")) return bom ? cdUTF_8_BOM : cdUTF_8;
    if (Has(t, u"7")) return cdUTF_7;
    // A UTF name with no known number is cdNull, whereas text matching no piece at all, the empty
    // text included, falls to cdBIN at the end.
    return cdNull;
  }
  if (Has(t, u"euc")) return cdEUC;
  return cdBIN;
}

// GetStrtoCharCode reads these descriptions back to the same code, so a change of wording must
// keep the pieces it looks for. The exception is cdNull: its empty text reads back as cdBIN.
String CharCodeToDescription(TCharCode code) {
  switch (code) {
    case cdAuto: return u"(自動判別)";
    case cdSJis: return u"シフトJIS";
    case cdUTF_16LE_BOM: return u"UTF-16LE (BOM)";
    case cdUTF_16LE: return u"UTF-16LE";
    case cdUTF_16BE_BOM: return u"UTF-16BE (BOM)";
    case cdUTF_16BE: return u"UTF-16BE";
    case cdUTF_8_BOM: return u"UTF-8 (BOM)";
    case cdUTF_8: return u"UTF-8";
    case cdUTF_7: return u"UTF-7";
    case cdJIS: return u"JIS";
    case cdEUC: return u"EUC-JP";
    case cdBIN: return u"バイナリ";
    case cdNull: break;
  }
  return String();
}

// Coarser than CharCodeToDescription: byte order and mark are lost, so the result can't be turned
// back into the exact code.
String CharCodeToText(TCharCode code) {
  switch (code) {
    case cdSJis: return u"Shift_JIS";
    case cdUTF_16LE_BOM:
    case cdUTF_16LE:
    case cdUTF_16BE_BOM:
    case cdUTF_16BE: return u"UTF-16";
    case cdUTF_8_BOM:
    case cdUTF_8: return u"UTF-8";
    case cdUTF_7: return u"UTF-7";
    case cdJIS: return u"JIS";
    case cdEUC: return u"EUC-JP";
    case cdBIN: return u"バイナリダンプ";
    // These two, like values without a case, get the text for "undefined".
    case cdAuto:
    case cdNull: break;
  }
  return u"未定義";
}

TCharCode CodePageToCharCode(int32_t codePage) {
  switch (codePage) {
    case 1200: return cdUTF_16LE;
    case 1201: return cdUTF_16BE;
    // The Chinese and Korean EUC pages fold into EUC, as do the ISO-2022
    // pages into JIS.
    case 20932:
    case 51932:
    case 51936:
    case 51949: return cdEUC;
    case 50220:
    case 50221:
    case 50222:
    case 50225:
    case 50227: return cdJIS;
    case 65000: return cdUTF_7;
    case 65001: return cdUTF_8;
    // For CharCodeGet this answer is not final: cdSJis sends the bytes on to OwnScan, which may
    // still name them UTF-16 or binary. The 1252 that iCodePageGet reports on failure takes this
    // way too.
    default: return cdSJis;  // 932, 10001, 20127 and every other page
  }
}

}  // namespace qw
