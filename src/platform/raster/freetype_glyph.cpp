// SPDX-License-Identifier: MIT
// Glyphs fitted to their cells: rasterising (outlines scaled, colour
// bitmaps resampled), the missing-glyph box, and drawing cached glyphs.
#include "freetype_face.h"

#include <algorithm>
#include <cmath>

namespace qw::ft {

namespace {

// The rendered bitmap of the glyph slot as coverage or premultiplied
// colour, at its own size.
struct Raw {
  int32_t left = 0, top = 0, width = 0, rows = 0;  // top: above the baseline
  bool color = false;
  std::vector<uint8_t> alpha;
  std::vector<uint32_t> rgba;
};

Raw TakeBitmap(FT_GlyphSlot slot) {
  Raw r;
  const FT_Bitmap& bm = slot->bitmap;
  r.left = slot->bitmap_left;
  r.top = slot->bitmap_top;
  r.width = int32_t(bm.width);
  r.rows = int32_t(bm.rows);
  size_t n = size_t(r.width) * size_t(r.rows);
  r.color = bm.pixel_mode == FT_PIXEL_MODE_BGRA;
  if (r.color)
    r.rgba.resize(n);
  else
    r.alpha.resize(n);
  for (int32_t y = 0; y < r.rows; ++y) {
    const uint8_t* src = bm.buffer + ptrdiff_t(y) * bm.pitch;
    for (int32_t x = 0; x < r.width; ++x) {
      size_t at = size_t(y) * size_t(r.width) + size_t(x);
      switch (bm.pixel_mode) {
        case FT_PIXEL_MODE_MONO: r.alpha[at] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0; break;
        case FT_PIXEL_MODE_GRAY:
          r.alpha[at] = bm.num_grays == 256 ? src[x] : uint8_t(src[x] * 255 / std::max(1, bm.num_grays - 1));
          break;
        case FT_PIXEL_MODE_BGRA: {
          const uint8_t* p = src + 4 * x;  // premultiplied B, G, R, A
          r.rgba[at] = uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16 | uint32_t(p[3]) << 24;
          break;
        }
        default: break;
      }
    }
  }
  return r;
}

// Area-averaged resampling of `r` by `s` (colour and coverage alike).
Raw Resample(const Raw& r, double s) {
  Raw out;
  out.color = r.color;
  out.width = std::max(1, int32_t(std::lround(r.width * s)));
  out.rows = std::max(1, int32_t(std::lround(r.rows * s)));
  out.left = int32_t(std::lround(r.left * s));
  out.top = int32_t(std::lround(r.top * s));
  double sx = double(r.width) / out.width, sy = double(r.rows) / out.rows;
  size_t n = size_t(out.width) * size_t(out.rows);
  if (out.color)
    out.rgba.resize(n);
  else
    out.alpha.resize(n);
  for (int32_t y = 0; y < out.rows; ++y) {
    double y0 = y * sy, y1 = (y + 1) * sy;
    for (int32_t x = 0; x < out.width; ++x) {
      double x0 = x * sx, x1 = (x + 1) * sx;
      double acc[4] = {0, 0, 0, 0}, area = 0;
      for (int32_t v = int32_t(y0); v < std::min(r.rows, int32_t(std::ceil(y1))); ++v) {
        double wy = std::min(y1, v + 1.0) - std::max(y0, double(v));
        for (int32_t u = int32_t(x0); u < std::min(r.width, int32_t(std::ceil(x1))); ++u) {
          double w = wy * (std::min(x1, u + 1.0) - std::max(x0, double(u)));
          size_t at = size_t(v) * size_t(r.width) + size_t(u);
          if (r.color)
            for (int k = 0; k < 4; ++k) acc[k] += w * double((r.rgba[at] >> (8 * k)) & 0xFF);
          else
            acc[0] += w * r.alpha[at];
          area += w;
        }
      }
      size_t at = size_t(y) * size_t(out.width) + size_t(x);
      auto chan = [&](int k) { return uint32_t(std::clamp(std::lround(acc[k] / std::max(area, 1e-9)), 0L, 255L)); };
      if (out.color)
        out.rgba[at] = chan(0) | chan(1) << 8 | chan(2) << 16 | chan(3) << 24;
      else
        out.alpha[at] = uint8_t(chan(0));
    }
  }
  return out;
}

// Finds the covered runs of a mask's rows.
void FindRuns(CellGlyph& g) {
  g.spans.clear();
  g.row_runs.assign(1, 0);
  for (int32_t y = 0; y < g.rows; ++y) {
    const uint8_t* a = &g.alpha[size_t(y) * size_t(g.width)];
    for (int32_t x = 0; x < g.width;) {
      if (a[x] == 0) {
        ++x;
        continue;
      }
      int32_t start = x;
      while (x < g.width && a[x] != 0) ++x;
      g.spans.push_back({uint16_t(start), uint16_t(x - start)});
    }
    g.row_runs.push_back(uint32_t(g.spans.size()));
  }
}

CellGlyph Place(Raw r, const Cell& cell) {
  CellGlyph g;
  if (r.width == 0 || r.rows == 0) return g;
  int32_t x = r.left, y = cell.ascent - r.top;
  if (x < 0 || x + r.width > cell.width) x = (cell.width - r.width) / 2;
  if (y + r.rows > cell.height) y = cell.height - r.rows;
  if (y < 0) y = 0;
  // What still reaches outside (a rounding pixel) is cut at the cell.
  int32_t x0 = std::max(0, -x), y0 = std::max(0, -y);
  int32_t w = std::min(r.width - x0, cell.width - std::max(x, 0));
  int32_t h = std::min(r.rows - y0, cell.height - std::max(y, 0));
  if (w <= 0 || h <= 0) return g;
  g.kind = r.color ? CellGlyph::Color : CellGlyph::Mask;
  g.left = std::max(x, 0);
  g.top = std::max(y, 0);
  g.width = w;
  g.rows = h;
  for (int32_t row = 0; row < h; ++row) {
    size_t from = size_t(row + y0) * size_t(r.width) + size_t(x0);
    if (r.color)
      g.color.insert(g.color.end(), r.rgba.begin() + ptrdiff_t(from), r.rgba.begin() + ptrdiff_t(from + size_t(w)));
    else
      g.alpha.insert(g.alpha.end(), r.alpha.begin() + ptrdiff_t(from), r.alpha.begin() + ptrdiff_t(from + size_t(w)));
  }
  if (g.kind == CellGlyph::Mask) FindRuns(g);
  return g;
}

}  // namespace

CellGlyph RasterizeInCell(FT_Face face, FT_UInt gi, const Cell& cell) {
  // Colour first; where it cannot be loaded, the glyph as FreeType gives
  // it without (coverage, drawn in the text colour).
  FT_Int32 flags = FT_LOAD_DEFAULT | (FT_HAS_COLOR(face) ? FT_LOAD_COLOR : 0);
  if (FT_Load_Glyph(face, gi, flags) != 0 &&
      (flags == FT_LOAD_DEFAULT || FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT) != 0))
    return MissingBox(cell);
  FT_GlyphSlot slot = face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return MissingBox(cell);
    Raw r = TakeBitmap(slot);
    // One that is no larger than the cell is at most moved into it.
    if (r.width == 0 || (r.width <= cell.width && r.rows <= cell.height)) return Place(std::move(r), cell);
    // Too big: render it again at a smaller size (hinted there, so small
    // glyphs stay crisp), a little smaller each try until the box fits;
    // the face's size is put back after.
    FT_UInt ppem = face->size->metrics.y_ppem;
    double s = std::min(double(cell.width) / r.width, double(cell.height) / r.rows);
    for (int attempt = 0; attempt < 6; ++attempt, s *= 0.92) {
      FT_UInt small = FT_UInt(std::max(1L, std::lround(ppem * s)));
      if (FT_Set_Pixel_Sizes(face, 0, small) != 0 || FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT) != 0 ||
          slot->format != FT_GLYPH_FORMAT_OUTLINE || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        break;
      r = TakeBitmap(slot);
      if (r.width <= cell.width && r.rows <= cell.height) break;
    }
    FT_Set_Pixel_Sizes(face, 0, ppem);
    return Place(std::move(r), cell);
  }
  // A bitmap: an embedded strike, or colour. Strikes of bitmap-only faces
  // are drawn at the em, then fitted.
  Raw r = TakeBitmap(slot);
  double s = 1;
  if (!FT_IS_SCALABLE(face) && face->size && face->size->metrics.y_ppem > 0)
    s = double(cell.em) / face->size->metrics.y_ppem;
  if (r.width > 0 && r.rows > 0) s = std::min({s, double(cell.width) / r.width, double(cell.height) / r.rows});
  if (s != 1 && r.width > 0 && r.rows > 0) r = Resample(r, s);
  return Place(std::move(r), cell);
}

