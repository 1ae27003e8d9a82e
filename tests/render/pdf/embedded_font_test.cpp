// TrueType fonts embedded through the font-file map and through the faces of
// measured runs: the six font objects byte for byte where they are fixed, the
// fallbacks to Helvetica, and real readers over the files.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "../../fonts/system_font_files.h"
#include "render/pdf/embedded_fonts.h"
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
using render_test::PageTree;
using render_test::text_area;

// Reads the whole file as bytes. A missing file records a failure and yields an empty string, so
// the test continues and fails its comparisons rather than stopping.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "missing font file " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A Text area in `family`, 12pt by default.
Area family_text(AreaTree& tree, std::int32_t y, std::string text, std::string family) {
    // Starts from text_area at x 72000 and widens the area to 400000. Only the family in its
    // traits is changed.
    Area area = text_area(tree, 72000, y, std::move(text));
    area.width = 400000;
    area.traits.edit().font_family = std::move(family);
    return area;
}

// The key is lower case, yet the tests below map both "DejaVu Sans" and "DEJAVU SANS" to this one
// entry.
const FontFileMap kDejaVu{{"dejavu sans", font_test::kDejaVuSans}};

// A failed render records the error and returns an empty document, so the caller's later checks
// fail instead of reading an error value.
PdfDocument rendered(const AreaTree& tree, const FontFileMap& files) {
    auto result = render_pdf(tree, files);
    EXPECT_TRUE(result.ok()) << display(result.error());
    return result.ok() ? std::move(result).value() : PdfDocument{};
}

std::string written(const AreaTree& tree, const FontFileMap& files) {
    return pdf_test::written(rendered(tree, files));
}

// The mapped family becomes /F2 and draws each character as a four-digit hex code equal to its
// Unicode value, for example the accented e as 00E9. The unmapped family stays on /F1, Helvetica,
// as a literal string with its parenthesis escaped.
TEST(EmbeddedFont, TextInAMappedFamilyDrawsWithItsFontAsHexCodes) {
    PageTree t;
    t.child(family_text(t.tree, 72000, "Caf\xC3\xA9", "DejaVu Sans"));
    t.child(family_text(t.tree, 90000, "a(b", "Helvetica"));  // not in the map
    const PdfDocument document = rendered(t.tree, kDejaVu);
    ASSERT_EQ(document.fonts.size(), 1u);
    EXPECT_EQ(document.fonts[0].name, "DejaVuSans");
    EXPECT_EQ(document.fonts[0].units_per_em, 2048);
    EXPECT_EQ(document.fonts[0].data, file_bytes(font_test::kDejaVuSans));
    // used_chars holds one set per embedded font, listing each distinct drawn character once.
    EXPECT_EQ(document.used_chars[0], (std::set<char32_t>{U'C', U'a', U'f', U'\u00E9'}));
    EXPECT_EQ(document.pages[0].content,
              "0.000 0.000 0.000 rg\nBT\n/F2 12 Tf\n72 708 Td\n<00430061006600E9> Tj\nET\n"
              "0.000 0.000 0.000 rg\nBT\n/F1 12 Tf\n72 690 Td\n(a\\(b) Tj\nET\n");
}

// Family lookup ignores case and a repeated family shares one font, so both letters land in the
// single used_chars set.
TEST(EmbeddedFont, AFamilyNamedTwiceOrInAnotherCaseIsOneFont) {
    PageTree t;
    t.child(family_text(t.tree, 72000, "A", "DejaVu Sans"));
    t.child(family_text(t.tree, 90000, "B", "DEJAVU SANS"));
    const PdfDocument document = rendered(t.tree, kDejaVu);
    ASSERT_EQ(document.fonts.size(), 1u);
    EXPECT_EQ(document.used_chars[0], (std::set<char32_t>{U'A', U'B'}));
    EXPECT_NE(document.pages[0].content.find("/F2 12 Tf\n72 690 Td\n<0042>"), std::string::npos);
}

