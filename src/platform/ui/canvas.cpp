// SPDX-License-Identifier: MIT
// TCanvas: measuring and drawing over a window's pixels with the shared
// raster and the backend's font engine.
#include "qw/platform/canvas.h"
#include "qw/platform/utf16.h"

#include <algorithm>
#include <utility>

namespace qw {

// Draws and measures over a window's pixels. A drawing call can be recorded as a DrawOp in the
// bound display list, rasterized into the bound pixel target, or both, so BindTarget has to come
// first for anything to appear. The effective clip is cached and rebuilt on demand after the
// target or either clip region changes. Once pixels are written, the touched rectangle goes
// through drawn() to OnDrawn. The free functions at the end forward a device context to the same
// methods and give a failure value for a null one.
int32_t IFontFace::TextWidth(std::u16string_view s) {
  int32_t w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    size_t units;
    char32_t c = CodePointAt(s.data(), s.size(), i, units);
    // The loop's own ++i supplies the last step, so a two-unit surrogate pair moves i by 2 in all.
    i += units - 1;
    w += Advance(c);
  }
  return w;
}

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()), brush_(std::make_unique<TBrush>()), pen_(std::make_unique<TPen>()) {
  text_color_ = font_->Color();
  bk_color_ = brush_->Color();
  // Any change of the font overwrites a colour set through SetTextColor, so the later of the two
  // wins. The handler captures this, which ties it to the canvas's address.
  font_->OnChange = [this](TObject*) { text_color_ = font_->Color(); };
  brush_->OnChange = [this](TObject*) {
    bk_color_ = brush_->Color();
    // A clear brush also makes the text background transparent, so TextOut then paints no cell
    // behind the glyphs.
    bk_mode_ = brush_->Style() == bsClear ? TRANSPARENT : OPAQUE;
  };
}

TCanvas::~TCanvas() = default;

// Keeps the resolved face until the font reports another handle. A reference taken here should not
// be held across a font change.
IFontFace& TCanvas::face() {
  HFONT h = font_->Handle();
  if (!face_ || h != face_handle_) {
    face_ = FontFaceOf(h);
    face_handle_ = h;
  }
  return *face_;
}

int32_t TCanvas::TextWidth(const char16_t* s, size_t n) { return n == 0 ? 0 : face().TextWidth({s, n}); }
int32_t TCanvas::TextWidth(const String& s) { return TextWidth(s.data(), s.size()); }
// The text plays no part: the result is one cell height, even for an empty string.
int32_t TCanvas::TextHeight(const String&) { return face().Metrics().height; }
TSize TCanvas::TextExtent(const String& s) { return TSize{TextWidth(s), TextHeight(s)}; }

void TCanvas::GetTextMetrics(TEXTMETRICW& tm) {
  const FontMetrics& m = face().Metrics();
  // Cleared first so that the fields not filled below read as zero.
  tm = TEXTMETRICW{};
  tm.tmHeight = m.height;
  tm.tmAscent = m.ascent;
  tm.tmDescent = m.descent;
  tm.tmInternalLeading = m.internal_leading;
  tm.tmExternalLeading = m.external_leading;
  tm.tmAveCharWidth = m.ave_char_width;
  tm.tmMaxCharWidth = m.max_char_width;
  tm.tmWeight = m.weight;
  tm.tmItalic = (font_->Style() & (1 << fsItalic)) ? 1 : 0;
  tm.tmUnderlined = (font_->Style() & (1 << fsUnderline)) ? 1 : 0;
  tm.tmStruckOut = (font_->Style() & (1 << fsStrikeOut)) ? 1 : 0;
  // In Win32 this bit is set for variable-pitch fonts despite its name, hence the inverted choice.
  tm.tmPitchAndFamily = m.fixed_pitch ? 0 : TMPF_FIXED_PITCH;
  tm.tmCharSet = font_->Charset();
  int32_t dpi = CurrentBackend().Screen().LogPixelsY();
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = dpi;
}

