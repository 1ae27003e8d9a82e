/*
 * Tests TraitInterner, which maps equal TraitRecords to one shared record behind SharedTraits
 * handles, so shares_with tells whether two handles point at the same stored record. The tests
 * check that every field takes part in equality and that records are still found after a thousand
 * insertions. They also check that an empty handle interns as the default record. The layout tests
 * run whole documents and check that areas styled alike, including text that inherits from its
 * block, end up sharing one record.
 */
#include "layout/traits/trait_interner.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "layout_fixture.h"

namespace lorp {
namespace {

TEST(TraitInternerTest, EqualRecordsShareAndEveryFieldTellsRecordsApart) {
    // Each change sets one field of a default record; values such as zero, empty text, Color{} or
    // a transparent colour show that a field set to such a value still differs from one left
    // absent.
    const std::vector<std::function<void(TraitRecord&)>> changes = {
        [](TraitRecord& r) { r.opacity = 0.5; },
        [](TraitRecord& r) { r.font_family = "serif"; },
        [](TraitRecord& r) { r.font_family = ""; },  // an empty text is not an absent one
        [](TraitRecord& r) { r.link_destination = "a"; },
        [](TraitRecord& r) { r.leader_pattern = LeaderPattern::Dots; },
        [](TraitRecord& r) { r.rule_style = RuleStyle::Dashed; },
        [](TraitRecord& r) { r.font_size = 0; },  // zero is not absent
        [](TraitRecord& r) { r.rule_thickness = 1000; },
        [](TraitRecord& r) { r.letter_spacing = 1; },
        [](TraitRecord& r) { r.word_spacing = 1; },
        [](TraitRecord& r) {
            r.border_widths = SideLengths{0, 0, 0, 1};
        },
        [](TraitRecord& r) {
            r.border_radii = SideLengths{1, 0, 0, 0};
        },
        [](TraitRecord& r) { r.font_weight = 700; },
        [](TraitRecord& r) { r.font_style = FontStyle::Italic; },
        [](TraitRecord& r) {
            r.border_styles = SideStyles{BorderStyle::None, BorderStyle::None, BorderStyle::None,
                                         BorderStyle::Dotted};
        },
        [](TraitRecord& r) { r.color = Color{}; },
        [](TraitRecord& r) {
            r.background_color = Color{0, 0, 0, 0};
        },
        [](TraitRecord& r) { r.border_colors = SideColors{}; },
        [](TraitRecord& r) {
            r.text_decoration = TextDecoration{false, false, true};
        },
        [](TraitRecord& r) { r.overflow = Overflow::Hidden; },
    };
    TraitInterner interner;
    // Interning a second, equal default record must give a handle that shares the first one's
    // record.
    const SharedTraits base = interner.intern(TraitRecord{});
    EXPECT_TRUE(interner.intern(TraitRecord{}).shares_with(base));
    std::vector<SharedTraits> seen = {base};
    // Each changed record must intern to a new record, intern again to that same record, and share
    // with none of the earlier ones, so each field on its own tells records apart.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        TraitRecord record;
        changes[i](record);
        const SharedTraits first = interner.intern(record);
        EXPECT_TRUE(interner.intern(record).shares_with(first)) << i;
        for (const SharedTraits& other : seen) {
            EXPECT_FALSE(first.shares_with(other)) << i;
        }
        seen.push_back(first);
    }
    // One record for the default plus one for each change; the repeated interning calls added
    // nothing.
    EXPECT_EQ(interner.size(), changes.size() + 1);

    // A handle edited after interning is its own again; interning it finds its equal.
    SharedTraits edited = base;
    edited.edit().opacity = 0.5;
    EXPECT_FALSE(edited.shares_with(seen[1]));
    // seen[0] is the default record and seen[1] is the first change, opacity 0.5, so interning the
    // edited handle must find that record.
    EXPECT_TRUE(interner.intern(edited).shares_with(seen[1]));
}

TEST(TraitInternerTest, RecordsStayFoundAsTheTableGrows) {
    TraitInterner interner;
    std::vector<SharedTraits> first;
    // A thousand records that differ only in font size; the second loop checks that each is still
    // found after all the insertions.
    for (int i = 0; i < 1000; ++i) {
        TraitRecord record;
        record.font_size = i;
        first.push_back(interner.intern(record));
    }
    EXPECT_EQ(interner.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        TraitRecord record;
        record.font_size = i;
        EXPECT_TRUE(interner.intern(record).shares_with(first[i])) << i;
    }
    // An empty handle is interned as the record with every field absent.
    const SharedTraits absent = interner.intern(SharedTraits());
    EXPECT_FALSE(absent.empty());
    EXPECT_TRUE(interner.intern(TraitRecord{}).shares_with(absent));
}

TEST(TraitInternerTest, BlocksStyledAlikeShareOneRecord) {
    // Two blocks are red and one is blue, so the first two blocks must share a record and the blue
    // one must not.
    const AreaTree tree = testing::lay_out(testing::flow_document(
        "<fo:block color=\"red\">a</fo:block><fo:block color=\"red\">b</fo:block>"
        "<fo:block color=\"blue\">c</fo:block>"));
    const Area& a = testing::nth(tree, AreaKind::Block, 0);
    const Area& b = testing::nth(tree, AreaKind::Block, 1);
    const Area& c = testing::nth(tree, AreaKind::Block, 2);
    EXPECT_TRUE(a.traits.shares_with(b.traits));
    EXPECT_FALSE(a.traits.shares_with(c.traits));
    // Text area 1 is the run "b" in the second red block; it shares the red blocks' record, so the
    // text takes its block's traits.
    EXPECT_TRUE(testing::nth(tree, AreaKind::Text, 1).traits.shares_with(a.traits));
}

TEST(TraitInternerTest, ListsAlikeOnlyWhenTheirParentsAreAlike) {
    // The inlines have the same (empty) own values, but inherit different
    // colours and sizes; the blocks go through more styles than the table of
    // recent lists holds.
    std::string flow;
    // Even blocks use blue 0xff and odd blocks use blue 0x01, and the sizes run from 1pt to 300pt
    // twice, so neighbouring inlines, with empty own values, differ only in what they inherit.
    for (int i = 0; i < 600; ++i) {
        flow += "<fo:block color=\"#0000" + std::string(i % 2 == 0 ? "ff" : "01") +
                "\" font-size=\"" + std::to_string(i % 300 + 1) +
                "pt\"><fo:inline>x</fo:inline></fo:block>";
    }
    const AreaTree tree = testing::lay_out(testing::flow_document(flow));
    const std::vector<AreaId> runs = testing::areas_of(tree, AreaKind::Text);
    ASSERT_EQ(runs.size(), 600u);
    for (int i = 0; i < 600; ++i) {
        const Area& inner = tree.get(runs[i]);
        // Colour components are bytes with alpha 255, and font size is stored in thousandths of a
        // point: i = 4 gives 5pt, stored as 5000.
        const Color expected{0, 0, static_cast<std::uint8_t>(i % 2 == 0 ? 255 : 1), 255};
        ASSERT_EQ(inner.traits->color, expected) << i;
        ASSERT_EQ(inner.traits->font_size, (i % 300 + 1) * 1000) << i;
    }
}

}  // namespace
}  // namespace lorp
