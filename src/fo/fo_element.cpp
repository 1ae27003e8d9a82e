/*
 * Holds one compile-time catalogue row per XSL-FO element kind and answers every per-kind question
 * from it. Rows are indexed by enum value, which the static_asserts keep valid, so a lookup by
 * kind is a single array access. Name lookups binary-search one of two name-sorted copies built at
 * compile time: one holding only the Simple dialect's kinds, one holding all kinds. The Simple
 * dialect's flags decide whether a list is kept and whether text is taken, while the Xsl11 dialect
 * keeps every list and reads the character-data column.
 */
#include "fo/fo_element.h"

#include <algorithm>
#include <array>
#include <span>

namespace lorp {
namespace {

// A catalogue row: the kind, its local name, the Simple dialect's keep-list and take-text flags,
// and the Xsl11 rule for character data.
struct ElementFacts {
    FoElement kind;
    std::string_view name;
    bool keeps_properties;
    bool takes_text;
    CharacterData xsl11_text;
};

// One row per kind, in enum order. The two flags are those of the Simple
// dialect; the Xsl11 dialect keeps every list and reads the text column.
constexpr std::array<ElementFacts, kXsl11ElementCount> kElements{{
    {FoElement::Root, "root", false, false, CharacterData::None},
    {FoElement::LayoutMasterSet, "layout-master-set", false, false, CharacterData::None},
    {FoElement::SimplePageMaster, "simple-page-master", true, false, CharacterData::None},
    {FoElement::RepeatablePageMasterAlternatives, "repeatable-page-master-alternatives", false,
     false, CharacterData::None},
    {FoElement::ConditionalPageMasterReference, "conditional-page-master-reference", false, false,
     CharacterData::None},
    {FoElement::RegionBody, "region-body", true, false, CharacterData::None},
    {FoElement::RegionBefore, "region-before", true, false, CharacterData::None},
    {FoElement::RegionAfter, "region-after", true, false, CharacterData::None},
    {FoElement::RegionStart, "region-start", true, false, CharacterData::None},
    {FoElement::RegionEnd, "region-end", true, false, CharacterData::None},
    {FoElement::PageSequence, "page-sequence", true, false, CharacterData::None},
    {FoElement::Flow, "flow", true, false, CharacterData::None},
    {FoElement::StaticContent, "static-content", true, false, CharacterData::None},
    {FoElement::Block, "block", true, true, CharacterData::Mixed},
    {FoElement::Inline, "inline", true, true, CharacterData::Mixed},
    {FoElement::ListBlock, "list-block", true, false, CharacterData::None},
    {FoElement::ListItem, "list-item", true, false, CharacterData::None},
    {FoElement::ListItemLabel, "list-item-label", true, false, CharacterData::None},
    {FoElement::ListItemBody, "list-item-body", true, false, CharacterData::None},
    {FoElement::Table, "table", true, false, CharacterData::None},
    {FoElement::TableColumn, "table-column", true, false, CharacterData::None},
    {FoElement::TableHeader, "table-header", true, false, CharacterData::None},
    {FoElement::TableFooter, "table-footer", true, false, CharacterData::None},
    {FoElement::TableBody, "table-body", true, false, CharacterData::None},
    {FoElement::TableRow, "table-row", true, false, CharacterData::None},
    {FoElement::TableCell, "table-cell", true, false, CharacterData::None},
    {FoElement::ExternalGraphic, "external-graphic", true, false, CharacterData::None},
    {FoElement::InstreamForeignObject, "instream-foreign-object", true, false, CharacterData::None},
    {FoElement::BasicLink, "basic-link", true, true, CharacterData::Mixed},
    {FoElement::BookmarkTree, "bookmark-tree", true, false, CharacterData::None},
    {FoElement::Bookmark, "bookmark", true, false, CharacterData::None},
    {FoElement::BookmarkTitle, "bookmark-title", true, true, CharacterData::Mixed},
    {FoElement::PageNumberCitation, "page-number-citation", true, false, CharacterData::None},
    {FoElement::PageNumberCitationLast, "page-number-citation-last", true, false,
     CharacterData::None},
    {FoElement::Leader, "leader", true, false, CharacterData::Mixed},
    {FoElement::Marker, "marker", true, true, CharacterData::Mixed},
    {FoElement::RetrieveMarker, "retrieve-marker", true, false, CharacterData::None},
    {FoElement::Footnote, "footnote", true, false, CharacterData::None},
    {FoElement::FootnoteBody, "footnote-body", true, true, CharacterData::None},
    {FoElement::Float, "float", true, false, CharacterData::None},
    {FoElement::PageNumber, "page-number", true, false, CharacterData::None},
    {FoElement::BlockContainer, "block-container", true, false, CharacterData::None},
    {FoElement::InlineContainer, "inline-container", true, false, CharacterData::None},
    {FoElement::TableAndCaption, "table-and-caption", true, false, CharacterData::None},
    {FoElement::TableCaption, "table-caption", true, false, CharacterData::None},
    {FoElement::PageSequenceMaster, "page-sequence-master", false, false, CharacterData::None},
    {FoElement::Declarations, "declarations", false, false, CharacterData::None},
    {FoElement::ColorProfile, "color-profile", false, false, CharacterData::None},
    {FoElement::MultiSwitch, "multi-switch", true, false, CharacterData::Switch},
    {FoElement::MultiCase, "multi-case", true, false, CharacterData::Neutral},
    {FoElement::MultiToggle, "multi-toggle", true, false, CharacterData::Neutral},
    {FoElement::MultiProperties, "multi-properties", true, false, CharacterData::Switch},
    {FoElement::MultiPropertySet, "multi-property-set", true, false, CharacterData::None},
    {FoElement::Wrapper, "wrapper", true, false, CharacterData::Neutral},
    {FoElement::Character, "character", true, false, CharacterData::None},
    {FoElement::BidiOverride, "bidi-override", true, false, CharacterData::Mixed},
    {FoElement::InitialPropertySet, "initial-property-set", true, false, CharacterData::None},
    {FoElement::ChangeBarBegin, "change-bar-begin", true, false, CharacterData::None},
    {FoElement::ChangeBarEnd, "change-bar-end", false, false, CharacterData::None},
    // XSL 1.1 only.
    {FoElement::SinglePageMasterReference, "single-page-master-reference", true, false,
     CharacterData::None},
    {FoElement::RepeatablePageMasterReference, "repeatable-page-master-reference", true, false,
     CharacterData::None},
    {FoElement::PageSequenceWrapper, "page-sequence-wrapper", true, false, CharacterData::None},
    {FoElement::Title, "title", true, false, CharacterData::Mixed},
    {FoElement::FlowMap, "flow-map", true, false, CharacterData::None},
    {FoElement::FlowAssignment, "flow-assignment", true, false, CharacterData::None},
    {FoElement::FlowSourceList, "flow-source-list", true, false, CharacterData::None},
    {FoElement::FlowNameSpecifier, "flow-name-specifier", true, false, CharacterData::None},
    {FoElement::FlowTargetList, "flow-target-list", true, false, CharacterData::None},
    {FoElement::RegionNameSpecifier, "region-name-specifier", true, false, CharacterData::None},
    {FoElement::FolioPrefix, "folio-prefix", true, false, CharacterData::Mixed},
    {FoElement::FolioSuffix, "folio-suffix", true, false, CharacterData::Mixed},
    {FoElement::ScalingValueCitation, "scaling-value-citation", true, false, CharacterData::None},
    {FoElement::IndexPageNumberPrefix, "index-page-number-prefix", true, false,
     CharacterData::Mixed},
    {FoElement::IndexPageNumberSuffix, "index-page-number-suffix", true, false,
     CharacterData::Mixed},
    {FoElement::IndexRangeBegin, "index-range-begin", true, false, CharacterData::None},
    {FoElement::IndexRangeEnd, "index-range-end", true, false, CharacterData::None},
    {FoElement::IndexKeyReference, "index-key-reference", true, false, CharacterData::None},
    {FoElement::IndexPageCitationList, "index-page-citation-list", true, false,
     CharacterData::None},
    {FoElement::IndexPageCitationListSeparator, "index-page-citation-list-separator", true, false,
     CharacterData::Mixed},
    {FoElement::IndexPageCitationRangeSeparator, "index-page-citation-range-separator", true, false,
     CharacterData::Mixed},
    {FoElement::RetrieveTableMarker, "retrieve-table-marker", true, false, CharacterData::None},
}};

// Checks at compile time that row i holds the kind whose value is i, which is what lets facts()
// index the array directly instead of searching.
constexpr bool rows_in_enum_order() {
    for (std::size_t i = 0; i < kElements.size(); ++i) {
        if (static_cast<std::size_t>(kElements[i].kind) != i) {
            return false;
        }
    }
    return true;
}
// A row inserted, dropped or moved out of place stops the build here rather than misreporting some
// other kind at run time.
static_assert(rows_in_enum_order(), "kElements must list every FoElement in enum order");
// Pins the counts to the enum's boundaries: the Simple dialect ends at ChangeBarEnd, and the whole
// catalogue ends at RetrieveTableMarker, its 81st value.
static_assert(static_cast<std::size_t>(FoElement::ChangeBarEnd) + 1 == kFoElementCount);
static_assert(static_cast<std::size_t>(FoElement::RetrieveTableMarker) + 1 == kXsl11ElementCount);

// The names of the first `count` kinds sorted, for a binary search on every
// start tag. Each dialect searches its own table.
template <std::size_t count>
constexpr std::array<ElementFacts, count> sorted_by_name() {
    // Value-initialised rows, all of which are overwritten by the copy below.
    std::array<ElementFacts, count> rows{};
    // The rows are in enum order, so the first count of them are exactly the dialect's kinds: for
    // Simple, Root through ChangeBarEnd.
    std::copy_n(kElements.begin(), count, rows.begin());
    // Runs in a constant expression, so sorting costs nothing at run time; the byte-wise
    // string_view order here must match the comparator in find_in, or lower_bound would search an
    // unsorted range.
    std::sort(rows.begin(), rows.end(),
              [](const ElementFacts& a, const ElementFacts& b) { return a.name < b.name; });
    return rows;
}
// Built once at compile time, so find_element never sorts or allocates.
constexpr std::array<ElementFacts, kFoElementCount> kSimpleByName =
    sorted_by_name<kFoElementCount>();
constexpr std::array<ElementFacts, kXsl11ElementCount> kXsl11ByName =
    sorted_by_name<kXsl11ElementCount>();

// Binary search by local name. For example, in the Simple table "blocks" sorts after "block" and
// "block-container" ('-' is below 's') but before "bookmark", so lower_bound lands on "bookmark"
// and the name test rejects it.
std::optional<FoElement> find_in(std::span<const ElementFacts> by_name,
                                 std::string_view local_name) {
    auto it = std::lower_bound(
        by_name.begin(), by_name.end(), local_name,
        [](const ElementFacts& row, std::string_view name) { return row.name < name; });
    // A miss either runs past the last row or stops at the next larger name; both give nullopt.
    if (it == by_name.end() || it->name != local_name) {
        return std::nullopt;
    }
    return it->kind;
}

// Precondition: kind is a declared FoElement, because the index is not checked against the array's
// size.
const ElementFacts& facts(FoElement kind) {
    return kElements[static_cast<std::size_t>(kind)];
}

}  // namespace

// The name is a literal with static storage, so the returned view never dangles.
std::string_view element_name(FoElement kind) {
    return facts(kind).name;
}

// Any dialect other than Simple searches every kind. For example, "title" is found only in the
// Xsl11 dialect, because Title lies past the first kFoElementCount rows.
std::optional<FoElement> find_element(std::string_view local_name, Dialect dialect) {
    return find_in(dialect == Dialect::Simple ? std::span<const ElementFacts>(kSimpleByName)
                                              : std::span<const ElementFacts>(kXsl11ByName),
                   local_name);
}

// For example, Root keeps no list in the Simple dialect but keeps one in Xsl11, so properties can
// inherit from it.
bool keeps_property_list(FoElement kind, Dialect dialect) {
    return dialect == Dialect::Xsl11 || facts(kind).keeps_properties;
}

// Reads only the Simple column, so it can differ from character_data: leader takes no text here
// but is Mixed there, and footnote-body is the other way round.
bool accepts_text(FoElement kind) {
    return facts(kind).takes_text;
}

// Returns the column whatever the dialect; for example, wrapper gives Neutral and multi-switch
// gives Switch.
CharacterData character_data(FoElement kind) {
    return facts(kind).xsl11_text;
}

}  // namespace lorp