TColor TCanvas::SetTextColor(TColor c) { return std::exchange(text_color_, ColorToRGB(c)); }
TColor TCanvas::SetBkColor(TColor c) { return std::exchange(bk_color_, ColorToRGB(c)); }
int32_t TCanvas::SetBkMode(int32_t mode) {
  // 0 is not a valid mode, so callers can tell a refusal from the previous mode.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(bk_mode_, mode);
}

// Both pointers are borrowed and either may be null. The target's bounds are the base of the clip,
// so the cached one is dropped.
void TCanvas::BindTarget(PixelBuffer* target, DisplayList* list) {
  target_ = target;
  list_ = list;
  clip_valid_ = false;
}

void TCanvas::SetSystemClip(const TRegion* r) {
  if (r)
    system_clip_ = *r;
  else
    system_clip_.reset();
  clip_valid_ = false;
}

// Intersects the target's bounds with whichever clips are set. A 100 by 80 target, a system clip
// {10,10,50,50} and a selected clip {0,0,30,30} leave {10,10,30,30}. Without a target the clip is
// empty.
const TRegion& TCanvas::clip() {
  if (!clip_valid_) {
    clip_ = target_ ? TRegion(target_->Bounds()) : TRegion();
    if (system_clip_) clip_.Intersect(*system_clip_);
    if (selected_clip_) clip_.Intersect(*selected_clip_);
    clip_valid_ = true;
  }
  return clip_;
}

TRect TCanvas::ClipRect() { return clip().Bounds(); }