// No case leaves a usable file: nothing is mapped, another family is mapped, the path does not
// exist, or the file is not a font. The bold weight is set in every case, and the text must still
// draw with /F1.
TEST(EmbeddedFont, FamiliesWithoutAUsableFileFallBackToHelvetica) {
    TempFile not_a_font("just some text, not a font", ".ttf");
    const struct {
        const char* name;
        FontFileMap files;
    } cases[] = {
        {"empty map", {}},
        {"family absent", {{"dejavu serif", font_test::kDejaVuSans}}},
        {"missing file", {{"dejavu sans", "/nonexistent/DejaVuSans.ttf"}}},
        {"unparsable file", {{"dejavu sans", not_a_font.path()}}},
    };
    for (const auto& c : cases) {
        PageTree t;
        Area bold = family_text(t.tree, 72000, "x", "DejaVu Sans");
        bold.traits.edit().font_weight = 700;
        t.child(std::move(bold));
        const PdfDocument document = rendered(t.tree, c.files);
        EXPECT_TRUE(document.fonts.empty()) << c.name;
        EXPECT_NE(document.pages[0].content.find("/F1 12 Tf"), std::string::npos) << c.name;
        const std::string pdf = pdf_test::written(document);
        // find equal to rfind means the written file holds at most one font dictionary, the
        // Helvetica one.
        EXPECT_EQ(pdf.find("/Type /Font\n"), pdf.rfind("/Type /Font\n")) << c.name;
    }
}

// The six objects are 4 to 9: the descriptor, the font file, the CID font, the Type0 font, the
// ToUnicode map and the CID-to-glyph map. The page resources follow at 10. Widths scale to 1000
// units per em, so 1366 × 1000 / 2048 = 667 for both A and B, listed as one run that starts at
// code 65.
TEST(EmbeddedFont, TheSixObjectsOfAFontByteForByte) {
    // Liberation Sans, 2048 units to the em, draws A and B 1366 units wide.
    PageTree t;
    t.child(family_text(t.tree, 72000, "AB", "Liberation Sans"));
    const std::string font_file = file_bytes(font_test::kLiberationSans);
    const std::string pdf = written(t.tree, {{"liberation sans", font_test::kLiberationSans}});
    EXPECT_EQ(object_text(pdf, 4),
              "4 0 obj\n<<\n/Type /FontDescriptor\n/FontName /LiberationSans\n/Flags 32\n"
              "/FontBBox [-544 -303 1302 980]\n/ItalicAngle 0\n/Ascent 905\n/Descent -212\n"
              "/CapHeight 688\n/StemV 20\n/FontFile2 5 0 R\n>>\nendobj\n");
    // /Length and /Length1 both equal the size of the whole font file, since the program is
    // embedded unchanged.
    EXPECT_EQ(object_text(pdf, 5).find("5 0 obj\n<<\n/Length " + std::to_string(font_file.size()) +
                                       "\n/Length1 " + std::to_string(font_file.size()) +
                                       "\n>>\nstream\n"),
              0u);
    EXPECT_NE(pdf.find("stream\n" + font_file + "\nendstream\n"), std::string::npos);
    EXPECT_EQ(object_text(pdf, 6),
              "6 0 obj\n<<\n/Type /Font\n/Subtype /CIDFontType2\n/BaseFont /LiberationSans\n"
              "/CIDSystemInfo <<\n/Registry (Adobe)\n/Ordering (Identity)\n/Supplement 0\n>>\n"
              "/FontDescriptor 4 0 R\n/DW 500\n/W [65 [667 667]]\n/CIDToGIDMap 9 0 R\n>>\n"
              "endobj\n");
    EXPECT_EQ(object_text(pdf, 7),
              "7 0 obj\n<<\n/Type /Font\n/Subtype /Type0\n/BaseFont /LiberationSans\n"
              "/Encoding /Identity-H\n/DescendantFonts [6 0 R]\n/ToUnicode 8 0 R\n>>\nendobj\n");
    // The ToUnicode map has one bfchar line per used code, and each line maps the code to the same
    // Unicode value.
    const std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo <<\n"
        "/Registry (Adobe)\n/Ordering (Identity)\n/Supplement 0\n>> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n"
        "<0000> <FFFF>\nendcodespacerange\n"
        "2 beginbfchar\n<0041> <0041>\n<0042> <0042>\nendbfchar\n"
        "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    EXPECT_EQ(object_text(pdf, 8), "8 0 obj\n<<\n/Length " + std::to_string(cmap.size()) +
                                       "\n>>\nstream\n" + cmap + "\nendstream\nendobj\n");
    // Codes 0 to 66: A (65) and B (66) at glyphs 36 and 37.
    std::string glyphs(134, '\0');
    // Two bytes per code, for codes 0 through 66, give 134 bytes. Code 65 occupies bytes 130 and
    // 131 and code 66 occupies bytes 132 and 133. The high bytes stay zero, so only the low bytes
    // carry the glyph numbers 36 and 37.
    glyphs[131] = 36;
    glyphs[133] = 37;
    EXPECT_EQ(object_text(pdf, 9),
              "9 0 obj\n<<\n/Length 134\n>>\nstream\n" + glyphs + "\nendstream\nendobj\n");
    EXPECT_NE(object_text(pdf, 10).find("    /F1 3 0 R\n    /F2 7 0 R\n"), std::string::npos);
}

