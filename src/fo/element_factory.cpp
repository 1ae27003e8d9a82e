/*
 * Turns one XSL-FO element's local name and attributes into its node data. make_node_data looks
 * the name up in the dialect's catalogue, then an AttributeReader builds the typed record for that
 * kind from the attribute span, filling in defaults and keyword enums. A required attribute that
 * is absent does not stop the read: the reader records the first missing name, and make_node_data
 * turns it into an error only after the record is built. The number and character conversions
 * never fail the element; unusable text yields an absent value or a fallback.
 */
#include "fo/element_factory.h"

#include <charconv>
#include <string>

#include "types/utf8.h"

namespace lorp {
namespace {

// The first attribute of that exact name.
std::optional<std::string_view> find(std::span<const XmlAttribute> attributes,
                                     std::string_view name) {
    // A linear scan, so with duplicate names the earliest one wins. A present but empty value is
    // returned as found, not treated as absent.
    for (const XmlAttribute& a : attributes) {
        if (a.name == name) {
            return a.value;
        }
    }
    return std::nullopt;
}

// Copies the value, so the record does not point into the attribute span. Only a missing attribute
// gives nullopt; an empty value gives an empty string.
std::optional<std::string> optional_text(std::span<const XmlAttribute> attributes,
                                         std::string_view name) {
    if (auto value = find(attributes, name)) {
        return std::string(*value);
    }
    return std::nullopt;
}

// The fallback applies only when the attribute is missing: format="" yields "", not "1".
std::string text_or(std::span<const XmlAttribute> attributes, std::string_view name,
                    std::string_view fallback) {
    return std::string(find(attributes, name).value_or(fallback));
}

// Empty is rejected, so a bare "", "+" or "-" fails in both number parsers. Only ASCII 0-9 pass,
// so spaces, dots, exponents or a second sign make the text unusable.
bool all_digits(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Builds the attribute record of one kind; a required attribute that is
// missing is reported by name through `missing`.
class AttributeReader {
public:
    // The span and the pointer are borrowed from the caller. missing_ views the name literal
    // passed to required, which stays valid for the whole program.
    AttributeReader(FoElement kind, std::span<const XmlAttribute> attributes,
                    PropertyList* properties)
        : kind_(kind), attributes_(attributes), properties_(properties) {}

    // Returns an empty string when the attribute is missing, so the record can still be built.
    // Only the first missing name is kept, so for several missing attributes the error names the
    // one read first.
    std::string required(std::string_view name) {
        if (auto value = find(attributes_, name)) {
            return std::string(*value);
        }
        if (missing_.empty()) {
            missing_ = name;
        }
        return {};
    }

    std::string_view missing() const { return missing_; }

    // The node data, with a record for the kinds that have element-specific attributes.
    FoElementData read() {
        const auto& a = attributes_;
        // Kinds without element-specific attributes fall through to the long list at the end and
        // get plain node data carrying only the kind and the property list.
        switch (kind_) {
            case FoElement::SimplePageMaster:
                return make(MasterNameAttributes{required("master-name")});
            case FoElement::PageSequenceMaster:
                return make(MasterNameAttributes{text_or(a, "master-name", "")});
            case FoElement::RepeatablePageMasterAlternatives:
                return make(RepeatableAlternativesAttributes{maximum_repeats()});
            case FoElement::SinglePageMasterReference:
                return make(MasterReferenceAttributes{required("master-reference")});
            case FoElement::RepeatablePageMasterReference:
                return make(
                    RepeatableReferenceAttributes{required("master-reference"), maximum_repeats()});
            case FoElement::ConditionalPageMasterReference:
                // Each keyword attribute reaches its parser as "" when missing, which selects the
                // enum's fallback, exactly as an unknown word would.
                return make(ConditionalReferenceAttributes{
                    required("master-reference"),
                    parse_page_position(find(a, "page-position").value_or("")),
                    parse_odd_or_even(find(a, "odd-or-even").value_or("")),
                    parse_blank_or_not_blank(find(a, "blank-or-not-blank").value_or(""))});
            case FoElement::PageSequence: {
                PageSequenceAttributes r;
                r.master_reference = required("master-reference");
                r.format = text_or(a, "format", "1");
                // A present but empty separator stays absent, because first_character returns
                // nullopt for "". For "." it holds U+002E; for ", " only the comma is kept.
                if (auto v = find(a, "grouping-separator")) {
                    r.grouping_separator = first_character(*v);
                }
                // "3" gives 3, while "-3", "3px" or " 3" leave the size absent.
                if (auto v = find(a, "grouping-size")) {
                    r.grouping_size = parse_unsigned_64(*v);
                }
                return make(std::move(r));
            }
            case FoElement::Flow:
            case FoElement::StaticContent:
                return make(FlowAttributes{required("flow-name")});
            case FoElement::ExternalGraphic:
                return make(ExternalGraphicAttributes{
                    required("src"), optional_text(a, "content-width"),
                    optional_text(a, "content-height"), optional_text(a, "scaling")});
            case FoElement::InstreamForeignObject:
                // The fourth member, the captured markup, is not taken from any attribute and
                // starts empty.
                return make(InstreamForeignObjectAttributes{optional_text(a, "content-width"),
                                                            optional_text(a, "content-height"),
                                                            optional_text(a, "scaling"),
                                                            {}});
            case FoElement::BasicLink:
            case FoElement::Bookmark:
                return make(LinkAttributes{optional_text(a, "internal-destination"),
                                           optional_text(a, "external-destination")});
            case FoElement::PageNumberCitation:
                return make(CitationAttributes{required("ref-id")});
            case FoElement::PageNumberCitationLast:
                return make(CitationAttributes{text_or(a, "ref-id", "")});
            case FoElement::IndexRangeEnd:
                return make(CitationAttributes{required("ref-id")});
            case FoElement::ScalingValueCitation:
                return make(ScalingCitationAttributes{
                    required("ref-id"), parse_scale_option(find(a, "scale-option").value_or(""))});
            case FoElement::Marker:
                return make(MarkerAttributes{required("marker-class-name")});
            case FoElement::RetrieveMarker:
                return make(RetrieveMarkerAttributes{
                    required("retrieve-class-name"),
                    parse_retrieve_position(find(a, "retrieve-position").value_or("")),
                    parse_retrieve_boundary(find(a, "retrieve-boundary").value_or(""))});
            case FoElement::RetrieveTableMarker:
                return make(RetrieveTableMarkerAttributes{
                    required("retrieve-class-name"),
                    parse_retrieve_position_within_table(
                        find(a, "retrieve-position-within-table").value_or("")),
                    parse_retrieve_boundary_within_table(
                        find(a, "retrieve-boundary-within-table").value_or(""))});
            case FoElement::ColorProfile:
                return make(ColorProfileAttributes{text_or(a, "src", ""),
                                                   text_or(a, "color-profile-name", "")});
            case FoElement::MultiCase:
                return make(MultiCaseAttributes{text_or(a, "starting-state", "visible")});
            case FoElement::Character:
                // With the attribute missing, "" reaches first_character, which gives nullopt, so
                // the result is U+FFFD. With "ab", only 'a' is kept.
                return make(CharacterAttributes{
                    first_character(find(a, "character").value_or("")).value_or(U'\uFFFD')});
            case FoElement::BidiOverride:
                return make(BidiOverrideAttributes{text_or(a, "direction", "ltr")});
            case FoElement::ChangeBarBegin:
            case FoElement::ChangeBarEnd:
                return make(ChangeBarAttributes{text_or(a, "change-bar-class", "default")});
            case FoElement::Root:
            case FoElement::LayoutMasterSet:
            case FoElement::RegionBody:
            case FoElement::RegionBefore:
            case FoElement::RegionAfter:
            case FoElement::RegionStart:
            case FoElement::RegionEnd:
            case FoElement::Block:
            case FoElement::Inline:
            case FoElement::ListBlock:
            case FoElement::ListItem:
            case FoElement::ListItemLabel:
            case FoElement::ListItemBody:
            case FoElement::Table:
            case FoElement::TableColumn:
            case FoElement::TableHeader:
            case FoElement::TableFooter:
            case FoElement::TableBody:
            case FoElement::TableRow:
            case FoElement::TableCell:
            case FoElement::BookmarkTree:
            case FoElement::BookmarkTitle:
            case FoElement::Leader:
            case FoElement::Footnote:
            case FoElement::FootnoteBody:
            case FoElement::Float:
            case FoElement::PageNumber:
            case FoElement::BlockContainer:
            case FoElement::InlineContainer:
            case FoElement::TableAndCaption:
            case FoElement::TableCaption:
            case FoElement::Declarations:
            case FoElement::MultiSwitch:
            case FoElement::MultiToggle:
            case FoElement::MultiProperties:
            case FoElement::MultiPropertySet:
            case FoElement::Wrapper:
            case FoElement::InitialPropertySet:
            case FoElement::PageSequenceWrapper:
            case FoElement::Title:
            case FoElement::FlowMap:
            case FoElement::FlowAssignment:
            case FoElement::FlowSourceList:
            case FoElement::FlowNameSpecifier:
            case FoElement::FlowTargetList:
            case FoElement::RegionNameSpecifier:
            case FoElement::FolioPrefix:
            case FoElement::FolioSuffix:
            case FoElement::IndexPageNumberPrefix:
            case FoElement::IndexPageNumberSuffix:
            case FoElement::IndexRangeBegin:
            case FoElement::IndexKeyReference:
            case FoElement::IndexPageCitationList:
            case FoElement::IndexPageCitationListSeparator:
            case FoElement::IndexPageCitationRangeSeparator:
                return FoElementData(kind_, properties_);
        }
        // Reached only if kind_ holds a value outside the listed enumerators. It gives the same
        // plain data as the kinds without records.
        return FoElementData(kind_, properties_);
    }

private:
    // maximum-repeats: absent when missing or not an integer ("no-limit").
    std::optional<std::int32_t> maximum_repeats() const {
        if (auto v = find(attributes_, "maximum-repeats")) {
            return parse_signed_32(*v);
        }
        return std::nullopt;
    }

    // Wraps the record together with the kind and the property pointer, which is null for kinds
    // that keep no list.
    template <class T>
    FoElementData make(T record) const {
        return FoElementData::with_attributes(kind_, std::move(record), properties_);
    }

    FoElement kind_;
    std::span<const XmlAttribute> attributes_;
    PropertyList* properties_;
    std::string_view missing_;
};

}  // namespace

// Strips at most one sign, so "+-5" fails because the second sign is not a digit. Leading zeros
// are accepted: "007" gives 7.
std::optional<std::int32_t> parse_signed_32(std::string_view value) {
    std::string_view digits = value;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (!all_digits(digits)) {
        return std::nullopt;
    }
    // Parse the magnitude wide, so -2147483648 fits.
    std::uint64_t magnitude = 0;
    // More than about twenty digits overflow even the 64-bit magnitude; from_chars then reports
    // out of range and the result is absent.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    // For "-2147483648" the magnitude 2147483648 passes the check. It is negated as a 64-bit
    // value, because negating it within 32 bits would overflow, and the result then fits in
    // int32_t.
    if (negative) {
        if (magnitude > 2147483648u) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    }
    // "2147483648" without a sign exceeds 2147483647 and is rejected here.
    if (magnitude > 2147483647u) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(magnitude);
}

// Only '+' is stripped, so "-0" fails: the '-' is not a digit. "18446744073709551616" overflows
// the parse and gives absent.
std::optional<std::uint64_t> parse_unsigned_64(std::string_view value) {
    std::string_view digits = value;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    if (!all_digits(digits)) {
        return std::nullopt;
    }
    std::uint64_t result = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return result;
}

// Decodes at byte offset 0 and returns whatever decode_utf8 gives there. The byte length it
// reports is not used.
std::optional<char32_t> first_character(std::string_view value) {
    if (value.empty()) {
        return std::nullopt;
    }
    std::size_t length;
    return decode_utf8(value, 0, length);
}

Result<FoElementData> make_node_data(std::string_view local_name,
                                     std::span<const XmlAttribute> attributes,
                                     PropertyList* properties, Dialect dialect) {
    // The name is checked before any attribute, so an unknown element missing attributes reports
    // only the unknown name.
    const std::optional<FoElement> kind = find_element(local_name, dialect);
    if (!kind) {
        std::string message = "Unknown FO element: ";
        message.append(local_name);
        return ConversionError::invalid_element(std::move(message));
    }
    // The property list is passed only to kinds that keep one; for the others the reader gets
    // null, so the node data does not hold it.
    AttributeReader reader(*kind, attributes,
                           keeps_property_list(*kind, dialect) ? properties : nullptr);
    FoElementData data = reader.read();
    // The record is built in full before this check; on a missing attribute it is discarded and
    // the error carries both the element's local name and the attribute's name.
    if (!reader.missing().empty()) {
        return ConversionError::missing_attribute(std::string(local_name),
                                                  std::string(reader.missing()));
    }
    return data;
}

}  // namespace lorp