CellGlyph RasterizeRun(FT_Face face, const std::vector<RunGlyph>& glyphs, const Cell& cell) {
  CellGlyph failed;
  failed.missing = true;
  FT_Int32 flags = FT_LOAD_DEFAULT | (FT_HAS_COLOR(face) ? FT_LOAD_COLOR : 0);
  std::vector<Raw> parts;
  bool color = false, mask = false;
  int32_t x0 = INT32_MAX, x1 = INT32_MIN, top = INT32_MIN, bottom = INT32_MAX;
  for (const RunGlyph& g : glyphs) {
    if (FT_Load_Glyph(face, g.index, flags) != 0) return failed;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return failed;
    Raw r = TakeBitmap(slot);
    if (r.width == 0 || r.rows == 0) continue;
    r.left += int32_t(std::lround(g.x));
    r.top += int32_t(std::lround(g.y));
    (r.color ? color : mask) = true;
    x0 = std::min(x0, r.left);
    x1 = std::max(x1, r.left + r.width);
    top = std::max(top, r.top);
    bottom = std::min(bottom, r.top - r.rows);
    parts.push_back(std::move(r));
  }
  if (color && mask) return failed;
  if (parts.empty()) return CellGlyph{};
  // The parts on one bitmap: coverage takes the larger, colour is laid
  // over what is under it (premultiplied).
  Raw all;
  all.color = color;
  all.left = x0;
  all.top = top;
  all.width = x1 - x0;
  all.rows = top - bottom;
  size_t n = size_t(all.width) * size_t(all.rows);
  if (color)
    all.rgba.assign(n, 0);
  else
    all.alpha.assign(n, 0);
  for (const Raw& r : parts) {
    for (int32_t y = 0; y < r.rows; ++y) {
      for (int32_t x = 0; x < r.width; ++x) {
        size_t from = size_t(y) * size_t(r.width) + size_t(x);
        size_t to = size_t(top - r.top + y) * size_t(all.width) + size_t(r.left - x0 + x);
        if (!color) {
          all.alpha[to] = std::max(all.alpha[to], r.alpha[from]);
          continue;
        }
        uint32_t src = r.rgba[from], dst = all.rgba[to], keep = 255 - (src >> 24);
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k)
          out |= std::min(255u, ((src >> (8 * k)) & 0xFF) + ((dst >> (8 * k)) & 0xFF) * keep / 255) << (8 * k);
        all.rgba[to] = out;
      }
    }
  }
  // Fitted as one glyph: bitmap strikes drawn at the em, then whatever
  // is larger than the cell made smaller.
  double s = 1;
  if (!FT_IS_SCALABLE(face) && face->size && face->size->metrics.y_ppem > 0)
    s = double(cell.em) / face->size->metrics.y_ppem;
  s = std::min({s, double(cell.width) / all.width, double(cell.height) / all.rows});
  if (s < 1 || !FT_IS_SCALABLE(face)) all = Resample(all, s);
  // Centred across the cells of its code points.
  all.left = (cell.width - all.width) / 2;
  return Place(std::move(all), cell);
}

