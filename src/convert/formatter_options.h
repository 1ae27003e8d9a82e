#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lorp {

// Which layout engine turns the FO tree into pages.
enum class LayoutEngine {
    // The converter's own: one page per page sequence, text neither measured
    // nor broken. Its output is byte for byte that of the conversions.
    Simple,
    // Text broken into lines and lines into as many pages as they need.
    Paged,
};

// The choices a Formatter is made with; they hold for every document it
// formats.
struct FormatterOptions {
    LayoutEngine engine = LayoutEngine::Paged;
    // The folder relative resource paths resolve against. Empty: the input
    // file's folder when formatting a file, else the current folder.
    std::string base_dir;
    // Formatting fails when the document needs more pages; none: no limit.
    std::optional<std::uint32_t> max_pages;
};

}  // namespace lorp
