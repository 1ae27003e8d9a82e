/*
 * Checks inline-level paged layout end to end: each test builds an FO document with page_document,
 * lays it out, and reads back the areas, either as line texts through body_texts or as raw areas
 * through placed. The tests cover the fonts and traits a run takes from its inline, boxed inlines
 * split across lines, baseline shifts, preserved white space, where spaces may break, balanced
 * centred lines, leaders and external graphics. Before each of its tests, PagedGraphic writes a 20
 * by 10 pixel PNG into a fresh temporary folder. It lays out with that folder as base_dir and
 * deletes the folder afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/image_fixtures.h"
#include "layout/paged/paged_fixture.h"

namespace lorp {
namespace {

using paged_testing::body_texts;
using paged_testing::lay_out;
using paged_testing::page_document;

// The areas of a kind that lie on a page, in creation order.
std::vector<const Area*> placed(const AreaTree& tree, AreaKind kind) {
    // Walks every id from 0 upward, so the result follows id order; an area whose parent lookup is
    // empty is not attached under any page and is left out.
    std::vector<const Area*> out;
    for (AreaId id = 0; id < tree.size(); ++id) {
        if (tree.get(id).kind == kind && tree.parent(id)) {
            out.push_back(&tree.get(id));
        }
    }
    return out;
}

std::string font_of(const AreaTree& tree, const Area& text) {
    // Follows two indices: the run's glyph_run picks a glyph run, whose font picks an entry of the
    // tree's font table, and that entry's PostScript name is returned, such as Helvetica-Bold.
    return tree.fonts()[tree.glyph_run(text.glyph_run).font].postscript_name;
}

TEST(PagedInline, RunsTakeTheFontAndTraitsOfTheirInline) {
    const AreaTree tree = lay_out(page_document(
        "<fo:block>plain <fo:inline font-weight=\"bold\" color=\"red\">bold</fo:inline> "
        "<fo:inline font-family=\"Times\" font-style=\"italic\">it</fo:inline> \xD0\x96 "
        "<fo:basic-link external-destination=\"url('https://example.org/')\">out</fo:basic-link> "
        "<fo:basic-link internal-destination=\"ch1\">in</fo:basic-link></fo:block>"));
    std::vector<std::pair<std::string, std::string>> runs;
    for (const Area* text : placed(tree, AreaKind::Text)) {
        runs.emplace_back(*tree.text(*text), font_of(tree, *text));
    }
    // Ten runs, split at each inline boundary and font change: 0 "plain ", 1 "bold", 2 space, 3
    // "it", 4 space, 5 the two-byte character, 6 space, 7 "out", 8 space, 9 "in"; the indices
    // below rely on this order.
    ASSERT_EQ(runs.size(), 10u);
    EXPECT_EQ(runs[0], (std::pair<std::string, std::string>{"plain ", "Helvetica"}));
    EXPECT_EQ(runs[1], (std::pair<std::string, std::string>{"bold", "Helvetica-Bold"}));
    EXPECT_EQ(runs[3], (std::pair<std::string, std::string>{"it", "Times-Italic"}));
    // A character Helvetica lacks comes from a face that has it, named by
    // that face's family; the space after it is Helvetica's again.
    EXPECT_EQ(runs[5].first, "\xD0\x96");
    EXPECT_NE(runs[5].second, "Helvetica");
    EXPECT_EQ(runs[6], (std::pair<std::string, std::string>{" ", "Helvetica"}));
    const std::vector<const Area*> texts = placed(tree, AreaKind::Text);
    EXPECT_NE(tree.fonts()[tree.glyph_run(texts[5]->glyph_run).font].family, "Helvetica");
    // Traits ride on each run: the red inline's colour as RGBA, and each basic-link's destination,
    // the external one without its url('...') wrapper.
    EXPECT_EQ(texts[1]->traits->color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(texts[7]->traits->link_destination, "https://example.org/");
    EXPECT_EQ(texts[9]->traits->link_destination, "ch1");
}

TEST(PagedInline, ABoxedInlineDrawsABoxOnEachOfItsLines) {
    const AreaTree tree = lay_out(page_document(
        "<fo:block>aaaa aaaa <fo:inline border=\"1pt solid blue\" padding=\"2pt\">aaaa aaaa "
        "aaaa aaaa aaaa aaaa aaaa</fo:inline> aaaa</fo:block>"));
    // The inline's text does not fit on its first line, so it yields one Inline area for each line
    // it covers.
    const std::vector<const Area*> boxes = placed(tree, AreaKind::Inline);
    ASSERT_EQ(boxes.size(), 2u);
    // The first line's part has the start border, the second's the end.
    EXPECT_EQ(boxes[0]->traits->border_widths, (SideLengths{1000, 0, 1000, 1000}));
    EXPECT_EQ(boxes[1]->traits->border_widths, (SideLengths{1000, 1000, 1000, 0}));
    // The start's padding and border come before the first run inside.
    // "aaaa aaaa " is 50.04pt wide.
    EXPECT_EQ(boxes[0]->x, 50040);
    AreaId first_box = 0;
    while (tree.get(first_box).kind != AreaKind::Inline) {
        ++first_box;
    }
    const std::vector<AreaId> inside = tree.children(first_box);
    ASSERT_FALSE(inside.empty());
    // Inside the box the first run starts after the 1pt border and 2pt padding: 1000 + 2000 = 3000
    // millipoints.
    EXPECT_EQ(tree.get(inside[0]).x, 3000);
    EXPECT_EQ(*tree.text(tree.get(inside[0])), "aaaa aaaa aaaa aaaa aaaa");
}

TEST(PagedInline, BaselineShiftRaisesAndLowersARun) {
    const AreaTree tree =
        lay_out(page_document("<fo:block>x<fo:inline baseline-shift=\"super\">2</fo:inline>"
                              "<fo:inline baseline-shift=\"sub\">3</fo:inline></fo:block>"));
    const std::vector<const Area*> texts = placed(tree, AreaKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    // Area y grows downward, so the superscript has a smaller y than the base run and the
    // subscript a larger one.
    EXPECT_LT(texts[1]->y, texts[0]->y);
    EXPECT_GT(texts[2]->y, texts[0]->y);
}

TEST(PagedInline, WhiteSpacePreKeepsSpacesAndLines) {
    const auto body = body_texts(
        lay_out(page_document("<fo:block white-space=\"pre\">  a\n    b  c\n</fo:block>")));
    ASSERT_EQ(body.size(), 1u);
    // Leading and repeated spaces survive; the linefeed before the block's end closes the second
    // line without adding an empty third.
    EXPECT_EQ(body[0], (std::vector<std::string>{"  a", "    b  c"}));
}

TEST(PagedInline, SpacesBreakOnlyWhereTheLineBreakingRulesAllow) {
    // Courier 10pt: 33 characters fill the 200pt line.
    const std::string x30(30, 'x');
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {x30 + " a bbbb", {x30 + " a", "bbbb"}},
        // Nothing breaks after an opening bracket, nor before "!" or a closing one.
        {x30 + " ( bbbb", {x30, "( bbbb"}},
        {x30 + "x y !", {x30 + "x", "y !"}},
        {x30 + "x y ]", {x30 + "x", "y ]"}},
    };
    // In the third case, 31 x's plus " y" make 33 characters, exactly a line, but no break may
    // come before "!", so "y !" moves down together; in the second, 30 x's plus " (" would fit,
    // yet no break may follow "(".
    for (const auto& c : cases) {
        for (const char* align : {"start", "justify"}) {
            SCOPED_TRACE(c.text + ", " + align);
            const auto body = body_texts(
                lay_out(page_document("<fo:block font-family=\"Courier\" text-align=\"" +
                                      std::string(align) + "\">" + c.text + "</fo:block>")));
            ASSERT_EQ(body.size(), 1u);
            EXPECT_EQ(body[0], c.lines);
        }
    }
}

TEST(PagedInline, CentredLinesAreBalancedAndNoLastLineIsLeftShortForNothing) {
    // Courier 10pt: 33 characters fill the 200pt line. Start-aligned lines
    // fill up; centred ones, which take their stretch at both ends and have
    // no fill on the last line, share the words out evenly.
    const std::string word = "xxxxx";
    const std::string six = word + " " + word + " " + word + " " + word + " " + word + " " + word;
    const std::string three = word + " " + word + " " + word;
    const struct {
        const char* align;
        std::vector<std::string> lines;
    } cases[] = {
        {"start", {six.substr(0, 29), word}},
        {"center", {three, three}},
    };
    // Six five-letter words make 35 characters, two too many: start fills the first line with five
    // (25 letters + 4 spaces = 29, hence substr(0, 29)) and leaves one, while centre splits them
    // three and three, 17 characters each.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        const auto body =
            body_texts(lay_out(page_document("<fo:block font-family=\"Courier\" text-align=\"" +
                                             std::string(c.align) + "\">" + six + "</fo:block>")));
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0], c.lines);
    }

    // The last line's slack counts, as it would were it stretch worth the
    // whole line: this justified paragraph takes "SAX" down to its last line.
    const std::string master =
        "<fo:simple-page-master master-name=\"p\" page-width=\"451.276pt\" "
        "page-height=\"300pt\"><fo:region-body/></fo:simple-page-master>";
    const std::string paragraph =
        "<fo:page-sequence master-reference=\"p\"><fo:flow flow-name=\"xsl-region-body\">"
        "<fo:block font-family=\"serif\" font-size=\"12pt\" text-align=\"justify\">Apache FOP "
        "is the world's first print formatter driven by XSL formatting objects. It is a Java 1.1 "
        "application that reads a formatting object tree and then turns it into a PDF document. "
        "The formatting object tree, can be in the form of an XML document (output by an XSLT "
        "engine like XT or Xalan) or can be passed in memory as a DOM Document or (in the case of "
        "XT) SAX events.</fo:block></fo:flow></fo:page-sequence>";
    const AreaTree tree = lay_out(testing::fo_document(master, paragraph));
    const auto body = body_texts(tree);
    ASSERT_EQ(body.size(), 1u);
    ASSERT_FALSE(body[0].empty());
    EXPECT_EQ(body[0].back(), "SAX events.");
    // That stretch only weighs the breaks: the last line keeps its natural
    // width, 5055 thousandths of an em in Times.
    const std::vector<const Area*> texts = placed(tree, AreaKind::Text);
    ASSERT_FALSE(texts.empty());
    // left becomes the smallest x among the runs that share the last run's y, the start of the
    // last line.
    std::int64_t left = texts.back()->x;
    for (const Area* text : texts) {
        if (text->y == texts.back()->y) {
            left = std::min<std::int64_t>(left, text->x);
        }
    }
    // 5055 thousandths of an em at 12pt is 5.055 × 12 = 60.66pt, so the line spans 60660
    // millipoints from its first run's start to its last run's end.
    EXPECT_EQ(texts.back()->x + texts.back()->width - left, 60660);
}

TEST(PagedInline, ALeaderFillsAJustifiedLastLine) {
    const AreaTree tree = lay_out(page_document(
        "<fo:block text-align-last=\"justify\">Chapter<fo:leader leader-pattern=\"dots\"/>7"
        "</fo:block>"));
    const std::vector<const Area*> texts = placed(tree, AreaKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(tree.text(*texts[1])->find_first_not_of('.'), std::string::npos);
    // With the last line justified, "7" ends at the 200pt row's end, and the leader, ending no
    // later than where "7" starts, takes the room between.
    EXPECT_EQ(texts[2]->x + texts[2]->width, 200000);
    EXPECT_LE(texts[1]->x + texts[1]->width, texts[2]->x);
}

class PagedGraphic : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so it gets the string's writable buffer,
        // and it returns the created folder's path.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lorp-paged-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        image_test::PngSpec spec;
        spec.width = 20;
        spec.height = 10;
        spec.rows.assign(20 * 10 * 3, 0x40);
        const image_test::Bytes png = image_test::png_file(spec);
        std::ofstream(folder_ / "pic.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Puts the graphic between "a " and " b" in one block; base_dir lets src="pic.png" resolve
    // inside the fixture's folder, and the Result goes back unchecked for the caller to report.
    Result<AreaTree> lay_out_graphic(const std::string& attributes) {
        PagedLayoutOptions options;
        options.base_dir = folder_.string();
        return paged_testing::try_lay_out(
            page_document("<fo:block>a <fo:external-graphic src=\"pic.png\" " + attributes +
                          "/> b</fo:block>"),
            options);
    }

    std::filesystem::path folder_;
};

TEST_F(PagedGraphic, SizesByIntrinsicSizeAndContentSize) {
    // The intrinsic size is 20 by 10 pixels at 72 to the inch, 20pt by 10pt. One content dimension
    // scales both sides at 2:1: 40pt wide gives 20pt high, and 50% high gives 10pt by 5pt.
    // Non-uniform keeps the other side intrinsic, and scale-to-fit in 100pt gives 100pt by 50pt.
    struct Case {
        const char* attributes;
        std::int32_t width, height;
    };
    // 20 by 10 pixels at 72 to the inch.
    for (const Case& c : {Case{"", 20000, 10000}, Case{"content-width=\"40pt\"", 40000, 20000},
                          Case{"content-height=\"50%\"", 10000, 5000},
                          Case{"content-width=\"40pt\" scaling=\"non-uniform\"", 40000, 10000},
                          Case{"width=\"100pt\" content-width=\"scale-to-fit\"", 100000, 50000}}) {
        Result<AreaTree> tree = lay_out_graphic(c.attributes);
        ASSERT_TRUE(tree.ok()) << display(tree.error());
        const std::vector<const Area*> images = placed(*tree, AreaKind::Image);
        ASSERT_EQ(images.size(), 1u) << c.attributes;
        EXPECT_EQ(images[0]->width, c.width) << c.attributes;
        EXPECT_EQ(images[0]->height, c.height) << c.attributes;
        EXPECT_TRUE(images[0]->has_image());
    }
}

TEST_F(PagedGraphic, TallerThanThePageItTakesAPageOfItsOwn) {
    PagedLayoutOptions options;
    options.base_dir = folder_.string();
    // 500pt is far taller than the 180pt body, so the graphic's block takes a page of its own
    // between those of its neighbours, and layout still succeeds.
    Result<AreaTree> after = paged_testing::try_lay_out(
        page_document("<fo:block>before</fo:block><fo:block><fo:external-graphic src=\"pic.png\" "
                      "content-height=\"500pt\"/></fo:block><fo:block>after</fo:block>"),
        options);
    ASSERT_TRUE(after.ok());
    const auto body = body_texts(*after);
    EXPECT_EQ(body, (std::vector<std::vector<std::string>>{{"before"}, {"[image]"}, {"after"}}));
}

TEST_F(PagedGraphic, ARefusedSourceFailsTheLayout) {
    Result<AreaTree> tree = paged_testing::try_lay_out(page_document(
        "<fo:block><fo:external-graphic src=\"http://example.org/a.png\"/></fo:block>"));
    // An http source is refused: the layout returns an error whose message contains "is a network
    // address" instead of an area tree.
    ASSERT_FALSE(tree.ok());
    EXPECT_NE(display(tree.error()).find("is a network address"), std::string::npos);
}

}  // namespace
}  // namespace lorp
