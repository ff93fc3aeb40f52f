// Real glyphs: FreeType faces found through fontconfig, with glyph bitmaps
// rasterised once and advances cached per character.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <map>
#include <unordered_map>

#include "qw/platform/headless.h"
#include "qw/platform/strutil.h"
#include "qw/platform/utf16.h"

namespace qw {

namespace {

using Library = std::shared_ptr<std::remove_pointer_t<FT_Library>>;

// Windows face names and what stands in for them here.
const std::map<String, std::string>& Aliases() {
  // Lookup is by exact spelling, case included; a name not listed goes to fontconfig as it is.
  static const std::map<String, std::string> m{
      {u"ＭＳ ゴシック", "IPAGothic"},  {u"MS Gothic", "IPAGothic"},
      {u"ＭＳ 明朝", "IPAMincho"},      {u"MS Mincho", "IPAMincho"},
      {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
      {u"ＭＳ Ｐ明朝", "IPAPMincho"},    {u"MS PMincho", "IPAPMincho"},
  };
  return m;
}

// Either the charset or one non-ASCII character in the face name is enough.
bool IsJapaneseRequest(const FontRequest& r) {
  if (r.charset == 128) return true;
  for (char16_t c : r.face)
    if (c >= 0x80) return true;
  return false;
}

// `src` (a TColor) over `dst` with coverage `a` of 255.
inline uint32_t BlendPixel(uint32_t dst, uint32_t src, uint32_t a) {
  // Each channel sum is at most 255 * 255 + 128, which fits in 16 bits, so red cannot carry out of
  // the word nor blue into red's bits.
  uint32_t inv = 255 - a;
  // Red and blue together, then green: two multiplies for three channels.
  uint32_t rb = ((dst & 0xFF00FF) * inv + (src & 0xFF00FF) * a + 0x800080) >> 8;
  uint32_t g = ((dst & 0x00FF00) * inv + (src & 0x00FF00) * a + 0x008000) >> 8;
  return 0xFF000000u | (rb & 0xFF00FF) | (g & 0x00FF00);
}

// `left` runs from the pen to the bitmap and `top` from the baseline up to its first row. `alpha`
// holds rows * width bytes without padding, and is empty for a blank glyph or one that failed to
// load.
struct Glyph {
  int32_t left = 0, top = 0, width = 0, rows = 0;
  std::vector<uint8_t> alpha;
};

class FreeTypeFace : public IFontFace {
 public:
  // Takes over `face`, which the destructor frees. The pixel size must be set before anything is
  // measured, and the advance cache filled with -1 before the first Advance call below.
  FreeTypeFace(Library lib, FT_Face face, int32_t em) : lib_(std::move(lib)), face_(face) {
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(std::max(em, 1)));
    double scale = double(em) / face_->units_per_EM;
    // Windows takes the cell from the OS/2 table's win metrics.
    int32_t asc_units = face_->ascender, desc_units = -face_->descender;
    // FreeType reports version 0xFFFF when the font has no OS/2 table; the face's own ascender and
    // descender then stand.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
      asc_units = os2->usWinAscent;
      desc_units = os2->usWinDescent;
    }
    // With 1000 units per em, an em of 16 and win metrics 880 and 220, this gives 14 and 4: height
    // 18, internal leading 2.
    m_.ascent = int32_t(std::lround(asc_units * scale));
    m_.descent = int32_t(std::lround(desc_units * scale));
    m_.height = m_.ascent + m_.descent;
    m_.internal_leading = std::max(0, m_.height - em);
    m_.face = Utf8ToUtf16(face_->family_name ? face_->family_name : "");
    // One slot for each BMP code point; -1 means not measured yet.
    advances_.assign(0x10000, -1);
    m_.ave_char_width = Advance(U'x');
    // Japanese "fixed-pitch" faces have two widths and no fixed-width flag;
    // what makes them fixed for text columns is one width for all ASCII.
    m_.fixed_pitch = FT_IS_FIXED_WIDTH(face_) != 0 || (Advance(U'i') == Advance(U'W') && Advance(U'i') > 0);
    m_.max_char_width = int32_t((face_->size->metrics.max_advance + 32) >> 6);
  }
  // The body runs before lib_ is released, so the library is still there when the face is closed.
  ~FreeTypeFace() override { FT_Done_Face(face_); }

  const FontMetrics& Metrics() const override { return m_; }