// A block in the family draws no characters, yet the font is still embedded. It gets widths and
// map entries for the 95 printable ASCII codes, 32 to 126.
TEST(EmbeddedFont, AFontThatDrewNothingGetsItsAsciiWidths) {
    PageTree t;
    Area block = Area::at(AreaKind::Block, 0, 0, 100000, 10000);
    block.traits.edit().font_family = "Liberation Sans";
    t.child(std::move(block));
    const std::string pdf = written(t.tree, {{"liberation sans", font_test::kLiberationSans}});
    // For the widths, 569 × 1000 / 2048 = 277.8 is written as 278, and 727 gives 354.98, written
    // as 355.
    const std::string descendant = object_text(pdf, 6);
    // Space is 569 units, "!" 569, '"' 727 of 2048.
    EXPECT_NE(descendant.find("/W [32 [278 278 355 "), std::string::npos) << descendant;
    const std::string cmap = object_text(pdf, 8);
    EXPECT_NE(cmap.find("95 beginbfchar\n<0020> <0020>\n<0021> <0021>\n"), std::string::npos);
    EXPECT_NE(cmap.find("<007E> <007E>\nendbfchar\n"), std::string::npos);
    // With no code drawn, the glyph map is two zero bytes. sizeof minus 1 drops the terminating
    // zero while keeping the two zeros inside the literal.
    static constexpr char kMap[] = "9 0 obj\n<<\n/Length 2\n>>\nstream\n\0\0\nendstream\nendobj\n";
    EXPECT_EQ(object_text(pdf, 9), std::string(kMap, sizeof kMap - 1));
}

// DejaVu Sans without its post table: the table directory loses the entry.
std::string without_post_table(std::string font) {
    // u16 reads a big-endian 16-bit value. Bytes 4 and 5 of the file hold the table count, and the
    // 16-byte table records start at offset 12.
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(font[at]) << 8 |
                                     static_cast<unsigned char>(font[at + 1]));
    };
    const unsigned tables = u16(4);
    for (unsigned i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        // The matching record is erased, and 16 zero bytes are inserted at the end of the
        // shortened directory. The directory therefore keeps its size, and the table data after it
        // stays at the offsets the other records give. The table count then drops by one.
        if (font.compare(record, 4, "post") == 0) {
            font.erase(record, 16);
            font.insert(12 + 16 * (tables - 1), 16, '\0');
            font[4] = static_cast<char>((tables - 1) >> 8);
            font[5] = static_cast<char>((tables - 1) & 0xFF);
            return font;
        }
    }
    ADD_FAILURE() << "no post table";
    return font;
}

TEST(EmbeddedFont, DescriptorFlagsAndAngleFollowThePostTable) {
    TempFile no_post(without_post_table(file_bytes(font_test::kDejaVuSans)), ".ttf");
    const struct {
        const char* file;
        std::uint32_t flags;
        std::int16_t angle;
        std::int16_t stem_v;
    } cases[] = {
        {font_test::kDejaVuSans, 32, 0, 20},
        {no_post.path().c_str(), 32, 0, 20},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 33, 0, 20},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf", 32 + 64 + 262144, -11, 80},
    };
    // Each case maps family F to one file under the lower-case key "f". DejaVu Sans without a post
    // table must give the same 32, 0 and 20 as with one. The monospaced face adds fixed pitch (1).
    // The bold italic adds italic (64) and force bold (262144), with angle -11 and StemV 80.
    for (const auto& c : cases) {
        PageTree t;
        t.child(family_text(t.tree, 72000, "x", "F"));
        const PdfDocument document = rendered(t.tree, {{"f", c.file}});
        ASSERT_EQ(document.fonts.size(), 1u) << c.file;
        EXPECT_EQ(document.fonts[0].flags, c.flags) << c.file;
        EXPECT_EQ(document.fonts[0].italic_angle, c.angle) << c.file;
        EXPECT_EQ(document.fonts[0].stem_v, c.stem_v) << c.file;
    }
}

