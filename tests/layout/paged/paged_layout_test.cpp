/*
 * Checks block-level paged layout on the 200pt pages of page_document. The tests cover how
 * paragraphs break into lines and align, and how lines fill 15 to a page. They also cover how
 * keeps, orphans, widows, space resolution, forced breaks, page numbers, citations, unbreakable
 * content and the page limit decide the page breaks. Each lays out a generated flow and compares
 * per-page line texts from body_texts, or positions from lines_of and run_extents. A second
 * anonymous-namespace block covers page-sequence numbering, forced page counts and markers
 * retrieved into static content.
 */
#include "layout/paged/paged_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/paged/paged_fixture.h"

namespace lorp {
namespace {

using paged_testing::body_texts;
using paged_testing::lay_out;
using paged_testing::lines_of;
using paged_testing::page_document;
using paged_testing::pages;

// n words "aaaa" (22.24pt at 10pt, spaces 2.78pt): eight fit a 200pt line.
std::string words(int n) {
    // Eight words are 8 × 22.24 + 7 × 2.78 = 197.38pt and fit 200pt; nine are 200.16 + 22.24 =
    // 222.4pt and do not.
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += i == 0 ? "aaaa" : " aaaa";
    }
    return out;
}

// n one-line blocks "Line 1" to "Line n", the k-th with extra attributes.
std::string line_blocks(int n, int k = 0, std::string_view attributes = "") {
    // k counts from 1 like the blocks, so the default k = 0 gives no block the extra attributes.
    std::string out;
    for (int i = 1; i <= n; ++i) {
        out += "<fo:block";
        if (i == k) {
            out += ' ';
            out += attributes;
        }
        out += ">Line " + std::to_string(i) + "</fo:block>";
    }
    return out;
}

std::vector<std::size_t> word_counts(const std::vector<std::string>& lines) {
    std::vector<std::size_t> out;
    for (const std::string& line : lines) {
        std::size_t n = line.empty() ? 0 : 1;
        for (char c : line) {
            n += c == ' ' ? 1 : 0;
        }
        out.push_back(n);
    }
    return out;
}

TEST(PagedLines, BreakParagraphsToTheBlockWidth) {
    struct Case {
        const char* name;
        std::string attributes;
        std::vector<std::size_t> words_per_line;
    };
    // Twenty words give 8, 8 and the 4 left over on a 200pt row. A 20pt text-indent leaves 180pt
    // for the first line, which holds seven words (172.36pt) but not eight (197.38pt). With 30pt
    // indents on both sides the row is 140pt: five words (122.32pt) fit and six (147.34pt) do not,
    // so 20 words take four lines.
    const Case cases[] = {
        {"start", "", {8, 8, 4}},
        {"justify", "text-align=\"justify\"", {8, 8, 4}},
        {"text-indent shortens the first line", "text-indent=\"20pt\"", {7, 8, 5}},
        {"narrower by indents", "start-indent=\"30pt\" end-indent=\"30pt\"", {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        const AreaTree tree =
            lay_out(page_document("<fo:block " + c.attributes + ">" + words(20) + "</fo:block>"));
        const std::vector<std::vector<std::string>> body = body_texts(tree);
        ASSERT_EQ(body.size(), 1u) << c.name;
        EXPECT_EQ(word_counts(body[0]), c.words_per_line) << c.name;
    }
}

TEST(PagedLines, HyphenatedLinesKeepEveryLetter) {
    const std::string text =
        "This document has been reviewed by interested parties and endorsed by the Director "
        "as a recommendation for international information processing";
    const auto body = body_texts(
        lay_out(page_document("<fo:block hyphenate=\"true\" language=\"en\" text-align=\"justify\" "
                              "start-indent=\"40pt\" end-indent=\"40pt\">" +
                              text + "</fo:block>")));
    ASSERT_EQ(body.size(), 1u);
    std::string joined;
    std::size_t hyphenated = 0;
    // A line ending in a hyphen was split inside a word, so the hyphen is dropped and the next
    // line joins without a space. Any other line ends a word and gets a space, so the joined text
    // matches the input plus one trailing space.
    for (const std::string& line : body[0]) {
        if (!line.empty() && line.back() == '-') {
            joined += line.substr(0, line.size() - 1);
            ++hyphenated;
        } else {
            joined += line + " ";
        }
    }
    EXPECT_EQ(joined, text + " ");
    EXPECT_GT(hyphenated, 0u);
}

// The Text areas of the body's lines, with their x on the page.
std::vector<std::pair<std::int32_t, std::int32_t>> run_extents(const AreaTree& tree) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (AreaId id = 0; id < tree.size(); ++id) {
        const Area& a = tree.get(id);
        if (a.kind == AreaKind::Text && tree.parent(id)) {
            out.emplace_back(a.x, a.x + a.width);
        }
    }
    return out;
}

TEST(PagedLines, AlignEachLineInItsRow) {
    struct Case {
        const char* attributes;
        std::int32_t x;  // of a 22.24pt word in a 200pt row
    };
    // For one 22.24pt word on a 200pt row, end puts it at 200 − 22.24 = 177.76pt and centre at
    // half that, 88.88pt; a single justified line is also the last, so text-align-last decides.
    for (const Case& c : {Case{"text-align=\"start\"", 0}, Case{"text-align=\"end\"", 177760},
                          Case{"text-align=\"center\"", 88880},
                          Case{"text-align=\"justify\" text-align-last=\"end\"", 177760}}) {
        const AreaTree tree =
            lay_out(page_document(std::string("<fo:block ") + c.attributes + ">aaaa</fo:block>"));
        const auto runs = run_extents(tree);
        ASSERT_EQ(runs.size(), 1u) << c.attributes;
        EXPECT_EQ(runs[0].first, c.x) << c.attributes;
    }
    // Justified lines but the last fill the row.
    const AreaTree justified =
        lay_out(page_document("<fo:block text-align=\"justify\">" + words(20) + "</fo:block>"));
    const auto runs = run_extents(justified);
    ASSERT_EQ(runs.size(), 3u);
    // The first two lines end within 8 millipoints of 200pt; the last is four words, 4 × 22.24 + 3
    // × 2.78 = 97.3pt, and is not stretched.
    EXPECT_NEAR(runs[0].second, 200000, 8);
    EXPECT_NEAR(runs[1].second, 200000, 8);
    EXPECT_LT(runs[2].second, 120000);
}

TEST(PagedPages, FillPagesOneAfterAnother) {
    const AreaTree tree = lay_out(page_document(line_blocks(40)));
    const auto body = body_texts(tree);
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0].size(), 15u);
    EXPECT_EQ(body[1].size(), 15u);
    EXPECT_EQ(body[2].size(), 10u);
    EXPECT_EQ(body[1].front(), "Line 16");
    // Lines stack 12pt apart from the body's top.
    const std::vector<paged_testing::Line> first = lines_of(tree, pages(tree)[0]);
    EXPECT_EQ(first[0].y, 0);
    // lines_of on the whole page: the 15th line sits 14 × 12pt = 168pt below the first.
    EXPECT_EQ(first[14].y, 168000);
}

