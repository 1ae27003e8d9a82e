#pragma once

#include <string_view>
#include <unordered_map>

#include "fo/fo_tree.h"

namespace lorp {

// The marker of each class that the pages of earlier page-sequences leave
// to retrieve-boundary="document": class names view the tree.
using DocumentMarkers = std::unordered_map<std::string_view, NodeId>;

}  // namespace lorp
