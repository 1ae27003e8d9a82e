// Real PDF readers judge whole files from area trees: render_pdf, then
// write_pdf. Each check is skipped when its tool is not installed.
#include <gtest/gtest.h>

#include "render/pdf/pdf_writer.h"
#include "render/pdf/render_test_support.h"
#include "render/reader_tools.h"

namespace lorp {
namespace {

using reader_tools::installed;
using reader_tools::run;
using reader_tools::TempFile;
using render_test::PageTree;
using render_test::text_area;

// Opaque red and blue, given as red, green, blue and alpha, used below for border sides and a
// fill.
const Color kRed{255, 0, 0, 255};
const Color kBlue{0, 0, 255, 255};

// A 2 by 1 pixel RGB PNG.
const std::vector<std::uint8_t> kPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B,
    0x40, 0xE8, 0xDD, 0x00, 0x00, 0x00, 0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
    0xCF, 0xC0, 0xF0, 0xFF, 0xFF, 0x7F, 0x00, 0x0B, 0xFB, 0x03, 0xFD, 0xDD, 0x17, 0x6F, 0x47,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The texts of the Text areas of the tree below, one per line of the page.
const std::vector<std::string> kTexts = {
    "Hello, world",
    "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
    "e \xE2\x82\xAC"
    "5",
    "Stra\xC3\x9F"
    "e (alt) \\ neu",
    "Spaced out text",
    "Linked text",
};

// Two pages drawing every kind of painting the renderer knows.
AreaTree full_tree() {
    PageTree t;
    // Lengths are in thousandths of a point, as the page size shows: the body starts 72 points in
    // from the left and top and is 468 by 648 points, so 72 + 468 + 72 = 612 and 72 + 648 + 72 =
    // 792 leave equal margins.
    Area region = Area::at(AreaKind::RegionBody, 72000, 72000, 468000, 648000);
    const AreaId body = t.child(std::move(region));
    // Each text gets a 14-point block and y steps by 20 points, leaving a 6-point gap; after the
    // five texts y is 100000, where the rounded block goes.
    std::int32_t y = 0;
    for (const std::string& text : kTexts) {
        Area block = Area::at(AreaKind::Block, 0, y, 468000, 14000);
        // Every block has a fill and a different width, style and colour on each side, so dashed,
        // solid, dotted and groove borders all reach the renderer on every line.
        TraitRecord& block_traits = block.traits.edit();
        block_traits.background_color = Color{230, 230, 255, 255};
        block_traits.border_widths = SideLengths{1000, 500, 1000, 500};
        block_traits.border_styles = SideStyles{BorderStyle::Dashed, BorderStyle::Solid,
                                                BorderStyle::Dotted, BorderStyle::Groove};
        block_traits.border_colors = SideColors{kRed, kBlue, kRed, kBlue};
        const AreaId id = t.child(body, std::move(block));
        // The run sits 2 points right and 1 point down inside its block and is given a 300-point
        // width.
        Area run = text_area(t.tree, 2000, 1000, text);
        run.width = 300000;
        // Only the "Spaced" line gets spacing, 1.5 points between letters and 4 between words, so
        // the spacing operators appear in the file.
        if (text.starts_with("Spaced")) {
            run.traits.edit().letter_spacing = 1500;
            run.traits.edit().word_spacing = 4000;
        }
        // Only the "Linked" line carries a URI destination, giving a link made by a text run.
        if (text.starts_with("Linked")) {
            run.traits.edit().link_destination = "https://example.org/";
        }
        t.child(id, std::move(run));
        y += 20000;
    }
    // One block combines half opacity, 10-point radii on every corner, 2-point solid red borders
    // and hidden overflow, so rounded clipping and transparency are drawn together.
    Area rounded = Area::at(AreaKind::Block, 0, y, 200000, 60000);
    TraitRecord& rounded_traits = rounded.traits.edit();
    rounded_traits.background_color = kBlue;
    rounded_traits.opacity = 0.5;
    rounded_traits.border_radii = SideLengths{10000, 10000, 10000, 10000};
    rounded_traits.border_widths = SideLengths{2000, 2000, 2000, 2000};
    rounded_traits.border_styles =
        SideStyles{BorderStyle::Solid, BorderStyle::Solid, BorderStyle::Solid, BorderStyle::Solid};
    rounded_traits.border_colors = SideColors{kRed, kRed, kRed, kRed};
    rounded_traits.overflow = Overflow::Hidden;
    const AreaId clip = t.child(body, std::move(rounded));
    // This inline links to a named destination rather than a URI and is a child of the clipping
    // block.
    Area link = Area::at(AreaKind::Inline, 0, 0, 100000, 12000);
    link.traits.edit().link_destination = "section-2";
    const AreaId inline_area = t.child(clip, std::move(link));
    // The leader is a child of the linked inline and still carries its own destination, so a
    // reader sees a link area that contains a leader.
    Area leader = Area::at(AreaKind::Inline, 0, 20000, 150000, 12000);
    TraitRecord& leader_traits = leader.traits.edit();
    leader_traits.leader_pattern = LeaderPattern::Rule;
    leader_traits.rule_style = RuleStyle::Dotted;
    leader_traits.link_destination = "not-a-link";  // leaders never make links
    t.child(inline_area, std::move(leader));
    // The image sits at the same y as the rounded block, 250 points in, clear of the block's
    // 200-point width.
    Area image = Area::at(AreaKind::Image, 250000, y, 100000, 50000);
    t.tree.set_image(image, kPng);
    t.child(body, std::move(image));

    // The second page is added directly to the tree with a different size, 595.276 by 841.89
    // points, and is given no parent; the deferred test expects two pages from this tree.
    const AreaId second = t.tree.add(Area::at(AreaKind::Page, 0, 0, 595276, 841890));
    const AreaId run = t.tree.add(text_area(t.tree, 72000, 72000, "Second page"));
    // EXPECT rather than ASSERT, so a failed attach is reported and the tree is still returned.
    EXPECT_TRUE(t.tree.attach_child(second, run).ok());
    return std::move(t.tree);
}

// Builds a new tree on each call, so two calls compare files made from separate but equal trees.
// EXPECT is used because gtest's ASSERT macros only work in functions returning void.
std::string pdf_file() {
    auto document = render_pdf(full_tree(), {});
    EXPECT_TRUE(document.ok());
    auto bytes = write_pdf(std::move(document).value());
    EXPECT_TRUE(bytes.ok());
    return std::move(bytes).value();
}

// The converter's path: pages drawn straight into the file by the writer.
TEST(PdfRendererTest, PagesDrawnByTheWriterGiveTheSameFile) {
    const AreaTree tree = full_tree();
    // The deferred render leaves each page's content empty and hands the drawing to the writer,
    // yet links are already collected: two on the first page, the "Linked" run and the "section-2"
    // inline, with none from the leader.
    auto deferred = render_pdf_deferred(tree, {});
    ASSERT_TRUE(deferred.ok());
    ASSERT_EQ(deferred->document.pages.size(), 2u);
    EXPECT_TRUE(deferred->document.pages[0].content.empty());
    EXPECT_EQ(deferred->document.pages[0].links.size(), 2u);
    // The writer draws the pages from the deferred contents, and the bytes must equal those of the
    // in-memory path through pdf_file.
    auto bytes = write_pdf(std::move(deferred->document), *deferred->contents);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, pdf_file());
}

TEST(RendererReaderCheck, OutputIsDeterministic) {
    EXPECT_EQ(pdf_file(), pdf_file());
}

TEST(RendererReaderCheck, QpdfFindsNoErrorsOrWarnings) {
    if (!installed("qpdf")) {
        GTEST_SKIP() << "qpdf is not installed";
    }
    TempFile file(pdf_file(), ".pdf");
    // Exit status 0 alone is not enough: the output must hold qpdf's no-error line, and any
    // WARNING fails the test even when the status is 0.
    auto check = run("qpdf --check " + file.path());
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos)
        << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
}

