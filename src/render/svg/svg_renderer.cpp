/*
 * Renders an area tree to SVG by passing each Page area, in arena order, to an SvgStream between
 * begin_pass and end_pass, then returning finish(). The first step that fails returns its error
 * instead.
 */
#include "render/svg/svg_renderer.h"

#include "render/svg/svg_stream.h"

namespace lorp {

Result<std::string> render_svg(const AreaTree& tree) {
    return render_svg(tree, SvgRenderOptions{});
}

Result<std::string> render_svg(const AreaTree& tree, const SvgRenderOptions& options) {
    SvgStream stream(options);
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