int32_t TCanvas::SelectClipRgn(HRGN rgn) {
  if (rgn == 0) {
    selected_clip_.reset();
  } else {
    const TRegion* r = RegionOf(rgn);
    // Returning before anything is assigned keeps the previous selection in force when the handle
    // is unknown.
    if (!r) return RGN_ERROR;
    selected_clip_ = *r;
  }
  clip_valid_ = false;
  // The result describes the combined clip, not the region passed in: one lying wholly outside the
  // system clip gives NULLREGION.
  const TRegion& c = clip();
  if (c.Empty()) return NULLREGION;
  return c.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void TCanvas::drawn(const TRect& touched) {
  if (OnDrawn) OnDrawn(IntersectRects(touched, clip().Bounds()));
}

// opaque_rect may be null for transparent text, but must be given when clip_to_rect is set,
// because it is dereferenced there.
void TCanvas::drawText(int32_t x, int32_t y, const String& s, const TRect* opaque_rect, bool clip_to_rect) {
  IFontFace& f = face();
  int32_t w = s.empty() ? 0 : f.TextWidth(s);
  int32_t h = f.Metrics().height;
  TRect cell{x, y, x + w, y + h};
  if (list_) {
    DrawOp op;
    op.kind = DrawOp::Text;
    op.rect = opaque_rect ? *opaque_rect : cell;
    op.from = {x, y};
    op.text = s;
    op.font_face = font_->Name();
    op.font_height = font_->Height();
    op.color = text_color_;
    op.bk_color = bk_color_;
    op.opaque = opaque_rect != nullptr;
    list_->Add(std::move(op));
  }
  if (!target_) return;
  // A copy, since narrowing it for this call must not alter the cached clip.
  TRegion c = clip();
  if (clip_to_rect) c.Intersect(*opaque_rect);
  TRect touched = opaque_rect ? *opaque_rect : TRect{};
  if (opaque_rect) raster::Fill(*target_, *opaque_rect, PixelOf(bk_color_), c);
  if (!s.empty()) {
    // Glyphs may reach a little outside the cell (italics, overhang).
    TRect reach{cell.Left - h / 4, cell.Top, cell.Right + h / 4, cell.Bottom};
    touched = UnionBounds(touched, reach);
    // The font engine takes a single rectangle as its limit, so the text is drawn once for each
    // clip rectangle it reaches.
    for (const TRect& r : c.Rects()) {
      TRect part = IntersectRects(r, reach);
      if (!part.IsEmpty()) f.DrawText(*target_, x, y, s, text_color_, part);
    }
    if (font_->Style() & (1 << fsUnderline)) {
      // As GDI does: a bar under the baseline across the text's advance,
      // a sixteenth of the cell thick.
      const FontMetrics& m = f.Metrics();
      // With y 0, ascent 12, descent 4 and height 16 the bar covers row 13 only: 12 + max(1, 1),
      // one pixel thick.
      int32_t top = y + m.ascent + std::max(1, m.descent / 3);
      TRect bar{x, top, x + w, top + std::max(1, h / 16)};
      raster::Fill(*target_, bar, PixelOf(text_color_), c);
      touched = UnionBounds(touched, bar);
    }
  }
  drawn(touched);
}

void TCanvas::TextOut(int32_t x, int32_t y, const String& s) {
  int32_t w = TextWidth(s);
  TRect cell{x, y, x + w, y + face().Metrics().height};
  drawText(x, y, s, bk_mode_ == OPAQUE ? &cell : nullptr, false);
  // The pen moves to the end of the text, so a following LineTo starts there.
  pen_pos_ = {x + w, y};
}

// Fills r with the background colour whatever the background mode, then keeps the text inside r.
void TCanvas::TextRect(const TRect& r, int32_t x, int32_t y, const String& s) { drawText(x, y, s, &r, true); }

void TCanvas::FillRect(const TRect& r) {
  if (brush_->Style() == bsClear) return;
  if (list_) {
    DrawOp op;
    op.kind = DrawOp::FillRect;
    op.rect = r;
    op.color = brush_->Color();
    list_->Add(std::move(op));
  }
  if (!target_) return;
  raster::Fill(*target_, r, PixelOf(brush_->Color()), clip());
  drawn(r);
}

void TCanvas::InvertRect(const TRect& r) {
  if (list_) {
    DrawOp op;
    op.kind = DrawOp::InvertRect;
    op.rect = r;
    list_->Add(std::move(op));
  }
  if (!target_) return;
  raster::Invert(*target_, r, clip());
  drawn(r);
}

namespace {
// On/off run lengths of the cosmetic pen styles.
const std::vector<int32_t>* DashPattern(TPenStyle s) {
  // Runs alternate on and off, starting with on: dash is 18 pixels drawn, then 6 skipped. Being
  // static, the vectors outlive the returned pointers.
  static const std::vector<int32_t> dash{18, 6}, dot{3, 3}, dashdot{9, 6, 3, 6}, dashdotdot{9, 3, 3, 3, 3, 3};
  switch (s) {
    case psDash: return &dash;
    case psDot: return &dot;
    case psDashDot: return &dashdot;
    case psDashDotDot: return &dashdotdot;
    default: return nullptr;
  }
}
}  // namespace

void TCanvas::line(TPoint a, TPoint b) {
  if (pen_->Style() == psClear) return;
  int32_t rop = Rop2OfPenMode(pen_->Mode());
  if (list_) {
    DrawOp op;
    op.kind = DrawOp::Line;
    op.from = a;
    op.to = b;
    op.color = pen_->Color();
    op.rop2 = rop;
    list_->Add(std::move(op));
  }
  if (!target_) return;
  const TRegion& c = clip();
  uint32_t px = PixelOf(pen_->Color());
  int32_t w = pen_->Width();
  // Only pens up to one pixel wide take a dash pattern; wider ones are drawn solid.
  if (w <= 1) {
    const std::vector<int32_t>* pattern = DashPattern(pen_->Style());
    int32_t n = 0;
    raster::EnumerateLine(a.X, a.Y, b.X, b.Y, [&](int32_t x, int32_t y) {
      bool on = true;
      if (pattern) {
        int32_t period = 0;
        for (int32_t len : *pattern) period += len;
        // Finds the run that pixel n falls in; even runs are drawn. For dashdot, period 24, n = 16
        // loses 9, then 6, leaving 1 in run 2, so it is on.
        int32_t pos = n % period, i = 0;
        while (pos >= (*pattern)[size_t(i)]) pos -= (*pattern)[size_t(i++)];
        on = i % 2 == 0;
      }
      ++n;
      if (on) raster::Plot(*target_, x, y, px, rop, c);
    });
  } else {
    // A wide pen is a square stamp; each pixel is combined once, so XOR
    // and NOT modes invert it exactly once.
    std::vector<std::pair<int32_t, int32_t>> pts;
    raster::EnumerateLine(a.X, a.Y, b.X, b.Y, [&](int32_t x, int32_t y) {
      for (int32_t dy = 0; dy < w; ++dy)
        for (int32_t dx = 0; dx < w; ++dx) pts.emplace_back(y + dy - w / 2, x + dx - w / 2);
    });
    // std::unique drops only neighbouring duplicates, so the overlapping stamps must be sorted
    // first.
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    for (auto [y, x] : pts) raster::Plot(*target_, x, y, px, rop, c);
  }
  // The points lie between the ends, a wide pen's stamp around them.
  const int32_t m = std::max(w, 1);
  // The extra 1 is there because right and bottom are exclusive. From (10,10) to (20,10) with
  // width 3 this reports {7,7,24,14}.
  drawn({std::min(a.X, b.X) - m, std::min(a.Y, b.Y) - m, std::max(a.X, b.X) + m + 1, std::max(a.Y, b.Y) + m + 1});
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  line(pen_pos_, {x, y});
  pen_pos_ = {x, y};
}

// The fill comes first so that the outline lies over it. The modulo in the last loop closes the
// shape from the final point back to the first.
void TCanvas::Polygon(const std::vector<TPoint>& pts) {
  if (pts.empty()) return;
  if (brush_->Style() != bsClear) {
    if (list_) {
      DrawOp op;
      op.kind = DrawOp::Polygon;
      op.points = pts;
      op.color = brush_->Color();
      list_->Add(std::move(op));
    }
    if (target_) {
      raster::FillPolygon(*target_, pts, PixelOf(brush_->Color()), clip());
      TRect bounds{pts[0].X, pts[0].Y, pts[0].X + 1, pts[0].Y + 1};
      for (TPoint p : pts) bounds = UnionBounds(bounds, {p.X, p.Y, p.X + 1, p.Y + 1});
      drawn(bounds);
    }
  }
  for (size_t i = 0; i < pts.size(); ++i) line(pts[i], pts[(i + 1) % pts.size()]);
}

void TCanvas::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  FillRect(TRect{l, t, r, b});
  if (r - l < 1 || b - t < 1) return;
  // Right and bottom are exclusive, so {0,0,10,5} is outlined through column 9 and row 4, on the
  // filled area's own edge pixels.
  TPoint p[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
  for (int i = 0; i < 4; ++i) line(p[i], p[(i + 1) % 4]);
}

TColor TCanvas::Pixel(int32_t x, int32_t y) {
  // The clip never exceeds the target's bounds, so this test also keeps At() within the buffer.
  if (!target_ || !clip().Contains({x, y})) return CLR_INVALID;
  return ColorOf(target_->At(x, y));
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor c) {
  if (list_) {
    DrawOp op;
    op.kind = DrawOp::Pixel;
    op.from = {x, y};
    op.color = c;
    list_->Add(std::move(op));
  }
  if (!target_) return;
  // Always a plain copy; the pen's mode is not applied here.
  raster::Plot(*target_, x, y, PixelOf(c), R2_COPYPEN, clip());
  drawn({x, y, x + 1, y + 1});
}

// ---- entry points over a handle ----

TColor SetTextColor(HDC dc, TColor c) { return dc ? dc->SetTextColor(c) : CLR_INVALID; }
TColor SetBkColor(HDC dc, TColor c) { return dc ? dc->SetBkColor(c) : CLR_INVALID; }
int32_t SetBkMode(HDC dc, int32_t mode) { return dc ? dc->SetBkMode(mode) : 0; }
bool GetTextMetricsW(HDC dc, TEXTMETRICW& tm) {
  if (!dc) return false;
  dc->GetTextMetrics(tm);
  return true;
}
int32_t SelectClipRgn(HDC dc, HRGN rgn) { return dc ? dc->SelectClipRgn(rgn) : RGN_ERROR; }
bool InvertRect(HDC dc, const TRect& r) {
  if (!dc) return false;
  dc->InvertRect(r);
  return true;
}
// Needs no canvas: it walks the same points that line() uses for its pens.
void LineDDA(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::function<void(int32_t, int32_t)>& fn) {
  raster::EnumerateLine(x1, y1, x2, y2, fn);
}

}  // namespace qw
