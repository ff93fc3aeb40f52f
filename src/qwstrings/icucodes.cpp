// SPDX-License-Identifier: MIT
// The ICU codes: one TCharCode value per ICU converter, their names and
// aliases, and the grouping of all codes by region for choice lists.
#include "qw/qwstrings/icucodes.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qw {
namespace {

constexpr uint8_t kNoLibraryCode = 0xFF;

// The converters behind the library's own codes, by a name ICU resolves.
struct Anchor {
  const char* name;
  TCharCode code;
};
constexpr Anchor kAnchors[] = {
    {"windows-31j", cdSJis},  {"EUC-JP", cdEUC},        {"ISO-2022-JP", cdJIS}, {"UTF-8", cdUTF_8},
    {"UTF-16LE", cdUTF_16LE}, {"UTF-16BE", cdUTF_16BE}, {"UTF-7", cdUTF_7},
};

struct Registry {
  std::vector<std::string> converter;  // ICU's name, by place in ICU's list
  std::vector<std::string> shown;      // the name a user sees
  std::vector<uint8_t> library;        // the library's code, or kNoLibraryCode

  int Find(const char* canonical) const {
    if (!canonical) return -1;
    for (size_t i = 0; i < converter.size(); ++i)
      if (ucnv_compareNames(converter[i].c_str(), canonical) == 0) return int(i);
    return -1;
  }
};

// The converter a name or alias stands for, as ICU resolves it.
const char* Resolve(const char* name) {
  UErrorCode err = U_ZERO_ERROR;
  const char* canonical = ucnv_getAlias(name, 0, &err);
  return U_SUCCESS(err) ? canonical : nullptr;
}

Registry Build() {
  Registry r;
  const int32_t n = std::min<int32_t>(ucnv_countAvailable(), 256 - kFirstIcuCharCode);
  for (int32_t i = 0; i < n; ++i) r.converter.emplace_back(ucnv_getAvailableName(i));
  r.library.assign(r.converter.size(), kNoLibraryCode);
  for (const Anchor& a : kAnchors) {
    const int at = r.Find(Resolve(a.name));
    if (at >= 0) r.library[size_t(at)] = a.code;
  }
  for (const std::string& c : r.converter) {
    // The IANA (or MIME) name when ICU resolves it back to this converter;
    // several converters share some names and only one of them gets it.
    std::string shown = c;
    for (const char* standard : {"MIME", "IANA"}) {
      UErrorCode err = U_ZERO_ERROR;
      const char* s = ucnv_getStandardName(c.c_str(), standard, &err);
      if (U_SUCCESS(err) && s && r.Find(Resolve(s)) == r.Find(c.c_str())) {
        shown = s;
        break;
      }
    }
    // "UTF-16" is the library's name of cdUTF_16LE_BOM; ICU's UTF-16 (read
    // by its mark) goes by another of its names.
    if (shown == "UTF-16") shown = "ISO-10646-UCS-2";
    r.shown.push_back(shown);
  }
  return r;
}

const Registry& Reg() {
  static const Registry r = Build();
  return r;
}

int PlaceOf(TCharCode code) {
  if (code < kFirstIcuCharCode) return -1;
  const size_t i = size_t(code - kFirstIcuCharCode);
  const Registry& r = Reg();
  return i < r.converter.size() && r.library[i] == kNoLibraryCode ? int(i) : -1;
}

// ---- regions ----

// The regions of the choice lists after Japanese and Unicode, in order.
enum Region {
  kJapanese,
  kUnicode,
  kWestern,
  kCentral,
  kBaltic,
  kCyrillic,
  kGreek,
  kTurkish,
  kHebrew,
  kArabic,
  kChineseSimplified,
  kChineseTraditional,
  kKorean,
  kThai,
  kVietnamese,
  kIndic,
  kOther,
  kRegions
};
constexpr const char* kRegionNames[kRegions] = {
    "Japanese", "Unicode", "Western European",   "Central European",    "Baltic", "Cyrillic", "Greek",      "Turkish",
    "Hebrew",   "Arabic",  "Chinese Simplified", "Chinese Traditional", "Korean", "Thai",     "Vietnamese", "Indic",
    "Other"};

struct NameRule {
  const char* piece;  // found anywhere in ICU's name, any case
  Region region;
};
constexpr NameRule kNameRules[] = {
    {"UTF", kUnicode},
    {"SCSU", kUnicode},
    {"BOCU", kUnicode},
    {"CESU", kUnicode},
    {"IMAP", kUnicode},
    {"locale=ja", kJapanese},
    {"euc-jp", kJapanese},
    {"locale=ko", kKorean},
    {"locale=zh,version=0", kChineseSimplified},
    {"locale=zh,version=1", kChineseSimplified},
    {"locale=zh", kChineseTraditional},
    {"HZ", kChineseSimplified},
    {"gb18030", kChineseSimplified},
    {"euc-tw", kChineseTraditional},
    {"ISCII", kIndic},
    {"macos-0_2", kWestern},
    {"macos-6_2", kGreek},
    {"macos-7_3", kCyrillic},
    {"macos-29", kCentral},
    {"macos-35", kTurkish},
    {"iso-8859_10", kBaltic},
    {"iso-8859_11", kThai},
    {"iso-8859_14", kWestern},
    {"windows-874", kThai},
    {"windows-936", kChineseSimplified},
    {"windows-950", kChineseTraditional},
    {"windows-949", kKorean},
    {"ISO-8859-1", kWestern},
    {"US-ASCII", kWestern},
    {"ebcdic-xml", kWestern},
};

// IBM code pages (CCSIDs) by region, for the ibm-NNNN converters: each
// list holds its numbers between spaces.
struct CcsidRegion {
  Region region;
  const char* ccsids;
};
constexpr CcsidRegion kCcsids[] = {
    {kJapanese, " 5123 8482 290 930 939 942 943 954 1390 1399 5050 16684 33722 "},
    {kWestern,
     " 37 273 277 278 280 284 285 297 437 500 850 858 860 861 863 865 871 "
     "913 923 1047 1051 1140 1141 1142 1143 1144 1145 1146 1147 1148 1149 1252 1276 5348 "},
    {kCentral, " 852 870 912 1153 1250 5346 "},
    {kBaltic, " 9449 775 901 902 914 921 922 1112 1122 1156 1157 1257 5353 "},
    {kCyrillic, " 1158 855 866 878 915 1025 1123 1124 1125 1131 1154 1168 1251 5347 "},
    {kGreek, " 737 813 851 869 875 4971 9005 1253 5349 "},
    {kTurkish, " 857 920 1026 1155 1254 5350 "},
    {kHebrew, " 803 9447 424 856 862 867 916 4899 5012 1255 5351 12712 "},
    {kArabic, " 9448 4517 420 720 864 868 918 1006 1089 1098 1256 5352 9067 16804 "},
    {kChineseSimplified, " 935 1383 1386 1388 5478 "},
    {kChineseTraditional, " 937 950 964 1371 1373 1375 5471 "},
    {kKorean, " 933 949 970 971 1363 1364 "},
    {kThai, " 838 874 1160 1162 9066 "},
    {kVietnamese, " 1129 1130 1163 1164 1258 5354 "},
    {kIndic, " 1137 4909 "},
};

bool Contains(const std::string& s, const char* piece) {
  const size_t n = std::strlen(piece);
  for (size_t i = 0; i + n <= s.size(); ++i)
    if (strncasecmp(s.c_str() + i, piece, n) == 0) return true;
  return false;
}

Region RegionOf(const std::string& converter) {
  for (const NameRule& r : kNameRules)
    if (Contains(converter, r.piece)) return r.region;
  if (converter.rfind("ibm-", 0) == 0) {
    const std::string ccsid = " " + std::to_string(std::atoi(converter.c_str() + 4)) + " ";
    for (const CcsidRegion& c : kCcsids)
      if (std::strstr(c.ccsids, ccsid.c_str())) return c.region;
  }
  return kOther;
}

std::vector<TCharCodeGroup> BuildGroups() {
  std::vector<TCharCodeGroup> groups;
  for (int g = 0; g < kRegions; ++g) groups.push_back({kRegionNames[g], {}});
  groups[kJapanese].codes = {cdSJis,         cdEUC,      cdJIS,          cdUTF_8,    cdUTF_8_BOM,
                             cdUTF_16LE_BOM, cdUTF_16LE, cdUTF_16BE_BOM, cdUTF_16BE, cdUTF_7};
  const Registry& r = Reg();
  std::vector<std::vector<size_t>> places(kRegions);
  for (size_t i = 0; i < r.converter.size(); ++i)
    if (r.library[i] == kNoLibraryCode) places[RegionOf(r.converter[i])].push_back(i);
  for (int g = 0; g < kRegions; ++g) {
    // Within a region by shown name, so that the common names come together.
    std::stable_sort(places[g].begin(), places[g].end(),
                     [&](size_t a, size_t b) { return strcasecmp(r.shown[a].c_str(), r.shown[b].c_str()) < 0; });
    for (size_t i : places[g]) groups[g].codes.push_back(TCharCode(kFirstIcuCharCode + i));
  }
  groups.erase(std::remove_if(groups.begin(), groups.end(), [](const TCharCodeGroup& g) { return g.codes.empty(); }),
               groups.end());
  return groups;
}

}  // namespace

