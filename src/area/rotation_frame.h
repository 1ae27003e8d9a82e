#pragma once

#include <cstdint>
#include <utility>

#include "area/trait_record.h"

namespace lorp {

// The children of an area with a rotation are laid out in a frame of their
// own, y downward from its top-left corner, as wide as the area for no turn
// or a half turn and as wide as the area is high for a quarter or three
// quarters. The frame is drawn turned counterclockwise into the area's box.
//
// A point (u, v) of the frame lands at (a u + c v + e, b u + d v + f) of the
// area's box, y downward.
struct FrameMatrix {
    std::int64_t a = 1;
    std::int64_t b = 0;
    std::int64_t c = 0;
    std::int64_t d = 1;
    std::int64_t e = 0;
    std::int64_t f = 0;
};

constexpr FrameMatrix frame_matrix(Rotation rotation, std::int64_t width, std::int64_t height) {
    switch (rotation) {
        case Rotation::None:
            break;
        case Rotation::Quarter:  // the frame's top runs up the box's left side
            return FrameMatrix{0, -1, 1, 0, 0, height};
        case Rotation::Half:
            return FrameMatrix{-1, 0, 0, -1, width, height};
        case Rotation::ThreeQuarters:  // the frame's top runs down the box's right side
            return FrameMatrix{0, 1, -1, 0, width, 0};
    }
    return FrameMatrix{};
}

// The frame's width and height for an area `width` by `height`.
constexpr std::pair<std::int32_t, std::int32_t> frame_size(Rotation rotation, std::int32_t width,
                                                           std::int32_t height) {
    if (rotation == Rotation::Quarter || rotation == Rotation::ThreeQuarters) {
        return {height, width};
    }
    return {width, height};
}

// The turn of a reference-orientation in degrees (0, 90, 180, 270 or their
// negatives).
constexpr Rotation rotation_of_degrees(std::int32_t degrees) {
    switch (((degrees % 360) + 360) % 360) {
        case 90:
            return Rotation::Quarter;
        case 180:
            return Rotation::Half;
        case 270:
            return Rotation::ThreeQuarters;
        default:
            return Rotation::None;
    }
}

}  // namespace lorp
