// SPDX-License-Identifier: MIT
// Real glyphs: FreeType faces found through fontconfig, measured by the
// cell rule, with fallback faces for what the face lacks and every glyph
// rasterised once into its cell and cached.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <hb-ft.h>
#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <cmath>
#include <deque>
#include <map>
#include <unordered_map>

#include "cell_width.h"
#include "freetype_face.h"
#include "qw/platform/clusters.h"
#include "qw/platform/raster.h"
#include "qw/platform/strutil.h"
#include "qw/platform/utf16.h"

namespace qw {

namespace {

// Windows face names and what stands in for them here.
const std::map<String, std::string>& Aliases() {
  static const std::map<String, std::string> m{
      {u"ＭＳ ゴシック", "IPAGothic"}, {u"MS Gothic", "IPAGothic"},        {u"ＭＳ 明朝", "IPAMincho"},
      {u"MS Mincho", "IPAMincho"},     {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
      {u"ＭＳ Ｐ明朝", "IPAPMincho"},  {u"MS PMincho", "IPAPMincho"},
  };
  return m;
}

bool IsJapaneseRequest(const FontRequest& r) {
  if (r.charset == 128) return true;
  for (char16_t c : r.face)
    if (c >= 0x80) return true;
  return false;
}

class FreeTypeFace : public IFontFace {
 public:
  FreeTypeFace(ft::FaceRef face, std::shared_ptr<ft::Fallbacks> fallbacks, int32_t em)
      : ft_(std::move(face)), face_(ft_->face), fallbacks_(std::move(fallbacks)), em_(std::max(em, 1)) {
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(em_));
    double scale = double(em_) / face_->units_per_EM;
    // Windows takes the cell from the OS/2 table's win metrics.
    int32_t asc_units = face_->ascender, desc_units = -face_->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
      asc_units = os2->usWinAscent;
      desc_units = os2->usWinDescent;
    }
    m_.ascent = int32_t(std::lround(asc_units * scale));
    m_.descent = int32_t(std::lround(desc_units * scale));
    m_.height = m_.ascent + m_.descent;
    m_.internal_leading = std::max(0, m_.height - em_);
    family_ = face_->family_name ? face_->family_name : "";
    m_.face = Utf8ToUtf16(family_);
    advances_.assign(0x10000, -1);
    cell_advances_.assign(0x10000, -1);
    index_.assign(0x10000, -1);
    m_.ave_char_width = natural(U'x');
    // Japanese "fixed-pitch" faces have two widths and no fixed-width flag;
    // what makes them fixed for text columns is one width for all ASCII.
    m_.fixed_pitch = FT_IS_FIXED_WIDTH(face_) != 0 || (natural(U'i') == natural(U'W') && natural(U'i') > 0);
    m_.max_char_width = int32_t((face_->size->metrics.max_advance + 32) >> 6);
    half_ = std::max(1, m_.fixed_pitch ? natural(U'a') : m_.ave_char_width);
    full_ = FT_Get_Char_Index(face_, 0x3000) ? natural(0x3000) : 2 * half_;
    if (full_ <= 0) full_ = 2 * half_;
  }

  ~FreeTypeFace() override {
    for (auto& [face, shaper] : shapers_) hb_font_destroy(shaper.second);
  }

  const FontMetrics& Metrics() const override { return m_; }

  // Fixed-pitch faces measure every character by the cell rule, whichever
  // face draws it; a proportional face keeps its own advances for what it
  // has, and cells for control characters and for what fallbacks draw.
  int32_t Advance(char32_t cp) override {
    if (cp < cell_advances_.size() && cell_advances_[cp] >= 0) return cell_advances_[cp];
    int32_t halves = cells::Halves(cp);
    int32_t a = halves == 0 ? 0
                : m_.fixed_pitch || cells::IsControl(cp) || FT_Get_Char_Index(face_, cp) == 0
                    ? (halves == 2 ? full_ : half_)
                    : natural(cp);
    if (cp < cell_advances_.size()) cell_advances_[cp] = int16_t(a);
    return a;
  }

