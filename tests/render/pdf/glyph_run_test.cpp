// Measured runs in the PDF: a standard-14 font resource per face, text at
// the run's baseline in the face's encoding; judged byte for byte and by real
// readers.
#include <gtest/gtest.h>

#include "render/pdf/pdf_test_support.h"
#include "render/pdf/pdf_writer.h"
#include "render/pdf/render_test_support.h"
#include "render/reader_tools.h"

namespace lorp {
namespace {

using pdf_test::object_text;
using reader_tools::installed;
using reader_tools::run;
using reader_tools::TempFile;
using render_fixture::measured_text;
using render_fixture::two_measured_pages;
using render_test::content;
using render_test::PageTree;
using render_test::rendered;

// Writes the rendered tree as a file. A failed write is recorded by EXPECT_TRUE and gives an empty
// string, so the object lookups that follow fail as mismatches instead of reading a missing value.
std::string pdf_file(const AreaTree& tree) {
    auto bytes = write_pdf(rendered(tree));
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? std::move(bytes).value() : std::string();
}

// Builds the expected tail of a stream object after its "N 0 obj" line. /Length is the byte count
// of data, so the single byte \xE9 counts as one, and a newline follows the data before endstream.
std::string stream(std::string_view data) {
    return "<<\n/Length " + std::to_string(data.size()) + "\n>>\nstream\n" + std::string(data) +
           "\nendstream\nendobj\n";
}

// Object 3 is the built-in F1, so the two faces take 4 and 5 in order of first use, ahead of the
// pages. Page 6 has content 7 and page 8 has content 9.
TEST(GlyphRunPdf, TwoFacesOnTwoPagesByteForByte) {
    const std::string pdf = pdf_file(two_measured_pages());
    EXPECT_EQ(object_text(pdf, 4),
              "4 0 obj\n<<\n/Type /Font\n/Subtype /Type1\n/BaseFont /Times-Bold\n"
              "/Encoding /WinAnsiEncoding\n>>\nendobj\n");
    EXPECT_EQ(object_text(pdf, 5),
              "5 0 obj\n<<\n/Type /Font\n/Subtype /Type1\n/BaseFont /Helvetica-Oblique\n"
              "/Encoding /WinAnsiEncoding\n>>\nendobj\n");
    // Every page lists every face, even a page that uses only one of them.
    const std::string resources =
        "/Resources <<\n  /Font <<\n    /F1 3 0 R\n    /Std0 4 0 R\n    /Std1 5 0 R\n  >>\n>>\n";
    EXPECT_EQ(object_text(pdf, 6),
              "6 0 obj\n<<\n/Type /Page\n/Parent 2 0 R\n"
              "/MediaBox [0 0 612 792]\n" +
                  resources + "/Contents 7 0 R\n>>\nendobj\n");
    // The UTF-8 é becomes one WinAnsi byte, and the text's parentheses are escaped inside the
    // literal string.
    EXPECT_EQ(object_text(pdf, 7),
              "7 0 obj\n" + stream("0.000 0.000 0.000 rg\nBT\n/Std0 10 Tf\n72 711 Td\n"
                                   "(Caf\xE9 \\(bold\\)) Tj\nET\n"));
    EXPECT_NE(object_text(pdf, 8).find(resources), std::string::npos);
    EXPECT_EQ(object_text(pdf, 9),
              "9 0 obj\n" + stream("0.000 0.000 0.000 rg\nBT\n/Std1 10 Tf\n72 711 Td\n"
                                   "(Oblique \x97 two) Tj\nET\n"));
}

// Each face maps onto the standard-14 font it is drawn with, and runs that land on the same one
// share a resource: both Helvetica families, the TrueType face and the unknown Palatino all use
// Std0. Resources are numbered in order of first use, and Courier, added to the tree but used by
// no run, gets none.
TEST(GlyphRunPdf, FacesThatDrawAlikeShareAResource) {
    const struct {
        UsedFont font;
        const char* text;
        std::size_t characters;
        const char* drawn;  // the text object's font and string
    } runs[] = {
        {{"Helvetica", "sans-serif", "", 0, true}, "a", 1, "/Std0 10 Tf\n0 701 Td\n(a) Tj"},
        {{"Symbol", "Symbol", "", 0, true},
         "\xCE\xB1\xE2\x89\xA0",
         2,
         "/Std1 10 Tf\n0 701 Td\n(a\xB9) Tj"},
        {{"Helvetica", "Arial", "", 0, true}, "b", 1, "/Std0 10 Tf\n0 701 Td\n(b) Tj"},
        // A TrueType face is drawn with Helvetica until font programs are embedded.
        {{"DejaVuSans", "DejaVu Sans", "/f/DejaVuSans.ttf", 0, false},
         "\xC3\xA9",
         1,
         "/Std0 10 Tf\n0 701 Td\n(\xE9) Tj"},
        // A face claiming to be standard that is not one of the 14.
        {{"Palatino", "Palatino", "", 0, true}, "c", 1, "/Std0 10 Tf\n0 701 Td\n(c) Tj"},
        {{"ZapfDingbats", "ZapfDingbats", "", 0, true},
         "\xE2\x9C\x93x",
         2,
         "/Std2 10 Tf\n0 701 Td\n(3 ) Tj"},
    };
    PageTree t;
    t.tree.add_font({"Courier", "monospace", "", 0, true});  // no run uses it
    std::string expected;
    for (const auto& r : runs) {
        // The expected text objects are built alongside the runs, so the final comparison also
        // checks that runs are drawn in the order they were added.
        t.child(measured_text(t.tree, r.font, 0, 82000, r.text, r.characters));
        expected += "0.000 0.000 0.000 rg\nBT\n" + std::string(r.drawn) + "\nET\n";
    }
    t.child(render_test::text_area(t.tree, 0, 0, "plain"));  // no run: the built-in Helvetica
    expected += "0.000 0.000 0.000 rg\nBT\n/F1 12 Tf\n0 780 Td\n(plain) Tj\nET\n";

    const PdfDocument document = rendered(t.tree);
    EXPECT_EQ(document.standard_fonts,
              (std::vector<Core14Font>{Core14Font::Helvetica, Core14Font::Symbol,
                                       Core14Font::ZapfDingbats}));
    EXPECT_EQ(document.pages[0].content, expected);
    // Object 5 is Std1, the Symbol resource, after F1 at 3 and Std0 at 4. Unlike the WinAnsi
    // faces, it has no /Encoding entry.
    EXPECT_EQ(object_text(pdf_file(t.tree), 5),
              "5 0 obj\n<<\n/Type /Font\n/Subtype /Type1\n/BaseFont /Symbol\n>>\nendobj\n");
}

// Letter spacing of 500 millipoints gives 0.5000 Tc. The second run states 0.0000 Tc itself
// because character spacing set by Tc stays in effect across text objects.
TEST(GlyphRunPdf, SpacingAndLinksOfAMeasuredRun) {
    PageTree t;
    Area linked = measured_text(t.tree, render_fixture::kTimesBold, 10000, 20000, "x", 1);
    linked.height = 14000;
    linked.traits.edit().letter_spacing = 500;
    linked.traits.edit().link_destination = "https://example.org/";
    t.child(std::move(linked));
    t.child(measured_text(t.tree, render_fixture::kTimesBold, 10000, 40000, "y", 1));
    const PdfDocument document = rendered(t.tree);
    EXPECT_EQ(document.pages[0].content,
              "0.000 0.000 0.000 rg\nBT\n/Std0 10 Tf\n0.5000 Tc\n10 763 Td\n(x) Tj\nET\n"
              "0.000 0.000 0.000 rg\nBT\n/Std0 10 Tf\n0.0000 Tc\n10 743 Td\n(y) Tj\nET\n");
    // The link covers the run's whole area.
    ASSERT_EQ(document.pages[0].links.size(), 1u);
    const LinkAnnotation& link = document.pages[0].links[0];
    // The rectangle is in points measured from the bottom: top 792 - 20 = 772, and bottom 772 - 14
    // = 758 from the height set above.
    EXPECT_DOUBLE_EQ(link.x1, 10);
    EXPECT_DOUBLE_EQ(link.y1, 758);
    EXPECT_DOUBLE_EQ(link.x2, 210);
    EXPECT_DOUBLE_EQ(link.y2, 772);
}

// To pass, qpdf must exit with status 0, print its success line and print no WARNING.
TEST(GlyphRunPdf, QpdfFindsNoErrorsOrWarnings) {
    if (!installed("qpdf")) {
        GTEST_SKIP() << "qpdf is not installed";
    }
    TempFile file(pdf_file(two_measured_pages()), ".pdf");
    auto check = run("qpdf --check " + file.path());
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos)
        << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
}

TEST(GlyphRunPdf, PdffontsListsTheTypeOneFaces) {
    if (!installed("pdffonts")) {
        GTEST_SKIP() << "pdffonts is not installed";
    }
    TempFile file(pdf_file(two_measured_pages()), ".pdf");
    auto fonts = run("pdffonts " + file.path());
    EXPECT_EQ(fonts.status, 0) << fonts.output;
    for (const char* face : {"Times-Bold", "Helvetica-Oblique"}) {
        // Searching for a newline, the face name and a space finds the start of that face's row,
        // not a longer name or a mention inside another row.
        const std::size_t line = fonts.output.find(std::string("\n") + face + " ");
        ASSERT_NE(line, std::string::npos) << face << "\n" << fonts.output;
        const std::string row =
            fonts.output.substr(line + 1, fonts.output.find('\n', line + 1) - line - 1);
        EXPECT_NE(row.find("Type 1 "), std::string::npos) << row;
        EXPECT_NE(row.find("WinAnsi"), std::string::npos) << row;
        EXPECT_NE(row.find(" no "), std::string::npos) << row;  // not embedded
    }
}

TEST(GlyphRunPdf, PdftotextGivesBackTheRunsOfBothPages) {
    if (!installed("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    TempFile file(pdf_file(two_measured_pages()), ".pdf");
    // Each page's text ends with a blank line and a form feed. The escaped parentheses come back
    // as plain characters and the WinAnsi bytes come back as UTF-8.
    auto text = run("pdftotext -enc UTF-8 " + file.path() + " -");
    EXPECT_EQ(text.status, 0) << text.output;
    EXPECT_EQ(text.output, "Caf\xC3\xA9 (bold)\n\n\fOblique \xE2\x80\x94 two\n\n\f");
}

}  // namespace
}  // namespace lorp
