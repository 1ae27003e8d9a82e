#pragma once

#include <cstdint>
#include <span>

#include "error/result.h"
#include "image/rgba_frame.h"

namespace lorp {

// Whether the bytes start with a Windows bitmap's "BM" file header.
bool is_bmp(std::span<const std::uint8_t> bytes);

// A Windows bitmap as RGBA rows top to bottom. Reads the core, info, V4 and V5
// headers; 1, 4 and 8 bits a pixel through the colour table, 16, 24 and 32 bits
// directly or through bit-field masks; RLE8 and RLE4, where pixels the runs skip
// stay transparent. Rows may run bottom-up or top-down. Fails with "BMP decode
// error: {what}", and with "BMP image too large" when it holds more than
// `max_pixels` pixels.
Result<RgbaFrame> decode_bmp(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels);

}  // namespace lorp
