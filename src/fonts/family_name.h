#pragma once

#include <cstddef>
#include <string_view>

namespace lorp {

// A font-family name as the catalog compares it: without surrounding white space
// and without one pair of matching quotes around it.
std::string_view bare_family_name(std::string_view name);

// Family names are equal without regard to ASCII case.
bool same_family_name(std::string_view a, std::string_view b);

// Hash and equality for maps keyed by family name, looked up by string_view
// without a copy.
struct FamilyNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct FamilyNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return same_family_name(a, b); }
};

}  // namespace lorp
