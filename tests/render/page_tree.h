#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "area/area_tree.h"

namespace lorp::render_fixture {

// A tree holding one page of the given size; areas are added under it with
// `child`.
struct PageTree {
    AreaTree tree;
    AreaId page;

    PageTree(std::int32_t width, std::int32_t height)
        : page(tree.add(Area::at(AreaKind::Page, 0, 0, width, height))) {}

    AreaId child(AreaId parent, Area area) {
        const AreaId id = tree.add(std::move(area));
        EXPECT_TRUE(tree.attach_child(parent, id).ok());
        return id;
    }
    AreaId child(Area area) { return child(page, std::move(area)); }
};

// A 50 by 12 point Text area holding `text`.
inline Area text_area(AreaTree& tree, std::int32_t x, std::int32_t y, std::string_view text) {
    Area area = Area::at(AreaKind::Text, x, y, 50000, 12000);
    tree.set_text(area, text);
    return area;
}

// A Text area measured in `font`: a 10pt run with its baseline 9pt below the
// area's top, each character 5pt wide.
inline Area measured_text(AreaTree& tree, const UsedFont& font, std::int32_t x, std::int32_t y,
                          std::string text, std::size_t characters) {
    Area area = text_area(tree, x, y, text);
    area.width = 200000;
    area.traits.edit().font_size = 10000;
    const std::vector<std::int32_t> advances(characters, 5000);
    area.glyph_run = tree.add_glyph_run(tree.add_font(font), 9000, advances);
    return area;
}

inline const UsedFont kTimesBold{"Times-Bold", "Times", "", 0, true, 700, FontStyle::Normal};
inline const UsedFont kHelveticaOblique{"Helvetica-Oblique", "Helvetica", "", 0, true, 400,
                                        FontStyle::Oblique};

// Two US Letter pages, each with one measured run at (72pt, 72pt): the first
// in Times-Bold, the second in Helvetica-Oblique, both beyond ASCII.
inline AreaTree two_measured_pages() {
    AreaTree tree;
    const AreaId first = tree.add(Area::at(AreaKind::Page, 0, 0, 612000, 792000));
    const AreaId second = tree.add(Area::at(AreaKind::Page, 0, 0, 612000, 792000));
    Area bold = measured_text(tree, kTimesBold, 72000, 72000, "Caf\xC3\xA9 (bold)", 11);
    EXPECT_TRUE(tree.attach_child(first, tree.add(std::move(bold))).ok());
    Area oblique =
        measured_text(tree, kHelveticaOblique, 72000, 72000, "Oblique \xE2\x80\x94 two", 13);
    EXPECT_TRUE(tree.attach_child(second, tree.add(std::move(oblique))).ok());
    return tree;
}

}  // namespace lorp::render_fixture
