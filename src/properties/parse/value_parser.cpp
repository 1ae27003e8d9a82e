/*
 * Turns the text of one attribute into a PropertyValue for a property, in the Simple or Xsl11
 * dialect. parse_value settles exact keywords and font-size keywords on the raw text and then
 * trims it. In Xsl11, texts of properties outside is_text_valued are offered to read_expressions
 * first. Whatever remains is split by tokens_value, which reads each token with parse_token or
 * parse_xsl11_token.
 */
#include "properties/parse/value_parser.h"

#include <optional>
#include <vector>

#include "properties/parse/expression_reader.h"
#include "properties/parse/token_parser.h"
#include "properties/relative_font_size.h"
#include "types/white_space.h"

namespace lorp {

namespace {

// Properties whose values are names, texts or URIs, never computed: their
// values are not read as expressions, so an alternative text such as
// "Figure 1 - 2" keeps its tokens.
bool is_text_valued(PropertyId id) {
    // Listed properties go straight to the token reading in either dialect; a property left off
    // this list has its Xsl11 text read as arithmetic.
    switch (id) {
        case PropertyId::BackgroundImage:
        case PropertyId::CaseName:
        case PropertyId::CaseTitle:
        case PropertyId::ChangeBarClass:
        case PropertyId::Character:
        case PropertyId::ColorProfileName:
        case PropertyId::ContentType:
        case PropertyId::Country:
        case PropertyId::Cue:
        case PropertyId::CueAfter:
        case PropertyId::CueBefore:
        case PropertyId::ExternalDestination:
        case PropertyId::FlowMapName:
        case PropertyId::FlowMapReference:
        case PropertyId::FlowName:
        case PropertyId::FlowNameReference:
        case PropertyId::FontFamily:
        case PropertyId::Format:
        case PropertyId::GroupingSeparator:
        case PropertyId::HyphenationCharacter:
        case PropertyId::Id:
        case PropertyId::IndexClass:
        case PropertyId::IndexKey:
        case PropertyId::InternalDestination:
        case PropertyId::Language:
        case PropertyId::MarkerClassName:
        case PropertyId::MasterName:
        case PropertyId::MasterReference:
        case PropertyId::PlayDuring:
        case PropertyId::RefId:
        case PropertyId::RefIndexKey:
        case PropertyId::RegionName:
        case PropertyId::RegionNameReference:
        case PropertyId::RetrieveClassName:
        case PropertyId::Role:
        case PropertyId::Script:
        case PropertyId::SourceDocument:
        case PropertyId::Src:
        case PropertyId::SwitchTo:
        case PropertyId::TargetPresentationContext:
        case PropertyId::TargetProcessingContext:
        case PropertyId::TargetStylesheet:
        case PropertyId::VoiceFamily:
        case PropertyId::XmlLang:
        case PropertyId::XAltText:
        case PropertyId::XXmlBase:
        case PropertyId::XNumberConversionFeatures:
        case PropertyId::XLayer:
        case PropertyId::XAbbreviation:
            return true;
        default:
            return false;
    }
}

// One token (or none) read alone, several as a List of their readings.
template <PropertyValue (*token_value)(std::string_view)>
PropertyValue tokens_value(std::string_view trimmed) {
    std::vector<std::string_view> tokens = split_white_space(trimmed);
    // With no token or one, the whole trimmed text is read, so an empty value becomes the reader's
    // value for empty text rather than an empty List.
    if (tokens.size() <= 1) {
        return token_value(trimmed);
    }
    std::vector<PropertyValue> items;
    items.reserve(tokens.size());
    for (std::string_view token : tokens) {
        items.push_back(token_value(token));
    }
    return PropertyValue::list(std::move(items));
}

}  // namespace

PropertyValue parse_value(PropertyId id, std::string_view text, Dialect dialect) {
    // These comparisons run on the untrimmed text, so " auto" with a leading blank is not caught
    // here and goes on to the token readers.
    if (text == "auto") {
        return PropertyValue::auto_value();
    }
    if (text == "none") {
        return PropertyValue::none();
    }
    // In Xsl11, from-nearest-specified-value() is not Inherit here; it is left for
    // read_expressions to read as a call.
    if (text == "inherit" || text == "from-parent()" ||
        (text == "from-nearest-specified-value()" && dialect == Dialect::Simple)) {
        return PropertyValue::inherit();
    }
    if (id == PropertyId::FontSize) {
        if (std::optional<RelativeFontSize> size = relative_font_size_from_keyword(text)) {
            return PropertyValue::relative_font_size(*size);
        }
    }
    std::string_view trimmed = trim_white_space(text);
    // A calc text goes to parse_token whole, in Xsl11 too, so the blanks inside it never split it
    // into tokens.
    if (trimmed.starts_with("calc(") && trimmed.ends_with(')')) {
        return parse_token(trimmed);
    }
    if (dialect == Dialect::Simple) {
        return tokens_value<parse_token>(trimmed);
    }
    if (!is_text_valued(id)) {
        // Nothing comes back when no item is computed or when an item breaks a rule. In that case
        // a text such as 10pt solid falls to the token reading below and becomes a List of two
        // token readings.
        if (std::optional<PropertyValue> computed = read_expressions(trimmed, parse_xsl11_token)) {
            return std::move(*computed);
        }
    }
    return tokens_value<parse_xsl11_token>(trimmed);
}

}  // namespace lorp
