#pragma once

#include <functional>
#include <string>

#include "area/area_tree.h"
#include "area/page_sink.h"
#include "convert/output_format.h"
#include "error/result.h"
#include "render/pdf/pdf_file_options.h"
#include "render/pdf/pdf_writer.h"
#include "render/svg/svg_render_options.h"
#include "render/text/text_render_options.h"

namespace lorp {

// How the renderers that can show several pages in one document show them.
// The defaults are those of the converter's own conversions.
struct PageOutputOptions {
    SvgRenderOptions svg;
    TextRenderOptions text;
    PdfFileOptions pdf{};
};

// The laid-out document in `format`: a PDF file, an SVG document or text.
// Fails only with the renderer's error.
Result<std::string> render_areas(const AreaTree& areas, OutputFormat format,
                                 const PageOutputOptions& options);

// The PDF file render_areas makes, measured, for storage of its size. Each
// page's content is drawn before the file is measured.
Result<SizedPdf> render_sized_pdf(const AreaTree& areas, const PdfFileOptions& options = {});

// The same for a layout that hands its pages on as it finishes them:
// `lay_out` runs it into the renderer of `format`, and the output is
// completed once it returns. Fails with what lay_out fails with, else with
// the renderer's error.
Result<std::string> render_streamed(const std::function<Status(PageSink&)>& lay_out,
                                    OutputFormat format, const PageOutputOptions& options);

// The PDF file render_streamed makes, measured, for storage of its size.
Result<SizedPdf> render_streamed_sized_pdf(const std::function<Status(PageSink&)>& lay_out,
                                           const PageOutputOptions& options);

}  // namespace lorp
