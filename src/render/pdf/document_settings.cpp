/*
 * Copies a file's document-level settings into the PDF model, and turns its flat list of
 * depth-tagged bookmarks into a nested outline. Bookmark targets are looked up by name among the
 * model's destinations, so those must already be in the model. apply_file_options first drops the
 * standard fonts when a fallback font is given, then applies the settings.
 */
#include "render/pdf/document_settings.h"

#include "render/pdf/pdf_file_options.h"

#include <string_view>
#include <unordered_map>

namespace lorp {

namespace {

std::vector<OutlineItem> nest_bookmarks(const std::vector<PdfBookmark>& bookmarks,
                                        const std::vector<NamedDestination>& destinations,
                                        const std::vector<PdfPage>& pages) {
    // Keyed by views of the destinations' names; emplace keeps the first destination of a repeated
    // name.
    std::unordered_map<std::string_view, const NamedDestination*> places;
    for (const NamedDestination& destination : destinations) {
        places.emplace(destination.name, &destination);
    }
    // Each bookmark's parent (kTop for the top level), then each group's
    // size, so every children vector is reserved whole before it is filled
    // and the items' addresses hold.
    constexpr std::size_t kTop = static_cast<std::size_t>(-1);
    std::vector<std::size_t> parents(bookmarks.size(), kTop);
    std::vector<std::size_t> child_counts(bookmarks.size(), 0);
    std::size_t top_count = 0;
    std::vector<std::size_t> open;  // the ancestors of the next bookmark
    for (std::size_t k = 0; k < bookmarks.size(); ++k) {
        // Depths 0, 1, 1, 0: bookmark 1 keeps [0] open and takes 0 as parent; bookmark 2 pops 1
        // and also takes 0; bookmark 3 empties the stack and is top level. A depth deeper than the
        // stack allows attaches to the last bookmark.
        while (open.size() > bookmarks[k].depth) {
            open.pop_back();
        }
        if (open.empty()) {
            ++top_count;
        } else {
            parents[k] = open.back();
            ++child_counts[open.back()];
        }
        open.push_back(k);
    }
    std::vector<OutlineItem> outline;
    outline.reserve(top_count);
    // Pointers into the tree being built; they stay valid only because each vector gets its final
    // capacity before anything is added to it.
    std::vector<OutlineItem*> items(bookmarks.size(), nullptr);
    for (std::size_t k = 0; k < bookmarks.size(); ++k) {
        // A parent always comes before its children in the list, so its item already exists here.
        std::vector<OutlineItem>& group =
            parents[k] == kTop ? outline : items[parents[k]]->children;
        OutlineItem& item = group.emplace_back();
        item.title = bookmarks[k].title;
        // A bookmark whose target was never placed goes to the top of the
        // first page.
        if (const auto place = places.find(bookmarks[k].target); place != places.end()) {
            item.page = place->second->page;
            item.left = place->second->left;
            item.top = place->second->top;
        } else {
            item.page = 0;
            if (!pages.empty()) {
                item.left = 0;
                // The first page's height divided by 1000: 842000 gives a top of 842. With no
                // pages, left and top keep their defaults.
                item.top = pages.front().height / 1000.0;
            }
        }
        item.open = bookmarks[k].open;
        item.children.reserve(child_counts[k]);
        items[k] = &item;
    }
    return outline;
}

}  // namespace

void apply_document_settings(PdfDocument& document, const DocumentSettings& settings) {
    // Only a present setting overwrites; an absent one leaves the model's value.
    const auto set = [](std::optional<std::string>& field, const std::optional<std::string>& to) {
        if (to) {
            field = to;
        }
    };
    document.text_strings = true;
    set(document.title, settings.title);
    set(document.author, settings.author);
    set(document.subject, settings.subject);
    set(document.lang, settings.lang);
    set(document.file_id, settings.file_id);
    if (settings.bookmarks) {
        document.outline =
            nest_bookmarks(*settings.bookmarks, document.destinations, document.pages);
    }
    if (settings.pdf_a) {
        // PDF/A also turns on CID sets for the fonts.
        document.conformance |= kConformancePdfA1b;
        document.font_cid_sets = true;
    }
    if (settings.encryption) {
        document.encryption = settings.encryption;
    }
}

// The standard fonts are cleared before the settings are applied.
void apply_file_options(PdfDocument& document, const PdfFileOptions& options) {
    if (!options.fallback_font.empty()) {
        // Every text has an embedded font now, so no page draws these.
        document.standard_fonts.clear();
        document.builtin_helvetica = false;
    }
    apply_document_settings(document, options.document);
}

}  // namespace lorp
