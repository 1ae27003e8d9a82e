#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lorp {

// One fo:bookmark: its fo:bookmark-title's text, its internal-destination
// and how deep it stands among bookmarks (0 for the tree's own children).
struct FrontMatterBookmark {
    std::string title;
    std::string target;
    std::uint32_t depth = 0;
    bool open = true;  // starting-state="show", as by default
};

// What a document says about itself before its first page sequence. Texts
// are UTF-8 with each run of XML white space made one space and none at
// either end.
struct FrontMatter {
    std::optional<std::string> language;  // fo:root's xml:lang, else its language
    // dc:title, dc:creator and dc:description of an x:xmpmeta block in
    // fo:declarations: the first rdf:li of each (every one of dc:creator,
    // joined by ", "), or the element's own text when it lists none.
    std::optional<std::string> title;
    std::optional<std::string> creator;
    std::optional<std::string> description;
    // The bookmarks of fo:bookmark-tree in document order; present when the
    // document has one.
    std::optional<std::vector<FrontMatterBookmark>> bookmarks;
};

// Reads the front matter in one pass over the document's start, up to its
// first page sequence; elements are counted, not recursed into. A document
// that fails to parse gives what came before the failure: the conversion
// reports the failure itself.
FrontMatter read_front_matter(std::string_view document);

}  // namespace lorp
