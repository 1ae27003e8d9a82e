// Real SVG readers judge rendered documents. Each check is skipped when its
// tool is not installed.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "image/image_fixtures.h"
#include "render/reader_tools.h"
#include "render/svg/svg_test_support.h"

namespace lorp {
namespace {

using reader_tools::installed;
using reader_tools::run;
using reader_tools::TempFile;
using svg_test::PageTree;
using svg_test::svg;
using svg_test::text_area;

// Opaque red, given as red, green, blue and alpha, for every border side of the block.
const Color kRed{255, 0, 0, 255};

// One page with every kind of element, including text that XML could not
// carry as it stands.
AreaTree full_page() {
    // The block holds the text and the leader, so both are drawn inside its rounded,
    // half-transparent, hidden-overflow clip; the image is a sibling outside it.
    PageTree t;
    Area block = Area::at(AreaKind::Block, 72000, 72000, 400000, 30000);
    TraitRecord& block_traits = block.traits.edit();
    block_traits.background_color = Color{230, 230, 255, 255};
    block_traits.border_radii = SideLengths{4000, 4000, 4000, 4000};
    block_traits.opacity = 0.5;
    block_traits.border_widths = SideLengths{1000, 1000, 1000, 1000};
    block_traits.border_styles = SideStyles{BorderStyle::Solid, BorderStyle::Dashed,
                                            BorderStyle::Dotted, BorderStyle::Double};
    block_traits.border_colors = SideColors{kRed, kRed, kRed, kRed};
    block_traits.overflow = Overflow::Hidden;
    const AreaId id = t.child(std::move(block));
    // The text mixes XML-special characters, quotes and control bytes, so xmllint fails below if
    // the writer lets any of them into the document as they stand.
    Area text = text_area(t.tree, 2000, 2000,
                          "Caf\xC3\xA9 & <tags> \"quoted\" 'single' \x01\x02 \xEF\xBF\xBF end");
    TraitRecord& text_traits = text.traits.edit();
    // The family holds a comma, double quotes and a control byte, all of which end up inside an
    // attribute value.
    text_traits.font_family = "Helvetica, \"Arial\"\x0B";
    text_traits.font_weight = 700;
    text_traits.font_style = FontStyle::Oblique;
    // All three decorations at once, so the writer must join them into one attribute value.
    text_traits.text_decoration = TextDecoration{true, true, true};
    t.child(id, std::move(text));
    Area leader = Area::at(AreaKind::Inline, 2000, 16000, 300000, 12000);
    leader.traits.edit().leader_pattern = LeaderPattern::Rule;
    leader.traits.edit().rule_style = RuleStyle::Dashed;
    t.child(id, std::move(leader));
    Area image = Area::at(AreaKind::Image, 72000, 120000, 40000, 40000);
    // A 1 by 1, 8-bit RGB image with a single red pixel.
    t.tree.set_image(image, image_test::png_file({1, 1, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}}));
    t.child(std::move(image));
    return std::move(t.tree);
}

AreaTree two_pages() {
    // Builds on full_page and adds a 612 by 792 page by hand. The attach results are checked with
    // EXPECT, so the tree is returned even if one fails.
    AreaTree tree = full_page();
    const AreaId second = tree.add(Area::at(AreaKind::Page, 0, 0, 612000, 792000));
    Area clip = Area::at(AreaKind::Block, 72000, 72000, 100000, 20000);
    clip.traits.edit().overflow = Overflow::Scroll;  // same corner as the first page's clip
    const AreaId clipped = tree.add(std::move(clip));
    EXPECT_TRUE(tree.attach_child(second, clipped).ok());
    EXPECT_TRUE(tree.attach_child(clipped, tree.add(text_area(tree, 0, 0, "Page two"))).ok());
    return tree;
}

// Runs measured in two faces, on a page that has a size to draw at.
AreaTree measured_runs_page() {
    PageTree t;
    // Two runs in Times Bold and Helvetica Oblique, 18 points apart on the same page.
    t.child(
        render_fixture::measured_text(t.tree, render_fixture::kTimesBold, 72000, 72000, "Bold", 4));
    t.child(render_fixture::measured_text(t.tree, render_fixture::kHelveticaOblique, 72000, 90000,
                                          "Slanted", 7));
    return std::move(t.tree);
}

TEST(SvgReaderCheck, XmllintAcceptsEveryDocumentForm) {
    if (!installed("xmllint")) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    // An empty tree must still give a well-formed document, along with the one-page and two-page
    // forms.
    const std::pair<const char*, std::string> cases[] = {
        {"no pages", svg(AreaTree{})},
        {"one page", svg(full_page())},
        {"two pages", svg(two_pages())},
    };
    for (const auto& [name, document] : cases) {
        TempFile file(document, ".svg");
        auto check = run("xmllint --noout " + file.path());
        EXPECT_EQ(check.status, 0) << name << "\n" << check.output;
        // With --noout, xmllint prints nothing for a well-formed file, so any output at all, a
        // warning included, fails the case.
        EXPECT_EQ(check.output, "") << name;
    }
}

TEST(SvgReaderCheck, RsvgConvertRendersThePages) {
    if (!installed("rsvg-convert")) {
        GTEST_SKIP() << "rsvg-convert is not installed";
    }
    for (const std::string& document :
         {svg(full_page()), svg(two_pages()), svg(measured_runs_page())}) {
        TempFile file(document, ".svg");
        // The empty temporary file only gives a path for the PNG. After the convert, its first 8
        // bytes must be the PNG signature.
        TempFile picture("", ".png");
        auto draw = run("rsvg-convert -o " + picture.path() + " " + file.path());
        EXPECT_EQ(draw.status, 0) << draw.output;
        EXPECT_EQ(draw.output, "");
        std::ifstream png(picture.path(), std::ios::binary);
        std::string signature(8, '\0');
        png.read(signature.data(), 8);
        EXPECT_EQ(signature, "\x89PNG\r\n\x1A\n");
    }
}

TEST(SvgReaderCheck, OutputIsDeterministic) {
    EXPECT_EQ(svg(two_pages()), svg(two_pages()));
}

// rsvg-convert draws the stacked pages on one canvas the size of the outer
// svg element, and the second page's text lands below the first page.
TEST(SvgReaderCheck, StackedPagesRenderOneBelowAnother) {
    if (!installed("xmllint") || !installed("rsvg-convert")) {
        GTEST_SKIP() << "xmllint or rsvg-convert is not installed";
    }
    // The Stacked arrangement puts the pages on a single canvas, unlike the default svg() helper
    // used above.
    auto document = render_svg(two_pages(), SvgRenderOptions{SvgPageArrangement::Stacked});
    ASSERT_TRUE(document.ok());
    TempFile file(document.value(), ".svg");
    auto check = run("xmllint --noout " + file.path());
    EXPECT_EQ(check.status, 0) << check.output;
    TempFile picture("", ".png");
    auto draw = run("rsvg-convert -o " + picture.path() + " " + file.path());
    ASSERT_EQ(draw.status, 0) << draw.output;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, picture.path().c_str()), 0);
    // PNG_FORMAT_GA reads gray and alpha, two bytes per pixel, so byte (y * width + x) * 2 + 1 is
    // the alpha and a pixel counts as inked when its alpha is not zero.
    image.format = PNG_FORMAT_GA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
    // 612 wide (the wider second page), 841.89 + 10 + 792 high.
    EXPECT_EQ(image.width, 612u);
    // 841.89 + 10 + 792 = 1643.89, which gives 1644 rows.
    EXPECT_EQ(image.height, 1644u);
    // Ink in the second page's clip block (72 to 92 below its top at 851.89),
    // none in the gap between the pages.
    const auto inked_rows = [&](std::uint32_t from, std::uint32_t to) {
        int inked = 0;
        for (std::uint32_t y = from; y < to; ++y) {
            for (std::uint32_t x = 0; x < image.width; ++x) {
                inked += pixels[(y * image.width + x) * 2 + 1] != 0 ? 1 : 0;
            }
        }
        return inked;
    };
    // The clip block spans 851.89 + 72 = 923.89 to 943.89, so it covers rows 924 to 943. Rows 842
    // to 850 lie in the 10-point gap between the first page's bottom at 841.89 and the second
    // page's top.
    EXPECT_GT(inked_rows(924, 944), 0);
    EXPECT_EQ(inked_rows(842, 851), 0);
}

}  // namespace
}  // namespace lorp