  void DrawText(PixelBuffer& dst, int32_t x, int32_t y, std::u16string_view s, TColor color,
                const TRect& clip) override {
    TRect c = IntersectRects(clip, dst.Bounds());
    if (c.IsEmpty()) return;
    int32_t base = half_;  // the cell of the last spacing character
    for (size_t i = 0; i < s.size() && x < c.Right; ++i) {
      size_t at = i;
      char32_t cp = cells::NextCodePoint(s, i);
      // A cluster of several code points is drawn as one glyph.
      if (size_t end = clusters::Next(s.data(), s.size(), at); end > i + 1) {
        if (const Entry* run = Cluster(s.substr(at, end - at))) {
          if (x + run->advance > c.Left) ft::DrawCellGlyph(dst, x, y, run->glyph, color, c);
          base = run->advance;
          x += run->advance;
          i = end - 1;
          continue;
        }
      }
      const Entry& e = entry(cp);
      if (e.advance == 0) {
        // A mark takes no cell of its own: it sits over the middle of its
        // base's, in the half cell it was fitted to.
        int32_t at = x - base + (base - half_) / 2;
        if (at + half_ > c.Left) ft::DrawCellGlyph(dst, at, y, e.glyph, color, c);
        continue;
      }
      // Glyphs never reach outside their cells, so the cell decides.
      if (x + e.advance > c.Left) ft::DrawCellGlyph(dst, x, y, e.glyph, color, c);
      base = e.advance;
      x += e.advance;
    }
  }

  // The file whose glyph draws `cp`; empty for the missing-glyph box or
  // for characters that draw nothing. Looks the face up without opening
  // it when the glyph is not cached yet.
  std::string GlyphFile(char32_t cp) {
    int32_t slot = cp < index_.size() ? index_[cp] : astral_.count(cp) ? astral_[cp] : -1;
    if (slot >= 0) return store_[size_t(slot)].glyph.missing ? std::string() : store_[size_t(slot)].file;
    if (draws_nothing(cp)) return {};
    if (FT_Get_Char_Index(face_, cp)) return ft_->file;
    return fallbacks_->FileFor(family_, cp);
  }

 private:
  struct Entry {
    ft::CellGlyph glyph;
    int32_t advance = 0;
    std::string file;
  };

  // How cluster `cl` (several code points) is drawn as one: the character
  // it composes into canonically when that has a glyph and the cluster's
  // cells (e with an acute, a Hangul syllable spelt in jamo: the marks sit
  // where the face's designer put them), else the shaper's glyph; null
  // when neither will do, and it is drawn by code point. Cached by text.
  const Entry* Cluster(std::u16string_view cl) {
    if (auto it = clusters_.find(cl); it != clusters_.end()) return it->second;
    const Entry* e = Composed(cl);
    if (!e) e = Shaped(cl);
    clusters_.emplace(String(cl), e);
    return e;
  }

  const Entry* Composed(std::u16string_view cl) {
    UErrorCode st = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&st);
    UChar out[4];
    int32_t n = U_SUCCESS(st)
                    ? unorm2_normalize(nfc, reinterpret_cast<const UChar*>(cl.data()), int32_t(cl.size()), out, 4, &st)
                    : 0;
    if (U_FAILURE(st) || n <= 0) return nullptr;
    size_t units = 0;
    char32_t one = CodePointAt(reinterpret_cast<const char16_t*>(out), size_t(n), 0, units);
    if (units != size_t(n) || draws_nothing(one) || Advance(one) != CellsOf(cl)) return nullptr;
    const Entry& e = entry(one);
    return e.glyph.missing ? nullptr : &e;
  }

  // The advance of `cl`: its code points' cells.
  int32_t CellsOf(std::u16string_view cl) {
    int32_t w = 0;
    for (size_t i = 0; i < cl.size(); ++i) w += Advance(cells::NextCodePoint(cl, i));
    return w;
  }

