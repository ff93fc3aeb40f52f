// SPDX-License-Identifier: MIT
// The deterministic fixed-cell font engine of the headless backend.
#include <cmath>

#include "cell_width.h"
#include "qw/platform/raster.h"

namespace qw {

namespace {

// Draws text as solid blocks, one per spacing character, without reading any font file. Resolve
// turns the requested height into an em and keeps one face per em; the face derives its metrics
// from that em, and DrawText moves along the string by Advance.
class FixedCellFace : public IFontFace {
 public:
  explicit FixedCellFace(int32_t em, const String& face) {
    half_ = std::max(1, em / 2);
    m_.height = em;
    // Height 16 gives descent 2 and ascent 14, so the two add up to the height.
    m_.ascent = em - em / 8;
    m_.descent = em - m_.ascent;
    m_.ave_char_width = half_;
    m_.max_char_width = 2 * half_;
    m_.fixed_pitch = true;
    m_.face = face;
  }
  const FontMetrics& Metrics() const override { return m_; }
  int32_t Advance(char32_t cp) override { return cells::Halves(cp) * half_; }
  void DrawText(PixelBuffer& dst, int32_t x, int32_t y, std::u16string_view s, TColor color,
                const TRect& clip) override {
    TRegion c(IntersectRects(clip, dst.Bounds()));
    uint32_t px = PixelOf(color);
    int32_t base = 0;  // the cell the last spacing character took
    for (size_t i = 0; i < s.size(); ++i) {
      char32_t cp = cells::NextCodePoint(s, i);
      int32_t a = Advance(cp);
      bool blank = cp == 0x20 || cp == 0x3000 || cells::IsControl(cp);
      // base stays as it is, so several marks share one cell: after a 16-pixel cell at 0, the bar
      // covers columns 7 and 8.
      if (a == 0) {
        // A combining mark: a bar above the middle of its base's cell.
        if (!blank && base > 0 && m_.height >= 8) {
          int32_t mid = x - base / 2;
          raster::Fill(dst, TRect{mid - 1, y, mid + 1, y + 1}, px, c);
        }
        continue;
      }
      // The one-pixel inset keeps neighbouring blocks apart; an 8-pixel cell fills columns 1 to 6.
      if (!blank) raster::Fill(dst, TRect{x + 1, y + 1, x + a - 1, y + m_.height - 1}, px, c);
      base = a;
      x += a;
    }
  }

 private:
  FontMetrics m_;
  int32_t half_ = 8;
};

}  // namespace

std::shared_ptr<IFontFace> FixedCellFontEngine::Resolve(const FontRequest& r) {
  // The sign is dropped, so -16 and 16 share a face.
  int32_t em = r.height < 0 ? -r.height : r.height;
  if (em == 0) em = int32_t(std::lround(12.0 * CurrentBackend().Screen().LogPixelsY() / 72.0));  // 12 points
  auto& slot = by_height_[em];
  if (!slot) slot = std::make_shared<FixedCellFace>(em, u"QW Fixed Cell");
  return slot;
}

}  // namespace qw