TEST(EmbeddedFont, TheWriterFailsOnAFontProgramItCannotParse) {
    // The font data is 4096 bytes of 'x'. used_chars gets one empty set so that it keeps one entry
    // per font. Writing must fail with the parser's message.
    PdfDocument document;
    document.pages.push_back(pdf_test::page(612000, 792000));
    PdfFont font;
    font.name = "Broken";
    font.data = std::string(4096, 'x');
    document.fonts.push_back(font);
    document.used_chars.emplace_back();
    auto result = write_pdf(std::move(document));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(display(result.error()),
              "Failed to parse TTF for subsetting: it is not a TrueType or OpenType font");
}

TEST(EmbeddedFont, CharactersAboveTheBasicPlaneTakeCodesFromD800) {
    // DejaVu Sans has U+1D538 (double-struck A), U+1F600 (a smiling face) and
    // U+FFFD, whose code lies above those the first two take.
    PageTree t;
    // The two characters above U+FFFF take the codes D800 and D801 in turn. No character of the
    // basic plane uses those surrogate codes, so they cannot clash, while U+FFFD keeps its own
    // value.
    t.child(
        family_text(t.tree, 72000, "A\xF0\x9D\x94\xB8\xF0\x9F\x98\x80\xEF\xBF\xBD", "DejaVu Sans"));
    const PdfDocument document = rendered(t.tree, kDejaVu);
    EXPECT_NE(document.pages[0].content.find("<0041D800D801FFFD> Tj"), std::string::npos);
    const std::string pdf = pdf_test::written(document);
    // The width runs start at 65, at 55296 (0xD800) and at 65533 (0xFFFD).
    const std::string descendant = object_text(pdf, 6);
    // A run below the surrogates, one for the codes of the characters above
    // U+FFFF, one above the surrogates.
    EXPECT_NE(descendant.find("/W [65 [684] 55296 [741 1042] 65533 [1025]]\n"), std::string::npos)
        << descendant;
    // The ToUnicode map sends each surrogate-range code to the UTF-16 pair of its character, for
    // example D835 DD38 for U+1D538. The glyph map needs two bytes for each code from 0 through
    // 0xFFFD, so 2 × 65534 = 131068.
    const std::string cmap = object_text(pdf, 8);
    EXPECT_NE(cmap.find("4 beginbfchar\n<0041> <0041>\n<D800> <D835DD38>\n<D801> <D83DDE00>\n"
                        "<FFFD> <FFFD>\nendbfchar\n"),
              std::string::npos)
        << cmap;
    // Two bytes for each code up to U+FFFD.
    EXPECT_NE(object_text(pdf, 9).find("/Length 131068\n"), std::string::npos);
}

// One page of mixed scripts in DejaVu Sans, as a file.
std::string mixed_script_file() {
    // The line mixes several scripts and signs, all drawn in DejaVu Sans through kDejaVu.
    PageTree t;
    t.child(family_text(t.tree, 72000,
                        "Gr\xC3\xBC\xC3\x9F"
                        "e, \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                        "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC, "
                        "\xC2\xBD \xE2\x82\xAC",
                        "DejaVu Sans"));
    return written(t.tree, kDejaVu);
}

