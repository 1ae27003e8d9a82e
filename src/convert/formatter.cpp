/*
 * Runs XSL-FO text through one of two pipelines, chosen by options.engine. The paged pipeline
 * builds the FO tree and hands a lay-out function to a streaming renderer, so each page is
 * rendered as it is made. The simple pipeline lays out a whole area tree, checks the page limit,
 * then renders it. Both pipelines are templates over a render callback, so format_document (bytes)
 * and format_sized_pdf (a measured PDF) share them. format_file wraps format_document with
 * reading, decoding, choosing the base folder and replacing the output file in one step.
 */
#include "convert/formatter.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "convert/area_rendering.h"
#include "convert/conversion.h"
#include "convert/document_decoding.h"
#include "convert/file_access.h"
#include "convert/formatter_document.h"
#include "fo/builder.h"
#include "layout/paged/paged_layout.h"
#include "types/number_text.h"

namespace lorp {

namespace {

// The simple engine's output is the conversions'; the paged engine's pages
// stand one below another in SVG and are parted by form feeds in text.
PageOutputOptions page_output(LayoutEngine engine) {
    switch (engine) {
        case LayoutEngine::Simple:
            break;
        case LayoutEngine::Paged:
            return PageOutputOptions{
                SvgRenderOptions{SvgPageArrangement::Stacked},
                TextRenderOptions{TextPageBreak::FormFeed, TextRegionOrder::Reading},
            };
    }
    // Reached for Simple: default options leave the output exactly as the conversions make it.
    return PageOutputOptions{};
}

std::size_t page_count(const AreaTree& areas) {
    std::size_t pages = 0;
    // Every Page area is counted wherever it sits in the tree, in one pass over all the areas.
    for (AreaId id = 0; id < areas.size(); ++id) {
        pages += areas.get(id).kind == AreaKind::Page ? 1 : 0;
    }
    return pages;
}

// The paged engine stops at the limit itself; the simple engine knows none,
// so what it made is counted, in one pass over the areas.
Status check_page_limit(const AreaTree& areas, std::optional<std::uint32_t> max_pages) {
    if (max_pages && page_count(areas) > *max_pages) {
        std::string message = "The document needs more than ";
        append_integer(message, *max_pages);
        // The noun agrees with the limit: a limit of 1 gives "more than 1 page", a limit of 3
        // gives "more than 3 pages".
        message += *max_pages == 1 ? " page" : " pages";
        return ConversionError::generic(std::move(message));
    }
    return ok_status();
}

// How the Formatter's PDF files are written: its fonts and compression,
// and the document's settings.
PdfFileOptions pdf_file_options(std::string_view fo, const FormatterOptions& options) {
    PdfFileOptions pdf;
    pdf.font_program = options.font_program;
    pdf.compression = options.compression;
    pdf.fonts = options.fonts;
    // Only a PDF/A file needs the fallback, for text that no embedded font draws.
    if (options.document.pdf_a) {
        pdf.fallback_font = options.document.fallback_font;
    }
    pdf.document = document_settings(fo, options.document);
    return pdf;
}

// The paged engine hands each page to the renderer as soon as it is final;
// the FO tree is released before the output is completed. render(lay_out,
// output) runs the layout into a renderer and completes its output.
template <class Output, class Render>
Result<Output> format_paged(std::string_view fo, const FormatterOptions& options,
                            OutputFormat format, Render render) {
    // The tree is held in an optional so the lay-out step can reset it once layout_paged returns,
    // freeing it before the renderer completes its output.
    std::optional<FoTree> tree;
    if (Result<FoTree> built = build_fo_tree(fo, Dialect::Xsl11); built.ok()) {
        tree.emplace(std::move(built).value());
    } else {
        return std::move(built).error();
    }
    PagedLayoutOptions paged;
    paged.base_dir = options.base_dir.empty() ? std::string(".") : options.base_dir;
    paged.max_pages = options.max_pages;
    paged.fonts = options.fonts;
    // PDF/A requires the standard-14 names in embedded faces, so it forces embedding even when the
    // option is off.
    paged.standard_fonts = options.embed_standard_fonts || options.document.pdf_a
                               ? StandardFontUse::Embedded
                               : StandardFontUse::Builtin;
    PageOutputOptions output = page_output(LayoutEngine::Paged);
    if (format == OutputFormat::Pdf) {
        if (options.document.engaged()) {
            output.pdf = pdf_file_options(fo, options);
        } else {
            // Without engaged document options, the PDF carries only the options' font program,
            // compression and fonts; the two remaining fields stay value-initialized, so no
            // document settings are written.
            output.pdf = {options.font_program, options.compression, options.fonts, {}, {}};
        }
    }
    // Captures the tree and the layout options by reference, so it must run while this call is
    // still active, as it does inside render below.
    const auto lay_out = [&](PageSink& sink) {
        Status done = layout_paged(*tree, paged, sink);
        tree.reset();
        return done;
    };
    // The lambda is wrapped in std::function so the render callbacks receive a single lay-out
    // type.
    return render(std::function<Status(PageSink&)>(lay_out), output);
}

// The simple engine lays out the whole document first; render(areas,
// output) renders it.
template <class Output, class Render>
Result<Output> format_simple(std::string_view fo, const FormatterOptions& options,
                             OutputFormat format, Render render) {
    Result<AreaTree> areas = lay_out_document(fo);
    if (!areas.ok()) {
        return std::move(areas).error();
    }
    // The limit is checked before rendering, so a document over the limit renders nothing.
    if (Status limit = check_page_limit(areas.value(), options.max_pages); !limit.ok()) {
        return std::move(limit).error();
    }
    // Without document options, the converter's bytes.
    PageOutputOptions output = page_output(options.engine);
    // PDF document settings are added only when the options are engaged; otherwise the renderer's
    // defaults keep the converter's exact bytes.
    if (format == OutputFormat::Pdf && options.document.engaged()) {
        output.pdf = pdf_file_options(fo, options);
    }
    return render(areas.value(), output);
}

}  // namespace

Result<std::string> format_document(std::string_view fo, const FormatterOptions& options,
                                    OutputFormat format) {
    if (options.engine == LayoutEngine::Paged) {
        return format_paged<std::string>(
            fo, options, format, [format](const auto& lay_out, const PageOutputOptions& output) {
                return render_streamed(lay_out, format, output);
            });
    }
    return format_simple<std::string>(
        fo, options, format, [format](const AreaTree& areas, const PageOutputOptions& output) {
            return render_areas(areas, format, output);
        });
}

Result<SizedPdf> format_sized_pdf(std::string_view fo, const FormatterOptions& options) {
    if (options.engine == LayoutEngine::Paged) {
        return format_paged<SizedPdf>(fo, options, OutputFormat::Pdf,
                                      [](const auto& lay_out, const PageOutputOptions& output) {
                                          return render_streamed_sized_pdf(lay_out, output);
                                      });
    }
    return format_simple<SizedPdf>(fo, options, OutputFormat::Pdf,
                                   [](const AreaTree& areas, const PageOutputOptions& output) {
                                       // Only the PDF part of the page options reaches this
                                       // renderer; the SVG and text arrangements play no part in a
                                       // PDF file.
                                       return render_sized_pdf(areas, output.pdf);
                                   });
}

std::optional<ConvertFileError> format_file(std::string_view input_path,
                                            std::string_view output_path,
                                            const FormatterOptions& options) {
    std::variant<std::string, IoFailure> input = read_whole_file(input_path);
    if (const IoFailure* failure = std::get_if<IoFailure>(&input)) {
        return read_failure(input_path, failure->text);
    }
    std::variant<std::string, DecodingFailure> document =
        decode_document(std::move(std::get<std::string>(input)));
    if (const DecodingFailure* failure = std::get_if<DecodingFailure>(&document)) {
        return read_failure(input_path, failure->text);
    }

    // A copy, so that the caller's options are not changed when a base folder is filled in.
    FormatterOptions for_file = options;
    if (for_file.base_dir.empty()) {
        const std::size_t slash = input_path.rfind('/');
        // The folder of the input path: "docs/a.fo" gives "docs", "/a.fo" gives "/", and "a.fo"
        // gives ".".
        for_file.base_dir = slash == std::string_view::npos ? std::string(".")
                            : slash == 0                    ? std::string("/")
                                         : std::string(input_path.substr(0, slash));
    }
    Result<std::string> output =
        format_document(std::get<std::string>(document), for_file, output_format_for(output_path));
    if (!output.ok()) {
        return std::move(output).error();
    }
    // Written only after formatting succeeds, so a failed conversion leaves an existing output
    // file as it was.
    if (std::optional<IoFailure> failure = replace_whole_file(output_path, output.value())) {
        return write_failure(output_path, failure->text);
    }
    return std::nullopt;
}

}  // namespace lorp
