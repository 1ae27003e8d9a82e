#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "area/area_tree.h"
#include "area/page_sink.h"
#include "error/result.h"
#include "fo/fo_tree.h"
#include "fonts/font_catalog.h"
#include "fonts/font_sources.h"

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
    // Faces named for families, and folders searched with the installed
    // fonts; none: the installed fonts alone.
    std::shared_ptr<const FontSources> fonts;
    StandardFontUse standard_fonts = StandardFontUse::Builtin;
};

// Lays out every page-sequence of the document on as many pages as its content
// needs, breaking text into lines and lines into pages.
Result<AreaTree> layout_paged(const FoTree& tree, const PagedLayoutOptions& options);

// The same pages handed to `sink` one at a time as each is final, their areas
// released after, so that memory holds a few pages rather than the document.
// A document citing page numbers is laid out first without handing pages on
// until its citations are known, then again for the sink; the sink sees the
// pages layout_paged would give. Fails with the layout's first failure, else
// with the sink's.
Status layout_paged(const FoTree& tree, const PagedLayoutOptions& options, PageSink& sink);

}  // namespace lorp
