// The SVG renderer over small area trees, compared byte for byte.
#include "render/svg/svg_renderer.h"

#include <gtest/gtest.h>

#include "image/image_fixtures.h"
#include "render/svg/data_uri.h"
#include "render/svg/svg_test_support.h"

namespace lorp {
namespace {

using svg_test::elements;
using svg_test::PageTree;
using svg_test::svg;
using svg_test::text_area;

// Opaque colours used as fills and strokes; the expected output writes colours as #rrggbb, so the
// fourth component never appears in it.
const Color kRed{255, 0, 0, 255};
const Color kBlue{0, 0, 255, 255};

// Every expected document starts with this declaration, and a newline follows it only when a page
// exists.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// The root svg element carries both namespace declarations once the tree has at least one page;
// the page-less document declares only the SVG namespace.
constexpr const char* kNamespaces =
    "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

// A tree with no Page area renders as the declaration followed directly by a self-closing svg
// element with no size; the text area is added but never attached to a page, so none of it shows.
TEST(SvgRenderer, DocumentWithoutPages) {
    AreaTree tree;
    tree.add(text_area(tree, 0, 0, "never attached"));
    EXPECT_EQ(svg(tree),
              std::string(kDeclaration) + "<svg xmlns=\"http://www.w3.org/2000/svg\" />");
}

// One page: the svg element takes the page size as width, height and viewBox, lengths divided by
// 1000 (595280 reads as 595.28). Element lines sit two blanks in, and no newline follows the
// closing tag.
TEST(SvgRenderer, OnePageDocument) {
    PageTree t;
    // The background colour turns the block's box into a filled rect at (72, 100), 451.28 by 20.
    Area block = Area::at(AreaKind::Block, 72000, 100000, 451280, 20000);
    block.traits.edit().background_color = kRed;
    const AreaId id = t.child(std::move(block));
    // The child's position is an offset from its parent (72 + 0), and y is the top plus the font
    // size: 100 + 10 = 110. The ampersand in the text is escaped as &amp;.
    Area text = text_area(t.tree, 0, 0, "A & B");
    text.traits.edit().font_size = 10000;
    t.child(id, std::move(text));
    EXPECT_EQ(svg(t.tree),
              std::string(kDeclaration) + "\n<svg " + kNamespaces +
                  " width=\"595.28\" height=\"841.89\" viewBox=\"0 0 595.28 841.89\">\n"
                  "  <rect x=\"72\" y=\"100\" width=\"451.28\" height=\"20\" fill=\"#ff0000\" />\n"
                  "  <text x=\"72\" y=\"110\" font-size=\"10\" fill=\"#000000\">A &amp; B</text>\n"
                  "</svg>");

    // A page with no areas gives an empty svg element; whole sizes print without decimals (612000
    // reads as 612).
    PageTree empty(612000, 792000);
    EXPECT_EQ(svg(empty.tree), std::string(kDeclaration) + "\n<svg " + kNamespaces +
                                   " width=\"612\" height=\"792\" viewBox=\"0 0 612 792\">\n"
                                   "</svg>");
}

// With more than one page, the root has no width, height or viewBox. Each page becomes a group
// with id page-N counted from 1, its element lines six blanks in, and the document ends with a
// newline.
TEST(SvgRenderer, SeveralPagesAreGroupsOfOneSvgElement) {
    AreaTree tree;
    const AreaId first = tree.add(Area::at(AreaKind::Page, 0, 0, 612000, 792000));
    const AreaId second = tree.add(Area::at(AreaKind::Page, 0, 0, 595280, 841890));
    // The third page has no children yet still yields an empty group.
    tree.add(Area::at(AreaKind::Page, 0, 0, 1000, 1000));
    // Negative offsets are kept: -250 reads as x -0.25, and y is 12.5 + the default size 12 =
    // 24.5.
    ASSERT_TRUE(tree.attach_child(first, tree.add(text_area(tree, -250, 12500, "one"))).ok());
    // Hidden overflow wraps the block in a group clipped to its box. The clip id is built from the
    // box's corner (0, 0), and the group closes only after the children. With no background, the
    // block paints nothing else.
    Area clip = Area::at(AreaKind::Block, 0, 0, 1000, 1000);
    clip.traits.edit().overflow = Overflow::Hidden;
    const AreaId clipped = tree.add(std::move(clip));
    ASSERT_TRUE(tree.attach_child(second, clipped).ok());
    ASSERT_TRUE(tree.attach_child(clipped, tree.add(text_area(tree, 0, 0, "two"))).ok());
    EXPECT_EQ(
        svg(tree),
        std::string(kDeclaration) + "\n<svg " + kNamespaces +
            ">\n"
            "  <g id=\"page-1\">\n"
            "      <text x=\"-0.25\" y=\"24.5\" font-size=\"12\" fill=\"#000000\">one</text>\n"
            "  </g>\n"
            "  <g id=\"page-2\">\n"
            "      <g clip-path=\"url(#clip-0-0)\"><defs><clipPath id=\"clip-0-0\">"
            "<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></clipPath></defs>\n"
            "      <text x=\"0\" y=\"12\" font-size=\"12\" fill=\"#000000\">two</text>\n"
            "      </g>\n"
            "  </g>\n"
            "  <g id=\"page-3\">\n"
            "  </g>\n"
            "</svg>\n");
}

// Each case edits the text run's traits and names the attributes expected after fill, in the order
// family, weight, style, decoration.
TEST(SvgRenderer, TextRunAttributesInOrder) {
    struct Case {
        const char* name;
        void (*set)(TraitRecord&);
        const char* attributes;  // after fill
    };
    // Weight 400, normal style, an empty family and an empty decoration add nothing. Oblique is
    // written as italic, and quotes and angle brackets in the family are escaped.
    const Case cases[] = {
        {"plain", [](TraitRecord&) {}, ""},
        {"weight 400", [](TraitRecord& t) { t.font_weight = 400; }, ""},
        {"weight 700", [](TraitRecord& t) { t.font_weight = 700; }, " font-weight=\"700\""},
        {"normal", [](TraitRecord& t) { t.font_style = FontStyle::Normal; }, ""},
        {"italic", [](TraitRecord& t) { t.font_style = FontStyle::Italic; },
         " font-style=\"italic\""},
        {"oblique", [](TraitRecord& t) { t.font_style = FontStyle::Oblique; },
         " font-style=\"italic\""},
        {"family", [](TraitRecord& t) { t.font_family = "Times \"New\" <Roman>"; },
         " font-family=\"Times &quot;New&quot; &lt;Roman&gt;\""},
        {"empty family", [](TraitRecord& t) { t.font_family = ""; }, ""},
        {"no decoration", [](TraitRecord& t) { t.text_decoration = TextDecoration{}; }, ""},
        {"decorations",
         [](TraitRecord& t) {
             // The first and third flags give underline and line-through, and the second alone
             // gives overline, so the words follow that field order.
             t.text_decoration = TextDecoration{true, false, true};
         },
         " text-decoration=\"underline line-through\""},
        {"everything",
         [](TraitRecord& t) {
             t.text_decoration = TextDecoration{false, true, false};
             t.font_style = FontStyle::Italic;
             t.font_weight = 100;
             t.font_family = "serif";
         },
         " font-family=\"serif\" font-weight=\"100\" font-style=\"italic\""
         " text-decoration=\"overline\""},
    };
    // Each case builds a fresh tree, so nothing carries over between cases; the apostrophe and
    // brackets of the text are escaped as entities.
    for (const Case& c : cases) {
        PageTree t;
        Area area = text_area(t.tree, 72000, 100000, "it's <b>");
        // The alpha of 0 still yields a full fill colour: only the red, green and blue components
        // are written.
        area.traits.edit().color = Color{0x12, 0xAB, 0xFE, 0};
        // 10500 reads as font-size 10.5 and moves the baseline to 100 + 10.5 = 110.5.
        area.traits.edit().font_size = 10500;
        // The case's edit runs after the fixed colour and size on the same record.
        c.set(area.traits.edit());
        t.child(std::move(area));
        EXPECT_EQ(elements(t.tree), std::string("<text x=\"72\" y=\"110.5\" font-size=\"10.5\" "
                                                "fill=\"#12abfe\"") +
                                        c.attributes + ">it&apos;s &lt;b&gt;</text>\n")
            << c.name;
    }
}

// Opacity 1 is left out and other values are written. rx comes from the first of the four radii
// and only when it is above zero: 3500 gives 3.5, while 0 and -1000 give nothing.
TEST(SvgRenderer, BackgroundOpacityAndCornerRadius) {
    struct Case {
        std::optional<double> opacity;
        std::optional<SideLengths> radii;
        const char* tail;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, ""},
        {1.0, SideLengths{0, 4000, 4000, 4000}, ""},
        {0.5, std::nullopt, " opacity=\"0.5\""},
        {0.25, SideLengths{3500, 0, 0, 0}, " opacity=\"0.25\" rx=\"3.5\""},
        {std::nullopt, SideLengths{-1000, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        PageTree t;
        // The box (1000, 2000, 3000, 4000) reads as x 1, y 2, width 3, height 4.
        Area area = Area::at(AreaKind::Block, 1000, 2000, 3000, 4000);
        // One reference from edit() serves all three assignments to this area's record.
        TraitRecord& area_traits = area.traits.edit();
        area_traits.background_color = kBlue;
        area_traits.opacity = c.opacity;
        area_traits.border_radii = c.radii;
        t.child(std::move(area));
        EXPECT_EQ(elements(t.tree),
                  std::string("<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" fill=\"#0000ff\"") +
                      c.tail + " />\n")
            << c.tail;
    }
}

// The four sides read top, right, bottom, left. Each becomes a filled rect inside the box whatever
// its style: the right one starts at 10 + 100 - 2 = 108, and the bottom one at 20 + 50 - 0.5 =
// 69.5. Opacity repeats on every side, and without a background no box rect is drawn.
TEST(SvgRenderer, BorderSidesAreFilledRectanglesInsideTheBox) {
    using enum BorderStyle;
    PageTree t;
    Area area = Area::at(AreaKind::Block, 10000, 20000, 100000, 50000);
    TraitRecord& area_traits = area.traits.edit();
    area_traits.border_widths = SideLengths{1000, 2000, 500, 1500};
    area_traits.border_styles = SideStyles{Dashed, Groove, Dotted, Double};
    area_traits.border_colors = SideColors{kRed, kBlue, kRed, kBlue};
    area_traits.opacity = 0.75;
    // The area is passed as an lvalue so it stays usable for the second tree below.
    t.child(area);
    EXPECT_EQ(elements(t.tree),
              "<rect x=\"10\" y=\"20\" width=\"100\" height=\"1\" fill=\"#ff0000\" stroke=\"none\" "
              "opacity=\"0.75\" />\n"
              "<rect x=\"108\" y=\"20\" width=\"2\" height=\"50\" fill=\"#0000ff\" stroke=\"none\" "
              "opacity=\"0.75\" />\n"
              "<rect x=\"10\" y=\"69.5\" width=\"100\" height=\"0.5\" fill=\"#ff0000\" "
              "stroke=\"none\" opacity=\"0.75\" />\n"
              "<rect x=\"10\" y=\"20\" width=\"1.5\" height=\"50\" fill=\"#0000ff\" "
              "stroke=\"none\" opacity=\"0.75\" />\n");

    // Width 0 or below, none and hidden are not drawn; nor is anything
    // without all three side records.
    PageTree skipped;
    // The first tree shares the record: editing gives this area its own.
    TraitRecord& skipped_traits = area.traits.edit();
    // Nothing is drawn in this tree, so the opacity no longer matters to the output.
    skipped_traits.opacity.reset();
    // Each side is skipped for one reason: top has width 0, right a negative width, bottom style
    // None, and left style Hidden.
    skipped_traits.border_widths = SideLengths{0, -1000, 1000, 1000};
    skipped_traits.border_styles = SideStyles{Solid, Solid, None, Hidden};
    skipped.child(area);
    // The copy gets widths and solid styles on all four sides but loses its colours, so it still
    // draws nothing.
    Area partial = area;
    TraitRecord& partial_traits = partial.traits.edit();
    partial_traits.border_widths = SideLengths{1000, 1000, 1000, 1000};
    partial_traits.border_styles = SideStyles{Solid, Solid, Solid, Solid};
    partial_traits.border_colors.reset();
    skipped.child(partial);
    // Both areas of this tree produce no elements, so the element list is empty.
    EXPECT_EQ(elements(skipped.tree), "");
}

// A rule leader draws a horizontal line across the area's width (10 to 110). Its y agrees with top
// + thickness / 2 + (height - thickness) / 2 in integer division; for 12000 and 1000 that is 100 +
// 0.5 + 5.5 = 106.
TEST(SvgRenderer, LeaderRules) {
    struct Case {
        LeaderPattern pattern;
        std::optional<std::int32_t> thickness;
        std::optional<RuleStyle> style;
        std::int32_t height;
        const char* expected;
    };
    // Dashed adds dash array 5,5 and dotted 2,2, while solid or unset add none. A missing
    // thickness draws 0.5 wide, and the dots and space patterns draw nothing.
    const Case cases[] = {
        {LeaderPattern::Rule, 1000, std::nullopt, 12000,
         "<line x1=\"10\" y1=\"106\" x2=\"110\" y2=\"106\" stroke=\"#000000\" "
         "stroke-width=\"1\" />\n"},
        {LeaderPattern::Rule, 300, RuleStyle::Dashed, 11000,
         "<line x1=\"10\" y1=\"105.5\" x2=\"110\" y2=\"105.5\" stroke=\"#000000\" "
         "stroke-width=\"0.3\" stroke-dasharray=\"5,5\" />\n"},
        {LeaderPattern::Rule, std::nullopt, RuleStyle::Dotted, 12000,
         "<line x1=\"10\" y1=\"106\" x2=\"110\" y2=\"106\" stroke=\"#000000\" "
         "stroke-width=\"0.5\" stroke-dasharray=\"2,2\" />\n"},
        // Both halves drop their remainder: 250 + (0 - 501) / 2 = 250 - 250.
        {LeaderPattern::Rule, 501, RuleStyle::Solid, 0,
         "<line x1=\"10\" y1=\"100\" x2=\"110\" y2=\"100\" stroke=\"#000000\" "
         "stroke-width=\"0.501\" />\n"},
        {LeaderPattern::Dots, 1000, std::nullopt, 12000, ""},
        {LeaderPattern::Space, 1000, std::nullopt, 12000, ""},
    };
    // Inline and Text areas are run through the same cases and give the same output.
    for (AreaKind kind : {AreaKind::Inline, AreaKind::Text}) {
        for (const Case& c : cases) {
            PageTree t;
            Area area = Area::at(kind, 10000, 100000, 100000, c.height);
            if (kind == AreaKind::Text) {
                // The Text area's own text never appears in the output: its leader is drawn, or
                // nothing is drawn for dots and space.
                t.tree.set_text(area, "text");
            }
            area.traits.edit().leader_pattern = c.pattern;
            area.traits.edit().rule_thickness = c.thickness;
            area.traits.edit().rule_style = c.style;
            const AreaId id = t.child(std::move(area));
            t.child(id, text_area(t.tree, 0, 0, "child"));  // never drawn
            // The failure message names the case by pattern value and height.
            EXPECT_EQ(elements(t.tree), c.expected)
                << static_cast<int>(c.pattern) << " " << c.height;
        }
    }
    // The stroke takes the area's colour. With the default 0.5 thickness and height 1000, y is 0 +
    // 250 + 250 = 500, which reads as 0.5.
    PageTree red;
    Area area = Area::at(AreaKind::Inline, 0, 0, 1000, 1000);
    area.traits.edit().leader_pattern = LeaderPattern::Rule;
    area.traits.edit().color = kRed;
    red.child(std::move(area));
    EXPECT_EQ(elements(red.tree),
              "<line x1=\"0\" y1=\"0.5\" x2=\"1\" y2=\"0.5\" stroke=\"#ff0000\" "
              "stroke-width=\"0.5\" />\n");
}

// All three areas sit at the same corner as page children. The expected heights 49, 48 and 47 show
// Hidden, Scroll and Auto counting as 1, 2 and 3. Hidden and Scroll clip, each group holding the
// area's own painting and then its children, while Auto draws without a group.
TEST(SvgRenderer, ClipGroupsWrapPaintingAndChildrenWithUniqueIds) {
    PageTree t;
    for (Overflow overflow : {Overflow::Hidden, Overflow::Scroll, Overflow::Auto}) {
        // Each area's box differs in height, so the second clip at the same corner cannot reuse
        // the first id and takes a -2 suffix.
        Area area = Area::at(AreaKind::Block, 10000, 20000, 100000,
                             50000 - 1000 * static_cast<int>(overflow));
        area.traits.edit().overflow = overflow;
        area.traits.edit().background_color = kRed;
        const AreaId id = t.child(std::move(area));
        // The child's offset (1000, 0) inside the block at (10000, 20000) puts the text at x 11
        // and y 20 + 12 = 32.
        t.child(id, text_area(t.tree, 1000, 0, "in"));
    }
    const std::string in = "<text x=\"11\" y=\"32\" font-size=\"12\" fill=\"#000000\">in</text>\n";
    EXPECT_EQ(elements(t.tree),
              "<g clip-path=\"url(#clip-10-20)\"><defs><clipPath id=\"clip-10-20\">"
              "<rect x=\"10\" y=\"20\" width=\"100\" height=\"49\"/></clipPath></defs>\n"
              "<rect x=\"10\" y=\"20\" width=\"100\" height=\"49\" fill=\"#ff0000\" />\n" +
                  in +
                  "</g>\n"
                  // The second area at the same corner has a smaller box, so it
                  // needs a clip path of its own.
                  "<g clip-path=\"url(#clip-10-20-2)\"><defs><clipPath id=\"clip-10-20-2\">"
                  "<rect x=\"10\" y=\"20\" width=\"100\" height=\"48\"/></clipPath></defs>\n"
                  "<rect x=\"10\" y=\"20\" width=\"100\" height=\"48\" fill=\"#ff0000\" />\n" +
                  in + "</g>\n" +
                  "<rect x=\"10\" y=\"20\" width=\"100\" height=\"47\" fill=\"#ff0000\" />\n" + in);
}

// The chain below holds region, block, inline, footnote, separator, float and image kinds. Each is
// offset by (1000, 500) and paints nothing itself, yet draws its children. The eleven offsets put
// the nested text at x 11 and y 5.5 + 12 = 17.5; the Image level has no bytes.
TEST(SvgRenderer, KindsDecideWhatIsDrawn) {
    PageTree t;
    // A Text area draws its text and never its children; without text, nothing.
    const AreaId text = t.child(text_area(t.tree, 0, 0, "shown"));
    t.child(text, text_area(t.tree, 0, 0, "hidden"));
    const AreaId empty = t.child(Area::at(AreaKind::Text, 0, 0, 10, 10));
    t.child(empty, text_area(t.tree, 0, 0, "hidden"));
    AreaId parent = t.page;
    for (AreaKind kind :
         {AreaKind::RegionBody, AreaKind::RegionBefore, AreaKind::RegionAfter,
          AreaKind::RegionStart, AreaKind::RegionEnd, AreaKind::Block, AreaKind::Inline,
          AreaKind::Footnote, AreaKind::FootnoteSeparator, AreaKind::Float, AreaKind::Image}) {
        parent = t.child(parent, Area::at(kind, 1000, 500, 10, 10));
    }
    t.child(parent, text_area(t.tree, 0, 0, "nested"));
    EXPECT_EQ(elements(t.tree),
              "<text x=\"0\" y=\"12\" font-size=\"12\" fill=\"#000000\">shown</text>\n"
              "<text x=\"11\" y=\"17.5\" font-size=\"12\" fill=\"#000000\">nested</text>\n");
}

TEST(SvgRenderer, ImagesAreDataUris) {
    // A one-pixel 8-bit RGB PNG and a 2 by 2 three-component JPEG, both built by the image
    // fixtures.
    const image_test::Bytes png = image_test::png_file({1, 1, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0}});
    const image_test::Bytes jpeg = image_test::jpeg_file(2, 2, 3, JCS_RGB, JCS_YCbCr);
    PageTree t;
    Area image = Area::at(AreaKind::Image, 1000, 2000, 30000, 40000);
    // The image bytes are set on the Area value before it is added, and that value is added twice.
    t.tree.set_image(image, png);
    const AreaId first = t.child(image);
    // Unlike a Text area, an image area with bytes still draws its children; the caption sits at
    // the image's corner, 2 + 12 = 14.
    t.child(first, text_area(t.tree, 0, 0, "caption"));
    // Replacing the bytes on the local value leaves the first added area drawing the PNG, as the
    // expected output shows.
    t.tree.set_image(image, jpeg);
    t.child(image);
    const std::string document = elements(t.tree);
    // The href carries no xlink prefix, and the media type follows the detected format, with the
    // bytes written in base64.
    const std::string head = "<image x=\"1\" y=\"2\" width=\"30\" height=\"40\" href=\"";
    std::string png_uri = "data:image/png;base64,";
    append_base64(png_uri, png);
    std::string jpeg_uri = "data:image/jpeg;base64,";
    append_base64(jpeg_uri, jpeg);
    EXPECT_EQ(document,
              head + png_uri + "\" />\n" +
                  "<text x=\"1\" y=\"14\" font-size=\"12\" fill=\"#000000\">caption</text>\n" +
                  head + jpeg_uri + "\" />\n");
}

// Bytes matching no known image format make the whole render fail with this message, even though
// the text before them is fine. render_svg is called directly because the svg helper expects
// success.
TEST(SvgRenderer, AnImageTheProbeRejectsFailsTheRender) {
    PageTree t;
    t.child(text_area(t.tree, 0, 0, "before"));
    Area image = Area::at(AreaKind::Image, 0, 0, 10, 10);
    t.tree.set_image(image, std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7});
    t.child(std::move(image));
    auto result = render_svg(t.tree);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(display(result.error()), "Unknown image format");
}

TEST(SvgRenderer, DeepNestingIsDrawnWithoutRecursion) {
    // Each of the 100000 inline levels moves right by 1, so the bottom text lands at x 100000 /
    // 1000 = 100.
    constexpr int kDepth = 100000;
    PageTree t;
    // Reserves room for the page, every inline level and the bottom text.
    t.tree.reserve(kDepth + 2);
    AreaId parent = t.page;
    for (int i = 0; i < kDepth; ++i) {
        Area area = Area::at(AreaKind::Inline, 1, 0, 10, 10);
        // Only the outermost level clips, so a single clip group, two blanks in, closes right
        // before </svg>.
        area.traits.edit().overflow = i == 0 ? Overflow::Hidden : Overflow::Unset;
        parent = t.child(parent, std::move(area));
    }
    t.child(parent, text_area(t.tree, 0, 0, "bottom"));
    const std::string document = svg(t.tree);
    EXPECT_NE(document.find("<text x=\"100\" y=\"12\" font-size=\"12\" fill=\"#000000\">bottom"
                            "</text>\n  </g>\n</svg>"),
              std::string::npos);
}

// Stacked arrangement: each page group is translated to its own top, 10 apart, and the root svg
// gets one size covering them all.
TEST(SvgRenderer, StackedPagesStandOneBelowAnotherInAnSvgElementHoldingThemAll) {
    AreaTree tree;
    const AreaId first = tree.add(Area::at(AreaKind::Page, 0, 0, 612000, 792000));
    const AreaId second = tree.add(Area::at(AreaKind::Page, 0, 0, 595280, 841890));
    tree.add(Area::at(AreaKind::Page, 0, 0, 1000, 1000));
    ASSERT_TRUE(tree.attach_child(first, tree.add(text_area(tree, 0, 0, "one"))).ok());
    Area clip = Area::at(AreaKind::Block, 0, 0, 1000, 1000);
    clip.traits.edit().overflow = Overflow::Hidden;
    const AreaId clipped = tree.add(std::move(clip));
    ASSERT_TRUE(tree.attach_child(second, clipped).ok());
    ASSERT_TRUE(tree.attach_child(clipped, tree.add(text_area(tree, 0, 0, "two"))).ok());

    // Page tops: 0, 792 + 10, 802 + 841.89 + 10; the height adds the last page.
    const SvgRenderOptions stacked{SvgPageArrangement::Stacked};
    // Clip ids inside the translated pages stay in page coordinates (clip-0-0 on page 2).
    auto result = render_svg(tree, stacked);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(),
              std::string(kDeclaration) + "\n<svg " + kNamespaces +
                  " width=\"612\" height=\"1654.89\" viewBox=\"0 0 612 1654.89\">\n"
                  "  <g id=\"page-1\" transform=\"translate(0 0)\">\n"
                  "      <text x=\"0\" y=\"12\" font-size=\"12\" fill=\"#000000\">one</text>\n"
                  "  </g>\n"
                  "  <g id=\"page-2\" transform=\"translate(0 802)\">\n"
                  "      <g clip-path=\"url(#clip-0-0)\"><defs><clipPath id=\"clip-0-0\">"
                  "<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></clipPath></defs>\n"
                  "      <text x=\"0\" y=\"12\" font-size=\"12\" fill=\"#000000\">two</text>\n"
                  "      </g>\n"
                  "  </g>\n"
                  "  <g id=\"page-3\" transform=\"translate(0 1653.89)\">\n"
                  "  </g>\n"
                  "</svg>\n");

    // The default stays the overlaid arrangement, and documents of no page or
    // one page read the same either way.
    EXPECT_EQ(svg(tree), render_svg(tree, SvgRenderOptions{}).value());
    // A single page and an empty tree render the same with the stacked options as with the
    // defaults.
    PageTree one;
    one.child(text_area(one.tree, 0, 0, "only"));
    AreaTree none;
    for (const AreaTree* same : {&one.tree, &none}) {
        EXPECT_EQ(render_svg(*same, stacked).value(), svg(*same));
    }
}

}  // namespace
}  // namespace lorp
