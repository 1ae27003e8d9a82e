#pragma once

#include <memory>

#include "area/area_tree.h"
#include "error/result.h"
#include "render/pdf/font_file_map.h"
#include "render/pdf/page_contents.h"
#include "render/pdf/pdf_document.h"
#include "render/pdf/pdf_file_options.h"

namespace lorp {

// The PDF model of an area tree, for write_pdf. Resources shared by all pages
// come first: one image XObject per Image area holding image bytes, one
// graphics state per distinct opacity other than 1, and one standard-14 font
// per standard-14 face that glyph runs are drawn in, and one embedded font
// per family of font_files that areas name and per TrueType face that glyph
// runs are drawn in (see register_embedded_fonts). Then every Page area, in
// arena order, becomes a page of its size with its content stream and link
// annotations. Other text is set in the built-in Helvetica, or in the
// options' fallback font. The options' font program and compression apply;
// their document settings are left to apply_file_options. Fails with the
// message of the first image that cannot be converted, or when the fallback
// font is needed and cannot be embedded.
Result<PdfDocument> render_pdf(const AreaTree& tree, const FontFileMap& font_files,
                               const PdfFileOptions& options = {});

// The model of render_pdf with every page's content left empty, and what
// draws those contents straight into the file when write_pdf reaches them.
// The contents read the tree, which must outlive them.
struct DeferredPdf {
    PdfDocument document;
    std::unique_ptr<PageContents> contents;
};
Result<DeferredPdf> render_pdf_deferred(const AreaTree& tree, const FontFileMap& font_files,
                                        const PdfFileOptions& options = {});

// The error of text that the fallback font at `path` was to draw.
ConversionError fallback_font_error(const std::string& path);

// The model's document-wide fields, before any resource or page is added.
PdfDocument area_document();

}  // namespace lorp
