// Measured runs read as their text, on as many pages as the engine makes.
#include <gtest/gtest.h>

#include <string>

#include "render/page_tree.h"
#include "render/text/text_renderer.h"

namespace lorp {
namespace {

// `pages` pages, each a body with a block holding "page {n}", measured or not.
AreaTree pages_of_runs(int pages, bool measured) {
    AreaTree tree;
    for (int n = 1; n <= pages; ++n) {
        const AreaId page = tree.add(Area::at(AreaKind::Page, 0, 0, 612000, 792000));
        const AreaId body = tree.add(Area::at(AreaKind::RegionBody));
        const AreaId block = tree.add(Area::at(AreaKind::Block));
        const std::string text = "page " + std::to_string(n);
        Area run = measured ? render_fixture::measured_text(tree, render_fixture::kTimesBold, 0, 0,
                                                            text, text.size())
                            : render_fixture::text_area(tree, 0, 0, text);
        const AreaId text_id = tree.add(std::move(run));
        EXPECT_TRUE(tree.attach_child(page, body).ok());
        EXPECT_TRUE(tree.attach_child(body, block).ok());
        EXPECT_TRUE(tree.attach_child(block, text_id).ok());
    }
    return tree;
}

TEST(TextGlyphRun, ManyPagesOfRunsReadAsTheirText) {
    const std::string text = render_text(pages_of_runs(1000, true));
    EXPECT_EQ(text, render_text(pages_of_runs(1000, false)));
    EXPECT_EQ(text.substr(0, 7), "page 1\n");
    const std::string end = "\f--- Page 1000 ---\n\npage 1000\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

}  // namespace
}  // namespace lorp
