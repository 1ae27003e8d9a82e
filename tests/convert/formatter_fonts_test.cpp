/*
 * Formats a one-block document in a given font family to PDF and searches the bytes for font
 * dictionary keys. With standard fonts embedded, each family must map to an embedded TrueType
 * substitute; with embedding off, the built-in base font stays and no font program is embedded.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/formatter.h"

namespace lorp {
namespace {

// The family is spliced into the attribute without escaping, so callers pass plain names.
std::string document(const std::string& family) {
    return "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\">"
           "<fo:layout-master-set><fo:simple-page-master master-name=\"A4\">"
           "<fo:region-body/></fo:simple-page-master></fo:layout-master-set>"
           "<fo:page-sequence master-reference=\"A4\"><fo:flow flow-name=\"xsl-region-body\">"
           "<fo:block font-family=\"" +
           family + "\">Words</fo:block></fo:flow></fo:page-sequence></fo:root>";
}

// With the standard fonts embedded, no text is left to a standard font: the
// only Type 1 font is the default one every file declares.
TEST(FormatterFonts, EmbeddedStandardFontsLeaveNoTextToStandardFonts) {
    FormatterOptions options;
    options.embed_standard_fonts = true;
    for (const auto& [family, face] :
         {std::pair{"Helvetica", "/LiberationSans"}, std::pair{"serif", "/LiberationSerif"},
          std::pair{"Courier", "/LiberationMono"}}) {
        Result<std::string> pdf = format_document(document(family), options, OutputFormat::Pdf);
        ASSERT_TRUE(pdf.ok()) << display(pdf.error());
        // /FontFile2 is the PDF key for an embedded TrueType font program.
        EXPECT_NE(pdf->find(std::string("/BaseFont ") + face), std::string::npos) << family;
        EXPECT_NE(pdf->find("/FontFile2"), std::string::npos) << family;
        EXPECT_EQ(pdf->find("/Std0"), std::string::npos) << family;
    }
    // With embedding off, a serif family must map to a built-in base font and no font program may
    // appear.
    options.embed_standard_fonts = false;
    Result<std::string> builtin = format_document(document("serif"), options, OutputFormat::Pdf);
    ASSERT_TRUE(builtin.ok());
    EXPECT_NE(builtin->find("/BaseFont /Times-Roman"), std::string::npos);
    EXPECT_EQ(builtin->find("/FontFile2"), std::string::npos);
}

}  // namespace
}  // namespace lorp
