/*
 * Assigns every object number of the file from the model's counts, block after block, beginning
 * after the fixed catalog, page tree and default font objects. count_outline_items supplies the
 * size of the outline block, which holds the items at every depth.
 */
#include "render/pdf/object_numbers.h"

namespace lorp {

std::size_t count_outline_items(const std::vector<OutlineItem>& items) {
    // An explicit stack: the nesting depth is the producer's to choose.
    std::vector<const std::vector<OutlineItem>*> groups{&items};
    std::size_t total = 0;
    // Each group is popped once and adds its own size, so every item counts exactly once, whatever
    // order the groups are visited in.
    while (!groups.empty()) {
        const auto* group = groups.back();
        groups.pop_back();
        total += group->size();
        for (const auto& item : *group) {
            if (!item.children.empty()) {
                groups.push_back(&item.children);
            }
        }
    }
    return total;
}

ObjectNumbers number_objects(const PdfDocument& document) {
    ObjectNumbers numbers;
    std::size_t next = ObjectNumbers::kDefaultFont + 1;
    if (document.outline) {
        // The outline root comes first, followed by one contiguous run holding all its items.
        numbers.outline_root = next++;
        numbers.first_outline_item = next;
        numbers.outline_items = count_outline_items(*document.outline);
        next += numbers.outline_items;
    }
    if (document.encryption) {
        numbers.encryption = next++;
    }
    // Metadata is present when either conformance bit is set, but there is only one metadata
    // object.
    if (document.conformance & (kConformancePdfA1b | kConformancePdfUa1)) {
        numbers.metadata = next++;
    }
    if (document.conformance & kConformancePdfA1b) {
        // This block takes two numbers: the output intent, then the ICC profile stream that
        // icc_profile() returns.
        numbers.output_intent = next;
        next += 2;
    }
    if (document.conformance & kConformancePdfUa1) {
        numbers.struct_tree_root = next++;
    }
    numbers.first_standard_font = next;
    next += document.standard_fonts.size();
    numbers.first_font = next;
    numbers.font_cid_sets = document.font_cid_sets;
    // The block size depends on font_cid_sets, which has just been copied from the model. For
    // example, three fonts with CID sets take 21 numbers.
    next += numbers.objects_per_font() * document.fonts.size();
    numbers.first_image = next;
    next += document.images.size();
    numbers.first_shading = next;
    next += 2 * document.shadings.size();
    numbers.first_ext_gstate = next;
    next += document.ext_gstates.size();
    numbers.first_page = next;
    next += 2 * document.pages.size();
    numbers.first_link = next;
    for (const auto& page : document.pages) {
        next += page.links.size();
    }
    // next is one past the highest number used. With no outline, extras or resources and a single
    // page, the page is 4, its content is 5, next is 6 and last is 5.
    numbers.last = next - 1;
    return numbers;
}

}  // namespace lorp
