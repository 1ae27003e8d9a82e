/*
 * Turns a language tag into the dictionary file names to try: it splits off subtags at "-" or "_",
 * rejects a primary subtag that is not two or three ASCII letters, skips a four-letter script
 * subtag, and builds names from a two-letter region, the bare language and the usual region, each
 * kept once. For "de-DE" the last name repeats the first, so two names come back.
 */
#include "text/hyphen_dictionary_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lorp {

namespace {

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool all_letters(std::string_view s) {
    return std::all_of(s.begin(), s.end(), is_ascii_letter);
}

// Callers pass only ASCII letters; each is moved between cases by the fixed distance between 'a'
// and 'A'.
std::string to_case(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out) {
        const bool is_upper = c >= 'A' && c <= 'Z';
        if (upper && !is_upper) {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!upper && is_upper) {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The next subtag of `rest`, consuming it and its separator.
std::string_view next_subtag(std::string_view& rest) {
    // With no separator left, end covers the whole rest and all of it is consumed; an empty rest
    // gives an empty subtag.
    const std::size_t end = std::min(rest.find_first_of("-_"), rest.size());
    const std::string_view subtag = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return subtag;
}

// Languages whose usual region is not their own code in upper case.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> usual_regions = {{
    {"en", "US"},
}};

std::string usual_region(const std::string& language) {
    for (const auto& [code, region] : usual_regions) {
        if (code == language) {
            return std::string(region);
        }
    }
    return to_case(language, true);
}

}  // namespace

std::vector<std::string> hyphen_dictionary_names(std::string_view language) {
    std::vector<std::string> names;
    std::string_view rest = language;
    const std::string_view primary = next_subtag(rest);
    if (primary.size() < 2 || primary.size() > 3 || !all_letters(primary)) {
        return names;
    }
    const std::string code = to_case(primary, false);
    std::string_view subtag = next_subtag(rest);
    // A four-letter subtag is a script: "sr-Latn-RS" goes on to "RS".
    if (subtag.size() == 4 && all_letters(subtag)) {
        subtag = next_subtag(rest);
    }
    auto add = [&names](std::string name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    };
    if (subtag.size() == 2 && all_letters(subtag)) {
        add("hyph_" + code + "_" + to_case(subtag, true) + ".dic");
    }
    add("hyph_" + code + ".dic");
    add("hyph_" + code + "_" + usual_region(code) + ".dic");
    return names;
}

}  // namespace lorp
