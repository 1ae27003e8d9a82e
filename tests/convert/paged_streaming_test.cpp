/*
 * Checks that the formatter's output with default options is byte-identical to building the whole
 * FO tree, laying out every page and rendering the area tree in one go. This holds for each
 * examples and pipeline corpus file in all three formats. It also checks that forward page
 * citations in the text output show the final page count, and that the page limit stops each
 * format with the same error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/area_rendering.h"
#include "convert/formatter.h"
#include "fo/builder.h"
#include "layout/paged/paged_layout.h"

namespace lorp {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The formatter's default output must equal these settings: stacked SVG pages, and text pages
// separated by form feeds in reading order.
const PageOutputOptions kPagedOutput{
    SvgRenderOptions{SvgPageArrangement::Stacked},
    TextRenderOptions{TextPageBreak::FormFeed, TextRegionOrder::Reading},
};

// What the Formatter gave before pages were streamed: the whole tree, then
// its rendering.
Result<std::string> whole_tree(const std::string& document, const std::string& base_dir,
                               OutputFormat format) {
    // Each stage's error is returned unchanged, so whole_tree fails exactly as that stage did.
    Result<FoTree> tree = build_fo_tree(document, Dialect::Xsl11);
    if (!tree.ok()) {
        return std::move(tree).error();
    }
    PagedLayoutOptions options;
    options.base_dir = base_dir;
    Result<AreaTree> areas = layout_paged(*tree, options);
    if (!areas.ok()) {
        return std::move(areas).error();
    }
    return render_areas(*areas, format, kPagedOutput);
}

TEST(PagedStreaming, GivesTheBytesOfTheWholeTree) {
    const char* source = std::getenv("LORP_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::vector<fs::path> files;
    for (const char* folder : {"examples", "fuzz/corpus/pipeline"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(source) / folder)) {
            files.push_back(entry.path());
        }
    }
    // At least five files must be found, so missing folders cannot let the test pass with nothing
    // checked.
    ASSERT_GE(files.size(), 5u);
    for (const fs::path& file : files) {
        const std::string document = read(file);
        FormatterOptions options;
        options.base_dir = file.parent_path().string();
        for (const OutputFormat format :
             {OutputFormat::Pdf, OutputFormat::Svg, OutputFormat::Text}) {
            Result<std::string> expected = whole_tree(document, options.base_dir, format);
            Result<std::string> streamed = format_document(document, options, format);
            ASSERT_TRUE(expected.ok()) << file;
            ASSERT_TRUE(streamed.ok()) << file << display(streamed.error());
            // EXPECT_TRUE on == avoids printing two whole outputs when they differ.
            EXPECT_TRUE(streamed.value() == expected.value()) << file << ' ' << format_name(format);
        }
    }
}

TEST(PagedStreaming, ForwardCitationsShowTheFinalPages) {
    const char* source = std::getenv("LORP_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string document =
        read(fs::path(source) / "fuzz/corpus/pipeline/forward_citations.fo");
    Result<std::string> text = format_document(document, FormatterOptions{}, OutputFormat::Text);
    ASSERT_TRUE(text.ok());
    // The vector starts with one page, so text before the first form feed lands on page 1.
    std::vector<std::string> pages(1);
    for (const char c : text.value()) {
        if (c == '\f') {
            pages.emplace_back();
        } else {
            pages.back() += c;
        }
    }
    ASSERT_GT(pages.size(), 10u);
    const std::string count = std::to_string(pages.size());
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::string header = "Page " + std::to_string(n + 1) + " of " + count + "\n";
        // rfind at position 0 checks that each page starts with its header, whose total must be
        // the final page count.
        EXPECT_EQ(pages[n].rfind(header, 0), 0u) << pages[n].substr(0, 40);
    }
    // The first page cites the last part's start page, which here equals the final page count.
    EXPECT_NE(pages[0].find("the last part starts on page " + count + "."), std::string::npos);
}

TEST(PagedStreaming, StopsAtThePageLimitWhateverTheFormat) {
    std::string document =
        "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\"><fo:layout-master-set>"
        "<fo:simple-page-master master-name=\"p\" page-width=\"100pt\" page-height=\"100pt\">"
        "<fo:region-body/></fo:simple-page-master></fo:layout-master-set>"
        "<fo:page-sequence master-reference=\"p\"><fo:flow flow-name=\"xsl-region-body\">";
    // Forty blocks on 100pt pages need more than two pages, so every format must hit the limit.
    for (int i = 0; i < 40; ++i) {
        document += "<fo:block>Line</fo:block>";
    }
    document += "</fo:flow></fo:page-sequence></fo:root>";
    FormatterOptions options;
    options.max_pages = 2;
    for (const OutputFormat format : {OutputFormat::Pdf, OutputFormat::Svg, OutputFormat::Text}) {
        Result<std::string> limited = format_document(document, options, format);
        ASSERT_FALSE(limited.ok());
        EXPECT_EQ(display(limited.error()), "The document needs more than 2 pages");
    }
}

}  // namespace
}  // namespace lorp
