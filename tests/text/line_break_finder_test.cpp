#include "text/line_break_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace lorp {
namespace {

// The text with "|" at each optional break and "#" at each mandatory one.
std::string marked(std::string_view text, const std::vector<BreakOpportunity>& breaks) {
    std::string out;
    std::size_t previous = 0;
    for (const BreakOpportunity& b : breaks) {
        out.append(text.substr(previous, b.offset - previous));
        out += b.mandatory ? '#' : '|';
        previous = b.offset;
    }
    out.append(text.substr(previous));
    return out;
}

class LineBreakFinderTest : public testing::Test {
protected:
    std::string breaks_of(std::string_view text) {
        EXPECT_TRUE(finder_->find(text, breaks_).ok());
        return marked(text, breaks_);
    }

    Result<LineBreakFinder> finder_ = LineBreakFinder::create();
    std::vector<BreakOpportunity> breaks_;
};

TEST_F(LineBreakFinderTest, FindsUnicodeOpportunitiesAsByteOffsets) {
    ASSERT_TRUE(finder_.ok()) << display(finder_.error());
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"", ""},
        {"word", "word"},
        // Spaces stay on the line that ends; hyphens break after themselves.
        {"a  well-known e-mail", "a  |well-|known |e-|mail"},
        // No break before closing punctuation, nor after an opening bracket.
        {"(quoted) \"text\", end.", "(quoted) |\"text\", |end."},
        // Ideographs and kana break between each other, never before "。";
        // offsets count bytes, three per character here.
        {"日本語のテキスト。漢字", "日|本|語|の|テ|キ|ス|ト。|漢|字"},
        // Line feed, CR LF and U+2028 force breaks; the end of the text is not listed.
        {"one\ntwo\r\nthree\u2028four\n", "one\n#two\r\n#three\u2028#four\n"},
        // After "/" inside a token when a letter or digit follows, also where
        // the Unicode rules keep numbers together; never before a closing
        // bracket, after a trailing slash or between slashes.
        {"and/or 1/2 a//b (c/d) x/ y/", "and/|or |1/|2 |a//|b |(c/|d) |x/ |y/"},
        {"see https://www.example.org/path/to?q=1 now",
         "see |https://|www.example.org/|path/|to?|q=1 |now"},
        {"12/x é/ü", "12/|x |é/|ü"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(breaks_of(c.text), c.expected) << c.text;
    }
}

TEST_F(LineBreakFinderTest, ReusedAndClonedFindersAgree) {
    ASSERT_TRUE(finder_.ok());
    const std::string text = "The quick/brown fox\njumps over 1/2 of the 日本語 text.";
    const std::string first = breaks_of(text);
    EXPECT_EQ(breaks_of("other text"), "other |text");
    EXPECT_EQ(breaks_of(text), first);

    auto clone = finder_->clone();
    ASSERT_TRUE(clone.ok());
    std::vector<BreakOpportunity> cloned;
    ASSERT_TRUE(clone->find(text, cloned).ok());
    EXPECT_EQ(marked(text, cloned), first);
}

}  // namespace
}  // namespace lorp
