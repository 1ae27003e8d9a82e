#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fo_document.h"
#include "layout/paged/paged_fixture.h"

namespace lorp {
namespace {

using paged_testing::folios;
using paged_testing::lay_out;
using paged_testing::page_document;

// A block opening with marker `name` of class "m" around one-line blocks
// from..to ("Line n").
std::string marked(std::string_view name, int from, int to) {
    std::string out = "<fo:block><fo:marker marker-class-name=\"m\">";
    out += name;
    out += "</fo:marker>";
    for (int i = from; i <= to; ++i) {
        out += "<fo:block>Line " + std::to_string(i) + "</fo:block>";
    }
    return out + "</fo:block>";
}

std::string retrieving(std::string_view attributes) {
    return "<fo:static-content flow-name=\"xsl-region-after\"><fo:block>"
           "<fo:retrieve-marker retrieve-class-name=\"m\" " +
           std::string(attributes) + "/></fo:block></fo:static-content>";
}

TEST(PagedMarkers, RetrievePositionsFollowWhereTheParentsStartAndEnd) {
    // Pages of 15 lines: A starts and ends on the first page, B starts on
    // it, fills the second alone and ends on the third, where C starts and
    // ends.
    const std::string flow = marked("A", 1, 10) + marked("B", 11, 35) + marked("C", 36, 40);
    struct Case {
        const char* position;
        std::vector<std::string> folios;
    };
    const Case cases[] = {
        {"first-starting-within-page", {"A", "B", "C"}},
        {"first-including-carryover", {"A", "B", "B"}},
        {"last-starting-within-page", {"B", "B", "C"}},
        {"last-ending-within-page", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        const std::string position = "retrieve-position=\"" + std::string(c.position) + "\"";
        EXPECT_EQ(folios(lay_out(page_document(flow, retrieving(position)))), c.folios)
            << c.position;
    }
}

TEST(PagedMarkers, LastEndingPrefersTheParentThatEndsLast) {
    // The outer block ends after the inner one on the second page; the
    // first page shows the outer block going on, which ended nothing.
    const std::string flow = "<fo:block><fo:marker marker-class-name=\"m\">Outer</fo:marker>" +
                             marked("Inner", 1, 20) + "</fo:block><fo:block>After</fo:block>";
    EXPECT_EQ(folios(lay_out(page_document(
                  flow, retrieving("retrieve-position=\"last-ending-within-page\"")))),
              (std::vector<std::string>{"Outer", "Outer"}));
}

// Two sequences on the fixture's pages: the first one page long with
// marker "S1", the second three pages with marker "S2" on the middle one.
std::string two_sequences(std::string_view boundary) {
    const std::string after = retrieving("retrieve-boundary=\"" + std::string(boundary) + "\"");
    const auto sequence = [&](std::string_view flow) {
        return "<fo:page-sequence master-reference=\"p\" font-family=\"Helvetica\" "
               "font-size=\"10pt\" line-height=\"12pt\">" +
               after + "<fo:flow flow-name=\"xsl-region-body\">" + std::string(flow) +
               "</fo:flow></fo:page-sequence>";
    };
    std::string second;
    for (int i = 1; i <= 45; ++i) {
        second += "<fo:block>";
        if (i == 20) {
            second += "<fo:marker marker-class-name=\"m\">S2</fo:marker>";
        }
        second += "Line " + std::to_string(i) + "</fo:block>";
    }
    return testing::fo_document(
        "<fo:simple-page-master master-name=\"p\" page-width=\"200pt\" page-height=\"200pt\">"
        "<fo:region-body margin-bottom=\"20pt\"/><fo:region-after extent=\"20pt\"/>"
        "</fo:simple-page-master>",
        sequence(marked("S1", 1, 2)) + sequence(second));
}

TEST(PagedMarkers, RetrieveBoundaryLimitsTheEarlierPages) {
    struct Case {
        const char* boundary;
        std::vector<std::string> folios;
    };
    const Case cases[] = {
        {"page", {"S1", "", "S2", ""}},
        {"page-sequence", {"S1", "", "S2", "S2"}},
        {"document", {"S1", "S1", "S2", "S2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folios(lay_out(two_sequences(c.boundary))), c.folios) << c.boundary;
    }
}

}  // namespace
}  // namespace lorp
