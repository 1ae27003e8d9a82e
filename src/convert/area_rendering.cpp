#include "convert/area_rendering.h"

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "render/pdf/pdf_renderer.h"
#include "render/pdf/pdf_stream.h"
#include "render/pdf/pdf_writer.h"
#include "render/svg/svg_renderer.h"
#include "render/svg/svg_stream.h"
#include "render/text/text_renderer.h"

namespace lorp {

namespace {

// Each page is drawn straight into the file as the writer reaches it.
Result<std::string> write_pdf_file(const AreaTree& areas, const PdfFileOptions& options) {
    Result<DeferredPdf> pdf = render_pdf_deferred(areas, FontFileMap{}, options);
    if (!pdf.ok()) {
        return std::move(pdf).error();
    }
    apply_file_options(pdf->document, options);
    return write_pdf(std::move(pdf->document), *pdf->contents);
}

// The FO tree's many small blocks, freed, stay with the allocator, while a
// PDF or SVG file is one large new block: hand the free pages back to the
// system first, so the file does not come on top of them. A plain-text file
// is small beside the area tree, so it skips this.
void release_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

Result<std::string> render_areas(const AreaTree& areas, OutputFormat format,
                                 const PageOutputOptions& options) {
    switch (format) {
        case OutputFormat::Text:
            return render_text(areas, options.text);
        case OutputFormat::Svg:
            release_free_memory();
            return render_svg(areas, options.svg);
        case OutputFormat::Pdf:
            release_free_memory();
            return write_pdf_file(areas, options.pdf);
    }
    return write_pdf_file(areas, options.pdf);
}

Result<SizedPdf> render_sized_pdf(const AreaTree& areas, const PdfFileOptions& options) {
    release_free_memory();
    Result<PdfDocument> pdf = render_pdf(areas, FontFileMap{}, options);
    if (!pdf.ok()) {
        return std::move(pdf).error();
    }
    apply_file_options(pdf.value(), options);
    return size_pdf(std::move(pdf).value());
}

Result<std::string> render_streamed(const std::function<Status(PageSink&)>& lay_out,
                                    OutputFormat format, const PageOutputOptions& options) {
    switch (format) {
        case OutputFormat::Text: {
            TextStream text(options.text);
            if (Status s = lay_out(text); !s.ok()) {
                return std::move(s).error();
            }
            return text.finish();
        }
        case OutputFormat::Svg: {
            SvgStream svg(options.svg);
            if (Status s = lay_out(svg); !s.ok()) {
                return std::move(s).error();
            }
            release_free_memory();
            return svg.finish();
        }
        case OutputFormat::Pdf:
            break;
    }
    PdfStream pdf(options.pdf);
    if (Status s = lay_out(pdf); !s.ok()) {
        return std::move(s).error();
    }
    release_free_memory();
    return pdf.finish();
}

Result<SizedPdf> render_streamed_sized_pdf(const std::function<Status(PageSink&)>& lay_out,
                                           const PageOutputOptions& options) {
    PdfStream pdf(options.pdf);
    if (Status s = lay_out(pdf); !s.ok()) {
        return std::move(s).error();
    }
    release_free_memory();
    return pdf.finish_sized();
}

}  // namespace lorp
