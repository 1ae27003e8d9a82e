/*
 * Implements PdfStream, a PageSink that builds the PDF model while layout hands it pages.
 * begin_pass resets every registry. see registers the resources of areas not seen yet and drops
 * map entries for areas the tree no longer keeps. page draws one page's content, compressing it at
 * once when the file's streams are compressed, and records the named places that land on that
 * page. end_pass catches up on the remaining areas. finish or finish_sized then turns the
 * collected model into a file or a measured file. The counters seen_ and named_seen_ assume the
 * call order begin_pass, page for each page, end_pass, then finish.
 */
#include "render/pdf/pdf_stream.h"

#include <algorithm>
#include <utility>

#include "render/pdf/area_drawing.h"
#include "render/pdf/flate.h"
#include "render/pdf/image_resources.h"
#include "render/pdf/named_destinations.h"
#include "render/pdf/pdf_writer.h"

namespace lorp {

void PdfStream::begin_pass() {
    // Everything is reset, seen_ and named_seen_ included, so a new pass registers from area 0
    // again instead of adding to the last pass's document.
    document_ = area_document();
    document_.compression = options_.compression;
    resources_ = ResourceMaps{};
    fonts_ = StandardFontRegistry{};
    // The embedded registry is started after document_ is reset, because it is given the new
    // document.
    resources_.embedded.begin(font_files_, document_, options_);
    opacities_ = OpacityStates{};
    seen_ = 0;
    named_seen_ = 0;
    mapped_.clear();
}

Status PdfStream::see(const AreaTree& tree) {
    // Starts at the later of the first unseen area and the first area the tree still keeps, so
    // areas released before being seen are never registered.
    for (AreaId id = std::max(seen_, tree.first_kept()); id < tree.size(); ++id) {
        const Area& area = tree.get(id);
        if (Status s = register_image(tree, id, document_.images, resources_.images); !s.ok()) {
            return s;
        }
        opacities_.note(id, area, document_.ext_gstates, resources_.opacity_states);
        resources_.embedded.note(tree, area);
        fonts_.note(tree, area, resources_.embedded.embedded_faces());
        // Only areas that received an image or opacity entry are tracked, which keeps the deque as
        // small as the mapped set.
        if (resources_.images.count(id) != 0 || resources_.opacity_states.count(id) != 0) {
            mapped_.push_back(id);
        }
    }
    seen_ = tree.size();
    // Ids are pushed in increasing order across calls, so every released entry sits at the front
    // of mapped_ and popping the front is enough.
    while (!mapped_.empty() && mapped_.front() < tree.first_kept()) {
        resources_.images.erase(mapped_.front());
        resources_.opacity_states.erase(mapped_.front());
        mapped_.pop_front();
    }
    return ok_status();
}

Status PdfStream::page(const AreaTree& tree, AreaId page) {
    // see runs first so that every area up to the tree's current end, this page's areas included,
    // has its resources before the page is drawn.
    if (Status s = see(tree); !s.ok()) {
        return s;
    }
    fonts_.run_fonts(tree, resources_.run_fonts);
    PageSurvey survey = survey_page(tree, page);
    if (document_.compression == StreamCompression::Flate) {
        // Pages wait for the end of the document compressed: a fraction of
        // their drawn size.
        scratch_.clear();
        // scratch_ is cleared rather than replaced, so its capacity carries over from page to
        // page.
        scratch_.reserve(survey.expected_content_size);
        append_page_content(tree, page, resources_, scratch_);
        survey.page.content = flate_compress(scratch_);
        survey.page.content.shrink_to_fit();  // compression reserves for a poor ratio
        // The writer reads this flag to emit the content as an already-encoded FlateDecode stream
        // instead of compressing it again.
        survey.page.content_compressed = true;
    } else {
        survey.page.content.reserve(survey.expected_content_size);
        append_page_content(tree, page, resources_, survey.page.content);
        // The page string lives until the end of the document, so whatever the guessed reservation
        // did not use is given back.
        survey.page.content.shrink_to_fit();
    }
    document_.pages.push_back(std::move(survey.page));
    // Places come in page order: those of later pages wait for theirs.
    const std::vector<NamedPlace>& places = tree.named_places();
    // named_seen_ persists across calls. With place A on this page and B on the next, A is added,
    // the loop breaks at B with named_seen_ 1, and B is handled on the next call.
    for (; named_seen_ < places.size(); ++named_seen_) {
        const std::optional<PlaceOnPage> at = locate_place(tree, places[named_seen_]);
        if (at && at->page != page) {
            break;
        }
        if (at) {
            // The page just pushed is the last one, at index size - 1.
            document_.destinations.push_back(
                {places[named_seen_].id, document_.pages.size() - 1, at->left, at->top});
        }
    }
    return ok_status();
}

Status PdfStream::end_pass(const AreaTree& tree) {
    // Registers the areas after the last page, so the resource lists cover the whole tree.
    return see(tree);
}

Result<PdfDocument> PdfStream::finished_document() {
    if (resources_.embedded.fallback_failed()) {
        return fallback_font_error(options_.fallback_font);
    }
    // Swapping with an empty string frees the scratch capacity, which clear would keep.
    std::string().swap(scratch_);
    // Standard fonts and embedded fonts are finalized only here, after every page has been seen.
    document_.standard_fonts = fonts_.fonts();
    resources_.embedded.finish();
    apply_file_options(document_, options_);
    return std::move(document_);
}

Result<std::string> PdfStream::finish() {
    Result<PdfDocument> document = finished_document();
    if (!document.ok()) {
        return std::move(document).error();
    }
    return write_pdf(std::move(document).value());
}

Result<SizedPdf> PdfStream::finish_sized() {
    Result<PdfDocument> document = finished_document();
    if (!document.ok()) {
        return std::move(document).error();
    }
    return size_pdf(std::move(document).value());
}

}  // namespace lorp
