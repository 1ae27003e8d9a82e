// Page numbers written in a page-sequence's format.
#include "layout/paged/pages/page_number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace lorp {
namespace {

// append writes after what the string holds. Starting from one marker character and returning all
// after it checks that nothing before is lost. Separator and size stay unset unless a grouping
// case gives them.
std::string formatted(std::string_view format, std::uint64_t number,
                      std::optional<char32_t> separator = std::nullopt,
                      std::optional<std::uint64_t> size = std::nullopt) {
    std::string out = "<";  // what is already there stays
    PageNumberFormat::parse(format, separator, size).append(out, number);
    return out.substr(1);
}

// Alphabetic numbering has no zero digit: 26 is z, 27 is aa, and 53 = 2 × 26 + 1 is ba. A zero, or
// a Roman number past 3999, is written in decimal. Leading zeros set a minimum width, so 0001
// gives 0042, and a longer number is not cut.
TEST(PageNumberFormatTest, Tokens) {
    const struct {
        const char* format;
        std::uint64_t number;
        const char* expected;
    } cases[] = {
        {"1", 1, "1"},
        {"1", 0, "0"},
        {"1", 18446744073709551615u, "18446744073709551615"},
        {"01", 7, "07"},
        {"01", 1234, "1234"},
        {"0001", 42, "0042"},
        {"a", 1, "a"},
        {"a", 26, "z"},
        {"a", 27, "aa"},
        {"a", 52, "az"},
        {"a", 53, "ba"},
        {"a", 702, "zz"},
        {"A", 703, "AAA"},
        {"A", 18446744073709551615u, "GKGWBYLWRXTLPO"},
        {"a", 0, "0"},
        {"i", 1, "i"},
        {"i", 4, "iv"},
        {"i", 9, "ix"},
        {"i", 14, "xiv"},
        {"I", 1994, "MCMXCIV"},
        {"I", 3999, "MMMCMXCIX"},
        {"I", 4000, "4000"},
        {"i", 0, "0"},
        // Digits of another script: Arabic-Indic 01, Devanagari 1.
        {"\xD9\xA0\xD9\xA1", 7, "\xD9\xA0\xD9\xA7"},
        {"\xE0\xA5\xA7", 19, "\xE0\xA5\xA7\xE0\xA5\xAF"},
        // Other tokens count as 1.
        {"b", 5, "5"},
        {"ii", 5, "5"},
        {"10", 5, "5"},
        {"0", 5, "5"},
        {"x1", 5, "5"},
        {"\xCE\xB1", 5, "5"},  // Greek alpha
        {"", 5, "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatted(c.format, c.number), c.expected) << c.format << " " << c.number;
    }
}

// Punctuation before the first token is the prefix, and punctuation after the last token is the
// suffix. In "Page 1" the letters are themselves a token, so there is no prefix, and, as "b"
// shows, that token numbers in decimal.
TEST(PageNumberFormatTest, PrefixAndSuffixPunctuation) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"- 1 -", "- 7 -"},
        {"(i)", "(vii)"},
        {"1.", "7."},
        {"[A]", "[G]"},
        {"-", "-7"},         // no token: all of it is the prefix
        {"1.a", "7"},        // the first token alone; punctuation between tokens is unused
        {"<1>-<a>", "<7>"},  // the suffix follows the last token
        {"Page 1", "7"},
        {"\xC2\xAB"
         "1"
         "\xC2\xBB",
         "\xC2\xAB"
         "7"
         "\xC2\xBB"},  // guillemets
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatted(c.format, 7), c.expected) << c.format;
    }
}

// Grouping needs both a separator and a size above zero. Padding digits are grouped too, so 000001
// gives 001234, split as 001.234. Roman and alphabetic results are not grouped.
TEST(PageNumberFormatTest, Grouping) {
    const struct {
        const char* format;
        std::uint64_t number;
        std::optional<char32_t> separator;
        std::optional<std::uint64_t> size;
        const char* expected;
    } cases[] = {
        {"1", 1234567, U',', 3, "1,234,567"},
        {"1", 123, U',', 3, "123"},
        {"1", 1234, U'\u00A0', 2,
         "12\xC2\xA0"
         "34"},
        {"000001", 1234, U'.', 3, "001.234"},
        {"1", 1234567, U',', std::nullopt, "1234567"},
        {"1", 1234567, std::nullopt, 3, "1234567"},
        {"1", 1234567, U',', 0, "1234567"},
        {"i", 1234, U',', 3, "mccxxxiv"},
        {"a", 0, U',', 3, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatted(c.format, c.number, c.separator, c.size), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace lorp
