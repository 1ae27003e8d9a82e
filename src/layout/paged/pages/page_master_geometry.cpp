/*
 * Computes, in millipoints, where a simple-page-master puts its page content and its regions.
 * read_page_master_geometry reads the page size and page margins into the content rectangle. It
 * then finds the region elements among the master's children and places the four outer regions
 * along the content edges and the body inside them. Display-align and reference-orientation come
 * from the style arena. Sums are done in 64 bits and clamped back to 32 bits by rect, so
 * out-of-range lengths are clamped rather than wrapped, and sizes never go negative.
 */
#include "layout/paged/pages/page_master_geometry.h"

#include <algorithm>
#include <string>

#include "layout/engine/fo_access.h"
#include "layout/engine/saturating.h"
#include "properties/property_list.h"
#include "style/value_reads.h"

namespace lorp {

namespace {

// Page masters take em against the initial font size: their own font
// properties set nothing in the page's content.
const Length kMasterEm = Length::from_millipoints(12000);

// A length, or a share of base; fallback for anything else.
std::int32_t length_of(const PropertyList* list, PropertyId id, std::int64_t base,
                       std::int32_t fallback) {
    // A null list, or a value that is neither a length nor a percentage, yields fallback.
    // Percentages resolve against base clamped to 32 bits; for example, 50% against a base of
    // 600000 gives 300000.
    const std::optional<LengthPercent> value =
        list != nullptr ? length_percent_value(list->value(id), kMasterEm) : std::nullopt;
    if (!value) {
        return fallback;
    }
    return value->resolve(Length::from_millipoints(clamp_to_int32(base))).millipoints();
}

// The page size: a length above 0, else the default.
std::int32_t page_size(const PropertyList* list, PropertyId id, std::int32_t fallback) {
    const std::optional<LengthPercent> value =
        list != nullptr ? length_percent_value(list->value(id), kMasterEm) : std::nullopt;
    // A percentage is refused here, and so is a zero or negative length; both fall back to the
    // default size.
    return value && !value->has_percent() && value->length.millipoints() > 0
               ? value->length.millipoints()
               : fallback;
}

std::string_view keyword(const PropertyList* list, PropertyId id) {
    // An empty view stands for an unset property or a value that is not a string.
    const std::string* text = list != nullptr ? list->value(id).string() : nullptr;
    return text != nullptr ? std::string_view(*text) : std::string_view();
}

// A whole number of columns from 1 to 255, else 1.
std::int32_t column_count(const PropertyList* list) {
    const std::optional<std::int32_t> count =
        list != nullptr ? integer_value(list->value(PropertyId::ColumnCount)) : std::nullopt;
    // For example, 0, 256 or an absent value all give 1 column.
    return count && *count >= 1 && *count <= 255 ? *count : 1;
}

// x, y, width and height summed in 64 bits; a negative size becomes 0.
Rect rect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    // Callers pass differences such as pw - ml - mr, which go negative when the margins exceed the
    // page. Sizes are floored at 0 before clamping; positions are only clamped.
    return Rect{clamp_to_int32(x), clamp_to_int32(y),
                clamp_to_int32(std::max<std::int64_t>(width, 0)),
                clamp_to_int32(std::max<std::int64_t>(height, 0))};
}

// A missing region takes the master's style.
RegionGeometry region(const FoTree& tree, StyleArena& styles, NodeId master,
                      std::optional<NodeId> node, std::string_view default_name) {
    RegionGeometry g;
    g.node = node;
    g.name = default_name;
    // With no region element, the master's own style supplies display-align and
    // reference-orientation.
    const ComputedStyle& style = styles.style(node.value_or(master));
    g.display_align = style.display_align;
    g.reference_orientation = style.reference_orientation;
    // region-name replaces the default name only when it is present and non-empty.
    if (const std::string_view name =
            node ? keyword(properties_of(tree, *node), PropertyId::RegionName) : "";
        !name.empty()) {
        g.name = name;
    }
    return g;
}

struct MasterRegions {
    std::optional<NodeId> body, before, after, start, end;
};

// When the master has several regions of one kind, the last one counts.
MasterRegions find_regions(const FoTree& tree, NodeId master) {
    MasterRegions regions;
    for (NodeId child : tree.children(master)) {
        // A child that is not an element maps to Root and falls through to default. A later region
        // of the same kind overwrites an earlier one.
        switch (element_kind(tree, child).value_or(FoElement::Root)) {
            case FoElement::RegionBody:
                regions.body = child;
                break;
            case FoElement::RegionBefore:
                regions.before = child;
                break;
            case FoElement::RegionAfter:
                regions.after = child;
                break;
            case FoElement::RegionStart:
                regions.start = child;
                break;
            case FoElement::RegionEnd:
                regions.end = child;
                break;
            default:
                break;
        }
    }
    return regions;
}

OuterRegionGeometry outer_region(const FoTree& tree, StyleArena& styles, NodeId master,
                                 std::optional<NodeId> node, std::string_view default_name,
                                 std::int64_t extent_base) {
    OuterRegionGeometry g;
    g.region = region(tree, styles, master, node, default_name);
    const PropertyList* list = node ? properties_of(tree, *node) : nullptr;
    // Extent defaults to 0 and is floored at 0, so an absent region or a negative extent takes no
    // depth.
    g.extent = std::max(length_of(list, PropertyId::Extent, extent_base, 0), 0);
    // Only the exact keyword "true" grants precedence.
    g.precedence = keyword(list, PropertyId::Precedence) == "true";
    return g;
}

}  // namespace

