#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paged_fixture.h"

namespace lorp {
namespace {

using paged_testing::body_texts;
using paged_testing::lay_out;
using paged_testing::Line;
using paged_testing::lines_of;
using paged_testing::page_document;
using paged_testing::pages;
using paged_testing::pt;

// `count` one-line blocks "prefix 1", "prefix 2", ...
std::string numbered_blocks(const char* prefix, int count) {
    std::string out;
    for (int i = 1; i <= count; ++i) {
        out += "<fo:block>" + std::string(prefix) + " " + std::to_string(i) + "</fo:block>";
    }
    return out;
}

// A citation "text*" whose footnote body holds `body`.
std::string footnote(const std::string& text, const std::string& body) {
    return "<fo:footnote><fo:inline>" + text + "*</fo:inline><fo:footnote-body>" + body +
           "</fo:footnote-body></fo:footnote>";
}

std::vector<Line> page_lines(const AreaTree& tree, AreaId page) {
    for (AreaId child : tree.children(page)) {
        if (tree.get(child).kind == AreaKind::RegionBody) {
            return lines_of(tree, child);
        }
    }
    return {};
}

std::vector<std::string> texts_of(const std::vector<Line>& lines) {
    return paged_testing::texts(lines);
}

const char* kSeparator =
    "<fo:static-content flow-name=\"xsl-footnote-separator\">"
    "<fo:block>rule</fo:block></fo:static-content>";

// The body is 180pt high, 15 lines of 12pt.
TEST(PagedFootnotes, BodySitsAtTheFootOfTheCitingPageUnderTheSeparator) {
    const AreaTree tree = lay_out(
        page_document("<fo:block>See " + footnote("this", "<fo:block>The note.</fo:block>") +
                          " here.</fo:block><fo:block>After.</fo:block>",
                      kSeparator));
    ASSERT_EQ(pages(tree).size(), 1u);
    const std::vector<Line> lines = page_lines(tree, pages(tree).front());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "See this* here.");
    EXPECT_EQ(lines[0].y, 0);
    EXPECT_EQ(lines[1].text, "After.");
    EXPECT_EQ(lines[1].y, pt(12));
    EXPECT_EQ(lines[2].text, "rule");
    EXPECT_EQ(lines[2].y, pt(156));
    EXPECT_EQ(lines[3].text, "The note.");
    EXPECT_EQ(lines[3].y, pt(168));
    // Without a separator, and with notes in a table cell and a list item,
    // the footnotes stack at the foot in the order of their citations.
    const AreaTree nested = lay_out(
        page_document("<fo:table><fo:table-body><fo:table-row><fo:table-cell><fo:block>" +
                      footnote("cell", "<fo:block>Cell note.</fo:block>") +
                      "</fo:block></fo:table-cell></fo:table-row></fo:table-body></fo:table>"
                      "<fo:list-block><fo:list-item><fo:list-item-label><fo:block>1.</fo:block>"
                      "</fo:list-item-label><fo:list-item-body start-indent=\"20pt\"><fo:block>" +
                      footnote("item", "<fo:block>Item note.</fo:block>") +
                      "</fo:block></fo:list-item-body></fo:list-item></fo:list-block>"));
    const std::vector<Line> nested_lines = page_lines(nested, pages(nested).front());
    ASSERT_EQ(nested_lines.size(), 5u);
    EXPECT_EQ(nested_lines[3].text, "Cell note.");
    EXPECT_EQ(nested_lines[3].y, pt(156));
    EXPECT_EQ(nested_lines[4].text, "Item note.");
    EXPECT_EQ(nested_lines[4].y, pt(168));
}

TEST(PagedFootnotes, ALineWhoseFootnoteDoesNotFitMovesWithIt) {
    // 13 lines, then a citing line whose note takes two: the 14th line and
    // its note need 16 lines of room, so both go to the next page.
    const AreaTree tree = lay_out(page_document(numbered_blocks("Line", 13) + "<fo:block>" +
                                                footnote("Cited", numbered_blocks("Note", 2)) +
                                                "</fo:block>" + numbered_blocks("After", 1)));
    const auto body = body_texts(tree);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].size(), 13u);
    EXPECT_EQ(body[1], (std::vector<std::string>{"Cited*", "After 1", "Note 1", "Note 2"}));
}

