/*
 * Tests read_front_matter, which reads an FO document into a FrontMatter of optional fields. It
 * takes the language from the root, Dublin Core title, creator and description from XMP inside
 * fo:declarations, and bookmarks from fo:bookmark-tree. A field stays empty when its source is
 * absent or appears in the wrong place. A parse failure keeps whatever was read before it.
 */
#include "fo/front_matter.h"

#include <gtest/gtest.h>

#include <string>

namespace lorp {
namespace {

// The root tag is left unclosed so each case can add root attributes before the '>'.
const std::string kRoot = "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\"";
const std::string kMasters = "<fo:layout-master-set/>";
const std::string kSequence = "<fo:page-sequence master-reference=\"p\"/>";

// Wraps Dublin Core elements in the declarations, xmpmeta, RDF and Description nesting that the
// reader requires, with the dc prefix declared on rdf:Description.
std::string xmp(const std::string& fields) {
    return "<fo:declarations><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\">" +
           fields + "</rdf:Description></rdf:RDF></x:xmpmeta></fo:declarations>";
}

// Brackets a present value so an empty string ("[]") differs from an absent one ("none") and stray
// spaces stay visible.
std::string text_or_none(const std::optional<std::string>& text) {
    return text ? "[" + *text + "]" : "none";
}

TEST(FrontMatter, LanguageAndDublinCoreFields) {
    struct Case {
        std::string document;
        const char* language;
        const char* title;
        const char* creator;
        const char* description;
    };
    // xml:lang wins over a plain language attribute and is trimmed (" de " gives "de"). The title
    // "  A\n  &amp; B " becomes "A & B", and several creators are joined with ", ". The dc
    // namespace is matched by URI, so the title bound to e: is ignored only because it is not the
    // first title.
    const Case cases[] = {
        {kRoot + " xml:lang=\" de \" language=\"fr\">" + kMasters + "</fo:root>", "[de]", "none",
         "none", "none"},
        {kRoot + " language=\"fr\">" + kMasters + "</fo:root>", "[fr]", "none", "none", "none"},
        // The first item of each, every creator; white space collapsed,
        // references expanded, CDATA kept.
        {kRoot + ">" + kMasters +
             xmp("<dc:title><rdf:Alt><rdf:li>  A\n  &amp; B </rdf:li><rdf:li>No</rdf:li>"
                 "</rdf:Alt></dc:title>"
                 "<dc:creator><rdf:Seq><rdf:li>Ann</rdf:li><rdf:li><![CDATA[<Bob>]]></rdf:li>"
                 "</rdf:Seq></dc:creator><dc:description>Own text</dc:description>") +
             kSequence + "</fo:root>",
         "none", "[A & B]", "[Ann, <Bob>]", "[Own text]"},
        // Only the first of a field counts; a prefix of one's own choosing.
        {kRoot + ">" + kMasters +
             xmp("<dc:title>One</dc:title><dc:title>Two</dc:title>"
                 "<e:title xmlns:e=\"http://purl.org/dc/elements/1.1/\">Three</e:title>"),
         "none", "[One]", "none", "none"},
        // Outside x:xmpmeta, outside fo:declarations and after the first
        // page sequence nothing counts.
        {kRoot + ">" + kMasters +
             "<fo:declarations><dc:title xmlns:dc=\"http://purl.org/dc/elements/1.1/\">Bare"
             "</dc:title></fo:declarations>" +
             kSequence + xmp("<dc:title>Late</dc:title>") + "</fo:root>",
         "none", "none", "none", "none"},
        // A failure keeps what came before it.
        {kRoot + " xml:lang=\"en\">" + xmp("<dc:title>Kept</dc:title>") + "<a></b>", "[en]",
         "[Kept]", "none", "none"},
    };
    // No case has a bookmark tree, so bookmarks stays empty in every one.
    for (const Case& c : cases) {
        const FrontMatter matter = read_front_matter(c.document);
        EXPECT_EQ(text_or_none(matter.language), c.language) << c.document;
        EXPECT_EQ(text_or_none(matter.title), c.title) << c.document;
        EXPECT_EQ(text_or_none(matter.creator), c.creator) << c.document;
        EXPECT_EQ(text_or_none(matter.description), c.description) << c.document;
        EXPECT_FALSE(matter.bookmarks) << c.document;
    }
}

TEST(FrontMatter, BookmarksInDocumentOrderWithTheirDepths) {
    // The nested bookmarks come out flattened in document order. Depth starts at 0 for the tree's
    // direct children. Titles have their white space collapsed and references expanded, and
    // destinations are trimmed (" a " gives "a").
    const std::string document =
        kRoot + ">" + kMasters +
        "<fo:bookmark-tree>"
        "<fo:bookmark internal-destination=\" a \"><fo:bookmark-title> First\n one"
        "</fo:bookmark-title>"
        "<fo:bookmark internal-destination=\"b\" starting-state=\"hide\">"
        "<fo:bookmark-title>Second</fo:bookmark-title>"
        "<fo:bookmark><fo:bookmark-title>Third &lt;3&gt;</fo:bookmark-title></fo:bookmark>"
        "</fo:bookmark></fo:bookmark>"
        "<fo:bookmark internal-destination=\"d\" starting-state=\"show\"/>"
        "</fo:bookmark-tree>" +
        kSequence + "</fo:root>";
    const FrontMatter matter = read_front_matter(document);
    ASSERT_TRUE(matter.bookmarks);
    struct Expected {
        const char* title;
        const char* target;
        std::uint32_t depth;
        bool open;
    };
    // starting-state="hide" gives open false, while "show" or no attribute gives true. A bookmark
    // without a title or a destination gets empty strings, not a missing entry.
    const Expected expected[] = {
        {"First one", "a", 0, true},
        {"Second", "b", 1, false},
        {"Third <3>", "", 2, true},
        {"", "d", 0, true},
    };
    ASSERT_EQ(matter.bookmarks->size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const FrontMatterBookmark& b = (*matter.bookmarks)[k];
        EXPECT_EQ(b.title, expected[k].title) << k;
        EXPECT_EQ(b.target, expected[k].target) << k;
        EXPECT_EQ(b.depth, expected[k].depth) << k;
        EXPECT_EQ(b.open, expected[k].open) << k;
    }
    // An empty bookmark-tree still yields an engaged, empty list, so it differs from a document
    // without one.
    EXPECT_TRUE(read_front_matter(kRoot + "><fo:bookmark-tree/></fo:root>").bookmarks);
}

}  // namespace
}  // namespace lorp