TEST(RendererReaderCheck, PdftotextGivesBackTheTextOfEveryTextArea) {
    if (!installed("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    TempFile file(pdf_file(), ".pdf");
    // The trailing "-" sends the text to standard output, and UTF-8 output lets it be compared
    // byte for byte with the UTF-8 strings in kTexts.
    auto text = run("pdftotext -enc UTF-8 " + file.path() + " -");
    EXPECT_EQ(text.status, 0) << text.output;
    for (const std::string& expected : kTexts) {
        if (expected.starts_with("Spaced")) {
            continue;  // extra spacing may be read back as extra blanks
        }
        EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
    }
    // Text from the second page must come out too, so both pages' content streams are read.
    EXPECT_NE(text.output.find("Second page"), std::string::npos) << text.output;
}

TEST(RendererReaderCheck, MutoolDrawsEveryPage) {
    if (!installed("mutool")) {
        GTEST_SKIP() << "mutool is not installed";
    }
    TempFile file(pdf_file(), ".pdf");
    // The drawn images are thrown away; only the exit status and any "error" in the output matter.
    // mutool info must then count two pages.
    auto draw = run("mutool draw -o /dev/null -F png " + file.path());
    EXPECT_EQ(draw.status, 0) << draw.output;
    EXPECT_EQ(draw.output.find("error"), std::string::npos) << draw.output;
    auto info = run("mutool info " + file.path());
    EXPECT_NE(info.output.find("Pages: 2"), std::string::npos) << info.output;
}

}  // namespace
}  // namespace lorp
