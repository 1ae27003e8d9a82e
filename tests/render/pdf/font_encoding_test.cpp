#include "render/pdf/font_encoding.h"

#include <gtest/gtest.h>

namespace lorp {
namespace {

TEST(FontEncoding, EachFaceStoresItsOwnBytes) {
    const struct {
        FontEncoding encoding;
        std::string_view utf8;
        std::string_view expected;
    } cases[] = {
        {FontEncoding::WinAnsi, "Caf\xC3\xA9 \xE2\x82\xAC \xCE\xB1", "Caf\xE9 \x80 ?"},
        // Greek letters, the mathematical symbols, digits.
        {FontEncoding::Symbol, "\xCE\xB1\xCE\xB2 \xCE\xA3 \xE2\x88\x9E \xE2\x89\xA4 12",
         "ab S \xA5 \xA3 12"},
        // Greek capital delta and the increment sign, micro sign and Greek mu,
        // a no-break space, the serif copyright sign.
        {FontEncoding::Symbol, "\xCE\x94\xE2\x88\x86\xC2\xB5\xCE\xBC\xC2\xA0\xC2\xA9", "DDmm \xD3"},
        {FontEncoding::Symbol, "a?\xF0\x9F\x98\x80\x80", "???\?"},
        {FontEncoding::ZapfDingbats, "\xE2\x9C\x93 \xE2\x9D\xB6 \xE2\x96\xA0", "3 \xB6 n"},
        {FontEncoding::ZapfDingbats, "?a\xC3", "   "},
        {FontEncoding::Symbol, "", ""},
    };
    for (const auto& c : cases) {
        std::string out = "<";
        append_encoded(out, c.utf8, c.encoding);
        EXPECT_EQ(out, "<" + std::string(c.expected)) << c.utf8;
    }
}

}  // namespace
}  // namespace lorp
