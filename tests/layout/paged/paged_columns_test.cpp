#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fo_document.h"
#include "layout/paged/paged_fixture.h"

namespace lorp {
namespace {

using paged_testing::lay_out;
using paged_testing::Line;
using paged_testing::lines_of;
using paged_testing::pages;
using paged_testing::pt;

// Pages 200pt wide with a body 180pt high (15 lines of 12pt) in `count`
// columns 20pt apart.
std::string column_document(int count, std::string_view flow) {
    return testing::fo_document(
        "<fo:simple-page-master master-name=\"p\" page-width=\"200pt\" page-height=\"200pt\">"
        "<fo:region-body margin-bottom=\"20pt\" column-gap=\"20pt\" column-count=\"" +
            std::to_string(count) + "\"/></fo:simple-page-master>",
        "<fo:page-sequence master-reference=\"p\" font-family=\"Helvetica\" font-size=\"10pt\" "
        "line-height=\"12pt\"><fo:flow flow-name=\"xsl-region-body\">" +
            std::string(flow) + "</fo:flow></fo:page-sequence>");
}

// One-line blocks "Line from" to "Line to", the one numbered `marked` with
// extra attributes.
std::string line_blocks(int from, int to, int marked = 0, std::string_view attributes = "") {
    std::string out;
    for (int i = from; i <= to; ++i) {
        out += "<fo:block";
        if (i == marked) {
            out += ' ';
            out += attributes;
        }
        out += ">Line " + std::to_string(i) + "</fo:block>";
    }
    return out;
}

std::string words(int n) {
    std::string out = "aaaa";
    for (int i = 1; i < n; ++i) {
        out += " aaaa";
    }
    return out;
}

// The body's lines of each page.
std::vector<std::vector<Line>> body_lines(const AreaTree& tree) {
    std::vector<std::vector<Line>> out;
    for (AreaId page : pages(tree)) {
        for (AreaId child : tree.children(page)) {
            if (tree.get(child).kind == AreaKind::RegionBody) {
                out.push_back(lines_of(tree, child));
            }
        }
    }
    return out;
}

// How many of `lines` stand in each column, columns by their x, left to right.
std::vector<int> counts_by_x(const std::vector<Line>& lines) {
    std::map<std::int32_t, int> by_x;
    for (const Line& line : lines) {
        ++by_x[line.x];
    }
    std::vector<int> counts;
    for (const auto& [x, n] : by_x) {
        counts.push_back(n);
    }
    return counts;
}

// How many lines each page has in each column.
std::vector<std::vector<int>> column_counts(const AreaTree& tree) {
    std::vector<std::vector<int>> out;
    for (const std::vector<Line>& page : body_lines(tree)) {
        out.push_back(counts_by_x(page));
    }
    return out;
}

TEST(PagedColumns, FillColumnAfterColumnAndBalanceTheLastPage) {
    struct Case {
        int count;
        std::string flow;
        std::vector<std::vector<int>> columns;
    };
    const Case cases[] = {
        {2, line_blocks(1, 40), {{15, 15}, {5, 5}}},
        {3, line_blocks(1, 40), {{14, 14, 12}}},
        {3, line_blocks(1, 50), {{15, 15, 15}, {2, 2, 1}}},
        {2, line_blocks(1, 7), {{4, 3}}},
        // A column break starts the next column; the balanced page keeps it.
        {2, line_blocks(1, 6, 3, "break-before=\"column\""), {{2, 4}}},
        // A page break ends the page's columns, unbalanced.
        {2, line_blocks(1, 6, 3, "break-before=\"page\""), {{2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(column_counts(lay_out(column_document(c.count, c.flow))), c.columns)
            << c.count << " columns: " << c.flow;
    }
}

TEST(PagedColumns, ColumnsTakeTheirShareOfTheWidth) {
    // 200pt less the 20pt gap in two: 90pt columns, the second at 110pt;
    // "aaaa" words are 22.24pt with 2.78pt spaces, three to a column line.
    const std::vector<std::vector<Line>> lines = body_lines(
        lay_out(column_document(2, "<fo:block>aaaa aaaa aaaa aaaa aaaa aaaa</fo:block>")));
    ASSERT_EQ(lines.size(), 1U);
    ASSERT_EQ(lines[0].size(), 2U);
    EXPECT_EQ(lines[0][0].text, "aaaa aaaa aaaa");
    EXPECT_EQ(lines[0][0].x, 0);
    EXPECT_EQ(lines[0][1].x, 110000);
    EXPECT_EQ(lines[0][1].y, 0);
}

TEST(PagedColumns, SpanAllInterruptsTheBalancedColumns) {
    const std::string flow = line_blocks(1, 10) + "<fo:block span=\"all\">" + words(8) +
                             "</fo:block>" + line_blocks(11, 14);
    const std::vector<std::vector<Line>> lines = body_lines(lay_out(column_document(2, flow)));
    ASSERT_EQ(lines.size(), 1U);
    std::vector<std::string> where;
    for (const Line& line : lines[0]) {
        where.push_back(line.text + " @" + std::to_string(line.x / 1000) + "," +
                        std::to_string(line.y / 1000));
    }
    const std::vector<std::string> expected = {
        "Line 1 @0,0", "Line 2 @0,12", "Line 3 @0,24", "Line 4 @0,36", "Line 5 @0,48",
        "Line 6 @110,0", "Line 7 @110,12", "Line 8 @110,24", "Line 9 @110,36", "Line 10 @110,48",
        // The whole width, eight words to the line, below the columns.
        "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa @0,60", "Line 11 @0,72", "Line 12 @0,84",
        "Line 13 @110,72", "Line 14 @110,84"};
    EXPECT_EQ(where, expected);

    // A spanning block that does not fit below the columns starts the next page.
    const std::string late =
        line_blocks(1, 28) + "<fo:block span=\"all\">" + words(16) + "</fo:block>";
    EXPECT_EQ(column_counts(lay_out(column_document(2, late))),
              (std::vector<std::vector<int>>{{14, 14}, {2}}));
}

// Footnotes of a page of columns stand across its whole width at the foot of
// the body, and every column on the page ends above them.
TEST(PagedColumns, FootnotesSpanTheColumnsAtTheFoot) {
    // Four lines of footnote, the first as wide as the body.
    const std::string note = "<fo:footnote><fo:inline>*</fo:inline><fo:footnote-body><fo:block>" +
                             words(8) + "</fo:block>" + line_blocks(1, 3) +
                             "</fo:footnote-body></fo:footnote>";
    const auto cited_in = [&](int from, int to, int citing) {
        std::string flow;
        for (int i = from; i <= to; ++i) {
            flow +=
                "<fo:block>Line " + std::to_string(i) + (i == citing ? note : "") + "</fo:block>";
        }
        return flow;
    };
    const auto where = [](const std::vector<Line>& page) {
        std::vector<std::string> out;
        for (const Line& line : page) {
            out.push_back(line.text + " @" + std::to_string(line.x / 1000) + "," +
                          std::to_string(line.y / 1000));
        }
        return out;
    };
    const std::vector<std::string> notes_at_foot = {
        "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa @0,132", "Line 1 @0,144", "Line 2 @0,156",
        "Line 3 @0,168"};
    struct Case {
        std::string flow;
        std::vector<std::vector<int>> columns;  // lines of the flow per column
        std::size_t notes_page;
    };
    const Case cases[] = {
        // Cited in the second column: the first, filled before, is cut again
        // to end above the note; the rest is balanced on the next page.
        {cited_in(1, 28, 20), {{11, 11}, {3, 3}}, 0},
        // The citing line does not fit above its note: it and the note go on.
        {cited_in(1, 28, 27), {{15, 11}, {1, 1}}, 1},
        // Balanced columns above a note.
        {cited_in(1, 12, 3), {{6, 6}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<std::vector<Line>> lines =
            body_lines(lay_out(column_document(2, c.flow)));
        ASSERT_EQ(lines.size(), c.columns.size()) << c.flow;
        for (std::size_t p = 0; p < lines.size(); ++p) {
            std::vector<Line> flow = lines[p];
            std::vector<Line> notes;
            if (p == c.notes_page) {
                ASSERT_GE(flow.size(), 4U);
                notes.assign(flow.end() - 4, flow.end());
                flow.resize(flow.size() - 4);
                EXPECT_EQ(where(notes), notes_at_foot) << c.flow;
            }
            for (const Line& line : flow) {
                EXPECT_TRUE(notes.empty() || line.y < pt(132)) << line.text << " overlaps the note";
            }
            EXPECT_EQ(counts_by_x(flow), c.columns[p]) << "page " << p << " of " << c.flow;
        }
    }
}

}  // namespace
}  // namespace lorp
