// Measured runs in the SVG: text at the run's baseline in the family, weight
// and style of the run's face.
#include <gtest/gtest.h>

#include "render/svg/svg_test_support.h"

namespace lorp {
namespace {

using render_fixture::measured_text;
using render_fixture::two_measured_pages;
using svg_test::elements;
using svg_test::PageTree;
using svg_test::svg;

TEST(SvgGlyphRun, TwoFacesOnTwoPagesByteForByte) {
    // Each page is a g element with id page-N. The bold face adds font-weight 700 with no style,
    // and the oblique face adds font-style oblique with no weight, so a normal weight or style
    // writes no attribute.
    EXPECT_EQ(svg(two_measured_pages()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" "
              "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
              "  <g id=\"page-1\">\n"
              "      <text x=\"72\" y=\"81\" font-size=\"10\" fill=\"#000000\" "
              "font-family=\"Times\" font-weight=\"700\">Caf\xC3\xA9 (bold)</text>\n"
              "  </g>\n"
              "  <g id=\"page-2\">\n"
              "      <text x=\"72\" y=\"81\" font-size=\"10\" fill=\"#000000\" "
              "font-family=\"Helvetica\" font-style=\"oblique\">Oblique \xE2\x80\x94 two</text>\n"
              "  </g>\n"
              "</svg>\n");
}

TEST(SvgGlyphRun, TheFaceNotTheTraitsNamesTheFont) {
    PageTree t;
    Area run = measured_text(
        t.tree,
        {"DejaVuSerif-Italic", "DejaVu Serif & co", "/f.ttf", 0, false, 400, FontStyle::Italic}, 0,
        0, "x", 1);
    TraitRecord& traits = run.traits.edit();
    traits.font_family = "Ignored";
    traits.font_weight = 700;
    traits.color = Color{255, 0, 0, 255};
    traits.text_decoration = TextDecoration{true, false, false};
    t.child(std::move(run));
    t.child(measured_text(t.tree, {"Courier", "", "", 0, true}, 0, 20000, "y", 1));
    // font-family comes from the face's family name with & escaped, not from the traits'
    // "Ignored". The traits' weight of 700 writes nothing because the face's weight is 400, while
    // fill and underline still come from the traits. The face with an empty family writes no
    // font-family, and the run 20 points lower lands at y 29.
    EXPECT_EQ(elements(t.tree),
              "<text x=\"0\" y=\"9\" font-size=\"10\" fill=\"#ff0000\" font-family=\"DejaVu Serif "
              "&amp; co\" font-style=\"italic\" text-decoration=\"underline\">x</text>\n"
              "<text x=\"0\" y=\"29\" font-size=\"10\" fill=\"#000000\">y</text>\n");
}

}  // namespace
}  // namespace lorp