  // The glyph of cluster `cl` as the shaper makes it, over this face when
  // it has every character, else over the fallback face of the first one
  // it lacks; null when that does not cover it either. A cluster with the
  // emoji presentation selector (❤ U+FE0F) asks for a colour face first.
  const Entry* Shaped(std::u16string_view cl) {
    Entry e;
    ft::FaceRef other;
    if (cl.find(u'\uFE0F') != std::u16string_view::npos) {
      size_t i = 0;
      other = fallbacks_->ColourFaceFor(family_, cells::NextCodePoint(cl, i), em_);
      for (i = 0; other && i < cl.size(); ++i) {
        char32_t cp = cells::NextCodePoint(cl, i);
        if (!draws_nothing(cp) && !FT_Get_Char_Index(other->face, cp)) other = nullptr;
      }
    }
    for (size_t i = 0; i < cl.size(); ++i) {
      char32_t cp = cells::NextCodePoint(cl, i);
      e.advance += Advance(cp);
      if (!other && !draws_nothing(cp) && !FT_Get_Char_Index(face_, cp)) {
        other = fallbacks_->FaceFor(family_, cp, em_);
        if (!other) return nullptr;
      }
    }
    if (e.advance <= 0) return nullptr;
    const ft::FaceRef& by = other ? other : ft_;
    std::vector<ft::RunGlyph> glyphs;
    if (!Shape(by, cl, glyphs)) return nullptr;
    e.glyph = ft::RasterizeRun(by->face, glyphs, ft::Cell{e.advance, m_.height, m_.ascent, em_});
    if (e.glyph.missing) return nullptr;
    e.file = by->file;
    store_.push_back(std::move(e));
    return &store_.back();
  }

  // Shapes `text` with HarfBuzz over `f`; false when a character has no
  // glyph there.
  bool Shape(const ft::FaceRef& f, std::u16string_view text, std::vector<ft::RunGlyph>& out) {
    auto& shaper = shapers_[f->face];
    if (!shaper.second) {
      shaper.first = f;  // the face lives as long as its shaper
      shaper.second = hb_ft_font_create_referenced(f->face);
    }
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_set_flags(buf, hb_buffer_flags_t(HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES));
    hb_buffer_add_utf16(buf, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buf);
    hb_shape(shaper.second, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
    bool ok = n > 0;
    double pen = 0;
    for (unsigned k = 0; k < n && ok; ++k) {
      ok = info[k].codepoint != 0;
      out.push_back({info[k].codepoint, (pen + pos[k].x_offset) / 64.0, pos[k].y_offset / 64.0});
      pen += pos[k].x_advance;
    }
    hb_buffer_destroy(buf);
    return ok;
  }

  static bool draws_nothing(char32_t cp) {
    return cells::IsControl(cp) || u_hasBinaryProperty(UChar32(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
  }

  // The face's own advance, rounded to whole pixels.
  int32_t natural(char32_t cp) {
    if (cp < advances_.size() && advances_[cp] >= 0) return advances_[cp];
    int32_t a = 0;
    if (FT_Load_Char(face_, cp, FT_LOAD_DEFAULT) == 0) a = int32_t((face_->glyph->advance.x + 32) >> 6);
    if (cp < advances_.size()) advances_[cp] = int16_t(a);
    return a;
  }

  // The cached glyph of `cp` in its cell, made on first use: from this
  // face, else from the first fallback face that has it, else the box.
  const Entry& entry(char32_t cp) {
    int32_t* slot = nullptr;
    if (cp < index_.size()) {
      slot = &index_[cp];
    } else {
      auto it = astral_.try_emplace(cp, -1).first;
      slot = &it->second;
    }
    if (*slot >= 0) return store_[size_t(*slot)];
    Entry e;
    e.advance = Advance(cp);
    ft::Cell cell{e.advance > 0 ? e.advance : half_, m_.height, m_.ascent, em_};
    if (!draws_nothing(cp)) {
      if (FT_UInt gi = FT_Get_Char_Index(face_, cp)) {
        e.glyph = ft::RasterizeInCell(face_, gi, cell);
        e.file = ft_->file;
      } else if (ft::FaceRef f = fallbacks_->FaceFor(family_, cp, em_); f && FT_Get_Char_Index(f->face, cp)) {
        e.glyph = ft::RasterizeInCell(f->face, FT_Get_Char_Index(f->face, cp), cell);
        e.file = f->file;
      } else {
        e.glyph = ft::MissingBox(cell);
      }
    }
    *slot = int32_t(store_.size());
    store_.push_back(std::move(e));
    return store_.back();
  }

  ft::FaceRef ft_;
  FT_Face face_;
  std::shared_ptr<ft::Fallbacks> fallbacks_;
  int32_t em_;
  std::string family_;
  FontMetrics m_;
  int32_t half_ = 8, full_ = 16;
  std::vector<int16_t> advances_, cell_advances_;  // per BMP code point; -1 until measured
  // Glyph cache: an index per BMP code point into `store_`, a map beyond.
  std::vector<int32_t> index_;
  std::unordered_map<char32_t, int32_t> astral_;
  // How each cluster drawn so far is drawn as one (an entry of `store_`),
  // null when it is drawn by code point; looked up by view, not copied.
  struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view v) const { return std::hash<std::u16string_view>{}(v); }
  };
  std::unordered_map<String, const Entry*, ViewHash, std::equal_to<>> clusters_;
  std::deque<Entry> store_;
  // A HarfBuzz font per face shaped over, with the face it holds.
  std::unordered_map<FT_Face, std::pair<ft::FaceRef, hb_font_t*>> shapers_;
};

}  // namespace

