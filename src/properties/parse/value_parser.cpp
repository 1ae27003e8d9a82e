#include "properties/parse/value_parser.h"

#include <optional>
#include <vector>

#include "properties/parse/expression_reader.h"
#include "properties/parse/token_parser.h"
#include "properties/relative_font_size.h"
#include "types/white_space.h"

namespace lorp {

PropertyValue parse_value(PropertyId id, std::string_view text, Dialect dialect) {
    if (text == "auto") {
        return PropertyValue::auto_value();
    }
    if (text == "none") {
        return PropertyValue::none();
    }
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
    if (trimmed.starts_with("calc(") && trimmed.ends_with(')')) {
        return parse_token(trimmed);
    }
    PropertyValue (*token_value)(std::string_view) = parse_token;
    if (dialect == Dialect::Xsl11) {
        if (std::optional<PropertyValue> computed = read_expressions(trimmed, parse_xsl11_token)) {
            return std::move(*computed);
        }
        token_value = parse_xsl11_token;
    }
    std::vector<std::string_view> tokens = split_white_space(trimmed);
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

}  // namespace lorp
