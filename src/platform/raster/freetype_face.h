// SPDX-License-Identifier: MIT
// Internals of the FreeType engine shared by its files: FreeType handles,
// the fallback search over fontconfig, and glyphs as they sit in a cell.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "qw/platform/pixels.h"

// fontconfig's set type, kept opaque here.
struct _FcFontSet;

namespace qw::ft {

using Library = std::shared_ptr<std::remove_pointer_t<FT_Library>>;

// An opened face at one pixel size. Scalable faces are sized to the em;
// bitmap-only ones (colour emoji strikes) keep their nearest strike and
// are scaled when their glyphs are fitted to a cell.
struct Face {
  Library lib;  // keeps FreeType alive as long as the face
  FT_Face face = nullptr;
  std::string file;
  int index = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};
using FaceRef = std::shared_ptr<Face>;

// Opens `file` (face `index`) at `em` pixels; null when it cannot.
FaceRef OpenFace(const Library& lib, const std::string& file, int index, int32_t em);

// A glyph ready to draw in its cell: a coverage mask drawn in the text
// colour, or premultiplied colour pixels (0xAABBGGRR), placed relative to
// the left top of the cell and never reaching outside it.
struct CellGlyph {
  enum Kind : uint8_t { Blank, Mask, Color } kind = Blank;
  int32_t left = 0, top = 0, width = 0, rows = 0;
  std::vector<uint8_t> alpha;   // Mask: width * rows coverage values
  std::vector<uint32_t> color;  // Color: width * rows pixels
  // Mask: the covered runs of each row, so drawing skips what is empty;
  // row r's runs are spans[row_runs[r] .. row_runs[r + 1]).
  struct Span {
    uint16_t x, length;
  };
  std::vector<Span> spans;
  std::vector<uint32_t> row_runs;
  bool missing = false;  // the missing-glyph box: no installed face has it
  // The pixels composed over the background last drawn on (and, for a
  // mask, in the text colour last drawn in): on a plain background a row
  // is then copied, not blended.
  mutable std::vector<uint32_t> composed;
  mutable uint32_t composed_bg = 0, composed_color = 0;
};

// The cell a glyph is fitted into: its width, the row height, the
// baseline below the top, and the em of the primary face.
struct Cell {
  int32_t width = 0, height = 0, ascent = 0, em = 0;
};

// Rasterises glyph `gi` of `face` (current size) into `cell`: a glyph
// that reaches outside is scaled down to fit, about its baseline, and
// centred; one that fits keeps its own position. Colour bitmaps come out
// as Color; a colour glyph that cannot be loaded in colour comes as a Mask.
CellGlyph RasterizeInCell(FT_Face face, FT_UInt gi, const Cell& cell);

// One glyph of a shaped run: its index in the face and where its origin
// stands, in pixels from the run's origin on the baseline (y upwards).
struct RunGlyph {
  FT_UInt index = 0;
  double x = 0, y = 0;
};

// Rasterises a shaped run of `face` (a cluster the shaper made of several
// code points) into `cell` as one glyph: its glyphs laid together by
// their positions, then fitted as a single glyph is. Empty with `missing`
// set when a glyph cannot be loaded or the run mixes colour and outlines.
CellGlyph RasterizeRun(FT_Face face, const std::vector<RunGlyph>& glyphs, const Cell& cell);

// The missing-glyph box of a cell: a one-pixel outline.
CellGlyph MissingBox(const Cell& cell);

// Draws `g` with its cell's left top at (x, y) in `color`, only inside
// `clip` (already within `dst`).
void DrawCellGlyph(PixelBuffer& dst, int32_t x, int32_t y, const CellGlyph& g, TColor color, const TRect& clip);

// The fallback faces of the engine: for a code point a primary face
// lacks, the first face in fontconfig's sorted list for the family and
// the character's language that has it. Lists and answers are cached;
// Close() drops fontconfig's data before the library shuts down, after
// which only cached answers are given.
class Fallbacks {
 public:
  explicit Fallbacks(Library lib) : lib_(std::move(lib)) {}
  ~Fallbacks() { Close(); }
  // The face at `em` pixels that draws `cp` for a primary face of
  // `family`; null when no installed face has it.
  FaceRef FaceFor(const std::string& family, char32_t cp, int32_t em);
  // The same among the colour faces only (what an emoji presentation
  // selector asks for); null when no colour face has `cp`.
  FaceRef ColourFaceFor(const std::string& family, char32_t cp, int32_t em);
  // The face file that would draw `cp` (empty when none), without opening it.
  std::string FileFor(const std::string& family, char32_t cp);
  void Close();

 private:
  std::pair<std::string, int> Find(const std::string& family, char32_t cp, bool colour = false);
  FaceRef Open(const std::pair<std::string, int>& file, int32_t em);
  _FcFontSet* Sorted(const std::string& family, const char* lang);

  Library lib_;
  bool closed_ = false;
  std::map<std::pair<std::string, std::string>, _FcFontSet*> sorted_;                     // (family, lang)
  std::map<std::tuple<std::string, char32_t, bool>, std::pair<std::string, int>> found_;  // (family, cp, colour)
  std::map<std::tuple<std::string, int, int32_t>, FaceRef> open_;                         // (file, index, em)
};

// fontconfig's language tag for the script of `cp` ("ko", "el", the
// emoji tag "und-zsye", …); null when the family's own order will do.
const char* LanguageOf(char32_t cp);

}  // namespace qw::ft