TEST(EmbeddedFont, RealReadersFindTheFontAndItsText) {
    // The whole test is skipped when any one of the four tools is missing.
    for (const char* tool : {"qpdf", "pdffonts", "pdftotext", "mutool"}) {
        if (!installed(tool)) {
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    TempFile file(mixed_script_file(), ".pdf");
    auto check = run("qpdf --check " + file.path());
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;

    auto fonts = run("pdffonts " + file.path());
    // The pdffonts row for the font starts after a newline, and it is cut out up to the next
    // newline.
    const std::size_t line = fonts.output.find("\nDejaVuSans ");
    ASSERT_NE(line, std::string::npos) << fonts.output;
    const std::string row =
        fonts.output.substr(line + 1, fonts.output.find('\n', line + 1) - line - 1);
    EXPECT_NE(row.find("CID TrueType"), std::string::npos) << row;
    EXPECT_NE(row.find("Identity-H"), std::string::npos) << row;
    EXPECT_NE(row.find("yes no  yes"), std::string::npos)
        << row;  // embedded, not subset, ToUnicode

    auto text = run("pdftotext -enc UTF-8 " + file.path() + " -");
    // pdftotext ends the page with two newlines and a form feed.
    EXPECT_EQ(text.output,
              "Gr\xC3\xBC\xC3\x9F"
              "e, \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
              "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC, "
              "\xC2\xBD \xE2\x82\xAC\n\n\f");

    // Without a warning, but for the one mutool builds without colour
    // management print for every file.
    auto draw = run("mutool draw -q -o /dev/null -F png " + file.path());
    EXPECT_EQ(draw.status, 0) << draw.output;
    std::string warnings = draw.output;
    const std::string no_icc = "warning: ICC support is not available\n";
    // Every copy of that warning line is removed, so anything left is a real complaint.
    for (std::size_t at; (at = warnings.find(no_icc)) != std::string::npos;) {
        warnings.erase(at, no_icc.size());
    }
    EXPECT_EQ(warnings, "");
}

// UsedFont names the face and its file directly. The render below therefore passes an empty map,
// and the font still embeds.
TEST(EmbeddedFont, AMeasuredRunInATrueTypeFaceKeepsTheRunsAdvances) {
    const UsedFont dejavu{"DejaVuSans", "DejaVu Sans", font_test::kDejaVuSans, 0,
                          false,        400,           FontStyle::Normal};
    PageTree t;
    t.child(render_fixture::measured_text(t.tree, dejavu, 72000, 72000, "\xC3\xA9t\xC3\xA9", 3));
    Area spaced = render_fixture::measured_text(t.tree, dejavu, 72000, 90000, "\xC3\xA9t", 2);
    spaced.traits.edit().letter_spacing = 500;
    t.child(std::move(spaced));
    // The Times-Bold run uses a standard font, Std0. The expected content sets character spacing
    // back to 0 after the spaced run.
    t.child(
        render_fixture::measured_text(t.tree, render_fixture::kTimesBold, 72000, 108000, "x", 1));
    const PdfDocument document = rendered(t.tree, {});
    ASSERT_EQ(document.fonts.size(), 1u);
    EXPECT_EQ(document.standard_fonts.size(), 1u);  // Times-Bold only
    // TJ adjustments are thousandths of the font size, and a positive value pulls the next glyph
    // back. At 10pt the accented e is 6.15pt wide, so (6.15 − 5) × 100 = 115, and t at 3.92pt
    // gives −108. In the spaced run the 0.5pt adds to the width: (6.15 + 0.5 − 5) × 100 = 165.
    EXPECT_EQ(document.used_chars[0], (std::set<char32_t>{U't', U'\u00E9'}));
    // Every character advances 5pt: DejaVu Sans draws "\u00E9" 6.15pt and
    // "t" 3.92pt wide at 10pt, plus 0.5pt of character spacing in the second.
    EXPECT_EQ(
        document.pages[0].content,
        "0.000 0.000 0.000 rg\nBT\n/F2 10 Tf\n72 711 Td\n"
        "[<00E9> 115 <0074> -108 <00E9>] TJ\nET\n"
        "0.000 0.000 0.000 rg\nBT\n/F2 10 Tf\n0.5000 Tc\n72 693 Td\n[<00E9> 165 <0074>] TJ\nET\n"
        "0.000 0.000 0.000 rg\nBT\n/Std0 10 Tf\n0.0000 Tc\n72 675 Td\n(x) Tj\nET\n");
    // When both readers are installed, the file must show a CID TrueType font, and its text must
    // begin with the run's characters.
    if (installed("pdffonts") && installed("pdftotext")) {
        TempFile file(pdf_test::written(document), ".pdf");
        auto fonts = run("pdffonts " + file.path());
        EXPECT_NE(fonts.output.find("CID TrueType"), std::string::npos) << fonts.output;
        auto text = run("pdftotext -enc UTF-8 " + file.path() + " -");
        EXPECT_EQ(text.output.rfind("\xC3\xA9t", 0), 0u) << text.output;
    }
}

}  // namespace
}  // namespace lorp
