#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "error/result.h"

namespace lorp {

// Whether plain_png rewrites the bytes.
bool needs_plain_png(std::span<const std::uint8_t> bytes);

// Images the renderers do not take as they are, rewritten as a PNG they do:
// a GIF's first frame, a TIFF's first image, a Windows bitmap, and PNG images
// with a palette or with other than 8 bits per sample, as 8-bit RGB, or RGBA
// where some pixel is not opaque.
// Nothing when the bytes are fine as they are (or are not an image of
// those kinds: the probe says what is wrong with them). Fails with the
// decoder's message, or when the picture holds more than `max_pixels` pixels.
Result<std::optional<std::vector<std::uint8_t>>> plain_png(std::span<const std::uint8_t> bytes,
                                                           std::uint64_t max_pixels);

}  // namespace lorp
