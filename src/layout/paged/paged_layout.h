#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "area/area_tree.h"
#include "error/result.h"
#include "fo/fo_tree.h"

namespace lorp {

// What the paged engine needs to know beyond the document.
struct PagedLayoutOptions {
    // Page size for masters that give none (A4).
    std::int32_t default_page_width = 595276;
    std::int32_t default_page_height = 841890;
    // Relative image paths resolve against this folder; images outside it are refused.
    std::string base_dir;
    // Layout stops with an error past this many pages; none means no limit.
    std::optional<std::uint32_t> max_pages;
};

// Lays out every page-sequence of the document on as many pages as its content
// needs, breaking text into lines and lines into pages.
Result<AreaTree> layout_paged(const FoTree& tree, const PagedLayoutOptions& options);

}  // namespace lorp
