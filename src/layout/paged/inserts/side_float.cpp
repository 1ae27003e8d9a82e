#include "layout/paged/inserts/side_float.h"

#include <algorithm>
#include <vector>

#include "layout/engine/saturating.h"
#include "layout/paged/paged_context.h"
#include "layout/paged/static_content.h"

namespace lorp {

std::int32_t SideRoom::start_inset(std::int32_t start) const {
    return active() && at_start ? std::max(0, sat_sub(right, start)) : 0;
}

std::int32_t SideRoom::end_inset(std::int32_t start, std::int32_t width) const {
    return active() && !at_start ? std::max(0, sat_sub(sat_add(start, width), left)) : 0;
}

namespace {

std::int32_t float_width(PagedRun& run, NodeId node, std::int32_t row_width) {
    for (NodeId child : run.fo().children(node)) {
        const FoElementData* element = run.fo().node(child).element();
        if (element == nullptr || element->kind() != FoElement::BlockContainer) {
            continue;
        }
        if (const auto& ipd = run.style(child).inline_progression_dimension) {
            return std::clamp(ipd->resolve(Length::from_millipoints(row_width)).millipoints(), 0,
                              row_width);
        }
        break;
    }
    return row_width / 3;
}

}  // namespace

Result<SideFloat> lay_out_side_float(PagedRun& run, NodeId node, std::int32_t row_start,
                                     std::int32_t row_width, std::string_view page_text,
                                     const MarkerLookup* markers) {
    const keyword::Float side = run.style(node).floating;
    SideFloat out;
    out.at_start = side != keyword::Float::End && side != keyword::Float::Right;
    const std::int32_t width = float_width(run, node, row_width);
    out.left = out.at_start ? row_start : sat_sub(sat_add(row_start, row_width), width);
    out.right = sat_add(out.left, width);

    AreaTree& areas = run.pass.areas;
    out.area = areas.add(Area::at(AreaKind::Float, out.left, 0, width, 0));
    Result<std::int32_t> height =
        stack_static_blocks(run, node, out.area, width, page_text, markers);
    if (!height) {
        return std::move(height).error();
    }
    out.height = *height;
    areas.get(out.area).height = out.height;
    return out;
}

}  // namespace lorp
