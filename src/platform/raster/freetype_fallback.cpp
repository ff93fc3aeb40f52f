// SPDX-License-Identifier: MIT
// Fallback faces: which installed face draws a character the primary face
// lacks, found in fontconfig's sorted list for the family and the
// character's language, and cached.
#include <fontconfig/fontconfig.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "freetype_face.h"

namespace qw::ft {

// Finds and opens the face for a character that the primary face lacks. Find asks LanguageOf for a
// language tag, gets fontconfig's ordered list from Sorted and stops at the first file that covers
// the character; Open then turns that file into a sized face through OpenFace. Sorted, Find and
// Open each keep their results in a map, so a repeated question costs a lookup. Close frees the
// lists and ends new searches, while answers already found still serve.
FaceRef OpenFace(const Library& lib, const std::string& file, int index, int32_t em) {
  FT_Face face = nullptr;
  if (!lib || file.empty() || FT_New_Face(lib.get(), file.c_str(), index, &face) != 0) return nullptr;
  auto ref = std::make_shared<Face>();
  ref->lib = lib;
  ref->face = face;
  ref->file = file;
  ref->index = index;
  if (FT_IS_SCALABLE(face)) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(em, 1)));
  } else if (face->num_fixed_sizes > 0) {
    // The smallest strike at least the em, else the largest: scaling down
    // keeps detail, scaling up would blur.
    int best = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      int32_t h = face->available_sizes[i].height, bh = face->available_sizes[best].height;
      bool fits = h >= em, best_fits = bh >= em;
      // With strikes of 20, 64 and 109 and an em of 32, 64 replaces 20 because it fits, and 109
      // loses to the smaller fit. With an em of 128 nothing fits, and the choice climbs to 109.
      if ((fits && (!best_fits || h < bh)) || (!fits && !best_fits && h > bh)) best = i;
    }
    FT_Select_Size(face, best);
  }
  return ref;
}

const char* LanguageOf(char32_t cp) {
  UChar32 c = UChar32(cp);
  // Tested before the script, because emoji such as U+1F600 have the script Common, which gets no
  // tag below.
  if (u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION)) return "und-zsye";
  UErrorCode err = U_ZERO_ERROR;
  switch (uscript_getScript(c, &err)) {
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA: return "ja";
    case USCRIPT_HANGUL: return "ko";
    case USCRIPT_GREEK: return "el";
    case USCRIPT_CYRILLIC: return "ru";
    case USCRIPT_ARABIC: return "ar";
    case USCRIPT_HEBREW: return "he";
    case USCRIPT_THAI: return "th";
    case USCRIPT_DEVANAGARI: return "hi";
    case USCRIPT_BENGALI: return "bn";
    case USCRIPT_TAMIL: return "ta";
    case USCRIPT_ARMENIAN: return "hy";
    case USCRIPT_GEORGIAN: return "ka";
    case USCRIPT_ETHIOPIC: return "am";
    case USCRIPT_KHMER: return "km";
    case USCRIPT_LAO: return "lo";
    case USCRIPT_BOPOMOFO: return "zh-tw";
    default: return nullptr;
  }
}

FcFontSet* Fallbacks::Sorted(const std::string& family, const char* lang) {
  // A null language is filed under the empty string, apart from the tagged lists of the same
  // family.
  auto key = std::make_pair(family, std::string(lang ? lang : ""));
  auto it = sorted_.find(key);
  if (it != sorted_.end()) return it->second;
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (lang) FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult res;
  // Untrimmed: trimming unites the coverage of every face, which costs
  // more than the search, and the first face that has a character is the
  // same in both lists.
  FcFontSet* set = FcFontSort(nullptr, p, FcFalse, nullptr, &res);
  FcPatternDestroy(p);
  // The map owns the set from here until Close destroys it.
  return sorted_[key] = set;
}

std::pair<std::string, int> Fallbacks::Find(const std::string& family, char32_t cp, bool colour) {
  // The colour flag is part of the key, since one character can have a different answer among
  // colour faces.
  auto key = std::make_tuple(family, cp, colour);
  auto it = found_.find(key);
  // After Close the lists are gone, so a character not looked up before gets an empty pair.
  if (it != found_.end() || closed_) return it != found_.end() ? it->second : std::pair<std::string, int>{};
  std::pair<std::string, int> out;
  if (FcFontSet* set = Sorted(family, colour ? "und-zsye" : LanguageOf(cp))) {
    for (int i = 0; i < set->nfont; ++i) {
      FcCharSet* cs = nullptr;
      FcChar8* file = nullptr;
      FcBool is_colour = FcFalse;
      if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch || !FcCharSetHasChar(cs, cp))
        continue;
      if (colour && (FcPatternGetBool(set->fonts[i], FC_COLOR, 0, &is_colour) != FcResultMatch || !is_colour)) continue;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      int index = 0;
      FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
      // The path is copied into a string, as fontconfig's pointer belongs to the pattern and ends
      // with its set.
      out = {reinterpret_cast<const char*>(file), index};
      break;
    }
  }
  // A miss is stored too, as an empty pair, so the list is not walked again for it.
  return found_[key] = out;
}

std::string Fallbacks::FileFor(const std::string& family, char32_t cp) { return Find(family, cp).first; }

FaceRef Fallbacks::Open(const std::pair<std::string, int>& file, int32_t em) {
  if (file.first.empty()) return nullptr;
  auto& slot = open_[std::make_tuple(file.first, file.second, em)];
  // A failed open leaves the slot null, so the next call tries the file again.
  if (!slot) slot = OpenFace(lib_, file.first, file.second, em);
  return slot;
}

FaceRef Fallbacks::FaceFor(const std::string& family, char32_t cp, int32_t em) { return Open(Find(family, cp), em); }

FaceRef Fallbacks::ColourFaceFor(const std::string& family, char32_t cp, int32_t em) {
  return Open(Find(family, cp, true), em);
}

// A second call, as from the destructor, finds no sets left to free. Faces in open_ stay usable.
void Fallbacks::Close() {
  for (auto& [key, set] : sorted_)
    if (set) FcFontSetDestroy(set);
  sorted_.clear();
  closed_ = true;
}

}  // namespace qw::ft
