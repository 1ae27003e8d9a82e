#include <vector>

#include "properties/font_weight.h"
#include "properties/keyword_lookup.h"
#include "properties/property_list.h"
#include "properties/property_store.h"
#include "types/real_number.h"

namespace lorp {

namespace {

// The weight a value gives without its parent's: a number (the font
// shorthand keeps one as text), normal or bold. Bolder and lighter, and
// values of any other kind, give nothing.
std::optional<std::uint16_t> absolute_weight(const PropertyValue& value) {
    if (const std::int32_t* integer = value.integer()) {
        return static_cast<std::uint16_t>(*integer);
    }
    const std::string* text = value.string();
    if (text == nullptr) {
        return std::nullopt;
    }
    if (const std::optional<std::int32_t> number = parse_int32(*text)) {
        return static_cast<std::uint16_t>(*number);
    }
    const std::optional<keyword::FontWeight> keyword = parse_keyword<keyword::FontWeight>(*text);
    if (keyword == keyword::FontWeight::Normal || keyword == keyword::FontWeight::Bold) {
        return keyword_font_weight(*keyword, 400);
    }
    return std::nullopt;
}

bool steps_parent(const PropertyValue* value) {
    const std::string* text = value != nullptr ? value->string() : nullptr;
    const std::optional<keyword::FontWeight> keyword =
        text != nullptr ? parse_keyword<keyword::FontWeight>(*text) : std::nullopt;
    return keyword == keyword::FontWeight::Bolder || keyword == keyword::FontWeight::Lighter;
}

}  // namespace

std::optional<std::uint16_t> PropertyList::font_weight() const {
    const PropertyValue& value = this->value(PropertyId::FontWeight);
    if (!steps_parent(&value)) {
        return absolute_weight(value);
    }
    // Bolder and lighter step from the parent's computed weight, so an
    // inherited "bolder" is the weight of the list that set it, not a step
    // of its own. The walk up is a loop, and every list on it remembers its
    // weight, so each list is walked over once.
    std::vector<const PropertyList*> chain;
    std::uint16_t weight = 400;  // above the root
    for (const PropertyList* list = this; list; list = list->parent_) {
        if (list->store_ != nullptr && !list->store_->font_weights_.empty()) {
            if (const std::uint16_t* known = list->store_->font_weights_.find(list, 0)) {
                weight = *known;
                break;
            }
        }
        const PropertyValue& answer = list->value(PropertyId::FontWeight);
        if (!steps_parent(&answer)) {
            weight = absolute_weight(answer).value_or(400);
            break;
        }
        chain.push_back(list);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PropertyValue* own = (*it)->own(PropertyId::FontWeight);
        if (steps_parent(own)) {
            weight =
                keyword_font_weight(*parse_keyword<keyword::FontWeight>(*own->string()), weight);
        }
        (*it)->store().font_weights_.insert_or_assign(*it, 0, weight);
    }
    return weight;
}

}  // namespace lorp
