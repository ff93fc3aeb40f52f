// SPDX-License-Identifier: MIT
// Character codes and line-end codes, their names and parsers.
#pragma once

#include <cstdint>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

// ICU codes also travel in this type, so values above cdNull can occur and a switch over it needs
// a default.
enum TCharCode : uint8_t {
  cdAuto = 0,
  cdSJis = 1,
  cdUTF_16LE_BOM = 2,
  cdUTF_16LE = 3,
  cdUTF_16BE_BOM = 4,
  cdUTF_16BE = 5,
  cdUTF_8_BOM = 6,
  cdUTF_8 = 7,
  cdUTF_7 = 8,
  cdJIS = 9,
  cdEUC = 10,
  cdBIN = 11,
  cdNull = 12,
};

// There is no value for none or unknown; a zeroed variable already means CRLF.
enum TEOLCode : uint8_t { nlCRLF = 0, nlCR = 1, nlLF = 2 };

QW_API TEOLCode GetStrtoEOLCode(const String& s);
QW_API String EOLCodeToDescription(TEOLCode code);
QW_API String GeTEOLCode(TEOLCode code);
QW_API String GeTEOLCodeDescription(TEOLCode code);
QW_API TCharCode GetStrtoCharCode(const String& s);
QW_API String CharCodeToDescription(TCharCode code);
QW_API String CharCodeToText(TCharCode code);
// A cast cannot replace this: 932 would wrap to 164 in the 8-bit enum.
QW_API TCharCode CodePageToCharCode(int32_t codePage);

}  // namespace qw
