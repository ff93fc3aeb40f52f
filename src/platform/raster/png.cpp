// SPDX-License-Identifier: MIT
// PNG files of RGBA images (libpng).
#include <png.h>

#include <vector>

#include "qw/platform/file_replace.h"
#include "qw/platform/pixels.h"
#include "qw/platform/raster.h"

namespace qw {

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
  // Encoded in memory, then put over the file whole: an image that cannot
  // be written leaves the one that was there.
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(png, size, 0, bytes.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  std::vector<uint8_t> encoded(size);
  bool ok = png_image_write_to_memory(&png, encoded.data(), &size, 0, bytes.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok && ReplaceFile(path, encoded.data(), size_t(size));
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
