/*
 * These tests check render_text against area trees built by hand, with no layout involved.
 * TreeBuilder adds each area and attaches it to a parent, and pages are added unattached in
 * document order. The tests cover page headings, empty and blank input, region rules, footnotes,
 * images, deep nesting and the options for page breaks and region order.
 */
#include "render/text/text_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace lorp {
namespace {

// Builds small area trees by hand: each helper adds an area and attaches it.
class TreeBuilder {
public:
    // A page is added without a parent; pages render in the order they are added.
    AreaId page() { return tree.add(Area::at(AreaKind::Page)); }
    // An attach failure is recorded as a test failure and the id is still returned.
    AreaId under(AreaId parent, AreaKind kind) {
        const AreaId id = tree.add(Area::at(kind));
        EXPECT_TRUE(tree.attach_child(parent, id).ok());
        return id;
    }
    AreaId text(AreaId parent, std::string text) {
        const AreaId id = under(parent, AreaKind::Text);
        // The text is set through the area stored in the tree, looked up by id.
        tree.set_text(tree.get(id), text);
        return id;
    }
    // Returns the block's id, not the text's, so callers can add more runs to the same block.
    AreaId block_with(AreaId parent, std::string text_run) {
        const AreaId b = under(parent, AreaKind::Block);
        text(b, std::move(text_run));
        return b;
    }
    AreaTree tree;
};

TEST(TextRendererTest, OneBlockGivesItsTextAndOneLineFeed) {
    TreeBuilder t;
    const AreaId body = t.under(t.page(), AreaKind::RegionBody);
    t.block_with(body, "Hello");
    EXPECT_EQ(render_text(t.tree), "Hello\n");
}

TEST(TextRendererTest, EmptyDocumentGivesEmptyString) {
    TreeBuilder t;
    EXPECT_EQ(render_text(t.tree), "");
    const AreaId body = t.under(t.page(), AreaKind::RegionBody);
    t.under(body, AreaKind::Block);
    // Spaces, a line feed, a tab and a no-break space all count as blank, so a block of them adds
    // nothing.
    t.block_with(body, " \n\t\u00a0");  // only white space, a no-break space included
    EXPECT_EQ(render_text(t.tree), "");
}

TEST(TextRendererTest, LaterPagesGetFormFeedAndHeading) {
    TreeBuilder t;
    for (const char* word : {"one", "two", "three"}) {
        t.block_with(t.under(t.page(), AreaKind::RegionBody), word);
    }
    // The first page has no heading; each later page starts with a form feed and "--- Page N ---"
    // followed by a blank line.
    EXPECT_EQ(render_text(t.tree), "one\n\f--- Page 2 ---\n\ntwo\n\f--- Page 3 ---\n\nthree\n");
}

TEST(TextRendererTest, SiblingRunsConcatenateAndTrailingSpaceIsTrimmed) {
    TreeBuilder t;
    const AreaId page = t.page();
    const AreaId body = t.under(page, AreaKind::RegionBody);
    const AreaId b = t.under(body, AreaKind::Block);
    t.text(b, "Block 1 with ");
    const AreaId inl = t.under(b, AreaKind::Inline);
    t.text(inl, "inline");
    // A Text area without content adds nothing between the runs around it.
    t.under(b, AreaKind::Text);  // a Text area without content adds nothing
    t.text(b, " text. \n\n");
    const AreaId fl = t.under(body, AreaKind::Float);
    t.block_with(fl, "floated");
    // The empty last page still gets its heading, with nothing after it.
    t.under(t.page(), AreaKind::RegionBody);  // an empty last page keeps its heading
    EXPECT_EQ(render_text(t.tree), "Block 1 with inline text. \n\n\nfloated\n\f--- Page 2 ---\n");
}

TEST(TextRendererTest, HeaderAndFooterAreTrimmedAndRuled) {
    const std::string rule(40, '-');
    TreeBuilder t;
    const AreaId page = t.page();
    const AreaId before = t.under(page, AreaKind::RegionBefore);
    // The header's surrounding blanks are trimmed. A 40-dash rule follows the header and precedes
    // the footer, while the start region prints plainly.
    t.block_with(before, "  Chapter 1 ");
    const AreaId after = t.under(page, AreaKind::RegionAfter);
    t.block_with(after, "Page 1");
    t.block_with(t.under(page, AreaKind::RegionStart), "side");
    t.block_with(t.under(page, AreaKind::RegionBody), "Body");
    EXPECT_EQ(render_text(t.tree), "Chapter 1\n" + rule + "\n" + rule + "\nPage 1\nside\nBody\n");
}

TEST(TextRendererTest, BlankHeaderContributesNothing) {
    TreeBuilder t;
    const AreaId page = t.page();
    // A blank header and an empty footer add no text and no rules.
    t.block_with(t.under(page, AreaKind::RegionBefore), "   ");
    t.under(page, AreaKind::RegionAfter);
    t.block_with(t.under(page, AreaKind::RegionBody), "Body");
    EXPECT_EQ(render_text(t.tree), "Body\n");
}

TEST(TextRendererTest, FootnotesFollowTheBodyWithSeparatorAndMarker) {
    TreeBuilder t;
    const AreaId page = t.page();
    const AreaId body = t.under(page, AreaKind::RegionBody);
    const AreaId b = t.block_with(body, "Note 5");
    // The second run joins the block's first run on the same line.
    t.text(b, "*");
    t.under(page, AreaKind::FootnoteSeparator);
    t.block_with(t.under(page, AreaKind::Footnote), "Note");
    t.block_with(t.under(page, AreaKind::Footnote), "Other");
    // After the body come "---" and a blank line, and each footnote is prefixed with [Footnote]
    // and set off by blank lines.
    EXPECT_EQ(render_text(t.tree), "Note 5*\n\n---\n\n[Footnote] Note\n\n\n[Footnote] Other\n");
}

TEST(TextRendererTest, ImageWithBytesIsMarkedOtherwiseItsChildrenShow) {
    TreeBuilder t;
    const AreaId b = t.under(t.under(t.page(), AreaKind::RegionBody), AreaKind::Block);
    const AreaId img = t.under(b, AreaKind::Image);
    // These four bytes are enough for the [IMAGE] marker, and the image's own child text is not
    // written.
    t.tree.set_image(t.tree.get(img), std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'});
    t.text(img, "hidden");
    const AreaId empty = t.under(b, AreaKind::Image);
    // An image without bytes shows its children instead, on the same line as the marker.
    t.text(empty, "alt");
    EXPECT_EQ(render_text(t.tree), "[IMAGE]alt\n");
}

TEST(TextRendererTest, DeepNestingRendersWithoutRecursion) {
    TreeBuilder t;
    AreaId parent = t.under(t.page(), AreaKind::RegionBody);
    // 200000 nested inline levels still give just the deepest text and one line feed.
    for (int i = 0; i < 200000; ++i) {
        parent = t.under(parent, AreaKind::Inline);
    }
    t.text(parent, "deep");
    EXPECT_EQ(render_text(t.tree), "deep\n");
}

// Regions are attached after, end, before, start, body and footnote. Reading order instead writes
// before, start, body, footnote, end and after, with the header and footer rules placed around
// them.
TEST(TextRendererTest, PagedOptionsBreakPagesWithAFormFeedAndReadRegionsTopToBottom) {
    const std::string rule(40, '-');
    TreeBuilder t;
    for (const char* word : {"one", "two"}) {
        // Laid out as the engines attach them: the body last.
        const AreaId page = t.page();
        t.block_with(t.under(page, AreaKind::RegionAfter), std::string("foot ") + word);
        t.block_with(t.under(page, AreaKind::RegionEnd), "end");
        t.block_with(t.under(page, AreaKind::RegionBefore), std::string("head ") + word);
        t.block_with(t.under(page, AreaKind::RegionStart), "start");
        t.block_with(t.under(page, AreaKind::RegionBody), word);
        t.block_with(t.under(page, AreaKind::Footnote), "note");
    }
    const std::string page_one =
        "head one\n" + rule + "\nstart\none\n\n[Footnote] note\n\nend\n" + rule + "\nfoot one\n";
    const std::string page_two =
        "head two\n" + rule + "\nstart\ntwo\n\n[Footnote] note\n\nend\n" + rule + "\nfoot two\n";
    // The page-break setting comes first, then the region order; FormFeed separates pages with a
    // bare form feed.
    const TextRenderOptions paged{TextPageBreak::FormFeed, TextRegionOrder::Reading};
    EXPECT_EQ(render_text(t.tree, paged), page_one + "\f" + page_two);

    // Each option alone; the defaults are render_text's.
    EXPECT_EQ(render_text(t.tree, {TextPageBreak::FormFeedAndHeading, TextRegionOrder::Reading}),
              page_one + "\f--- Page 2 ---\n\n" + page_two);
    // In area-tree order the footer's rule comes before the footer and the header's rule after the
    // header, just as in the default output.
    const std::string tree_order_two =
        rule + "\nfoot two\nend\nhead two\n" + rule + "\nstart\ntwo\n\n[Footnote] note\n";
    EXPECT_EQ(render_text(t.tree, {TextPageBreak::FormFeed, TextRegionOrder::AreaTree}),
              rule + "\nfoot one\nend\nhead one\n" + rule +
                  "\nstart\none\n\n[Footnote] note\n\n\f" + tree_order_two);
    EXPECT_EQ(render_text(t.tree, TextRenderOptions{}), render_text(t.tree));

    // An empty last page leaves no trailing form feed.
    t.under(t.page(), AreaKind::RegionBody);
    EXPECT_EQ(render_text(t.tree, paged), page_one + "\f" + page_two);
}

}  // namespace
}  // namespace lorp