PageMasterGeometry read_page_master_geometry(const FoTree& tree, StyleArena& styles, NodeId master,
                                             std::int32_t default_width,
                                             std::int32_t default_height) {
    PageMasterGeometry g;
    g.master = master;
    const PropertyList* page = properties_of(tree, master);
    g.page_width = page_size(page, PropertyId::PageWidth, default_width);
    g.page_height = page_size(page, PropertyId::PageHeight, default_height);
    g.reference_orientation = styles.style(master).reference_orientation;

    const std::int64_t pw = g.page_width;
    const std::int64_t ph = g.page_height;
    // All four page margins resolve percentages against the page width, top and bottom included.
    const std::int64_t mt = length_of(page, PropertyId::MarginTop, pw, 0);
    const std::int64_t mb = length_of(page, PropertyId::MarginBottom, pw, 0);
    const std::int64_t ml = length_of(page, PropertyId::MarginLeft, pw, 0);
    const std::int64_t mr = length_of(page, PropertyId::MarginRight, pw, 0);
    // For example, an A4 page of 595276 by 841890 with 20000 on every margin gives content at x
    // 20000, y 20000, width 555276, height 801890.
    g.content = rect(ml, mt, pw - ml - mr, ph - mt - mb);
    // These are read back from the clamped rectangle, so the region sums below use the floored,
    // clamped sizes.
    const std::int64_t cx = g.content.x;
    const std::int64_t cy = g.content.y;
    const std::int64_t cw = g.content.width;
    const std::int64_t ch = g.content.height;

    const MasterRegions regions = find_regions(tree, master);
    g.before = outer_region(tree, styles, master, regions.before, "xsl-region-before", ph);
    g.after = outer_region(tree, styles, master, regions.after, "xsl-region-after", ph);
    g.start = outer_region(tree, styles, master, regions.start, "xsl-region-start", pw);
    g.end = outer_region(tree, styles, master, regions.end, "xsl-region-end", pw);
    // Only before and after have precedence.
    g.start.precedence = false;
    g.end.precedence = false;

    const std::int64_t eb = g.before.extent;
    const std::int64_t ea = g.after.extent;
    const std::int64_t es = g.start.extent;
    const std::int64_t ee = g.end.extent;
    // Corners go to before and after when they have precedence, else to
    // start and end.
    const auto across = [&](const OuterRegionGeometry& side, std::int64_t y, std::int64_t depth) {
        // For example, with content width 555276 and start and end extents of 36000 each, a before
        // region without precedence starts at cx + 36000 and is 483276 wide. With precedence it
        // spans all 555276.
        return side.precedence ? rect(cx, y, cw, depth) : rect(cx + es, y, cw - es - ee, depth);
    };
    g.before.region.rect = across(g.before, cy, eb);
    // The after region sits flush with the bottom of the content: its top is the content bottom
    // minus its extent.
    g.after.region.rect = across(g.after, cy + ch - ea, ea);
    // Start and end are shortened only by a before or after region that has precedence.
    const std::int64_t top = g.before.precedence ? eb : 0;
    const std::int64_t bottom = g.after.precedence ? ea : 0;
    g.start.region.rect = rect(cx, cy + top, es, ch - top - bottom);
    // The end region's right edge lies on the content's right edge.
    g.end.region.rect = rect(cx + cw - ee, cy + top, ee, ch - top - bottom);

    g.body.region = region(tree, styles, master, regions.body, "xsl-region-body");
    const PropertyList* body = regions.body ? properties_of(tree, *regions.body) : nullptr;
    // Body margins are measured inside the content rectangle, and their percentages refer to the
    // content width. The outer regions' extents do not shrink the body.
    const std::int64_t bt = length_of(body, PropertyId::MarginTop, cw, 0);
    const std::int64_t bb = length_of(body, PropertyId::MarginBottom, cw, 0);
    const std::int64_t bl = length_of(body, PropertyId::MarginLeft, cw, 0);
    const std::int64_t br = length_of(body, PropertyId::MarginRight, cw, 0);
    g.body.region.rect = rect(cx + bl, cy + bt, cw - bl - br, ch - bt - bb);
    g.body.column_count = column_count(body);
    // column-gap defaults to 12000 and is floored at 0. Its percentages refer to the body's own
    // width, after the body margins.
    g.body.column_gap =
        std::max(length_of(body, PropertyId::ColumnGap, g.body.region.rect.width, 12000), 0);
    return g;
}

}  // namespace lorp