TEST(PagedPages, KeepsAndWidowsMoveContentToTheNextPage) {
    struct Case {
        const char* name;
        std::string flow;
        std::size_t first_page_lines;
    };
    // A paragraph of four lines after n one-line blocks.
    const auto paragraph_after = [](int n, std::string_view attributes) {
        return line_blocks(n) + "<fo:block linefeed-treatment=\"preserve\" " +
               std::string(attributes) + ">a\nb\nc\nd</fo:block>";
    };
    const Case cases[] = {
        {"keep-with-next takes the heading along", line_blocks(20, 15, "keep-with-next=\"always\""),
         14},
        {"keep-with-previous holds the block back",
         line_blocks(20, 16, "keep-with-previous=\"always\""), 14},
        {"keep-together moves the paragraph", paragraph_after(13, "keep-together=\"always\""), 13},
        {"two lines left: orphans and widows are met", paragraph_after(13, ""), 15},
        {"one line left: orphans", paragraph_after(14, ""), 14},
        {"three lines left: widows", paragraph_after(12, ""), 14},
        {"widows 1", paragraph_after(12, "widows=\"1\""), 15},
        {"an integer keep gives way where nothing else fits",
         paragraph_after(11, "keep-together=\"5\"") + line_blocks(1), 15},
    };
    for (const Case& c : cases) {
        const auto body = body_texts(lay_out(page_document(c.flow)));
        ASSERT_GE(body.size(), 2u) << c.name;
        EXPECT_EQ(body[0].size(), c.first_page_lines) << c.name;
    }
}

TEST(PagedPages, SpacesAtThePageTopDropAndBetweenBlocksResolve) {
    // Blocks 1 to 14 plus Last fill the first page; the 30pt before Top is dropped at the next
    // page's top, and Last's 8pt space-after does not carry over.
    const std::string flow = line_blocks(14) +
                             "<fo:block space-after=\"8pt\">Last</fo:block>"
                             "<fo:block space-before=\"30pt\">Top</fo:block>"
                             "<fo:block space-before=\"6pt\">Next</fo:block>";
    const AreaTree tree = lay_out(page_document(flow));
    ASSERT_EQ(pages(tree).size(), 2u);
    const std::vector<paged_testing::Line> second = lines_of(tree, pages(tree)[1]);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].text, "Top");
    EXPECT_EQ(second[0].y, 0);             // page top (the body is at the page's top)
    EXPECT_EQ(second[1].y, 12000 + 6000);  // max(0, 6pt) between them
}

