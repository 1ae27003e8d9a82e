#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fonts/font_sources.h"
#include "render/pdf/pdf_file_options.h"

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

    // Fonts, followed by the paged engine. `fonts` holds the faces named
    // for families and the folders searched with the installed fonts,
    // read once for every document; none: the installed fonts alone.
    std::shared_ptr<const FontSources> fonts;
    // The standard-14 names and the generic families are set in installed
    // faces with the same widths, embedded, instead of the standard fonts.
    bool embed_standard_fonts = false;
    // The defaults give the PDF bytes of the whole-tree writer.
    FontProgram font_program = FontProgram::Whole;
    StreamCompression compression = StreamCompression::None;
};

}  // namespace lorp
