#pragma once

#include <optional>
#include <string_view>

#include "fo/element_attributes.h"

namespace lorp {

// Where a basic-link goes: its external destination, the URI its text
// names, when it has one; otherwise its internal destination, an id of
// this document whatever the text reads like.
struct LinkTarget {
    std::string_view destination;
    bool external = false;
};

// None when the link names neither destination.
std::optional<LinkTarget> link_target(const LinkAttributes& link);

}  // namespace lorp