TEST(PagedPages, SpacesGivenByTheirOptimumShrinkToFitAFullPage) {
    // Fifteen lines fill the page; a 6pt space before the last fits only
    // when it may shrink (its minimum is 0 when only its optimum is given).
    for (const auto& [attribute, first_page] :
         {std::pair{"space-before.optimum=\"6pt\"", 15u}, std::pair{"space-before=\"6pt\"", 14u}}) {
        const AreaTree tree = lay_out(page_document(line_blocks(15, 15, attribute)));
        const auto body = body_texts(tree);
        ASSERT_FALSE(body.empty()) << attribute;
        EXPECT_EQ(body[0].size(), first_page) << attribute;
        if (first_page == 15u) {
            EXPECT_EQ(lines_of(tree, pages(tree)[0])[14].y, 168000) << attribute;
        }
    }
}

TEST(PagedPages, BreaksToEvenOrOddPagesLeaveBlankPages) {
    const std::string flow =
        "<fo:block>One</fo:block>"
        "<fo:block break-before=\"even-page\">Two</fo:block>"
        "<fo:block break-before=\"even-page\">Four</fo:block>"
        "<fo:block break-after=\"page\">Five</fo:block>";
    // One is on page 1 and Two on even page 2; the next even page after that is 4, so page 3 stays
    // blank. Five follows Four on page 4, and its break-after adds no page at the flow's end.
    const auto body = body_texts(lay_out(page_document(flow)));
    ASSERT_EQ(body.size(), 4u);
    EXPECT_EQ(body[0], std::vector<std::string>{"One"});
    EXPECT_EQ(body[1], std::vector<std::string>{"Two"});
    EXPECT_TRUE(body[2].empty());
    EXPECT_EQ(body[3], (std::vector<std::string>{"Four", "Five"}));
}

TEST(PagedPages, StaticContentShowsEachPagesNumber) {
    const std::string footer =
        "<fo:static-content flow-name=\"xsl-region-after\">"
        "<fo:block text-align=\"center\">Page <fo:page-number/> of "
        "<fo:page-number-citation-last ref-id=\"seq\"/></fo:block></fo:static-content>";
    // The sequence's id lets page-number-citation-last give the number of its last page; 40 lines
    // make three pages.
    const AreaTree tree = lay_out(page_document(line_blocks(40), footer, "id=\"seq\""));
    std::vector<std::string> footers;
    for (AreaId page : pages(tree)) {
        for (AreaId region : tree.children(page)) {
            if (tree.get(region).kind == AreaKind::RegionAfter) {
                EXPECT_EQ(tree.get(region).traits->overflow, Overflow::Hidden);
                for (const auto& line : lines_of(tree, region)) {
                    footers.push_back(line.text);
                }
            }
        }
    }
    EXPECT_EQ(footers, (std::vector<std::string>{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}));
}

TEST(PagedPages, CitationsShowThePagesTheirIdsLandOn) {
    const std::string flow =
        "<fo:block>See <fo:page-number-citation ref-id=\"end\"/> and "
        "<fo:page-number-citation-last ref-id=\"long\"/>; <fo:page-number-citation "
        "ref-id=\"none\"/></fo:block>" +
        line_blocks(10) +
        "<fo:block id=\"long\" linefeed-treatment=\"preserve\">a\nb\nc\nd\ne\nf</fo:block>" +
        line_blocks(20) + "<fo:block id=\"end\">End</fo:block>";
    const auto body = body_texts(lay_out(page_document(flow)));
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0][0], "See 3 and 2; ??");
}

TEST(PagedPages, ContentThatCannotBreakOverflowsAndLayoutGoesOn) {
    // A word wider than the line stays whole on a line of its own.
    const auto wide = body_texts(
        lay_out(page_document("<fo:block>aa " + std::string(60, 'a') + " aa</fo:block>")));
    // Sixty letters of 22.24 / 4 = 5.56pt, 333.6pt in all, exceed the row, so that word stands
    // alone between the two "aa" lines.
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].size(), 3u);

    // Kept together but taller than a page: the keep gives way.
    std::string tall = "<fo:block keep-together=\"always\" linefeed-treatment=\"preserve\">";
    for (int i = 0; i < 40; ++i) {
        tall += i == 0 ? "x" : "\nx";
    }
    tall += "</fo:block>";
    const auto kept = body_texts(lay_out(page_document(line_blocks(3) + tall)));
    // The kept block leaves the first page to the three line blocks, then breaks anyway over the
    // next three pages, 40 lines in all.
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].size(), 3u);
    EXPECT_EQ(kept[1].size() + kept[2].size() + kept[3].size(), 40u);
}

