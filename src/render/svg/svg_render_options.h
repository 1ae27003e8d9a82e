#pragma once

#include <cstdint>

namespace lorp {

// Where the pages of a document with several pages are drawn.
enum class SvgPageArrangement {
    // Every page group at the origin, on top of one another, in an outer svg
    // element without a size.
    Overlaid,
    // Each page kSvgStackedPageGap below the one before, left edges aligned,
    // in an outer svg element as wide as the widest page and as high as all
    // of them with their gaps.
    Stacked,
};

// The space between two stacked pages: 10pt, in millipoints.
inline constexpr std::int32_t kSvgStackedPageGap = 10000;

struct SvgRenderOptions {
    SvgPageArrangement pages = SvgPageArrangement::Overlaid;
};

}  // namespace lorp
