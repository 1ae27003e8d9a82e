#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "render/pdf/pdf_permissions.h"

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

// What a PDF file says about itself and who may open it.
struct DocumentOptions {
    // Each one absent is taken from the document when it gives it: the
    // language from fo:root, the others from the XMP block of
    // fo:declarations (dc:title, dc:creator, dc:description).
    std::optional<std::string> title;
    std::optional<std::string> author;
    std::optional<std::string> subject;
    std::optional<std::string> language;
    // PDF/A-1b: the standard-14 names are set in embedded faces, and text
    // that has no embedded font otherwise is drawn with fallback_font,
    // which must then name a TrueType file.
    bool pdf_a = false;
    std::string fallback_font;
    // Either password encrypts the file with AES-256; without an owner
    // password, the owner's is a random one nobody knows.
    std::optional<std::string> user_password;
    std::optional<std::string> owner_password;
    std::uint32_t permissions = kAllPdfPermissions;  // PdfPermission bits
    // Whether what the options leave absent, and the bookmark tree, are
    // taken from the document.
    bool from_document = false;

    // Whether any option is set.
    bool any() const {
        return title || author || subject || language || pdf_a || user_password || owner_password;
    }
    // Whether the PDF file says more than the renderer's own: without,
    // the file is the bytes of the renderer's defaults.
    bool engaged() const { return any() || from_document; }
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
    DocumentOptions document;
};

}  // namespace lorp
