#pragma once

#include <cstdint>
#include <span>

#include "error/result.h"
#include "image/rgba_frame.h"

namespace lorp {

// Whether the bytes start with a GIF signature ("GIF87a" or "GIF89a").
bool is_gif(std::span<const std::uint8_t> bytes);

// The first frame of a GIF on its logical screen: the frame's pixels where it
// lies, its transparent colour and the screen around it fully transparent
// (white, alpha 0). Interlaced frames come out in row order. Fails with
// "GIF decode error: {giflib's message}", and with "GIF image too large" when
// the screen holds more than `max_pixels` pixels.
Result<RgbaFrame> decode_gif(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels);

}  // namespace lorp
