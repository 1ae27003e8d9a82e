#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorp {

// The hyphenation dictionary files to try for an xml:lang-style tag, most
// specific first: "hyph_<language>_<REGION>.dic", "hyph_<language>.dic", then
// the language's usual region ("en" -> US, otherwise the language code in
// upper case: "de" -> DE). Subtags may be separated by "-" or "_", in any case;
// a script subtag is skipped ("sr-Latn-RS"). A tag whose first subtag is not
// two or three ASCII letters gives no names, so nothing from the document can
// reach outside the dictionary directory.
std::vector<std::string> hyphen_dictionary_names(std::string_view language);

}  // namespace lorp
