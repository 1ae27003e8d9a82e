/*
 * Checks the PDF string writers. append_literal_string adds a parenthesised string that escapes
 * only backslash, parentheses, CR and LF. pdf_text_string keeps pure ASCII and otherwise gives
 * UTF-16BE with a byte order mark. append_hex_string writes two upper-case digits per byte.
 */
#include "render/pdf/pdf_strings.h"

#include <gtest/gtest.h>

namespace lorp {
namespace {

TEST(PdfStrings, LiteralStringEscapesOnlyTheFiveSpecialBytes) {
    struct Case {
        std::string_view text;
        std::string_view written;
    };
    const Case cases[] = {
        {"", "()"},
        {"plain", "(plain)"},
        {"a(b)c\\d", "(a\\(b\\)c\\\\d)"},
        {"\\(", "(\\\\\\()"},  // backslash is doubled before the parenthesis gets its own
        {"line\r\nnext", "(line\\r\\nnext)"},
        {"tab\tstays", "(tab\tstays)"},
        {"caf\xC3\xA9", "(caf\xC3\xA9)"},  // UTF-8 bytes pass unchanged
        {std::string_view("nul\0byte", 8), std::string_view("(nul\0byte)", 10)},
    };
    for (const auto& c : cases) {
        // Starting from x shows that the function appends to out instead of replacing it.
        std::string out = "x";
        append_literal_string(out, c.text);
        EXPECT_EQ(out, "x" + std::string(c.written)) << c.text;
    }
}

TEST(PdfStrings, TextStringIsAsciiAsItIsElseUtf16WithByteOrderMark) {
    struct Case {
        std::string_view utf8;
        std::string_view bytes;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"", ""},
        {"Plain (text)\n", "Plain (text)\n"},
        {"caf\xC3\xA9", "\xFE\xFF\0c\0a\0f\0\xE9"sv},
        {"\xE2\x82\xAC", "\xFE\xFF\x20\xAC"},
        {"\xF0\x9F\x98\x80", "\xFE\xFF\xD8\x3D\xDE\x00"sv},  // a surrogate pair
        {"a\xFF", "\xFE\xFF\0a\xFF\xFD"sv},                  // malformed: U+FFFD
    };
    for (const auto& c : cases) {
        // Bad UTF-8, such as the lone 0xFF byte, becomes U+FFFD, and characters past U+FFFF become
        // a surrogate pair.
        EXPECT_EQ(pdf_text_string(c.utf8), c.bytes) << c.utf8;
    }
    // With false, the UTF-8 bytes are returned untouched even though they are not ASCII.
    EXPECT_EQ(pdf_text_bytes("caf\xC3\xA9", false), "caf\xC3\xA9");
}

TEST(PdfStrings, HexStringUsesTwoUpperCaseDigitsPerByte) {
    std::string out;
    append_hex_string(out, std::string_view("\x01\xAB\x00\xFF", 4));
    EXPECT_EQ(out, "<01AB00FF>");
    out.clear();
    append_hex_string(out, "");
    EXPECT_EQ(out, "<>");
}

}  // namespace
}  // namespace lorp