CellGlyph MissingBox(const Cell& cell) {
  CellGlyph g;
  g.missing = true;
  g.kind = CellGlyph::Mask;
  g.left = cell.width > 4 ? 1 : 0;
  g.top = std::min(cell.ascent - 1, std::max(0, cell.height / 8));
  g.width = std::max(1, cell.width - 2 * g.left);
  g.rows = std::max(1, cell.ascent - g.top);
  g.alpha.assign(size_t(g.width) * size_t(g.rows), 0);
  for (int32_t y = 0; y < g.rows; ++y)
    for (int32_t x = 0; x < g.width; ++x)
      if (y == 0 || y == g.rows - 1 || x == 0 || x == g.width - 1)
        g.alpha[size_t(y) * size_t(g.width) + size_t(x)] = 255;
  FindRuns(g);
  return g;
}

namespace {

// `src` (a TColor) over `dst` with coverage `a` of 255.
inline uint32_t BlendPixel(uint32_t dst, uint32_t src, uint32_t a) {
  uint32_t inv = 255 - a;
  // Red and blue together, then green: two multiplies for three channels.
  uint32_t rb = ((dst & 0xFF00FF) * inv + (src & 0xFF00FF) * a + 0x800080) >> 8;
  uint32_t g = ((dst & 0x00FF00) * inv + (src & 0x00FF00) * a + 0x008000) >> 8;
  return 0xFF000000u | (rb & 0xFF00FF) | (g & 0x00FF00);
}

// Premultiplied `src` over `dst`; exact at no and at full coverage.
inline uint32_t Over(uint32_t dst, uint32_t src) {
  uint32_t a = src >> 24;
  if (a == 0) return dst;
  if (a == 255) return src;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t t = ((dst >> shift) & 0xFF) * (255 - a) + 128;
    uint32_t v = ((src >> shift) & 0xFF) + ((t + (t >> 8)) >> 8);
    out |= std::min<uint32_t>(v, 255) << shift;
  }
  return out;
}

