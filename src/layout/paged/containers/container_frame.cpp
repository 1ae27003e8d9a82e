/*
 * Places a container laid out whole on the page: frame_box_height gives its box's height there,
 * and place_in_frame adds the box to a group and moves the already laid-out content into it at the
 * offset the alignment asks. Both need the content's height, so the content is laid out first.
 */
#include "layout/paged/containers/container_frame.h"

#include <algorithm>

#include "area/rotation_frame.h"
#include "layout/engine/saturating.h"

namespace lorp {

namespace {

bool quarter_turned(Rotation r) {
    return r == Rotation::Quarter || r == Rotation::ThreeQuarters;
}

}  // namespace

// A fixed height wins; else a quarter turn takes the line length, else the content's own height.
std::int32_t frame_box_height(const ContainerFrame& frame, std::int32_t content_height) {
    if (frame.height) {
        return *frame.height;
    }
    // Turned a quarter, the content's lines run up or down the page.
    return quarter_turned(frame.rotation) ? frame.inner_width : content_height;
}

Status place_in_frame(AreaTree& areas, AreaId group, const ContainerFrame& frame, std::int32_t x,
                      std::int32_t y, std::int32_t width, std::int32_t height, AreaId content,
                      std::int32_t content_height) {
    Area box = Area::at(AreaKind::Block, x, y, std::max(0, width), std::max(0, height));
    // Traits are added only for clipping or turning; a plain box keeps none.
    if (frame.clip || frame.rotation != Rotation::None) {
        TraitRecord traits;
        traits.overflow = frame.clip ? Overflow::Hidden : Overflow::Unset;
        traits.rotation = frame.rotation;
        box.traits = SharedTraits(std::move(traits));
    }
    const std::int32_t inner_height = frame_size(frame.rotation, box.width, box.height).second;
    // Content taller than the box starts at its top whatever the alignment.
    const std::int32_t room = std::max(0, sat_sub(inner_height, content_height));
    // Box inner height 300 and content 100 leave room 200: Center shifts 100, After 200, any other
    // alignment 0.
    std::int32_t shift = 0;
    if (frame.align == keyword::DisplayAlign::Center) {
        shift = room / 2;
    } else if (frame.align == keyword::DisplayAlign::After) {
        shift = room;
    }
    const AreaId box_id = areas.add(std::move(box));
    // Each attach may fail, and the first failure is returned as it came.
    if (Status s = areas.attach_child(group, box_id); !s.ok()) {
        return s;
    }
    Area& inner = areas.get(content);
    inner.x = 0;
    inner.y = shift;
    return areas.attach_child(box_id, content);
}

}  // namespace lorp