struct FreeTypeFontEngine::Impl {
  ft::Library lib;
  std::shared_ptr<ft::Fallbacks> fallbacks;
  std::map<std::string, std::pair<std::string, int>> files;  // pattern key → file, index
  std::map<std::tuple<std::string, int, int32_t>, std::shared_ptr<IFontFace>> faces;
  FixedCellFontEngine no_files;  // when no font file can be had at all

  Impl() {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) == 0) lib = ft::Library(l, FT_Done_FreeType);
    fallbacks = std::make_shared<ft::Fallbacks>(lib);
  }

  std::pair<std::string, int> Match(const FontRequest& r) {
    std::string family = Utf16ToUtf8(r.face);
    auto alias = Aliases().find(r.face);
    if (alias != Aliases().end()) family = alias->second;
    bool fixed = (r.pitch_and_family & 3) == 1;
    std::string key = family + (fixed ? "|m" : "|") + (IsJapaneseRequest(r) ? "j" : "");
    auto it = files.find(key);
    if (it != files.end()) return it->second;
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
    if (fixed && IsJapaneseRequest(r) &&
        FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(got.c_str()),
                           reinterpret_cast<const FcChar8*>(family.c_str())) != 0)
      file = match("IPAGothic", true, true).first;
    std::pair<std::string, int> result;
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
  // Faces may outlive the engine; their fallback search stops here.
  impl_->fallbacks->Close();
  impl_.reset();
  if (--g_engines == 0) FcFini();
}

std::string FreeTypeFontEngine::ResolveFile(const FontRequest& r) { return impl_->Match(r).first; }

std::shared_ptr<IFontFace> FreeTypeFontEngine::Resolve(const FontRequest& r) {
  auto [file, index] = impl_->Match(r);
  int32_t em = r.height < 0 ? -r.height : r.height;
  if (em == 0) em = int32_t(std::lround(12.0 * CurrentBackend().Screen().LogPixelsY() / 72.0));
  auto key = std::make_tuple(file, index, r.height);
  auto& slot = impl_->faces[key];
  if (slot) return slot;
  ft::FaceRef opened = ft::OpenFace(impl_->lib, file, index, em);
  if (!opened || !FT_IS_SCALABLE(opened->face)) return slot = impl_->no_files.Resolve(r);
  FT_Face face = opened->face;
  if (r.height > 0) {
    // A positive height is the cell (ascent + descent): find the em for it.
    double cell = double(face->ascender - face->descender);
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF)
      cell = double(os2->usWinAscent) + os2->usWinDescent;
    em = int32_t(std::lround(r.height * double(face->units_per_EM) / cell));
  }
  return slot = std::make_shared<FreeTypeFace>(std::move(opened), impl_->fallbacks, em);
}

std::string FreeTypeFontEngine::GlyphFile(const FontRequest& r, char32_t cp) {
  auto* face = dynamic_cast<FreeTypeFace*>(Resolve(r).get());
  return face ? face->GlyphFile(cp) : std::string();
}

}  // namespace qw
