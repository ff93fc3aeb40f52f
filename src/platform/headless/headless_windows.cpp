// Composing presented windows into whole-window images, and PNG files.
#include <png.h>

#include <algorithm>
#include <cstdio>

#include "qw/platform/headless.h"
#include "qw/platform/pixels.h"

namespace qw {

namespace {

constexpr TColor kTrack = HeadlessWindows::kTrack, kArrow = HeadlessWindows::kArrow,
                 kArrowDisabled = HeadlessWindows::kArrowDisabled, kThumb = HeadlessWindows::kThumb;
constexpr TColor kEdgeOuter = 0xA0A0A0, kEdgeInner = 0x696969;

void Fill(PixelBuffer& img, TRect r, TColor c) { raster::Fill(img, r, PixelOf(c), TRegion(img.Bounds())); }

// One bar in `r`: arrow cells at both ends, the track between them, and
// the thumb placed by position within the range.
void DrawBar(PixelBuffer& img, TRect r, bool vertical, const ScrollBarView& v) {
  Fill(img, r, kTrack);
  int32_t len = vertical ? r.Height() : r.Width();
  int32_t thick = vertical ? r.Width() : r.Height();
  int32_t arrow = std::min(thick, len / 2);
  auto part = [&](int32_t from, int32_t to) {
    return vertical ? TRect{r.Left, r.Top + from, r.Right, r.Top + to} : TRect{r.Left + from, r.Top, r.Left + to, r.Bottom};
  };
  Fill(img, part(0, arrow), v.up_enabled ? kArrow : kArrowDisabled);
  Fill(img, part(len - arrow, len), v.down_enabled ? kArrow : kArrowDisabled);
  if (!v.up_enabled && !v.down_enabled) return;  // a disabled bar shows no thumb
  int32_t track = len - 2 * arrow;
  if (track <= 0) return;
  int64_t range = int64_t(v.max) - v.min + 1;
  int32_t thumb = v.page > 0 ? int32_t(std::max<int64_t>(8, int64_t(track) * v.page / std::max<int64_t>(range, 1))) : thick;
  thumb = std::min(thumb, track);
  int64_t span = int64_t(v.max) - std::max(v.page - 1, 0) - v.min;
  int32_t at = span > 0 ? int32_t(int64_t(track - thumb) * (int64_t(v.pos) - v.min) / span) : 0;
  Fill(img, part(arrow + at, arrow + at + thumb), kThumb);
}

}  // namespace

void HeadlessWindows::Present(const WindowFrame& f) {
  ++present_count;
  PixelBuffer& img = images_[f.hwnd];
  // The frame is composed into the image kept from the last one: a fresh
  // full-screen buffer each time cost more than all the painting before it.
  // Everything is drawn over below; only what the client leaves uncovered
  // inside the border is filled.
  const bool fresh = img.Width() != f.width || img.Height() != f.height;
  if (fresh) img = PixelBuffer(f.width, f.height, PixelOf(kTrack));
  int32_t b = f.border;
  for (int32_t i = 0; i < b; ++i) {
    // Outermost ring first: a 2-pixel sunken edge is light outside, dark inside.
    TColor c = (b >= 2 && i == b - 1) ? kEdgeInner : (b == 1 || (b == 3 && i == 0) ? clBlack : kEdgeOuter);
    TRect ring{i, i, f.width - i, f.height - i};
    Fill(img, {ring.Left, ring.Top, ring.Right, ring.Top + 1}, c);
    Fill(img, {ring.Left, ring.Bottom - 1, ring.Right, ring.Bottom}, c);
    Fill(img, {ring.Left, ring.Top, ring.Left + 1, ring.Bottom}, c);
    Fill(img, {ring.Right - 1, ring.Top, ring.Right, ring.Bottom}, c);
  }
  const PixelBuffer& client = *f.client;
  for (int32_t y = 0; y < client.Height() && y + b < img.Height(); ++y)
    std::copy_n(client.Row(y), std::min(client.Width(), img.Width() - b), img.Row(y + b) + b);
  if (f.caret_shown) {
    TRect c = IntersectRects(f.caret, client.Bounds());
    c = {c.Left + b, c.Top + b, c.Right + b, c.Bottom + b};
    raster::Invert(img, c, TRegion(img.Bounds()));
  }
  int32_t cw = client.Width(), ch = client.Height();
  if (!fresh) {
    Fill(img, {b + cw, b, f.width - b, f.height - b}, kTrack);
    Fill(img, {b, b + ch, b + cw, f.height - b}, kTrack);
  }
  if (f.vbar_width) DrawBar(img, {b + cw, b, b + cw + f.vbar_width, b + ch}, true, f.vert);
  if (f.hbar_height) DrawBar(img, {b, b + ch, b + cw, b + ch + f.hbar_height}, false, f.horz);
  if (f.vbar_width && f.hbar_height) Fill(img, {b + cw, b + ch, b + cw + f.vbar_width, b + ch + f.hbar_height}, kTrack);
}

const PixelBuffer* HeadlessWindows::Image(HWND hwnd) const {
  auto it = images_.find(hwnd);
  return it == images_.end() ? nullptr : &it->second;
}

bool HeadlessWindows::WritePng(HWND hwnd, const std::string& path) {
  const PixelBuffer* img = Image(hwnd);
  return img && qw::WritePng(*img, path);
}

bool WritePng(const PixelBuffer& image, const std::string& path) {
  if (image.Width() == 0 || image.Height() == 0) return false;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.Width());
  png.height = png_uint_32(image.Height());
  png.format = PNG_FORMAT_RGBA;
  // Pixels are 0xAABBGGRR words; write them as R, G, B, A bytes.
  std::vector<uint8_t> bytes(size_t(image.Width()) * size_t(image.Height()) * 4);
  const uint32_t* src = image.Data();
  for (size_t i = 0; i < bytes.size() / 4; ++i) {
    uint32_t p = src[i];
    bytes[i * 4] = uint8_t(p);
    bytes[i * 4 + 1] = uint8_t(p >> 8);
    bytes[i * 4 + 2] = uint8_t(p >> 16);
    bytes[i * 4 + 3] = uint8_t(p >> 24);
  }
  bool ok = png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

bool ReadPng(const std::string& path, PixelBuffer& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  image = PixelBuffer(int32_t(png.width), int32_t(png.height));
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      const uint8_t* p = &bytes[(size_t(y) * png.width + size_t(x)) * 4];
      image.Set(x, y, uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
    }
  return true;
}

}  // namespace qw