TEST(PagedPages, ALongDocumentTakesAsManyPagesAsItNeeds) {
    const AreaTree tree = lay_out(page_document(line_blocks(1000)));
    EXPECT_EQ(pages(tree).size(), 67u);  // 15 lines a page
}

TEST(PagedPages, StopsAtThePageLimit) {
    PagedLayoutOptions options;
    options.max_pages = 2;
    // 40 lines need three pages, one more than max_pages allows, so the layout fails with this
    // message instead of returning a tree.
    Result<AreaTree> tree = paged_testing::try_lay_out(page_document(line_blocks(40)), options);
    ASSERT_FALSE(tree.ok());
    EXPECT_EQ(display(tree.error()), "The document needs more than 2 pages");
}

}  // namespace
}  // namespace lorp

namespace lorp {
namespace {

using paged_testing::body_texts;
using paged_testing::folios;
using paged_testing::lay_out;
using paged_testing::pages;

// Two page-sequences on the 200pt pages of page_document.
std::string two_sequences(std::string_view first_attributes, std::string_view second_attributes) {
    // Each sequence has a region-after showing its page number and one one-word block, so it has
    // one page unless padding adds more; folios gives one folio per page.
    const auto sequence = [](std::string_view attributes, std::string_view text) {
        return "<fo:page-sequence master-reference=\"p\" " + std::string(attributes) +
               "><fo:static-content flow-name=\"xsl-region-after\"><fo:block><fo:page-number/>"
               "</fo:block></fo:static-content><fo:flow flow-name=\"xsl-region-body\"><fo:block>" +
               std::string(text) + "</fo:block></fo:flow></fo:page-sequence>";
    };
    return testing::fo_document(
        "<fo:simple-page-master master-name=\"p\" page-width=\"200pt\" page-height=\"200pt\">"
        "<fo:region-body margin-bottom=\"20pt\"/><fo:region-after extent=\"20pt\"/>"
        "</fo:simple-page-master>",
        sequence(first_attributes, "first") + sequence(second_attributes, "second"));
}

TEST(PagedSequences, NumberPagesAndForceTheirCount) {
    struct Case {
        const char* first;
        const char* second;
        std::vector<std::string> folios;
    };
    const Case cases[] = {
        {"", "", {"1", "2"}},
        {"initial-page-number=\"7\"", "", {"7", "8"}},
        {"format=\"i\"", "initial-page-number=\"1\" format=\"A\"", {"i", "ii", "A"}},
        // The next sequence starts on an odd page: this one ends on an even one.
        {"", "initial-page-number=\"3\"", {"1", "2", "3"}},
        {"force-page-count=\"even\"", "", {"1", "2", "3"}},
        {"force-page-count=\"end-on-odd\" initial-page-number=\"2\"", "", {"2", "3", "4"}},
        {"force-page-count=\"no-force\"", "initial-page-number=\"3\"", {"1", "3"}},
    };
    // With no settings, the second sequence goes on at page 2. When the second starts at an odd
    // number (1 in format A, or 3), the first, ending on page 1, gets a blank page.
    // force-page-count="even" pads the same way. end-on-odd starting at 2 adds page 3, and
    // no-force adds nothing, giving 1 then 3.
    for (const Case& c : cases) {
        EXPECT_EQ(folios(lay_out(two_sequences(c.first, c.second))), c.folios)
            << c.first << " / " << c.second;
    }
}

TEST(PagedSequences, StaticContentRetrievesThePagesMarkers) {
    std::string flow;
    for (int i = 1; i <= 40; ++i) {
        flow += "<fo:block>";
        if (i % 10 == 1) {
            flow += "<fo:marker marker-class-name=\"m\">M" + std::to_string(i) + "</fo:marker>";
        }
        flow += "Line " + std::to_string(i) + "</fo:block>";
    }
    // In the expected folios the first retrieve-marker, which has no retrieve-position, gives the
    // page's first marker and the second gives its last; a page with one marker shows it twice.
    const std::string header =
        "<fo:static-content flow-name=\"xsl-region-after\"><fo:block>"
        "<fo:retrieve-marker retrieve-class-name=\"m\"/>-<fo:retrieve-marker "
        "retrieve-class-name=\"m\" retrieve-position=\"last-starting-within-page\"/>"
        "</fo:block></fo:static-content>";
    // Pages of 15 lines: markers at lines 1 and 11 on the first, 21 on the
    // second, 31 on the third.
    EXPECT_EQ(folios(lay_out(paged_testing::page_document(flow, header))),
              (std::vector<std::string>{"M1-M11", "M21-M21", "M31-M31"}));
}

}  // namespace
}  // namespace lorp
