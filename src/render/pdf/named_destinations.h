#pragma once

#include <optional>

#include "area/area_tree.h"
#include "render/pdf/pdf_document.h"

namespace lorp {

// A named place on its page: the Page area and the place's corner in PDF
// user space points.
struct PlaceOnPage {
    AreaId page = 0;
    double left = 0;
    double top = 0;
};

// None when the place's area is released or not on a page.
std::optional<PlaceOnPage> locate_place(const AreaTree& tree, const NamedPlace& place);

}  // namespace lorp
