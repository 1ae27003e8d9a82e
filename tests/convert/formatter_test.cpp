/*
 * Checks the formatter against the plain conversion functions: with the simple layout engine,
 * format_document must give the same bytes, or the same error text, as convert for every document
 * and output format. Further tests cover a PDF/A fallback font that cannot be embedded and the
 * max_pages limit. File formatting is also tested: the output extension picks the format, the
 * input's declared encoding is honoured, and any failure leaves an existing output and the folder
 * unchanged.
 */
#include "convert/formatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "convert/output_format.h"

namespace lorp {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string kHead =
    "<fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\">"
    "<fo:layout-master-set><fo:simple-page-master master-name=\"A4\">"
    "<fo:region-body/></fo:simple-page-master></fo:layout-master-set>";

std::string page_sequence(const std::string& text) {
    return "<fo:page-sequence master-reference=\"A4\"><fo:flow flow-name=\"xsl-region-body\">"
           "<fo:block>" +
           text + "</fo:block></fo:flow></fo:page-sequence>";
}

// kOnePage holds a two-byte UTF-8 character that the Latin-1 test swaps for one byte; kMalformed
// leaves fo:block unclosed, so parsing fails.
const std::string kOnePage = kHead + page_sequence("Caf\xC3\xA9") + "</fo:root>";
const std::string kTwoPages = kHead + page_sequence("one") + page_sequence("two") + "</fo:root>";
const std::string kMalformed = kHead + "<fo:block></fo:root>";

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// simple() leaves max_pages unset, and simple(n) sets a limit of n pages.
FormatterOptions simple(std::optional<std::uint32_t> max_pages = std::nullopt) {
    FormatterOptions options;
    options.engine = LayoutEngine::Simple;
    options.max_pages = max_pages;
    return options;
}

constexpr OutputFormat kFormats[] = {OutputFormat::Pdf, OutputFormat::Svg, OutputFormat::Text};

TEST(FormatterTest, SimpleEngineGivesTheConversionsOutputAndErrors) {
    // The malformed and empty documents must fail alike in both paths; the examples folder, found
    // through LORP_SOURCE_DIR, adds real documents, so the test stops if that variable is unset.
    std::vector<std::string> documents = {kOnePage, kTwoPages, kMalformed, ""};
    const char* source = std::getenv("LORP_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const auto& example : fs::directory_iterator(fs::path(source) / "examples")) {
        documents.push_back(read(example.path()));
    }
    for (const std::string& document : documents) {
        for (const OutputFormat format : kFormats) {
            Result<std::string> expected = convert(document, format);
            Result<std::string> formatted = format_document(document, simple(), format);
            ASSERT_EQ(formatted.ok(), expected.ok()) << document;
            if (expected.ok()) {
                EXPECT_EQ(formatted.value(), expected.value()) << format_name(format);
            } else {
                // Errors are compared by their displayed text.
                EXPECT_EQ(display(formatted.error()), display(expected.error()));
            }
        }
    }
}

TEST(FormatterTest, PdfAFailsWhenItsFallbackFontCannotBeEmbedded) {
    // The simple engine draws all its text with the fallback font.
    FormatterOptions options;
    options.engine = LayoutEngine::Simple;
    // PDF/A needs its fonts embedded, so a fallback font path that does not exist must fail the
    // whole PDF with this message.
    options.document.pdf_a = true;
    options.document.fallback_font = "/no/such/font.ttf";
    Result<std::string> pdf = format_document(kOnePage, options, OutputFormat::Pdf);
    ASSERT_FALSE(pdf.ok());
    EXPECT_EQ(display(pdf.error()),
              "No font to embed for text in the standard fonts: /no/such/font.ttf cannot be "
              "embedded");
}

TEST(FormatterTest, SimpleEngineFailsPastMaxPages) {
    // Two pages fit a limit of 2 and give the plain conversion's text; a limit of 1 fails in every
    // format, and the message uses the singular page.
    Result<std::string> enough = format_document(kTwoPages, simple(2), OutputFormat::Text);
    ASSERT_TRUE(enough.ok());
    EXPECT_EQ(enough.value(), convert(kTwoPages, OutputFormat::Text).value());
    for (const OutputFormat format : kFormats) {
        Result<std::string> too_many = format_document(kTwoPages, simple(1), format);
        ASSERT_FALSE(too_many.ok());
        EXPECT_EQ(display(too_many.error()), "The document needs more than 1 page");
    }
}

class FormatFileTest : public ::testing::Test {
protected:
    // Each test gets its own folder named after the test, cleared first, with in.fo holding the
    // one-page document.
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("lorp_format_file_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        put("in.fo", kOnePage);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            found.push_back(entry.path().filename().string());
        }
        // Sorted because directory_iterator gives no set order.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
};

TEST_F(FormatFileTest, ReplacesTheOutputWithTheFormatOfItsExtension) {
    // The extension chooses as for convert_file (output_format_test has the cases).
    for (const char* name : {"out.pdf", "out.svg", "out.txt", "out.SVG"}) {
        // Filling each output with 100000 bytes first shows that the shorter result fully replaces
        // it; out.SVG is written as SVG, so the extension check ignores case.
        put(name, std::string(100000, 'x'));
        auto error = format_file(path("in.fo"), path(name), simple());
        ASSERT_FALSE(error) << display(*error);
        EXPECT_EQ(read(path(name)), convert(kOnePage, output_format_for(name)).value()) << name;
    }
    // Only the input and the four outputs remain, with no temporary files from the replacements.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"in.fo", "out.SVG", "out.pdf", "out.svg", "out.txt"}));
}

TEST_F(FormatFileTest, InputIsDecodedByItsDeclaredEncoding) {
    std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + kOnePage;
    // The two UTF-8 bytes become one Latin-1 byte, and the text output must come back as the same
    // UTF-8 with a trailing newline.
    latin1.replace(latin1.find("\xC3\xA9"), 2, "\xE9");
    put("latin1.fo", latin1);
    ASSERT_FALSE(format_file(path("latin1.fo"), path("out.txt"), simple()));
    EXPECT_EQ(read(path("out.txt")), "Caf\xC3\xA9\n");
}

TEST_F(FormatFileTest, FailuresLeaveAnExistingOutputAsItWas) {
    put("bad.fo", "<a>caf\xE9</a>");
    put("ebcdic.fo", "<?xml version=\"1.0\" encoding=\"EBCDIC-US\"?><a/>");
    put("malformed.fo", kMalformed);
    put("out.pdf", "keep me");
    struct Case {
        std::string input;
        std::string output;
        std::string message;  // empty: the conversion's own error
    };
    // Read failures are prefixed with Failed to read and the input path, and write failures with
    // Failed to write and the output path, NUL included; the malformed input fails as a
    // ConversionError.
    const Case cases[] = {
        {path("missing.fo"), path("out.pdf"),
         "Failed to read " + path("missing.fo") + ": No such file or directory (os error 2)"},
        {path("bad.fo"), path("out.pdf"),
         "Failed to read " + path("bad.fo") + ": stream did not contain valid UTF-8"},
        {path("ebcdic.fo"), path("out.pdf"),
         "Failed to read " + path("ebcdic.fo") + ": unsupported encoding 'EBCDIC-US'"},
        {path("malformed.fo"), path("out.pdf"), ""},
        {path("in.fo"), path("no/dir/out.pdf"),
         "Failed to write " + path("no/dir/out.pdf") + ": No such file or directory (os error 2)"},
        {path("in.fo"), "out\0.pdf"s,
         "Failed to write out\0.pdf: file name contained an unexpected NUL byte"s},
    };
    for (const Case& c : cases) {
        auto error = format_file(c.input, c.output, simple());
        ASSERT_TRUE(error) << c.input;
        if (c.message.empty()) {
            EXPECT_TRUE(std::holds_alternative<ConversionError>(*error)) << display(*error);
        } else {
            EXPECT_EQ(display(*error), c.message);
        }
    }
    // None of the failures changed out.pdf or left an extra file.
    EXPECT_EQ(read(path("out.pdf")), "keep me");
    EXPECT_EQ(names(), (std::vector<std::string>{"bad.fo", "ebcdic.fo", "in.fo", "malformed.fo",
                                                 "out.pdf"}));
}

}  // namespace
}  // namespace lorp
