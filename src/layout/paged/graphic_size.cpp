/*
 * Turns a graphic's intrinsic size and its style into the size the content is drawn at and the
 * size of its viewport. The viewport comes from inline- and block-progression-dimension.
 * content-width and content-height then give a scale per side, taken either from a length or
 * percentage of the intrinsic size or by fitting the content to the viewport side. Uniform scaling
 * ties the two scales together, and the viewport falls back to the scaled content on each side it
 * does not set.
 */
#include "layout/paged/graphic_size.h"

#include <algorithm>
#include <optional>

#include "layout/engine/saturating.h"

namespace lorp {

namespace {

// Adds 0.5 and truncates, which rounds halves up for non-negative values, then clamps to the int32
// range. For example, 1001 × 0.5 = 500.5 gives 501.
std::int32_t scaled(std::int32_t value, double factor) {
    return clamp_to_int32(static_cast<std::int64_t>(value * factor + 0.5));
}

}  // namespace

GraphicSize size_graphic(const ComputedStyle& style, std::int32_t intrinsic_width,
                         std::int32_t intrinsic_height, std::int32_t available_width) {
    const Length reference = Length::from_millipoints(available_width);
    std::optional<std::int32_t> viewport_width;
    std::optional<std::int32_t> viewport_height;
    if (style.inline_progression_dimension) {
        viewport_width = style.inline_progression_dimension->resolve(reference).millipoints();
    }
    // A percentage block-progression-dimension has nothing here to refer to, so it leaves the
    // viewport height open, just as auto does.
    if (style.block_progression_dimension && !style.block_progression_dimension->has_percent()) {
        viewport_height = style.block_progression_dimension->length.millipoints();
    }

    // Both sides are held at 1 or more so the scale divisions below never divide by zero.
    const double iw = std::max(1, intrinsic_width);
    const double ih = std::max(1, intrinsic_height);
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    // Percentages of content-width and content-height resolve against the intrinsic size, not
    // against the available width.
    if (style.content_width.size) {
        width = style.content_width.size->resolve(Length::from_millipoints(intrinsic_width))
                    .millipoints();
    }
    if (style.content_height.size) {
        height = style.content_height.size->resolve(Length::from_millipoints(intrinsic_height))
                     .millipoints();
    }
    const bool uniform = style.scaling == keyword::Scaling::Uniform;

    // Scale-to-fit and its kin fit the content to the viewport's side.
    const auto fit = [](keyword::ContentSize keyword, std::optional<std::int32_t> viewport,
                        double intrinsic) -> std::optional<double> {
        if (!viewport) {
            return std::nullopt;
        }
        // For example, a 50000-wide viewport over a 100000-wide image gives a scale of 0.5.
        // Scale-down-to-fit keeps 0.5, and scale-up-to-fit raises it to 1.
        const double scale = *viewport / intrinsic;
        switch (keyword) {
            case keyword::ContentSize::ScaleToFit:
                return scale;
            case keyword::ContentSize::ScaleDownToFit:
                return std::min(scale, 1.0);
            case keyword::ContentSize::ScaleUpToFit:
                return std::max(scale, 1.0);
            case keyword::ContentSize::Auto:
                break;
        }
        return std::nullopt;
    };
    // An explicit size wins over the keyword. With auto, or with a fit keyword but no viewport on
    // that side, the scale stays empty and later counts as 1.
    std::optional<double> width_scale = width
                                            ? std::optional<double>(*width / iw)
                                            : fit(style.content_width.keyword, viewport_width, iw);
    std::optional<double> height_scale =
        height ? std::optional<double>(*height / ih)
               : fit(style.content_height.keyword, viewport_height, ih);
    // For example, a 200000 × 100000 image with content-width 100000 and auto height gets 0.5 on
    // both sides and is drawn 100000 × 50000. If content-height 80000 is given as well, the scales
    // 0.5 and 0.8 both become 0.5.
    if (uniform) {
        if (width_scale && height_scale) {
            width_scale = height_scale = std::min(*width_scale, *height_scale);
        } else if (width_scale) {
            height_scale = width_scale;
        } else if (height_scale) {
            width_scale = height_scale;
        }
    }
    GraphicSize size;
    size.content_width = scaled(intrinsic_width, width_scale.value_or(1.0));
    size.content_height = scaled(intrinsic_height, height_scale.value_or(1.0));
    // Where width or height is auto, the viewport is exactly the drawn content.
    size.width = viewport_width.value_or(size.content_width);
    size.height = viewport_height.value_or(size.content_height);
    return size;
}

}  // namespace lorp
