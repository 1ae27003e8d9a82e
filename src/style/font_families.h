#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "properties/property_value.h"

namespace lorp {

// The font family lists of a document's computed styles, one per distinct
// font-family value. The attribute pass splits values at white space, so
// "Times New Roman, serif" arrives as four tokens; a list joins them again,
// splits at commas and drops the quotes around a name.
class FontFamilies {
public:
    // The names of a font-family value, in order; empty when the value holds
    // no name (the caller then takes the initial list). The span stays valid
    // as long as this table; equal values (shared payloads) share one list.
    std::span<const std::string_view> names(const PropertyValue& value);

private:
    struct List {
        std::string text;  // the names, each viewed by one entry of names
        std::vector<std::string_view> names;
    };

    std::vector<std::unique_ptr<List>> lists_;  // never moved: spans view them
    std::unordered_map<std::uint64_t, const List*> by_payload_;
};

}  // namespace lorp
