#pragma once

#include <cstdint>

#include "style/computed_style.h"

namespace lorp {

// How big a graphic is drawn and how much room it takes in its line.
struct GraphicSize {
    std::int32_t width = 0;  // the viewport: what the line makes room for
    std::int32_t height = 0;
    std::int32_t content_width = 0;  // the image as drawn
    std::int32_t content_height = 0;
};

// Sizes a graphic of intrinsic size `intrinsic_width` × `intrinsic_height`
// (millipoints) by its style: content-width and content-height (a length, a
// percentage of the intrinsic size, auto or scale-to-fit and its kin),
// scaling (uniform keeps the aspect ratio when one side is given, and takes
// the smaller scale when both are), and width and height for the viewport,
// which is the content's size where they are auto. Percentages of width
// refer to `available_width`.
GraphicSize size_graphic(const ComputedStyle& style, std::int32_t intrinsic_width,
                         std::int32_t intrinsic_height, std::int32_t available_width);

// A pixel count at 72 pixels to the inch, in millipoints.
inline std::int32_t pixels_to_millipoints(std::uint32_t pixels) {
    const std::uint64_t mpt = std::uint64_t{pixels} * 1000;
    return mpt > 0x7fffffffu ? 0x7fffffff : static_cast<std::int32_t>(mpt);
}

}  // namespace lorp