  // Characters above U+FFFF have no slot and are measured on each call. A failed load counts as
  // width 0, and that is cached too.
  int32_t Advance(char32_t cp) override {
    if (cp < advances_.size() && advances_[cp] >= 0) return advances_[cp];
    int32_t a = 0;
    // Advances come in 1/64 pixel; adding 32 rounds to the nearest, so 500 (7.8 pixels) becomes 8.
    if (FT_Load_Char(face_, cp, FT_LOAD_DEFAULT) == 0) a = int32_t((face_->glyph->advance.x + 32) >> 6);
    if (cp < advances_.size()) advances_[cp] = int16_t(a);
    return a;
  }

  // `y` is the top of the text cell, not the baseline. The pen moves on by the cached advance for
  // every character, drawn or not, so clipping never shifts the text.
  void DrawText(PixelBuffer& dst, int32_t x, int32_t y, std::u16string_view s, TColor color,
                const TRect& clip) override {
    // Limiting the clip to the buffer is what keeps the row writes below in bounds.
    TRect c = IntersectRects(clip, dst.Bounds());
    int32_t baseline = y + m_.ascent;
    uint32_t solid = PixelOf(color);
    for (size_t i = 0; i < s.size(); ++i) {
      char32_t cp = s[i];
      if (IsPairAt(s.data(), s.size(), i)) {
        cp = CombineSurrogates(cp, s[i + 1]);
        ++i;
      }
      int32_t adv = Advance(cp);
      // Control characters only move the pen. The quarter of the height allows for ink that
      // reaches right of the advance.
      if (cp >= 0x20 && x < c.Right && x + adv + m_.height / 4 > c.Left) {
        const Glyph& g = glyph(cp);
        int32_t gx = x + g.left, gy = baseline - g.top;
        // Clip the glyph box once, then blend row by row.
        int32_t r0 = std::max(0, c.Top - gy), r1 = std::min(g.rows, c.Bottom - gy);
        // With gx 10, width 8 and a clip from 13 to 40, columns 3 to 7 are drawn. An empty glyph
        // or one wholly outside gives an empty range, and the loops do not run.
        int32_t c0 = std::max(0, c.Left - gx), c1 = std::min(g.width, c.Right - gx);
        for (int32_t r = r0; r < r1; ++r) {
          const uint8_t* a = &g.alpha[size_t(r) * size_t(g.width)];
          uint32_t* row = dst.Row(gy + r) + gx;
          for (int32_t col = c0; col < c1; ++col) {
            uint32_t al = a[col];
            if (al == 0) continue;
            // Full coverage skips the blend, whose weights add to 255 but are divided by 256:
            // white over white would come out as 254.
            row[col] = al == 255 ? solid : BlendPixel(row[col], uint32_t(color), al);
          }
        }
      }
      x += adv;
    }
  }

 private:
  // The reference stays good while more glyphs are added, as unordered_map does not move its
  // elements. A failed load is kept as an empty glyph and not tried again.
  const Glyph& glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (FT_Load_Char(face_, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
      // The face has a single glyph slot that the next load overwrites, so the bitmap is copied
      // out here.
      const FT_Bitmap& bm = face_->glyph->bitmap;
      g.left = face_->glyph->bitmap_left;
      g.top = face_->glyph->bitmap_top;
      g.width = int32_t(bm.width);
      g.rows = int32_t(bm.rows);
      g.alpha.resize(size_t(g.width) * size_t(g.rows));
      for (int32_t r = 0; r < g.rows; ++r) {
        // Rows may be padded, and the pitch may be negative, so the offset is computed signed.
        const uint8_t* src = bm.buffer + ptrdiff_t(r) * bm.pitch;
        // One bit per pixel, highest bit first: column 10 is mask 0x20 of byte 1.
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          for (int32_t col = 0; col < g.width; ++col)
            g.alpha[size_t(r * g.width + col)] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
        } else {
          std::copy_n(src, g.width, &g.alpha[size_t(r * g.width)]);
        }
      }
    }
    return glyphs_.emplace(cp, std::move(g)).first->second;
  }

  Library lib_;  // keeps FreeType alive as long as the face
  FT_Face face_;
  FontMetrics m_;
  std::vector<int16_t> advances_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace

struct FreeTypeFontEngine::Impl {
  Library lib;
  std::map<std::string, std::pair<std::string, int>> files;  // pattern key → file, index
  // Keyed by file, face index and the height as requested, sign included.
  std::map<std::tuple<std::string, int, int32_t>, std::shared_ptr<IFontFace>> faces;
  FixedCellFontEngine fallback;  // when no font file can be had at all

  Impl() {
    FT_Library l = nullptr;
    // If FreeType fails to start, `lib` stays null and Resolve hands out fallback faces.
    if (FT_Init_FreeType(&l) == 0) lib = Library(l, FT_Done_FreeType);
  }

