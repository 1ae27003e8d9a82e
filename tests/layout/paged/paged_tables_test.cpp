/*
 * Lays out small FO documents through the shared paged fixture and checks where lists and tables
 * put their lines and where they break pages. Most tests read the lines of the first page's body
 * region with first_page_lines and look each one up by its exact text with find, comparing its x
 * and y in the fixture's pt units; the break tests use body_texts, one vector of line texts per
 * page. The cells and row helpers build table markup from plain strings, so each case varies only
 * attributes and content. The expected numbers assume 12pt lines and 15 body lines to a page.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

// The lines of the first page's body region.
std::vector<Line> first_page_lines(const AreaTree& tree) {
    // Looks only at the first page's direct children and returns the lines of the first RegionBody
    // among them. The tree needs at least one page, since front() is taken.
    for (AreaId child : tree.children(pages(tree).front())) {
        if (tree.get(child).kind == AreaKind::RegionBody) {
            return lines_of(tree, child);
        }
    }
    // A first page with no body region gives an empty vector, so every later find returns null and
    // the test's ASSERT stops the case.
    return {};
}

// Returns the first line whose text matches exactly, so with duplicate texts the earliest wins.
// The pointer points into the caller's vector and holds only while that vector lives unchanged.
const Line* find(const std::vector<Line>& lines, const std::string& text) {
    for (const Line& l : lines) {
        if (l.text == text) {
            return &l;
        }
    }
    return nullptr;
}

// Each text becomes one cell holding one block. The attributes are pasted after "<fo:table-cell "
// as written, so the same attributes go on every cell, and an empty list of texts gives an empty
// string.
std::string cells(std::initializer_list<const char*> texts, const char* attributes = "") {
    std::string out;
    for (const char* t : texts) {
        out += std::string("<fo:table-cell ") + attributes + "><fo:block>" + t +
               "</fo:block></fo:table-cell>";
    }
    return out;
}

// The row carries no attributes of its own; the ones given here go to each of its cells.
std::string row(std::initializer_list<const char*> texts, const char* attributes = "") {
    return "<fo:table-row>" + cells(texts, attributes) + "</fo:table-row>";
}

TEST(PagedLists, LabelAndBodyShareTheirFirstLine) {
    struct Case {
        const char* name;
        std::string list_attributes;
        std::int32_t label_x, body_x;
    };
    // The body starts at the list's start-indent plus provisional-distance-between-starts, and the
    // label at the start-indent: 0 + 24 with the initial values, 0 + 50, and 20 + 30 = 50 for the
    // indented list.
    const Case cases[] = {
        {"initial distances", "", 0, pt(24)},
        {"given distances",
         R"(provisional-distance-between-starts="50pt" provisional-label-separation="10pt")", 0,
         pt(50)},
        {"indented list", R"(start-indent="20pt" provisional-distance-between-starts="30pt")",
         pt(20), pt(50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaTree tree = lay_out(page_document(
            "<fo:list-block " + c.list_attributes +
            "><fo:list-item><fo:list-item-label end-indent=\"label-end()\"><fo:block>L</fo:block>"
            "</fo:list-item-label><fo:list-item-body start-indent=\"body-start()\"><fo:block>Body"
            "</fo:block><fo:block>More</fo:block></fo:list-item-body></fo:list-item>"
            "<fo:list-item><fo:list-item-label end-indent=\"label-end()\"><fo:block>M</fo:block>"
            "</fo:list-item-label><fo:list-item-body start-indent=\"body-start()\"><fo:block>Next"
            "</fo:block></fo:list-item-body></fo:list-item></fo:list-block>"));
        const std::vector<Line> lines = first_page_lines(tree);
        const Line* label = find(lines, "L");
        const Line* body = find(lines, "Body");
        const Line* next = find(lines, "Next");
        // Stops this case before any null pointer below is dereferenced.
        ASSERT_TRUE(label && body && next && find(lines, "M"));
        EXPECT_EQ(label->x, c.label_x);
        EXPECT_EQ(label->y, body->y);
        EXPECT_EQ(body->x, c.body_x);
        EXPECT_EQ(next->y, body->y + pt(24));  // after both lines of the first body
        // The second item starts right under the first item's two body lines, and its label M sits
        // on the same line as its body.
        EXPECT_EQ(find(lines, "M")->y, next->y);
    }
}

TEST(PagedLists, ItemIndentsHoldFromTheReferenceAreaAtEveryLevel) {
    // label-end() and body-start() measure from the item's start-indent; an
    // indent given inside a body holds from the region, as the nested item's
    // does, while one inherited or built on the inherited one starts from
    // the body.
    const auto item = [](const char* label, const std::string& body) {
        return std::string(
                   "<fo:list-item start-indent=\"20pt\"><fo:list-item-label "
                   "end-indent=\"label-end()\"><fo:block>") +
               label +
               "</fo:block></fo:list-item-label><fo:list-item-body "
               "start-indent=\"body-start()\">" +
               body + "</fo:list-item-body></fo:list-item>";
    };
    // Worked through the expected values: the outer item's 20pt indent plus 30pt puts Outer at 50;
    // the nested item's own 20pt counts from the region, so N is at 20 and Inner at 20 + 40 = 60.
    const std::string nested = "<fo:list-block provisional-distance-between-starts=\"40pt\">" +
                               item("N", "<fo:block>Inner</fo:block>") + "</fo:list-block>";
    // After inherits 50 from the body; margin-left adds 10 to it (60); the built value is 50 + 20
    // = 70; the plain 5pt counts from the region, giving 5.
    const std::string blocks =
        "<fo:block>After</fo:block><fo:block margin-left=\"10pt\">Margin</fo:block>"
        "<fo:block start-indent=\"inherited-property-value(start-indent) + 20pt\">Built"
        "</fo:block><fo:block start-indent=\"5pt\">Given</fo:block>";
    const AreaTree tree = lay_out(page_document(
        "<fo:list-block provisional-distance-between-starts=\"30pt\">" +
        item("L", "<fo:block>Outer</fo:block>" + nested + blocks) + "</fo:list-block>"));
    const std::vector<Line> lines = first_page_lines(tree);
    const struct {
        const char* text;
        std::int32_t x;
    } expected[] = {{"L", pt(20)},     {"Outer", pt(50)},  {"N", pt(20)},     {"Inner", pt(60)},
                    {"After", pt(50)}, {"Margin", pt(60)}, {"Built", pt(70)}, {"Given", pt(5)}};
    // Each expected line must exist before its x is compared; the message names the text that
    // failed.
    for (const auto& e : expected) {
        const Line* l = find(lines, e.text);
        ASSERT_NE(l, nullptr) << e.text;
        EXPECT_EQ(l->x, e.x) << e.text;
    }
}

TEST(PagedTables, FixedColumnsPlaceCellsExactly) {
    struct Case {
        const char* name;
        std::string table_attributes;
        std::string columns;
        const char* cell_attributes;
        std::vector<std::int32_t> xs;  // content starts of the three cells
        std::int32_t first_y, second_y;
    };
    const std::string proportional =
        R"(<fo:table-column column-width="50pt"/>)"
        "<fo:table-column column-width=\"proportional-column-width(1)\"/>"
        "<fo:table-column column-width=\"proportional-column-width(2)\"/>";
    const std::string absolute = R"(<fo:table-column column-width="50pt"/>)"
                                 R"(<fo:table-column column-width="60pt"/>)"
                                 R"(<fo:table-column column-width="70pt"/>)";
    // Worked through the first case: 200pt less the fixed 50pt leaves 150pt, shared 1:2 as 50 and
    // 100, so columns start at 0, 50 and 100, and content sits 1pt border plus 2pt padding further
    // in, at 3, 53 and 103. A row is 1 + 2 + 12 + 2 + 1 = 18pt tall, so the second row's text is
    // at 18 + 3 = 21.
    const Case cases[] = {
        {"proportional shares",
         R"(table-layout="fixed" width="200pt" border-collapse="separate")",
         proportional,
         R"(border="1pt solid black" padding="2pt")",
         {pt(3), pt(53), pt(103)},
         pt(3),
         pt(21)},
        {"separate with spacing",
         R"(border-collapse="separate" border-separation="5pt")",
         absolute,
         R"(border="1pt solid black" padding="2pt")",
         {pt(8), pt(63), pt(128)},
         pt(8),
         pt(31)},
        {"collapsed borders",
         R"(border-collapse="collapse")",
         absolute,
         R"(border="2pt solid black" padding="2pt")",
         {pt(3), pt(53), pt(113)},
         pt(3),
         pt(21)},
        // The table's 1pt border has the higher precedence (6 to the cells' 5)
        // on the outer lines, where plain collapsing lets the wider 2pt win;
        // its own border before the first row moves the rows down by 1pt.
        {"precedence over width",
         R"(border-collapse="collapse-with-precedence" border="1pt solid black")",
         absolute,
         R"(border="2pt solid black" padding="2pt")",
         {pt(2), pt(53), pt(113)},
         pt(3),
         pt(21)},
        {"width without precedence",
         R"(border-collapse="collapse" border="1pt solid black")",
         absolute,
         R"(border="2pt solid black" padding="2pt")",
         {pt(3), pt(53), pt(113)},
         pt(4),
         pt(22)},
        {"percentages",
         R"(width="200pt")",
         R"(<fo:table-column column-width="25%" number-columns-repeated="2"/>)"
         R"(<fo:table-column column-width="50%"/>)",
         "",
         {0, pt(50), pt(100)},
         0,
         pt(12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaTree tree = lay_out(page_document(
            "<fo:table " + c.table_attributes + ">" + c.columns + "<fo:table-body>" +
            row({"a1", "b1", "c1"}, c.cell_attributes) +
            row({"a2", "b2", "c2"}, c.cell_attributes) + "</fo:table-body></fo:table>"));
        const std::vector<Line> lines = first_page_lines(tree);
        const char* firsts[] = {"a1", "b1", "c1"};
        // All three cells of the first row must start at their column's content edge and share one
        // baseline position.
        for (std::size_t i = 0; i < 3; ++i) {
            const Line* l = find(lines, firsts[i]);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->x, c.xs[i]) << firsts[i];
            EXPECT_EQ(l->y, c.first_y) << firsts[i];
        }
        // Only c2 stands for the second row's position.
        ASSERT_NE(find(lines, "c2"), nullptr);
        EXPECT_EQ(find(lines, "c2")->y, c.second_y);
    }
}

TEST(PagedTables, AutoLayoutSizesColumnsByTheirContent) {
    // The first row's single-letter cells x, y and z mark where each column starts; a missing one
    // reads as -1, so the comparisons below fail instead of crashing.
    const auto starts = [](const std::string& a, const std::string& b, const std::string& c) {
        const AreaTree tree = lay_out(page_document(
            "<fo:table table-layout=\"auto\" width=\"200pt\"><fo:table-body>" +
            row({"x", "y", "z"}) + "<fo:table-row>" + cells({a.c_str(), b.c_str(), c.c_str()}) +
            "</fo:table-row></fo:table-body></fo:table>"));
        const std::vector<Line> lines = first_page_lines(tree);
        std::vector<std::int32_t> out;
        for (const char* t : {"x", "y", "z"}) {
            const Line* l = find(lines, t);
            out.push_back(l != nullptr ? l->x : -1);
        }
        return out;
    };
    // All fits: the long word's column holds it whole, wider than a third.
    const std::vector<std::int32_t> fits = starts("Supercalifragilistic", "b", "c c c");
    EXPECT_EQ(fits[0], 0);
    EXPECT_GT(fits[1], pt(82.5));  // Helvetica's "Supercalifragilistic" at 10pt
    EXPECT_GT(fits[2], fits[1]);
    // Words too long for the table: columns in proportion to their longest words.
    const std::vector<std::int32_t> tight =
        starts(std::string(20, 'a'), std::string(10, 'a'), std::string(15, 'a'));
    // With each word too long, widths follow the word lengths 20:10:15. Column one starts at 0, so
    // tight[1] is its width; the second width over the first is 10/20 = 0.5, and the third, which
    // runs to the 200pt edge, over the first is 15/20 = 0.75.
    const double second = tight[2] - tight[1];
    EXPECT_NEAR(second / tight[1], 0.5, 0.01);
    EXPECT_NEAR((pt(200) - tight[2]) / static_cast<double>(tight[1]), 0.75, 0.01);
}

TEST(PagedTables, SpansTakeTheirColumnsAndRows) {
    const std::string columns =
        R"(<fo:table-column column-width="50pt" number-columns-repeated="3"/>)";
    const AreaTree tree = lay_out(page_document(
        "<fo:table>" + columns +
        "<fo:table-body><fo:table-row><fo:table-cell number-rows-spanned=\"2\"><fo:block>A1"
        "</fo:block><fo:block>A2</fo:block><fo:block>A3</fo:block></fo:table-cell>" +
        cells({"B", "C"}) + "</fo:table-row>" + row({"D", "E"}) +
        "<fo:table-row><fo:table-cell number-columns-spanned=\"2\"><fo:block>F</fo:block>"
        "</fo:table-cell>" +
        cells({"G"}) +
        "</fo:table-row></fo:table-body></fo:table>"
        // Cells without rows, grouped by ends-row.
        "<fo:table>" +
        columns + "<fo:table-body>" + cells({"p", "q"}) +
        "<fo:table-cell ends-row=\"true\"><fo:block>r</fo:block></fo:table-cell>" + cells({"s"}) +
        "</fo:table-body></fo:table>"));
    // The first table's rows: A spans rows one and two, so row one puts B and C in columns two and
    // three, and row two's D and E skip the occupied first column.
    const std::vector<Line> lines = first_page_lines(tree);
    struct Expect {
        const char* text;
        std::int32_t x, y;
    };
    // A's three blocks sit at 0, 12 and 24. Row two must reach 24 + 12 = 36 to hold A3, so the
    // third row starts there; F spans the first two columns, so G is at 100. The second table
    // follows at 48, where ends-row after r sends s to a new row at x 0.
    const Expect expected[] = {
        {"A1", 0, 0},
        {"A3", 0, pt(24)},
        {"B", pt(50), 0},
        {"C", pt(100), 0},
        {"D", pt(50), pt(12)},
        {"E", pt(100), pt(12)},
        // The spanning cell needs three lines: the second row grows to hold them.
        {"F", 0, pt(36)},
        {"G", pt(100), pt(36)},
        {"p", 0, pt(48)},
        {"r", pt(100), pt(48)},
        {"s", 0, pt(60)},
    };
    for (const Expect& e : expected) {
        const Line* l = find(lines, e.text);
        ASSERT_NE(l, nullptr) << e.text;
        EXPECT_EQ(l->x, e.x) << e.text;
        EXPECT_EQ(l->y, e.y) << e.text;
    }
}

TEST(PagedTables, CellsAlignTheirContentInTheRow) {
    // The first cell's three blocks make the row 36pt tall, which sets the other cells' space for
    // alignment.
    const AreaTree tree = lay_out(page_document(
        R"(<fo:table><fo:table-column column-width="50pt" number-columns-repeated="3"/>)"
        "<fo:table-body><fo:table-row><fo:table-cell><fo:block>x</fo:block><fo:block>y</fo:block>"
        "<fo:block>z</fo:block></fo:table-cell>"
        R"(<fo:table-cell display-align="center"><fo:block>mid</fo:block></fo:table-cell>)"
        R"(<fo:table-cell display-align="after"><fo:block>low</fo:block></fo:table-cell>)"
        "</fo:table-row></fo:table-body></fo:table>"));
    const std::vector<Line> lines = first_page_lines(tree);
    ASSERT_TRUE(find(lines, "mid") && find(lines, "low"));
    // Centering puts the one 12pt line at (36 - 12) / 2 = 12, and display-align after puts it at
    // 36 - 12 = 24.
    EXPECT_EQ(find(lines, "mid")->y, pt(12));
    EXPECT_EQ(find(lines, "low")->y, pt(24));
}

TEST(PagedTables, HeadersAndFootersRepeatAtBreaks) {
    // 15 lines fill a page: the header, 13 rows and the footer.
    std::string body;
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) {
        names.push_back("r" + std::to_string(i));
    }
    for (const std::string& n : names) {
        body += "<fo:table-row><fo:table-cell><fo:block>" + n +
                "</fo:block></fo:table-cell></fo:table-row>";
    }
    struct Case {
        const char* name;
        const char* attributes;
        std::vector<std::string> page1_ends, page2_ends;  // first and last line
        std::size_t page1_lines;
    };
    // Worked through the first case: page one holds Head, r1 to r13 and Foot; page two holds Head,
    // r14 to r20 and Foot. With the header omitted at the break, page two opens on r14; with the
    // footer omitted, page one ends on r14 and holds 14 rows.
    const Case cases[] = {
        {"both repeat", "", {"Head", "Foot"}, {"Head", "Foot"}, 15},
        {"header once",
         R"(table-omit-header-at-break="true")",
         {"Head", "Foot"},
         {"r14", "Foot"},
         15},
        {"footer once",
         R"(table-omit-footer-at-break="true")",
         {"Head", "r14"},
         {"Head", "Foot"},
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaTree tree = lay_out(page_document(
            std::string("<fo:table ") + c.attributes + ">" + "<fo:table-header>" + row({"Head"}) +
            "</fo:table-header>" + "<fo:table-footer>" + row({"Foot"}) + "</fo:table-footer>" +
            "<fo:table-body>" + body + "</fo:table-body></fo:table>"));
        const auto texts = body_texts(tree);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].size(), c.page1_lines);
        EXPECT_EQ(texts[0].front(), c.page1_ends[0]);
        EXPECT_EQ(texts[0].back(), c.page1_ends[1]);
        EXPECT_EQ(texts[1].front(), c.page2_ends[0]);
        EXPECT_EQ(texts[1].back(), c.page2_ends[1]);
        // r20 must appear once on page two, so no row is lost or repeated across the break.
        EXPECT_EQ(std::count(texts[1].begin(), texts[1].end(), "r20"), 1);
    }
}

TEST(PagedTables, RowBreaksAndKeepsMoveRows) {
    struct Case {
        const char* name;
        const char* second_row;
        std::size_t page1_lines;
    };
    // Breaking after the second row leaves one and two on page one; breaking before it leaves only
    // one.
    const Case cases[] = {
        {"break after", R"(break-after="page")", 2},
        {"break before", R"(break-before="page")", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaTree tree = lay_out(page_document(
            "<fo:table><fo:table-body>" + row({"one"}) + "<fo:table-row " + c.second_row + ">" +
            cells({"two"}) + "</fo:table-row>" + row({"three"}) + "</fo:table-body></fo:table>"));
        const auto texts = body_texts(tree);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].size(), c.page1_lines);
    }
    // Rows kept with the next one move to the next page together.
    std::string rows;
    for (int i = 0; i < 14; ++i) {
        rows += row({"row"});
    }
    // Fifteen rows would fill page one, but row a is kept with b, which does not fit, so a moves
    // to page two as well and opens it.
    const AreaTree kept = lay_out(page_document(
        "<fo:table><fo:table-body>" + rows + R"(<fo:table-row keep-with-next="always">)" +
        cells({"a"}) + "</fo:table-row>" + row({"b"}) + "</fo:table-body></fo:table>"));
    const auto texts = body_texts(kept);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].front(), "a");
}

TEST(PagedTables, TallRowsAndItemsBreakBetweenTheirLines) {
    const auto blocks = [](const char* word, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += std::string("<fo:block>") + word + std::to_string(i) + "</fo:block>";
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string flow;
        std::vector<std::string> page2_first;  // the first lines of the second page
        // A line of another cell that must open the second page too, its
        // predecessor ending the first.
        std::string beside = "";
        std::string beside_before = "";
    };
    const Case cases[] = {
        {"a row's cells break together",
         "<fo:table><fo:table-column column-width=\"100pt\" number-columns-repeated=\"2\"/>"
         "<fo:table-header>" +
             row({"Head"}) +
             "</fo:table-header><fo:table-body><fo:table-row>"
             "<fo:table-cell border=\"1pt solid red\">" +
             blocks("l", 20) + "</fo:table-cell><fo:table-cell>" + blocks("r", 16) +
             "</fo:table-cell></fo:table-row></fo:table-body></fo:table>",
         {"Head", "l14"},
         "r14",
         "r13"},
        {"a list item's body breaks",
         "<fo:list-block><fo:list-item><fo:list-item-label end-indent=\"label-end()\"><fo:block>*"
         "</fo:block></fo:list-item-label><fo:list-item-body start-indent=\"body-start()\">" +
             blocks("i", 20) + "</fo:list-item-body></fo:list-item></fo:list-block>",
         {"i15", "i16"}},
        {"keep-together holds a row whole",
         "<fo:block>before</fo:block><fo:table><fo:table-body>"
         "<fo:table-row keep-together=\"always\"><fo:table-cell>" +
             blocks("k", 15) + "</fo:table-cell></fo:table-row></fo:table-body></fo:table>",
         {"k0", "k1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto texts = body_texts(lay_out(page_document(c.flow)));
        ASSERT_GE(texts.size(), 2u);
        ASSERT_GE(texts[1].size(), c.page2_first.size());
        for (std::size_t i = 0; i < c.page2_first.size(); ++i) {
            EXPECT_EQ(texts[1][i], c.page2_first[i]);
        }
        // Only cases with a beside line check the other cell: it must continue on page two and its
        // line just before must end page one.
        if (!c.beside.empty()) {
            EXPECT_NE(std::find(texts[1].begin(), texts[1].end(), c.beside), texts[1].end());
            EXPECT_NE(std::find(texts[0].begin(), texts[0].end(), c.beside_before), texts[0].end());
        }
    }
}

TEST(PagedTables, DeepNestingOfTablesAndLists) {
    std::string flow;
    constexpr int kDepth = 1000;
    // Levels alternate list and table, 1000 in all; zero distances and separation keep every list
    // body at the left edge, so the deepest line must stay at x 0.
    for (int i = 0; i < kDepth; ++i) {
        flow += i % 2 == 0 ? "<fo:list-block provisional-distance-between-starts=\"0pt\" "
                             "provisional-label-separation=\"0pt\"><fo:list-item>"
                             "<fo:list-item-label><fo:block/></fo:list-item-label>"
                             "<fo:list-item-body start-indent=\"body-start()\">"
                           : "<fo:table><fo:table-body><fo:table-row><fo:table-cell>";
    }
    flow += "<fo:block>deepest</fo:block>";
    // Counts i back down from 999 so each closing tag set matches the parity of the level it
    // closes, innermost first.
    for (int i = kDepth; i-- > 0;) {
        flow += i % 2 == 0 ? "</fo:list-item-body></fo:list-item></fo:list-block>"
                           : "</fo:table-cell></fo:table-row></fo:table-body></fo:table>";
    }
    const AreaTree tree = lay_out(page_document(flow));
    const std::vector<Line> lines = first_page_lines(tree);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "deepest");
    EXPECT_EQ(lines[0].x, 0);
}

// Lists nested `depth` deep, each level's body a line "L<level>" over the
// next level, each 0.5pt further in: the outer item runs over many pages.
std::string nested_lists(int depth) {
    // Each level adds a list whose body opens with one line and then holds the next level, so line
    // L0 is the outermost.
    std::string flow;
    for (int i = 0; i < depth; ++i) {
        flow += "<fo:list-block provisional-distance-between-starts=\"0.5pt\"><fo:list-item>"
                "<fo:list-item-label end-indent=\"label-end()\"><fo:block/></fo:list-item-label>"
                "<fo:list-item-body start-indent=\"body-start()\"><fo:block>L" +
                std::to_string(i) + "</fo:block>";
    }
    // All lists close only after the deepest line, so every outer item stays open across all
    // pages.
    for (int i = 0; i < depth; ++i) {
        flow += "</fo:list-item-body></fo:list-item></fo:list-block>";
    }
    return page_document(flow);
}

// A page under lists open across it holds their lines where they stand, and
// costs about the same however many lists are open: twice the depth makes
// about twice the areas, not the four times that copying every open list
// onto every page made.
TEST(PagedLists, ListsNestedAcrossManyPagesCostInProportion) {
    // Area counts of the whole tree for depths 150 and 300.
    std::size_t made[2] = {};
    for (int k = 0; k < 2; ++k) {
        const int depth = 150 << k;
        const AreaTree tree = lay_out(nested_lists(depth));
        made[k] = tree.size();
        const std::vector<AreaId> all = pages(tree);
        // One line per level at 15 lines a page gives (depth + 14) / 15 pages: 10 for 150 and 20
        // for 300.
        ASSERT_EQ(all.size(), static_cast<std::size_t>((depth + 14) / 15));
        int level = 0;
        for (AreaId page : all) {
            for (AreaId child : tree.children(page)) {
                if (tree.get(child).kind != AreaKind::RegionBody) {
                    continue;
                }
                for (const Line& line : lines_of(tree, child)) {
                    SCOPED_TRACE(line.text);
                    ASSERT_EQ(line.text, "L" + std::to_string(level));
                    // Each level is 0.5pt further in, which here is 500 units, so level 0 is at
                    // 500 and level 2 at 1500.
                    EXPECT_EQ(line.x, 500 * (level + 1));
                    // The line's place on its page resets every 15 lines, so level 16 is at 12pt
                    // on the second page.
                    EXPECT_EQ(line.y, pt(12) * (level % 15));
                    ++level;
                }
            }
        }
        // Every level's line must appear once across the pages.
        EXPECT_EQ(level, depth);
    }
    // Integer arithmetic bounds the deeper tree to under 2.5 times the shallower one's areas;
    // proportional growth near 2 passes, while growth near 4 fails.
    EXPECT_LT(made[1], made[0] * 5 / 2) << made[0] << " " << made[1];
}

}  // namespace
}  // namespace lorp