TEST(PagedFootnotes, AFootnoteTallerThanItsRoomGoesOnToTheNextPages) {
    // The citing line is the page's first, so it stays, and its 40-line note
    // fills what the page has left; the rest of it claims the foot of the
    // next pages first, each still taking a line of the flow.
    const AreaTree tree =
        lay_out(page_document("<fo:block>" + footnote("Cited", numbered_blocks("Note", 40)) +
                              "</fo:block>" + numbered_blocks("After", 2)));
    const auto body = body_texts(tree);
    ASSERT_EQ(body.size(), 3u);
    for (std::size_t page = 0; page < body.size(); ++page) {
        EXPECT_EQ(body[page].front(), page == 0 ? "Cited*" : "After " + std::to_string(page));
    }
    EXPECT_EQ(body[0].size(), 15u);
    std::vector<std::string> notes;
    for (const auto& page : body) {
        for (const std::string& line : page) {
            if (line.rfind("Note ", 0) == 0) {
                notes.push_back(line);
            }
        }
    }
    ASSERT_EQ(notes.size(), 40u);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i], "Note " + std::to_string(i + 1));
    }
    EXPECT_EQ(body[1].size(), 15u);
    // The part on each later page also sits at its foot.
    const std::vector<Line> last = page_lines(tree, pages(tree)[2]);
    EXPECT_EQ(last.back().y + last.back().height, pt(180));

    // Past the flow's end the rest of a footnote takes pages of its own.
    const AreaTree alone = lay_out(page_document(
        "<fo:block>" + footnote("Cited", numbered_blocks("Note", 20)) + "</fo:block>"));
    const auto alone_body = body_texts(alone);
    ASSERT_EQ(alone_body.size(), 2u);
    EXPECT_EQ(alone_body[0].size(), 15u);
    EXPECT_EQ(alone_body[1].front(), "Note 15");
    EXPECT_EQ(alone_body[1].back(), "Note 20");
}

std::string before_float(const std::string& body) {
    return "<fo:float float=\"before\">" + body + "</fo:float>";
}

TEST(PagedFloats, BeforeFloatsTakeTheTopOfTheAnchorPageOrTheNext) {
    // On the anchor's page, above the flow's first line.
    const AreaTree here =
        lay_out(page_document(numbered_blocks("Line", 2) + "<fo:block>Anchor" +
                              before_float("<fo:block>Top</fo:block>") + " here</fo:block>"));
    const std::vector<Line> lines = page_lines(here, pages(here).front());
    ASSERT_EQ(texts_of(lines),
              (std::vector<std::string>{"Top", "Line 1", "Line 2", "Anchor here"}));
    EXPECT_EQ(lines[0].y, 0);
    EXPECT_EQ(lines[1].y, pt(12));
    EXPECT_EQ(lines[3].y, pt(36));

    // Anchored before any text of a table cell (or of the flow).
    for (const std::string& flow :
         {"<fo:table><fo:table-body><fo:table-row><fo:table-cell>" +
              before_float("<fo:block>Top</fo:block>") +
              "<fo:block>Cell</fo:block></fo:table-cell></fo:table-row></fo:table-body></fo:table>",
          before_float("<fo:block>Top</fo:block>") + "<fo:block>Cell</fo:block>"}) {
        const AreaTree first = lay_out(page_document(flow));
        EXPECT_EQ(body_texts(first), (std::vector<std::vector<std::string>>{{"Top", "Cell"}}));
    }

    // A float that does not fit with its anchor's line waits for the next
    // page; the line stays, and the next page starts with the float.
    const AreaTree next = lay_out(page_document(numbered_blocks("Line", 13) + "<fo:block>Anchor" +
                                                before_float(numbered_blocks("Float", 3)) +
                                                "</fo:block>" + numbered_blocks("After", 2)));
    const auto body = body_texts(next);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].size(), 15u);
    EXPECT_EQ(body[0][13], "Anchor");
    EXPECT_EQ(body[0][14], "After 1");
    EXPECT_EQ(body[1], (std::vector<std::string>{"Float 1", "Float 2", "Float 3", "After 2"}));
}

