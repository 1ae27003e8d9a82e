#include "text/knuth_plass.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "text/break_printers.h"

namespace lorp {
namespace {

using Items = std::vector<BreakItem>;
using Lines = std::vector<LineBreak>;

const Glue space{10, 10, 10};

// What ends a paragraph: glue that fills the last line, which is no place to
// break, then a forced break.
void end_paragraph(Items& items) {
    items.insert(items.end(),
                 {Penalty{0, never_break}, Glue{0, fill_stretch, 0}, Penalty{0, always_break}});
}

// A paragraph of boxes of the given widths with `glue` between them. Box k
// is item 2k.
Items words(std::initializer_list<int> widths, Glue glue = space) {
    Items items;
    for (int width : widths) {
        if (!items.empty()) {
            items.push_back(glue);
        }
        items.push_back(Box{width});
    }
    end_paragraph(items);
    return items;
}

// A word broken at its hyphenation points, hyphens 10 wide, costing nothing.
void add_hyphenated(Items& items, std::initializer_list<int> syllables) {
    bool first = true;
    for (int width : syllables) {
        if (!first) {
            items.push_back(Penalty{10, 0, true});
        }
        items.push_back(Box{width});
        first = false;
    }
}

struct Case {
    std::string name;
    Items items;
    std::vector<std::int32_t> widths;
    Lines expected;
    BreakPass pass = {};
    double fitness_demerits = 50;
    double flagged_demerits = 50;
};

TEST(KnuthPlass, FindsTheBreaksWithFewestDemerits) {
    // 40 | 40 -10 40 | 40 -10 5 | 20: two hyphens in a row, or the second
    // line loose. Widths 100; glue stretches 10 and does not shrink.
    const Glue stiff{10, 10, 0};
    Items hyphens{Box{40}, stiff};
    add_hyphenated(hyphens, {40, 40});
    hyphens.push_back(stiff);
    add_hyphenated(hyphens, {40, 5});
    hyphens.insert(hyphens.end(), {stiff, Box{20}});
    end_paragraph(hyphens);
    Items forced{Box{30}, space, Box{30}};
    end_paragraph(forced);
    forced.push_back(Box{30});
    end_paragraph(forced);

    const Case cases[] = {
        // First fit would set 50 30 20 | 20 50 30 | 60 at r = -1, -1, 0:
        // 101² + 101² + 1 = 20403 demerits. Total fit takes 50 30 at r = 1,
        // then 20 20 50 at r = -0.5: 101² + 13.5² + 1 = 10384.25.
        {"balances lines",
         words({50, 30, 20, 20, 50, 30, 60}),
         {100},
         {{3, 1}, {9, -0.5}, {15, 0}}},
        // The first line is narrower: 20 20 fits 50 and 20 20 20 fits 80 exactly.
        {"first line width",
         words({20, 20, 20, 20, 20, 20, 20}),
         {50, 80},
         {{3, 0}, {9, 0}, {15, 0}}},
        // 40 40 | 50 30 20 costs 101² + 101² = 20402, but its second line is
        // tight after a loose one: + 50. 40 40 | 50 30 | 20 costs 20403.
        {"fitness demerits", words({40, 40, 50, 30, 20}), {100}, {{3, 1}, {7, 1}, {11, 0}}, {2.0}},
        {"no fitness demerits", words({40, 40, 50, 30, 20}), {100}, {{3, 1}, {11, -1}}, {2.0}, 0},
        // Both hyphens: 1 + 1 + 1 + flagged demerits. The loose second line
        // instead: 1 + (1 + 100 * 0.5³)² + 1 = 184.25.
        {"consecutive hyphens", hyphens, {100}, {{3, 0}, {7, 0}, {13, 0}}, {1.0, true}},
        {"consecutive hyphens cost more",
         hyphens,
         {100},
         {{3, 0}, {9, 0.5}, {13, 0}},
         {1.0, true},
         50,
         200},
        // A forced break ends the line even though more would fit.
        {"forced break", forced, {100}, {{5, 0}, {9, 0}}},
        // Without a final forced break the list ends as if it had one.
        {"open end", {Box{50}, space, Box{40}}, {100}, {{3, 0}}},
        {"nothing", {}, {100}, {}},
    };
    KnuthPlass breaker;
    Lines lines;
    for (const Case& c : cases) {
        const LineBreakParams params{c.widths, c.fitness_demerits, c.flagged_demerits};
        EXPECT_EQ(breaker.break_lines(c.items, params, c.pass, lines), LineBreakOutcome::Found)
            << c.name;
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

TEST(KnuthPlass, ReportsInfeasibleSoTheNextPassCanRun) {
    // 60 20- | 30 20 fits only with the hyphen: 60 alone cannot stretch, and
    // 60 2030 overflows.
    Items items{Box{60}, space};
    add_hyphenated(items, {20, 30});
    items.insert(items.end(), {space, Box{20}});
    end_paragraph(items);
    const std::int32_t width = 100;
    const LineBreakParams params{{&width, 1}};

    KnuthPlass breaker;
    Lines lines{{99, 0}};
    EXPECT_EQ(breaker.break_lines(items, params, BreakPass{20.0, false}, lines),
              LineBreakOutcome::Infeasible);
    EXPECT_TRUE(lines.empty());

    const BreakPass passes[] = {{1.0, false}, {1.0, true}};
    EXPECT_EQ(breaker.break_lines(items, params, passes, lines), 1u);
    EXPECT_EQ(lines, (Lines{{3, 0}, {9, 0}}));
    EXPECT_EQ(breaker.break_lines(items, params, std::span(passes, 1), lines), 1u);
}

TEST(KnuthPlass, EmergencyPassSetsWideBoxesOnOverfullLinesOfTheirOwn) {
    const std::int32_t width = 100;
    const LineBreakParams params{{&width, 1}};
    const BreakPass emergency{20.0, false, true};
    KnuthPlass breaker;
    Lines lines;

    // 50 alone cannot stretch (ratio reported 0), 250 overflows by itself
    // rather than with 50 before it.
    const Items wide = words({50, 250, 50});
    EXPECT_EQ(breaker.break_lines(wide, params, BreakPass{20.0}, lines),
              LineBreakOutcome::Infeasible);
    EXPECT_EQ(breaker.break_lines(wide, params, emergency, lines), LineBreakOutcome::Found);
    EXPECT_EQ(lines, (Lines{{1, 0}, {3, 0}, {7, 0}}));

    // A line that overflows even shrunk reports -1.
    Items unbreakable{Box{60}, Penalty{0, never_break}, space, Box{60}};
    end_paragraph(unbreakable);
    EXPECT_EQ(breaker.break_lines(unbreakable, params, emergency, lines), LineBreakOutcome::Found);
    EXPECT_EQ(lines, (Lines{{6, -1}}));

    // Many wide boxes in a row: one line each, found in one sweep.
    Items many;
    for (int i = 0; i < 10000; ++i) {
        many.insert(many.end(), {Box{150}, space});
    }
    many.pop_back();
    end_paragraph(many);
    EXPECT_EQ(breaker.break_lines(many, params, emergency, lines), LineBreakOutcome::Found);
    ASSERT_EQ(lines.size(), 10000u);
    EXPECT_EQ(lines[0], (LineBreak{1, 0}));
    EXPECT_EQ(lines.back().item, many.size() - 1);
}

}  // namespace
}  // namespace lorp
