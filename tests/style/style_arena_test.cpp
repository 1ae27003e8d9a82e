#include "style/style_arena.h"

#include <gtest/gtest.h>

#include <string>

#include "style_fixture.h"

namespace lorp {
namespace {

using testing::pt;
using testing::Styled;

TEST(StyleArena, TextTakesItsElementsStyleAndElementsStyledAlikeShareOne) {
    auto doc = Styled::flow(
        "<fo:block id=\"p\" font-size=\"9pt\">text<fo:inline id=\"red1\" color=\"red\"/>"
        "<fo:inline id=\"red2\" color=\"red\"/><fo:inline id=\"plain\">more</fo:inline>"
        "</fo:block><fo:block font-size=\"9pt\"><fo:inline id=\"red3\" color=\"red\"/>"
        // The store shares a list's values with an equal earlier list once
        // the next list is made.
        "</fo:block><fo:block/>");
    ASSERT_TRUE(doc);
    const FoTree& tree = doc->tree();
    const NodeId block = *tree.lookup_id("p");
    const NodeId text = *tree.node(block).first_child();
    ASSERT_NE(tree.node(text).text(), nullptr);
    EXPECT_EQ(&doc->arena().style(text), &doc->of("p"));
    EXPECT_EQ(&doc->of("plain"), &doc->of("p"));  // it changes nothing
    EXPECT_EQ(&doc->of("red1"), &doc->of("red2"));
    EXPECT_EQ(&doc->of("red1"), &doc->of("red3"));  // a parent of the same style
    EXPECT_EQ(doc->of("red2").font_size, pt(9));
    // fo:root keeps no list: it has the initial style, as its page sequence does.
    EXPECT_EQ(doc->arena().style(0).font_size, pt(12));
}

TEST(StyleArena, DeepNestingNeedsNoDeepStack) {
    constexpr int kDepth = 100000;
    const std::string block = "<fo:block color=\"red\">" +
                              testing::nested("<fo:inline font-size=\"larger\">",
                                              "<fo:inline id=\"deep\"/>", "</fo:inline>", kDepth) +
                              "</fo:block>";
    auto doc = Styled::flow(block);
    ASSERT_TRUE(doc);
    const ComputedStyle& deep = doc->of("deep");
    EXPECT_EQ(deep.color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(deep.font_size.millipoints(), INT32_MAX);  // 1.2 to the 100000th saturates
}

}  // namespace
}  // namespace lorp
