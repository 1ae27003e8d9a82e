#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "properties/dialect.h"

namespace lorp {

// The XSL-FO elements this system accepts, in catalogue order: first the
// kFoElementCount kinds of the Simple dialect, then the rest of XSL 1.1,
// which only the Xsl11 dialect accepts.
enum class FoElement : std::uint8_t {
    Root,
    LayoutMasterSet,
    SimplePageMaster,
    RepeatablePageMasterAlternatives,
    ConditionalPageMasterReference,
    RegionBody,
    RegionBefore,
    RegionAfter,
    RegionStart,
    RegionEnd,
    PageSequence,
    Flow,
    StaticContent,
    Block,
    Inline,
    ListBlock,
    ListItem,
    ListItemLabel,
    ListItemBody,
    Table,
    TableColumn,
    TableHeader,
    TableFooter,
    TableBody,
    TableRow,
    TableCell,
    ExternalGraphic,
    InstreamForeignObject,
    BasicLink,
    BookmarkTree,
    Bookmark,
    BookmarkTitle,
    PageNumberCitation,
    PageNumberCitationLast,
    Leader,
    Marker,
    RetrieveMarker,
    Footnote,
    FootnoteBody,
    Float,
    PageNumber,
    BlockContainer,
    InlineContainer,
    TableAndCaption,
    TableCaption,
    PageSequenceMaster,
    Declarations,
    ColorProfile,
    MultiSwitch,
    MultiCase,
    MultiToggle,
    MultiProperties,
    MultiPropertySet,
    Wrapper,
    Character,
    BidiOverride,
    InitialPropertySet,
    ChangeBarBegin,
    ChangeBarEnd,
    // XSL 1.1 only.
    SinglePageMasterReference,
    RepeatablePageMasterReference,
    PageSequenceWrapper,
    Title,
    FlowMap,
    FlowAssignment,
    FlowSourceList,
    FlowNameSpecifier,
    FlowTargetList,
    RegionNameSpecifier,
    FolioPrefix,
    FolioSuffix,
    ScalingValueCitation,
    IndexPageNumberPrefix,
    IndexPageNumberSuffix,
    IndexRangeBegin,
    IndexRangeEnd,
    IndexKeyReference,
    IndexPageCitationList,
    IndexPageCitationListSeparator,
    IndexPageCitationRangeSeparator,
    RetrieveTableMarker,
};

// The kinds of the Simple dialect.
inline constexpr std::size_t kFoElementCount = 59;
// Every kind: the formatting objects of XSL 1.1.
inline constexpr std::size_t kXsl11ElementCount = 81;

// Where the Xsl11 dialect keeps character data, after XSL 1.1's content models.
enum class CharacterData : std::uint8_t {
    None,     // EMPTY or elements only: text is dropped
    Mixed,    // #PCDATA is allowed: every run is kept
    Neutral,  // wrapper, multi-case, multi-toggle: text is kept where the parent would keep it
    Switch,   // multi-switch, multi-properties: text is dropped; neutral children look past them
};

// The local name that selects the kind, e.g. "page-sequence".
std::string_view element_name(FoElement kind);

// Exact, case-sensitive lookup of a local name among the kinds of the
// dialect; nullopt for names outside them.
std::optional<FoElement> find_element(std::string_view local_name,
                                      Dialect dialect = Dialect::Simple);

// Whether nodes of this kind keep their PropertyList once built. In the Xsl11
// dialect every kind keeps one, so properties inherit from fo:root down.
bool keeps_property_list(FoElement kind, Dialect dialect = Dialect::Simple);

// Whether text runs directly inside an element of this kind become text nodes
// in the Simple dialect.
bool accepts_text(FoElement kind);

// The Xsl11 dialect's rule for text directly inside an element of this kind.
CharacterData character_data(FoElement kind);

}  // namespace lorp