  // Finds the font file and face index for a request and remembers the answer, even an empty one.
  // "MS Gothic" with fixed pitch has the key "IPAGothic|mj", so the same family asked for with
  // other traits is matched separately.
  std::pair<std::string, int> Match(const FontRequest& r) {
    std::string family = Utf16ToUtf8(r.face);
    auto alias = Aliases().find(r.face);
    if (alias != Aliases().end()) family = alias->second;
    bool fixed = (r.pitch_and_family & 3) == 1;
    std::string key = family + (fixed ? "|m" : "|") + (IsJapaneseRequest(r) ? "j" : "");
    auto it = files.find(key);
    if (it != files.end()) return it->second;
    // Returns "file#index" and the family fontconfig really chose, which may differ from the one
    // asked for.
    auto match = [](const std::string& fam, bool mono, bool ja) -> std::pair<std::string, std::string> {
      FcPattern* p = FcPatternCreate();
      if (!fam.empty()) FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
      if (mono) FcPatternAddInteger(p, FC_SPACING, FC_MONO);
      if (ja) FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
      FcConfigSubstitute(nullptr, p, FcMatchPattern);
      FcDefaultSubstitute(p);
      FcResult res;
      FcPattern* m = FcFontMatch(nullptr, p, &res);
      std::pair<std::string, std::string> out;
      if (m) {
        FcChar8 *file = nullptr, *got = nullptr;
        int index = 0;
        // These strings belong to the pattern, so they are copied before it is destroyed.
        if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) out.first = reinterpret_cast<char*>(file);
        if (FcPatternGetString(m, FC_FAMILY, 0, &got) == FcResultMatch) out.second = reinterpret_cast<char*>(got);
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        out.first += "#" + std::to_string(index);
        FcPatternDestroy(m);
      }
      FcPatternDestroy(p);
      return out;
    };
    auto [file, got] = match(family, fixed, IsJapaneseRequest(r));
    // A Japanese fixed-pitch request for a face we do not have takes the
    // Japanese fixed-pitch face, not whatever fontconfig offers first.
    if (fixed && IsJapaneseRequest(r) && FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(got.c_str()),
                                                             reinterpret_cast<const FcChar8*>(family.c_str())) != 0)
      file = match("IPAGothic", true, true).first;
    std::pair<std::string, int> result;
    // The last '#' is the separator, as a path may contain others: "/a#b.ttc#2" is face 2 of
    // "/a#b.ttc".
    size_t hash = file.rfind('#');
    if (hash != std::string::npos) result = {file.substr(0, hash), std::atoi(file.c_str() + hash + 1)};
    files[key] = result;
    return result;
  }
};

namespace {
// Fontconfig's configuration is process-wide: made with the first engine,
// freed with the last, so that nothing stays allocated after use.
int g_engines = 0;
}  // namespace

FreeTypeFontEngine::FreeTypeFontEngine() : impl_(std::make_unique<Impl>()) {
  if (g_engines++ == 0) FcInit();
}

FreeTypeFontEngine::~FreeTypeFontEngine() {
  impl_.reset();
  if (--g_engines == 0) FcFini();
}

std::string FreeTypeFontEngine::ResolveFile(const FontRequest& r) { return impl_->Match(r).first; }

std::shared_ptr<IFontFace> FreeTypeFontEngine::Resolve(const FontRequest& r) {
  auto [file, index] = impl_->Match(r);
  int32_t em = r.height < 0 ? -r.height : r.height;
  // Height 0 means 12 points at the screen's resolution: 16 pixels at 96 per inch.
  if (em == 0) em = int32_t(std::lround(12.0 * CurrentBackend().Screen().LogPixelsY() / 72.0));
  auto key = std::make_tuple(file, index, r.height);
  // The slot is created empty, and both the fallback and the real face are stored through it, so a
  // repeated request gets the same object.
  auto& slot = impl_->faces[key];
  if (slot) return slot;
  FT_Face face = nullptr;
  if (!impl_->lib || file.empty() || FT_New_Face(impl_->lib.get(), file.c_str(), index, &face) != 0)
    return slot = impl_->fallback.Resolve(r);
  if (r.height > 0) {
    // A positive height is the cell (ascent + descent): find the em for it.
    double cell = double(face->ascender - face->descender);
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF)
      cell = double(os2->usWinAscent) + os2->usWinDescent;
    // For a height of 16 with 1000 units per em and a cell of 1200 units, the em is 13.
    em = int32_t(std::lround(r.height * double(face->units_per_EM) / cell));
  }
  // The new object owns `face` from here and shares the library, so it can outlive the engine.
  return slot = std::make_shared<FreeTypeFace>(impl_->lib, face, em);
}

}  // namespace qw
