#include "text/break_item_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "text/break_printers.h"
#include "text/knuth_plass.h"

namespace lorp {
namespace {

using Items = std::vector<BreakItem>;
constexpr std::int32_t s = 10008;  // the ragged stretch
const Penalty keep{0, never_break, false};
const Glue fill{0, fill_stretch, 0};
const Penalty end{0, always_break, false};

TEST(BreakItemBuilder, AppendsThePatternOfEachPiece) {
    struct Case {
        std::string name;
        std::function<void(BreakItemBuilder&)> build;
        Items ragged;
        Items justified;
    };
    const Case cases[] = {
        {"space",
         [](BreakItemBuilder& b) {
             b.word(100);
             b.space(30, 15, 10);
             b.word(200);
             b.finish();
         },
         {Box{100}, keep, Glue{0, s, 0}, Penalty{0, 0}, Glue{30, -s, 0}, Box{200}, keep, fill, end},
         {Box{100}, Glue{30, 15, 10}, Box{200}, keep, fill, end}},
        {"hyphen and free break",
         [](BreakItemBuilder& b) {
             b.word(100);
             b.hyphen_point(40);
             b.word(50);
             b.break_opportunity();
             b.word(60);
         },
         {Box{100}, keep, Glue{0, s, 0}, Penalty{40, 50, true}, Glue{0, -s, 0}, Box{50}, keep,
          Glue{0, s, 0}, Penalty{0, 0}, Glue{0, -s, 0}, Box{60}},
         {Box{100}, Penalty{40, 50, true}, Box{50}, Penalty{0, 0}, Box{60}}},
        // Only the first space or break point after a word offers a break.
        {"one break between words",
         [](BreakItemBuilder& b) {
             b.word(100);
             b.space(30, 0, 0);
             b.space(20, 0, 0);
             b.break_opportunity();
             b.word(50);
             b.hyphen_point(40);
             b.break_opportunity();
             b.word(60);
         },
         {Box{100}, keep, Glue{0, s, 0}, Penalty{0, 0}, Glue{30, -s, 0}, Glue{20, 0, 0}, Box{50},
          keep, Glue{0, s, 0}, Penalty{40, 50, true}, Glue{0, -s, 0}, Box{60}},
         {Box{100}, Glue{30, 0, 0}, Glue{20, 0, 0}, Box{50}, Penalty{40, 50, true}, Box{60}}},
        // Spaces before a forced break go; spaces and breaks at a line's start
        // offer no break; an empty line holds an empty box.
        {"line ends and starts",
         [](BreakItemBuilder& b) {
             b.space(30, 0, 0);
             b.hyphen_point(40);
             b.word(100);
             b.space(30, 0, 0);
             b.space(30, 0, 0);
             b.forced_break();
             b.forced_break();
             b.space(30, 0, 0);
             b.finish();
         },
         {Glue{30, 0, 0}, Box{100}, keep, fill, end, Box{0}, keep, fill, end},
         {Glue{30, 0, 0}, Box{100}, keep, fill, end, Box{0}, keep, fill, end}},
        // A glued space follows no box, so it offers no break; the space
        // after it is no break either.
        {"glued space",
         [](BreakItemBuilder& b) {
             b.word(100);
             b.glued_space(30, 15, 10);
             b.space(20, 15, 10);
             b.word(200);
         },
         {Box{100}, keep, Glue{30, 0, 0}, Glue{20, 0, 0}, Box{200}},
         {Box{100}, keep, Glue{30, 15, 10}, Glue{20, 15, 10}, Box{200}}},
        {"only spaces",
         [](BreakItemBuilder& b) {
             b.space(30, 15, 10);
             b.finish();
         },
         {},
         {}},
    };
    Items items{Box{1}};
    for (const Case& c : cases) {
        for (bool justified : {false, true}) {
            BreakItemBuilder builder(items, BreakItemStyle{justified});
            c.build(builder);
            EXPECT_EQ(items, justified ? c.justified : c.ragged)
                << c.name << (justified ? ", justified" : ", ragged");
        }
    }
}

TEST(BreakItemBuilder, RaggedLinesStretchOnlyWhereTheyEnd) {
    // Ten words of 20pt with 5pt spaces in a 100pt line: four words fill 95pt,
    // and only the stretch at the break makes up the other 5pt.
    Items items;
    BreakItemBuilder builder(items, BreakItemStyle{});
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            builder.space(5000, 2000, 1000);
        }
        builder.word(20000);
    }
    builder.finish();

    const std::int32_t width = 100000;
    KnuthPlass breaker;
    std::vector<LineBreak> lines;
    ASSERT_EQ(breaker.break_lines(items, LineBreakParams{{&width, 1}}, BreakPass{}, lines),
              LineBreakOutcome::Found);
    // Word k is item 5k; the penalty of the space after it is item 5k + 3.
    const double ratio = 5000.0 / s;
    EXPECT_EQ(lines, (std::vector<LineBreak>{{18, ratio}, {38, ratio}, {48, 0}}));
}

TEST(BreakItemBuilder, CentredLinesComeOutAboutAsLong) {
    // "text for an extra line in the table row" in 12pt Helvetica, in a cell
    // 85.04pt wide. Ragged lines fill what they can, but centred ones take
    // the stretch at both ends, the last line included, so the paragraph
    // evens out. Both need the second pass, at ratio 5.
    const std::vector<std::pair<const char*, std::int32_t>> words = {
        {"text", 19344}, {"for", 14004}, {"an", 13344},    {"extra", 26676}, {"line", 18672},
        {"in", 9336},    {"the", 16680}, {"table", 26016}, {"row", 19332}};
    const std::int32_t width = 85040;
    BreakItemStyle ragged;
    ragged.last_line_stretch = width;
    BreakItemStyle centred;
    centred.ragged_stretch *= 2;
    centred.last_line_stretch = centred.ragged_stretch;
    struct Case {
        BreakItemStyle style;
        std::vector<std::string> last_words;
        const char* name;
    };
    const Case cases[] = {{ragged, {"extra", "table", "row"}, "ragged"},
                          {centred, {"an", "in", "row"}, "centred"}};
    for (const Case& c : cases) {
        Items items;
        BreakItemBuilder builder(items, c.style);
        std::vector<std::pair<std::size_t, const char*>> boxes;  // item of each word
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0) {
                builder.space(3336, 0, 0);
            }
            builder.word(words[i].second);
            boxes.emplace_back(items.size() - 1, words[i].first);
        }
        builder.finish();
        KnuthPlass breaker;
        std::vector<LineBreak> lines;
        ASSERT_EQ(breaker.break_lines(items, LineBreakParams{{&width, 1}}, BreakPass{5.0}, lines),
                  LineBreakOutcome::Found);
        std::vector<std::string> last_words;
        for (const LineBreak& line : lines) {
            std::string last;
            for (const auto& [item, word] : boxes) {
                if (item < line.item) {
                    last = word;
                }
            }
            last_words.push_back(last);
        }
        EXPECT_EQ(last_words, c.last_words) << c.name;
    }
}

}  // namespace
}  // namespace lorp
