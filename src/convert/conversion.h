#pragma once

#include <string>
#include <string_view>

#include "area/area_tree.h"
#include "convert/output_format.h"
#include "error/result.h"
#include "render/pdf/pdf_writer.h"

namespace lorp {

// The document parsed and laid out by the converter's own engine, one page
// per page sequence. The FO tree is released before this returns: the area
// tree holds everything the renderers read.
Result<AreaTree> lay_out_document(std::string_view fo_xml);

// One conversion, start to end: parse `fo_xml` into its tree, lay it out and
// render it. Everything built on the way is released before returning; the
// first failing stage's error is returned unchanged.
Result<std::string> convert(std::string_view fo_xml, OutputFormat format);

// The complete PDF file.
Result<std::string> convert_to_pdf(std::string_view fo_xml);
// The same file, measured, to be written into storage of its size.
Result<SizedPdf> convert_to_sized_pdf(std::string_view fo_xml);
// One SVG document, UTF-8.
Result<std::string> convert_to_svg(std::string_view fo_xml);
// Plain UTF-8 text.
Result<std::string> convert_to_text(std::string_view fo_xml);

}  // namespace lorp
