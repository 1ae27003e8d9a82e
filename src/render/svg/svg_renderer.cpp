#include "render/svg/svg_renderer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "render/svg/svg_stream.h"

namespace lorp {

namespace {

// A guess at the bytes an area's lines take: the lines of a text
// run, a background, border sides and a clip group are each some dozens of
// bytes of markup around their numbers.
std::size_t expected_size(const Area& area) {
    const TraitRecord& traits = *area.traits;
    std::size_t size = 0;
    if (const std::string* text = area.text()) {
        size += 96 + text->size();
    }
    if (traits.background_color) {
        size += 80;
    }
    if (traits.border_widths) {
        size += 4 * 80;
    }
    if (traits.overflow != Overflow::Unset) {
        size += 160;
    }
    return size;
}

}  // namespace

Result<std::string> render_svg(const AreaTree& tree) {
    return render_svg(tree, SvgRenderOptions{});
}

Result<std::string> render_svg(const AreaTree& tree, const SvgRenderOptions& options) {
    std::size_t size = 256;
    for (AreaId id = 0; id < tree.size(); ++id) {
        const Area& area = tree.get(id);
        size += expected_size(area);
        if (const auto* image = std::get_if<ImageContent>(&area.content)) {
            size += image->bytes.size() * 4 / 3 + 64;  // its data URI
        }
    }
    SvgStream stream(options, size);
    stream.begin_pass();
    for (AreaId id = 0; id < tree.size(); ++id) {
        if (tree.get(id).kind == AreaKind::Page) {
            if (Status s = stream.page(tree, id); !s.ok()) {
                return std::move(s).error();
            }
        }
    }
    if (Status s = stream.end_pass(tree); !s.ok()) {
        return std::move(s).error();
    }
    return stream.finish();
}

}  // namespace lorp
