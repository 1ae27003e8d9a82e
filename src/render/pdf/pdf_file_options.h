#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fonts/font_sources.h"
#include "render/pdf/document_settings.h"
#include "render/pdf/pdf_document.h"

namespace lorp {

// What goes into an embedded font's program.
enum class FontProgram : std::uint8_t {
    Whole,  // the file as it is
    // The glyphs the document draws, under a name with a subset tag; the
    // widths list the used codes alone.
    Subset,
};

// How a streamed PDF file stores what it embeds. The defaults give the
// bytes of the whole-tree writer.
struct PdfFileOptions {
    FontProgram font_program = FontProgram::Whole;
    StreamCompression compression = StreamCompression::None;
    // Font files read already, used instead of reading them again.
    std::shared_ptr<const FontSources> fonts;
    // A TrueType file that draws, embedded, all text no other embedded font
    // draws; the file then declares no font it does not embed. Empty: such
    // text is set in the standard fonts.
    std::string fallback_font;
    DocumentSettings document;
};

// The options' settings and fallback font applied to a finished model.
void apply_file_options(PdfDocument& document, const PdfFileOptions& options);

}  // namespace lorp
