/*
 * Builds the PDF model of a whole area tree in one pass. render_pdf_deferred registers images,
 * opacity graphics states, embedded fonts and standard fonts, both into the document and into a
 * ResourceMaps that page drawing reads. It then surveys each Page area in arena order to get its
 * page entry and a guess at its content size, and maps named places onto the pages they fall on.
 * Page contents stay empty and are wrapped in an AreaPageContents that draws them from the tree on
 * demand. render_pdf runs that deferred path and then fills every page's content at once, so both
 * paths draw through the same resource maps.
 */
#include "render/pdf/pdf_renderer.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "render/pdf/area_drawing.h"
#include "render/pdf/embedded_fonts.h"
#include "render/pdf/image_resources.h"
#include "render/pdf/named_destinations.h"
#include "render/pdf/opacity_states.h"
#include "render/pdf/resource_maps.h"
#include "render/pdf/standard_font_resources.h"
#include "types/huge_pages.h"

namespace lorp {

namespace {

// One page of the tree: its Page area and the guessed size of its content.
struct PageToDraw {
    AreaId area;
    std::size_t expected_size;
};

// Draws the pages of a tree for the writer.
class AreaPageContents final : public PageContents {
public:
    // The resource maps and page list are moved in, but the tree is only referenced, so the tree
    // must outlive this object.
    AreaPageContents(const AreaTree& tree, ResourceMaps resources, std::vector<PageToDraw> pages)
        : tree_(tree), resources_(std::move(resources)), pages_(std::move(pages)) {}

    // index is a position in pages_, which matches document.pages because render_pdf_deferred
    // pushes to both in the same step.
    void append(std::size_t index, std::string& out) const override {
        append_page_content(tree_, pages_[index].area, resources_, out);
    }
    std::size_t expected_size(std::size_t index) const override {
        return pages_[index].expected_size;
    }

private:
    const AreaTree& tree_;
    ResourceMaps resources_;
    std::vector<PageToDraw> pages_;
};

}  // namespace

// PdfStream::begin_pass also starts from this, so both paths write the same version and title.
PdfDocument area_document() {
    PdfDocument document;
    document.version = "1.4";
    document.title = "LORP Generated PDF";
    return document;
}

ConversionError fallback_font_error(const std::string& path) {
    return ConversionError::generic("No font to embed for text in the standard fonts: " + path +
                                    " cannot be embedded");
}

Result<DeferredPdf> render_pdf_deferred(const AreaTree& tree, const FontFileMap& font_files,
                                        const PdfFileOptions& options) {
    PdfDocument document = area_document();
    document.compression = options.compression;
    ResourceMaps resources;
    // Image registration is the only step here that can fail, and its error returns before any
    // font is registered.
    if (Status images = register_images(tree, document.images, resources.images); !images.ok()) {
        return std::move(images).error();
    }
    register_opacity_states(tree, document.ext_gstates, resources.opacity_states);
    register_embedded_fonts(tree, font_files, document, resources.embedded, options);
    // When a needed fallback font could not be embedded, the whole render fails with the path from
    // the options.
    if (resources.embedded.fallback_failed()) {
        return fallback_font_error(options.fallback_font);
    }
    // This runs after register_embedded_fonts because it is given the faces that embedding took.
    register_standard_fonts(tree, resources.embedded.embedded_faces(), document.standard_fonts,
                            resources.run_fonts);

    std::vector<PageToDraw> pages;
    // Maps a Page area's id to its index in document.pages, so a named place found on an area can
    // become a page number.
    std::unordered_map<AreaId, std::size_t> page_indices;
    for (AreaId id = 0; id < tree.size(); ++id) {
        if (tree.get(id).kind == AreaKind::Page) {
            PageSurvey survey = survey_page(tree, id);
            // The index is taken before the push, so it is the position the new page is about to
            // occupy.
            page_indices.emplace(id, document.pages.size());
            document.pages.push_back(std::move(survey.page));
            pages.push_back({id, survey.expected_content_size});
        }
    }
    // Places that cannot be located, or whose page is not one of the collected Page areas, are
    // dropped without an error.
    for (const NamedPlace& place : tree.named_places()) {
        if (const std::optional<PlaceOnPage> at = locate_place(tree, place)) {
            if (const auto page = page_indices.find(at->page); page != page_indices.end()) {
                document.destinations.push_back({place.id, page->second, at->left, at->top});
            }
        }
    }
    return DeferredPdf{std::move(document), std::make_unique<AreaPageContents>(
                                                tree, std::move(resources), std::move(pages))};
}

Result<PdfDocument> render_pdf(const AreaTree& tree, const FontFileMap& font_files,
                               const PdfFileOptions& options) {
    Result<DeferredPdf> pdf = render_pdf_deferred(tree, font_files, options);
    if (!pdf.ok()) {
        return std::move(pdf).error();
    }
    for (std::size_t i = 0; i < pdf->document.pages.size(); ++i) {
        std::string& content = pdf->document.pages[i].content;
        // The buffer is reserved before advise_huge_pages so that the advice covers the whole
        // guessed buffer, not an empty string.
        content.reserve(pdf->contents->expected_size(i));
        advise_huge_pages(content.data(), content.capacity());
        pdf->contents->append(i, content);
    }
    return std::move(pdf->document);
}

}  // namespace lorp
