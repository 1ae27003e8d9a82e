/*
 * Tests AreaTree: child order and parent links, refusal of unknown ids, footnote lists per page,
 * font deduplication and glyph-run storage, attach time with a wide fan-out, and release of
 * earlier areas while the ids and content of kept areas stay intact. Ids are handed out from 0 in
 * add order, and several expectations rely on that.
 */
#include "area/area_tree.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lorp {
namespace {

Area block() {
    return Area::at(AreaKind::Block);
}

TEST(AreaTreeTest, ChildrenKeepAttachOrderAndParentLinks) {
    AreaTree tree;
    const AreaId page = tree.add(Area::at(AreaKind::Page));
    const AreaId a = tree.add(block());
    const AreaId b = tree.add(block());
    const AreaId c = tree.add(block());
    for (AreaId child : {a, b, c}) {
        ASSERT_TRUE(tree.attach_child(page, child).ok());
    }
    EXPECT_EQ(tree.children(page), (std::vector<AreaId>{a, b, c}));
    EXPECT_EQ(tree.parent(b), page);
    EXPECT_EQ(tree.parent(page), std::nullopt);
    EXPECT_EQ(tree.next_sibling(c), std::nullopt);
    // An unknown id gives an empty child list rather than a failure.
    EXPECT_TRUE(tree.children(99).empty());
}

TEST(AreaTreeTest, AttachRejectsUnknownIdsChildFirstAndChangesNothing) {
    AreaTree tree;
    for (int i = 0; i < 3; ++i) {
        tree.add(block());
    }
    // In the third case neither id exists, yet the message names the child, so the child is
    // checked first.
    const struct {
        AreaId parent, child;
        const char* message;
    } cases[] = {
        {5, 2, "Parent area 5 does not exist"},
        {0, 7, "Child area 7 does not exist"},
        {9, 8, "Child area 8 does not exist"},
    };
    for (const auto& c : cases) {
        const Status status = tree.attach_child(c.parent, c.child);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(display(status.error()), c.message);
    }
    // A refused attach leaves every area without a parent or children.
    for (AreaId id = 0; id < 3; ++id) {
        EXPECT_EQ(tree.parent(id), std::nullopt);
        EXPECT_EQ(tree.first_child(id), std::nullopt);
    }
}

TEST(AreaTreeTest, FootnotesAreListedPerPageInRegistrationOrder) {
    AreaTree tree;
    const AreaId p1 = tree.add(Area::at(AreaKind::Page));
    const AreaId p2 = tree.add(Area::at(AreaKind::Page));
    const AreaId f1 = tree.add(Area::at(AreaKind::Footnote));
    const AreaId f2 = tree.add(Area::at(AreaKind::Footnote));
    tree.register_footnote(p1, f2);
    tree.register_footnote(p1, f1);
    ASSERT_NE(tree.footnotes(p1), nullptr);
    // Registration order is kept rather than id order. A page with no footnotes gives nullptr, not
    // an empty list.
    EXPECT_EQ(*tree.footnotes(p1), (std::vector<AreaId>{f2, f1}));
    EXPECT_EQ(tree.footnotes(p2), nullptr);
}

TEST(AreaTreeTest, GlyphRunsKeepTheirFontBaselineAndAdvances) {
    AreaTree tree;
    const UsedFontId helvetica = tree.add_font({"Helvetica", "sans-serif", "", 0, true});
    const UsedFontId dejavu =
        tree.add_font({"DejaVuSans", "DejaVu Sans", "/f/DejaVuSans.ttf", 0, false});
    // Adding an equal font description returns the existing id instead of adding a new entry.
    EXPECT_EQ(tree.add_font({"Helvetica", "sans-serif", "", 0, true}), helvetica);
    EXPECT_NE(dejavu, helvetica);
    ASSERT_EQ(tree.fonts().size(), 2u);

    const std::int32_t first[] = {7000, 5000};
    const std::int32_t second[] = {3000, 3000, 4000};
    const GlyphRunId a = tree.add_glyph_run(helvetica, 9000, first);
    const GlyphRunId b = tree.add_glyph_run(dejavu, 11000, second);
    const GlyphRun& run = tree.glyph_run(b);
    EXPECT_EQ(run.font, dejavu);
    EXPECT_EQ(run.baseline, 11000);
    const auto advances = tree.advances(run);
    EXPECT_EQ(std::vector<std::int32_t>(advances.begin(), advances.end()),
              (std::vector<std::int32_t>{3000, 3000, 4000}));
    EXPECT_EQ(tree.advances(tree.glyph_run(a)).size(), 2u);
    EXPECT_EQ(Area::at(AreaKind::Text).glyph_run, kNoGlyphRun);
}

TEST(AreaTreeTest, WideFanOutAttachesInLinearTime) {
    // A last-child index keeps 200,000 siblings from costing quadratic time.
    AreaTree tree;
    const AreaId page = tree.add(Area::at(AreaKind::Page));
    for (int i = 0; i < 200000; ++i) {
        ASSERT_TRUE(tree.attach_child(page, tree.add(block())).ok());
    }
    EXPECT_EQ(tree.children(page).size(), 200000u);
    // The page is id 0, so the blocks are ids 1 to 200000 and the last child is 200000.
    EXPECT_EQ(tree.children(page).back(), 200000u);
}

TEST(AreaTreeTest, ReleasingKeepsTheIdsRunsAndContentOfTheAreasKept) {
    AreaTree tree;
    const std::int32_t advances[] = {1, 2, 3};
    // Each round: a page holding an image, with a text child, its run and
    // text, and a later run and text set again on an area of an earlier
    // round, as a page number is.
    std::vector<AreaId> texts;
    // Each round adds a page with id 2 * round and a text area with id 2 * round + 1. So texts[r]
    // is 2r + 1, and id / 2 gives back the round.
    for (std::int32_t round = 0; round < 50; ++round) {
        Area page_area = Area::at(AreaKind::Page, round);
        const std::vector<std::uint8_t> image(static_cast<std::size_t>(round), 0xA5);
        tree.set_image(page_area, image);
        const AreaId page = tree.add(std::move(page_area));
        Area text = Area::at(AreaKind::Text, round);
        text.glyph_run = tree.add_glyph_run(0, round, advances);
        tree.set_text(text, "text " + std::to_string(round));
        texts.push_back(tree.add(std::move(text)));
        ASSERT_TRUE(tree.attach_child(page, texts.back()).ok());
        if (round >= 2) {
            const std::int32_t again[] = {round};
            // This replaces the run of an area that the release_before call just below still
            // keeps.
            tree.get(texts[round - 2]).glyph_run = tree.add_glyph_run(0, -round, again);
            tree.set_text(tree.get(texts[round - 2]), "again " + std::to_string(round));
            // Everything before the area two rounds back goes.
            tree.release_before(texts[round - 2]);
        }
    }
    // size() counts every id added (50 rounds of two), not only the kept areas. The last round
    // released everything before texts[47], which is 95.
    EXPECT_EQ(tree.size(), 100u);
    EXPECT_EQ(tree.first_kept(), texts[47]);
    EXPECT_FALSE(tree.contains(texts[47] - 1));
    for (const AreaId id : {texts[47], texts[48], texts[49]}) {
        ASSERT_TRUE(tree.contains(id));
        const Area& text = tree.get(id);
        EXPECT_EQ(text.x, static_cast<std::int32_t>(id / 2));
        // Even for texts[47], whose page 94 was released, the parent link still names id - 1.
        EXPECT_EQ(tree.parent(id), std::optional<AreaId>(id - 1));
        const GlyphRun& run = tree.glyph_run(text.glyph_run);
        const std::span<const std::int32_t> kept = tree.advances(run);
        EXPECT_TRUE(tree.image(text).empty());
        // texts[47] was set again in round 49; texts[48] and texts[49] keep their first text.
        EXPECT_EQ(tree.text(text), id == texts[47] ? "again 49" : "text " + std::to_string(text.x));
        if (id != texts[47]) {  // the page of texts[47] went before it
            const std::span<const std::uint8_t> image = tree.image(tree.get(id - 1));
            EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.end()),
                      std::vector<std::uint8_t>(id / 2, 0xA5));
            EXPECT_FALSE(tree.text(tree.get(id - 1)));
        }
        if (id == texts[47]) {
            // Round 49 gave texts[47] baseline -49 and the single advance 49.
            EXPECT_EQ(run.baseline, -49);
            EXPECT_EQ(std::vector<std::int32_t>(kept.begin(), kept.end()),
                      std::vector<std::int32_t>{49});
        } else {
            // The other kept texts keep their own round as baseline and the advances {1, 2, 3}.
            EXPECT_EQ(run.baseline, text.x);
            EXPECT_EQ(std::vector<std::int32_t>(kept.begin(), kept.end()),
                      (std::vector<std::int32_t>{1, 2, 3}));
        }
    }
    const AreaId next = tree.add(block());
    // Ids keep counting after a release, and attaching to the kept page 98 still works.
    EXPECT_EQ(next, 100u);
    EXPECT_TRUE(tree.attach_child(texts[49] - 1, next).ok());
}

}  // namespace
}  // namespace lorp
