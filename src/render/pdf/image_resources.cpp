/*
 * Converts Image areas to PdfImage entries, appending each to `images` and recording the area's
 * index into that vector in `image_of_area`.
 */
#include "render/pdf/image_resources.h"

#include "render/pdf/image_xobject.h"

namespace lorp {

Status register_image(const AreaTree& tree, AreaId id, std::vector<PdfImage>& images,
                      std::unordered_map<AreaId, std::size_t>& image_of_area) {
    const Area& area = tree.get(id);
    // Non-image areas, and image areas without image bytes, are skipped without error.
    if (area.kind != AreaKind::Image || !area.has_image()) {
        return ok_status();
    }
    Result<PdfImage> image = to_pdf_image(tree.image(area));
    if (!image.ok()) {
        return std::move(image).error();
    }
    // The index is taken before push_back, so it is the slot the image lands in.
    image_of_area.emplace(id, images.size());
    images.push_back(std::move(image).value());
    return ok_status();
}

Status register_images(const AreaTree& tree, std::vector<PdfImage>& images,
                       std::unordered_map<AreaId, std::size_t>& image_of_area) {
    for (AreaId id = 0; id < tree.size(); ++id) {
        if (Status s = register_image(tree, id, images, image_of_area); !s.ok()) {
            return s;
        }
    }
    return ok_status();
}

}  // namespace lorp
