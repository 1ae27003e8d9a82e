#pragma once

#include <cstdint>
#include <span>

#include "error/result.h"
#include "image/rgba_frame.h"

namespace lorp {

// Whether the bytes start with a TIFF signature (either byte order).
bool is_tiff(std::span<const std::uint8_t> bytes);

// The first image of a TIFF file, in whatever layout, compression and
// colour space libtiff reads, as RGBA rows top to bottom. Fails with
// "TIFF decode error" and libtiff's first complaint, and with "TIFF image too
// large" when it holds more than `max_pixels` pixels.
Result<RgbaFrame> decode_tiff(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels);

}  // namespace lorp
