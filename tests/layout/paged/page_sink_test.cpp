#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "area/page_sink.h"
#include "paged_fixture.h"

namespace lorp::paged_testing {
namespace {

// Every area of a page in depth-first order: kind, place, size and text.
std::string dump(const AreaTree& tree, AreaId page) {
    std::string out;
    std::vector<AreaId> stack{page};
    while (!stack.empty()) {
        const AreaId id = stack.back();
        stack.pop_back();
        const Area& a = tree.get(id);
        out += std::to_string(static_cast<int>(a.kind)) + ' ' + std::to_string(a.x) + ' ' +
               std::to_string(a.y) + ' ' + std::to_string(a.width) + ' ' + std::to_string(a.height);
        if (const auto text = tree.text(a)) {
            out += " \"" + std::string(*text) + '"';
        }
        if (a.glyph_run != kNoGlyphRun) {
            for (const std::int32_t advance : tree.advances(tree.glyph_run(a.glyph_run))) {
                out += ' ' + std::to_string(advance);
            }
        }
        out += '\n';
        const std::vector<AreaId> children = tree.children(id);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return out;
}

class DumpingSink final : public PageSink {
public:
    void begin_pass() override {
        pages.clear();
        ++passes;
    }
    Status page(const AreaTree& tree, AreaId page) override {
        pages.push_back(dump(tree, page));
        most_kept = std::max(most_kept, tree.size() - tree.first_kept());
        made = tree.size();
        return ok_status();
    }
    Status end_pass(const AreaTree&) override { return ok_status(); }

    std::vector<std::string> pages;
    int passes = 0;
    std::size_t most_kept = 0;  // areas the tree held at a page
    std::size_t made = 0;       // areas made by the last page
};

std::vector<std::string> collected(const std::string& document) {
    const AreaTree tree = lay_out(document);
    std::vector<std::string> out;
    for (const AreaId page : pages(tree)) {
        out.push_back(dump(tree, page));
    }
    return out;
}

DumpingSink streamed(const std::string& document) {
    DumpingSink sink;
    Result<FoTree> tree = build_fo_tree(document, Dialect::Xsl11);
    EXPECT_TRUE(tree.ok());
    if (tree.ok()) {
        const Status s = layout_paged(*tree, PagedLayoutOptions{}, sink);
        EXPECT_TRUE(s.ok()) << (s.ok() ? "" : display(s.error()));
    }
    return sink;
}

std::string paragraphs(int count, std::string_view extra = "") {
    std::string flow;
    for (int i = 0; i < count; ++i) {
        flow += "<fo:block space-after=\"4pt\" border-bottom=\"0.5pt solid black\">Paragraph ";
        flow += std::to_string(i);
        flow += " runs on for long enough to take two or three lines of the narrow page. ";
        flow += extra;
        flow += "</fo:block>";
    }
    return flow;
}

TEST(PageSink, TakesThePagesOfTheWholeTreeAndReleasesThemAsItGoes) {
    // Blocks broken across pages, page numbers in the flow and the header,
    // and a blank page before the last block.
    const std::string header =
        "<fo:static-content flow-name=\"xsl-region-after\"><fo:block>- <fo:page-number/> "
        "-</fo:block></fo:static-content>";
    std::string document = page_document(
        paragraphs(120, "On page <fo:page-number/>.") +
            "<fo:block break-before=\"odd-page\" font-weight=\"bold\">Last</fo:block>",
        header);
    const std::vector<std::string> expected = collected(document);
    ASSERT_GT(expected.size(), 30u);
    const DumpingSink sink = streamed(document);
    EXPECT_EQ(sink.passes, 1);
    EXPECT_EQ(sink.pages, expected);
    // A page's areas and those of the lines laid out ahead of it are all
    // the tree holds.
    EXPECT_LT(sink.most_kept * 10, sink.made);
}

TEST(PageSink, ForwardCitationsAreSettledBeforePagesAreTaken) {
    const std::string document = page_document(
        "<fo:block>Pages: <fo:page-number-citation-last ref-id=\"end\"/>, the last part from "
        "<fo:page-number-citation ref-id=\"last\"/>.</fo:block>" +
        paragraphs(60,
                   "Page <fo:page-number/> of <fo:page-number-citation-last ref-id=\"end\"/>.") +
        "<fo:block id=\"last\">Last part</fo:block><fo:block id=\"end\">End</fo:block>");
    const std::vector<std::string> expected = collected(document);
    const DumpingSink sink = streamed(document);
    EXPECT_EQ(sink.passes, 1);  // the counting pass hands nothing on
    EXPECT_EQ(sink.pages, expected);
    const std::string pages = std::to_string(expected.size());
    EXPECT_NE(sink.pages.front().find("\"" + pages + "\""), std::string::npos) << pages;
}

TEST(PageSink, FootnotesWaitingForTheirPageAreKept) {
    // A footnote on every paragraph, every tenth one long enough to go on
    // across pages, with pages released meanwhile.
    std::string flow;
    for (int i = 0; i < 80; ++i) {
        std::string body = "<fo:block>Note " + std::to_string(i) + ".</fo:block>";
        if (i % 10 == 0) {
            body += paragraphs(6);
        }
        flow += "<fo:block>Paragraph " + std::to_string(i) +
                " cites <fo:footnote><fo:inline>a note</fo:inline><fo:footnote-body>" + body +
                "</fo:footnote-body></fo:footnote> and ends.</fo:block>";
    }
    const std::string document = page_document(flow);
    const std::vector<std::string> expected = collected(document);
    ASSERT_GT(expected.size(), 20u);
    const DumpingSink sink = streamed(document);
    EXPECT_EQ(sink.pages, expected);
    EXPECT_LT(sink.most_kept * 5, sink.made);
}

// A table of `rows` rows under a header and over a footer that repeat.
std::string repeating_table(int rows) {
    std::string table =
        "<fo:table table-layout=\"fixed\" width=\"100%\"><fo:table-column "
        "column-width=\"proportional-column-width(1)\" number-columns-repeated=\"3\"/>"
        "<fo:table-header><fo:table-row><fo:table-cell><fo:block>Head</fo:block></fo:table-cell>"
        "</fo:table-row></fo:table-header><fo:table-footer><fo:table-row><fo:table-cell>"
        "<fo:block>Foot</fo:block></fo:table-cell></fo:table-row></fo:table-footer>"
        "<fo:table-body>";
    for (int r = 0; r < rows; ++r) {
        table += "<fo:table-row>";
        for (int c = 0; c < 3; ++c) {
            table += "<fo:table-cell border=\"0.5pt solid black\"><fo:block>Row " +
                     std::to_string(r) + "</fo:block></fo:table-cell>";
        }
        table += "</fo:table-row>";
    }
    return page_document(table + "</fo:table-body></fo:table><fo:block>After</fo:block>");
}

TEST(PageSink, ALongTableIsHeldAPageAtATimeThoughItsHeaderAndFooterRepeat) {
    // The header and footer, made with the table's start, are shown on every
    // page; the rows laid out since must not stay with them.
    const std::string document = repeating_table(600);
    const std::vector<std::string> expected = collected(document);
    ASSERT_GT(expected.size(), 20u);
    const DumpingSink sink = streamed(document);
    EXPECT_EQ(sink.pages, expected);
    EXPECT_NE(sink.pages[sink.pages.size() / 2].find("\"Head\""), std::string::npos);
    EXPECT_LT(sink.most_kept * 5, sink.made);
    // Wherever the table ends, on the page its last row is laid out or one
    // laid out later, the closing footer is there.
    for (int rows = 20; rows < 50; ++rows) {
        SCOPED_TRACE(rows);
        const std::string shorter = repeating_table(rows);
        EXPECT_EQ(streamed(shorter).pages, collected(shorter));
    }
}

}  // namespace
}  // namespace lorp::paged_testing