TEST(PagedFloats, SideFloatsNarrowTheLinesBesideThemAndClearMovesBelow) {
    // A 60pt float two lines tall at the start or the end of the 200pt row:
    // the first two lines of the text beside it are 140pt wide, the rest
    // whole; a block with clear starts below the float.
    const std::string words =
        "Words enough to run on for several lines of the page so that some lines go beside "
        "the float and others below it.";
    const std::string side_float = numbered_blocks("Side", 2);
    for (const char* side : {"start", "end"}) {
        SCOPED_TRACE(side);
        const AreaTree tree = lay_out(page_document(
            std::string("<fo:block><fo:float float=\"") + side +
            "\"><fo:block-container width=\"60pt\">" + side_float +
            "</fo:block-container></fo:float>" + words +
            "</fo:block><fo:block>Short.</fo:block><fo:block><fo:float float=\"" + side +
            "\"><fo:block-container width=\"60pt\">" + side_float +
            "</fo:block-container></fo:float>One.</fo:block><fo:block clear=\"both\">Clear."
            "</fo:block>"));
        const std::vector<Line> lines = page_lines(tree, pages(tree).front());
        const std::int32_t float_x = std::string(side) == "start" ? 0 : pt(140);
        const std::int32_t text_x = std::string(side) == "start" ? pt(60) : 0;
        std::vector<const Line*> text;
        for (const Line& l : lines) {
            if (l.text.rfind("Side", 0) == 0) {
                EXPECT_EQ(l.x, float_x) << l.text;
            } else {
                text.push_back(&l);
            }
        }
        ASSERT_GE(text.size(), 6u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(text[i]->x, i < 2 ? text_x : 0) << text[i]->text;
            EXPECT_EQ(text[i]->height, pt(12));
        }
        EXPECT_EQ(text[0]->y, 0);
        const Line& one = *text[text.size() - 2];
        const Line& clear = *text.back();
        EXPECT_EQ(one.text, "One.");
        EXPECT_EQ(one.x, text_x);
        EXPECT_EQ(clear.text, "Clear.");
        EXPECT_EQ(clear.x, 0);
        EXPECT_EQ(clear.y, one.y + pt(24));
    }
}

TEST(PagedFloats, SideFloatsAreAsWideAsTheirContentAndStayWhole) {
    // Helvetica 10pt: "Float 2" is 30.57pt wide, "Anchor" and the words after
    // go beside the float; a float as wide as the row leaves no room beside it,
    // and the text goes below.
    const std::string two = numbered_blocks("Float", 2);
    struct Case {
        std::string content;
        std::int32_t text_x;
        std::int32_t text_y;
    };
    const Case cases[] = {
        {two, pt(30.57), 0},
        // Padding and margins of a child count with its content.
        {"<fo:block padding=\"5pt\" margin-left=\"2pt\">Float 2</fo:block>", pt(42.57), 0},
        // A child's inline-progression-dimension wins over its content.
        {"<fo:block-container inline-progression-dimension=\"25%\">" + two +
             "</fo:block-container>",
         pt(50), 0},
        {"<fo:block>" + std::string(60, 'x') + "</fo:block>", 0, pt(12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const AreaTree tree = lay_out(page_document("<fo:block><fo:float float=\"start\">" +
                                                    c.content + "</fo:float>Anchor</fo:block>"));
        const std::vector<Line> lines = page_lines(tree, pages(tree).front());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text, "Anchor");
        EXPECT_EQ(lines.back().x, c.text_x);
        EXPECT_EQ(lines.back().y, c.text_y);
    }

    // A float whose foot the page cannot hold goes to the next page with the
    // line it stands beside, whole; the breaker counts its height.
    const AreaTree late =
        lay_out(page_document(numbered_blocks("Line", 12) + "<fo:block><fo:float float=\"start\">" +
                              numbered_blocks("Float", 4) + "</fo:float>Anchor</fo:block>"));
    const std::vector<AreaId> both = pages(late);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(texts_of(page_lines(late, both[0])).size(), 12u);
    std::vector<std::string> where;
    for (const Line& line : page_lines(late, both[1])) {
        where.push_back(line.text + " @" + std::to_string(line.x) + "," + std::to_string(line.y));
    }
    EXPECT_EQ(where,
              (std::vector<std::string>{"Float 1 @0,0", "Float 2 @0,12000", "Float 3 @0,24000",
                                        "Float 4 @0,36000", "Anchor @30570,0"}));
}

}  // namespace
}  // namespace lorp