bool IsIcuCharCode(TCharCode code) { return PlaceOf(code) >= 0; }

const char* IcuConverterOf(TCharCode code) {
  const int i = PlaceOf(code);
  return i < 0 ? nullptr : Reg().converter[size_t(i)].c_str();
}

const char* IcuCodeName(TCharCode code) {
  const int i = PlaceOf(code);
  return i < 0 ? nullptr : Reg().shown[size_t(i)].c_str();
}

bool IcuNameToCharCode(std::string_view name, TCharCode& code) {
  if (name.empty() || name.size() > 200) return false;
  // ICU's matching skips what is not a letter or digit, which would read
  // "シフトJIS" as "JIS": its names are ASCII.
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80 || c < 0x20) return false;
  const std::string s(name);
  const Registry& r = Reg();
  int at = r.Find(s.c_str());  // ICU's own names, with their options
  if (at < 0) at = r.Find(Resolve(s.c_str()));
  if (at < 0) return false;
  code = r.library[size_t(at)] != kNoLibraryCode ? TCharCode(r.library[size_t(at)]) : TCharCode(kFirstIcuCharCode + at);
  return true;
}

std::vector<std::string> IcuAliasesOf(TCharCode code) {
  const Registry& r = Reg();
  int at = PlaceOf(code);
  if (at < 0) {
    for (size_t i = 0; i < r.library.size() && at < 0; ++i)
      if (r.library[i] == code) at = int(i);
  }
  std::vector<std::string> names;
  if (at < 0) return names;
  const char* converter = r.converter[size_t(at)].c_str();
  names.emplace_back(converter);
  UErrorCode err = U_ZERO_ERROR;
  const uint16_t n = ucnv_countAliases(converter, &err);
  for (uint16_t k = 0; U_SUCCESS(err) && k < n; ++k) {
    const char* a = ucnv_getAlias(converter, k, &err);
    // An alias ICU resolves to another converter is not this one's.
    if (U_SUCCESS(err) && a && r.Find(Resolve(a)) == at && std::find(names.begin(), names.end(), a) == names.end())
      names.emplace_back(a);
  }
  return names;
}

const std::vector<TCharCodeGroup>& CharCodeGroups() {
  static const std::vector<TCharCodeGroup> groups = BuildGroups();
  return groups;
}

}  // namespace qw
