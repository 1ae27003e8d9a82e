#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "area/area_tree.h"
#include "area/page_sink.h"
#include "fo/fo_tree.h"
#include "fonts/font_catalog.h"
#include "fonts/text_shaper.h"
#include "layout/paged/citations.h"
#include "layout/paged/font_selection.h"
#include "layout/paged/graphic_source.h"
#include "layout/paged/markers/document_markers.h"
#include "layout/traits/trait_interner.h"
#include "style/style_arena.h"
#include "text/hyphenator.h"
#include "text/knuth_plass.h"
#include "text/line_break_finder.h"

namespace lorp {

// What one conversion sets up once and every layout pass reuses: the typed
// styles, the fonts, the text services and the graphics read so far.
struct ConversionServices {
    ConversionServices(const FoTree& tree, LineBreakFinder finder, GraphicLimits limits)
        : fo(tree), styles(tree), breaks(std::move(finder)), graphics(std::move(limits)) {}

    const FoTree& fo;
    StyleArena styles;
    FontCatalog fonts;
    TextShaper shaper;  // shapes text in the catalog's faces
    LineBreakFinder breaks;
    Hyphenator hyphenator;
    KnuthPlass line_breaker;
    GraphicSource graphics;

    // Scratch for paragraph building, kept to save allocations.
    std::vector<BreakOpportunity> opportunities;
    std::vector<std::uint32_t> hyphen_points;
};

// What one layout pass writes and reads beside the conversion's services.
struct PassState {
    AreaTree areas;
    TraitInterner traits;
    FontSelection fonts;  // faces per style and their entries in the area tree's font table
    CitationPass citations;
    std::uint64_t pages = 0;  // made so far
    DocumentMarkers markers;  // left by the page-sequences done

    // Whether finished pages are released, and where they go first.
    bool release_pages = false;
    PageSink* sink = nullptr;
    // The sink's first failure; it takes no pages after one, and the layout
    // goes on so that its own failures come first.
    Status sink_status = ok_status();

    explicit PassState(const IdPages* previous) : citations(previous) {}

    // `page` is final: it goes to the sink, then, when pages are released,
    // every area before `keep_from` is.
    void page_done(AreaId page, AreaId keep_from) {
        if (!release_pages) {
            return;
        }
        if (sink != nullptr && sink_status.ok()) {
            sink_status = sink->page(areas, page);
        }
        areas.release_before(keep_from);
    }
};

// The two together, as every procedure of the engine takes them.
struct PagedRun {
    ConversionServices& services;
    PassState& pass;

    const FoTree& fo() const { return services.fo; }
    const ComputedStyle& style(NodeId node) const { return services.styles.style(node); }
};

}  // namespace lorp