// The 256 blends of one text colour over one background: text drawn on a
// plain background (every opaque row) becomes a table lookup per pixel.
struct BlendTable {
  uint32_t color = 0, bg = 0;
  bool valid = false;
  uint32_t out[256];
  void Prepare(uint32_t c, uint32_t b) {
    if (valid && c == color && b == bg) return;
    color = c;
    bg = b;
    valid = true;
    for (uint32_t a = 0; a < 256; ++a) out[a] = a == 0 ? b : a == 255 ? (0xFF000000u | c) : BlendPixel(b, c, a);
  }
};

}  // namespace

namespace {

// True when every pixel of `row[from, to)` is `bg`; written without an
// early exit so that it vectorises.
inline bool Plain(const uint32_t* row, int32_t from, int32_t to, uint32_t bg) {
  uint32_t differ = 0;
  for (int32_t i = from; i < to; ++i) differ |= row[i] ^ bg;
  return differ == 0;
}

}  // namespace

void DrawCellGlyph(PixelBuffer& dst, int32_t x, int32_t y, const CellGlyph& g, TColor color, const TRect& clip) {
  if (g.kind == CellGlyph::Blank) return;
  int32_t gx = x + g.left, gy = y + g.top;
  int32_t r0 = std::max(0, clip.Top - gy), r1 = std::min(g.rows, clip.Bottom - gy);
  int32_t c0 = std::max(0, clip.Left - gx), c1 = std::min(g.width, clip.Right - gx);
  if (r0 >= r1 || c0 >= c1) return;
  uint32_t c = uint32_t(color) & 0xFFFFFF;
  // The background is taken where the glyph box starts: text is nearly
  // always drawn on a plain one, just filled.
  uint32_t bg = dst.Row(gy + r0)[gx + c0];
  bool is_color = g.kind == CellGlyph::Color;
  static BlendTable table;
  if (!is_color) table.Prepare(c, bg);
  if (g.composed.empty() || g.composed_bg != bg || (!is_color && g.composed_color != c)) {
    size_t n = size_t(g.width) * size_t(g.rows);
    g.composed.resize(n);
    for (size_t i = 0; i < n; ++i) g.composed[i] = is_color ? Over(bg, g.color[i]) : table.out[g.alpha[i]];
    g.composed_bg = bg;
    g.composed_color = c;
  }
  for (int32_t r = r0; r < r1; ++r) {
    size_t at = size_t(r) * size_t(g.width);
    uint32_t* row = dst.Row(gy + r) + gx;
    int32_t from = c0, to = c1;
    if (!is_color) {
      // The covered extent of the row; uncovered pixels stay untouched.
      uint32_t k0 = g.row_runs[size_t(r)], k1 = g.row_runs[size_t(r) + 1];
      if (k0 == k1) continue;
      from = std::max<int32_t>(c0, g.spans[k0].x);
      to = std::min<int32_t>(c1, g.spans[k1 - 1].x + g.spans[k1 - 1].length);
      if (from >= to) continue;
    }
    if (Plain(row, from, to, bg)) {
      std::copy(&g.composed[at + size_t(from)], &g.composed[at + size_t(to)], row + from);
      continue;
    }
    // Over other ink: pixel by pixel.
    for (int32_t col = from; col < to; ++col) {
      uint32_t d = row[col];
      if (is_color) {
        row[col] = d == bg ? g.composed[at + size_t(col)] : Over(d, g.color[at + size_t(col)]);
      } else {
        uint32_t al = g.alpha[at + size_t(col)];
        row[col] = d == bg ? table.out[al] : al == 0 ? d : al == 255 ? (0xFF000000u | c) : BlendPixel(d, c, al);
      }
    }
  }
}

}  // namespace qw::ft
