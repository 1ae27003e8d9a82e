/*
 * Frees the out-of-line attribute record of an element node, and trims the white space of text
 * nodes on demand.
 */
#include "fo/fo_node_data.h"

#include "types/white_space.h"

namespace lorp {

namespace {

// The || fold stops at the matching index, so at most one delete runs.
template <std::size_t... I>
void destroy(element_detail::Extras* extras, std::index_sequence<I...>) {
    // Deletes through the record's own type: exactly one alternative matches.
    (void)((extras->type == I ? (delete static_cast<element_detail::TypedExtras<
                                     std::variant_alternative_t<I, ElementAttributes>>*>(extras),
                                 true)
                              : false) ||
           ...);
}

}  // namespace

void FoElementData::release() noexcept {
    if (has_extras_) {
        destroy(static_cast<element_detail::Extras*>(target_),
                std::make_index_sequence<std::variant_size_v<ElementAttributes>>());
        // Clearing the flag makes any later release do nothing.
        has_extras_ = false;
    }
}

std::string_view TextNode::trimmed() const {
    return trim_white_space(text);
}

}  // namespace lorp
