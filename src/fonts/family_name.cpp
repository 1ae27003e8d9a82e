/*
 * Normalizes font-family names and compares them without regard to ASCII case. The hash folds case
 * the same way the comparison does, so maps keyed by family accept lookups that differ only in
 * case.
 */
#include "fonts/family_name.h"

#include <cstdint>

#include "types/white_space.h"

namespace lorp {

namespace {

// Only ASCII letters fold; every other byte, UTF-8 included, passes unchanged.
char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view bare_family_name(std::string_view name) {
    name = trim_white_space(name);
    // Example: '  "Times New Roman" ' gives Times New Roman. Mismatched quotes such as "Arial' are
    // kept as they are.
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
        name.back() == name.front()) {
        name = trim_white_space(name.substr(1, name.size() - 2));
    }
    return name;
}

bool same_family_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

std::size_t FamilyNameHash::operator()(std::string_view name) const {
    // FNV-1a over the case-folded bytes.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : name) {
        // Folding before mixing gives names that compare equal the same hash.
        hash = (hash ^ static_cast<unsigned char>(fold(c))) * 0x100000001b3ull;
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace lorp
