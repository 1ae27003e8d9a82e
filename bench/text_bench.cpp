// Text services benchmark over one generated paragraph of 100,000 words:
//
// - Knuth-Plass total fit over its items, ragged and justified, against a
//   first-fit breaker over the same items. The goal is total fit within a
//   small multiple of first fit, growing linearly with the paragraph.
// - The Unicode line-break finder over its text, against a plain byte scan
//   for spaces over the same bytes.
//
//   text_bench --benchmark_filter=KnuthPlass

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "text/break_item_builder.h"
#include "text/knuth_plass.h"
#include "text/line_break_finder.h"

namespace {

constexpr int paragraph_words = 100000;
constexpr std::int32_t letter_width = 5000;  // millipoints
constexpr std::int32_t space_width = 2500;
// 300000 / 5000 gives 60 letter widths, and the spaces between words bring that down to about 55
// letters.
constexpr std::int32_t line_width = 300000;  // about 55 letters

// Deterministic word lengths from 1 to 12 letters, most of them short.
std::vector<int> word_lengths(int words) {
    std::vector<int> lengths;
    lengths.reserve(words);
    // An xorshift32 generator with a fixed seed, so every run and both builders see the same word
    // sequence.
    std::uint32_t x = 2463534242u;
    for (int i = 0; i < words; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The length is 1 plus a value in 0 to 6 plus a value in 0 to 5. That ranges from 1 to 12,
        // and sums near the middle come up more often than the extremes.
        lengths.push_back(1 + static_cast<int>((x % 7) + (x >> 8) % 6));
    }
    return lengths;
}

std::vector<lorp::BreakItem> paragraph_items(bool justified, int words) {
    std::vector<lorp::BreakItem> items;
    lorp::BreakItemBuilder builder(items, lorp::BreakItemStyle{justified});
    bool first = true;
    for (int length : word_lengths(words)) {
        if (!first) {
            // Spaces go only between words, never before the first. Each has width 2500, stretch
            // 1250 and shrink 2500 / 3 = 833 by integer division.
            builder.space(space_width, space_width / 2, space_width / 3);
        }
        builder.word(length * letter_width);
        first = false;
    }
    builder.finish();
    return items;
}

// The same words as text, with a sprinkling of punctuation, slashes and
// line feeds.
std::string paragraph_text(int words) {
    std::string text;
    int k = 0;
    for (int length : word_lengths(words)) {
        if (!text.empty()) {
            // k counts separators, and every 997th one is a line feed. Over 99,999 separators that
            // makes 100 line feeds.
            text += ++k % 997 == 0 ? '\n' : ' ';
        }
        for (int i = 0; i < length; ++i) {
            // Letters cycle through the alphabet offset by k; for example, k = 2 with length 3
            // gives "cde".
            text += static_cast<char>('a' + (k + i) % 26);
        }
        // A comma follows word k when k is a multiple of 13; otherwise "/and" follows when k is a
        // multiple of 101. Multiples of 1313 therefore get only the comma.
        if (k % 13 == 0) {
            text += ',';
        } else if (k % 101 == 0) {
            text += "/and";
        }
    }
    return text;
}

// The yardstick: each line takes items until the next one would overflow,
// then ends at the last place to break.
std::size_t first_fit(const std::vector<lorp::BreakItem>& items, std::int32_t width,
                      std::vector<std::uint32_t>& breaks) {
    // breaks holds the indices of the items that end each line; it is cleared so the vector can be
    // reused across iterations.
    breaks.clear();
    std::int64_t used = 0;
    std::int64_t at_break = 0;
    // UINT32_MAX means no breakpoint has been seen since the current line began.
    std::uint32_t last_break = UINT32_MAX;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const lorp::BreakItem& item = items[i];
        std::int32_t adds = 0;
        bool can_break = false;
        if (const auto* box = std::get_if<lorp::Box>(&item)) {
            adds = box->width;
        } else if (const auto* glue = std::get_if<lorp::Glue>(&item)) {
            adds = glue->width;
            // Glue is a breakpoint only right after a box, as between two words.
            can_break = i > 0 && std::holds_alternative<lorp::Box>(items[i - 1]);
        } else {
            const auto& penalty = std::get<lorp::Penalty>(item);
            // A forced break ends the line at once and starts the next one empty.
            if (penalty.penalty <= lorp::always_break) {
                breaks.push_back(i);
                used = 0;
                last_break = UINT32_MAX;
                continue;
            }
            can_break = penalty.penalty < lorp::never_break;
        }
        // at_break is the width before the breakpoint item. Ending the line there leaves that item
        // and everything after it on the next line. For example, glue seen at used = 290000, then
        // 2500 of glue and a 15000 box, gives 307500; the line breaks at the first glue and used
        // becomes 17500.
        if (can_break) {
            last_break = i;
            at_break = used;
        }
        used += adds;
        // With no breakpoint yet, the line keeps growing past the width until one is found. It
        // then breaks there immediately.
        if (used > width && last_break != UINT32_MAX) {
            breaks.push_back(last_break);
            used -= at_break;
            last_break = UINT32_MAX;
        }
    }
    return breaks.size();
}

void BM_FirstFit(benchmark::State& state) {
    // The items are built once, outside the timed loop; the argument picks ragged (0) or justified
    // (1).
    const auto items = paragraph_items(state.range(0) != 0, paragraph_words);
    std::vector<std::uint32_t> breaks;
    for (auto _ : state) {
        benchmark::DoNotOptimize(first_fit(items, line_width, breaks));
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["lines"] = static_cast<double>(breaks.size());
}

void BM_KnuthPlass(benchmark::State& state) {
    const auto items = paragraph_items(state.range(0) != 0, paragraph_words);
    // A single line width is given, so every line of the paragraph has the same width.
    const lorp::LineBreakParams params{{&line_width, 1}};
    const lorp::BreakPass passes[] = {{1.0}, {5.0}, {20.0, false, true}};
    lorp::KnuthPlass breaker;
    std::vector<lorp::LineBreak> lines;
    std::size_t pass = 0;
    for (auto _ : state) {
        // The breaker and the lines vector are reused across iterations; pass keeps what the last
        // call returned, for the counter.
        pass = breaker.break_lines(items, params, passes, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["pass"] = static_cast<double>(pass);
}

void BM_SpaceScan(benchmark::State& state) {
    const std::string text = paragraph_text(paragraph_words);
    std::vector<std::uint32_t> spaces;
    for (auto _ : state) {
        spaces.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ' || text[i] == '\n') {
                // Each entry is the offset just after a space or line feed. Commas and slashes are
                // not treated as breaks here, so this counter can differ from the finder's.
                spaces.push_back(static_cast<std::uint32_t>(i + 1));
            }
        }
        benchmark::DoNotOptimize(spaces.data());
    }
    state.counters["breaks"] = static_cast<double>(spaces.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LineBreakFinder(benchmark::State& state) {
    const std::string text = paragraph_text(paragraph_words);
    // If creating the finder fails, the benchmark is skipped with that error instead of timing
    // nothing.
    auto finder = lorp::LineBreakFinder::create();
    if (!finder.ok()) {
        state.SkipWithError(lorp::display(finder.error()).c_str());
        return;
    }
    std::vector<lorp::BreakOpportunity> breaks;
    for (auto _ : state) {
        if (!finder->find(text, breaks).ok()) {
            state.SkipWithError("find failed");
            return;
        }
        benchmark::DoNotOptimize(breaks.data());
    }
    state.counters["breaks"] = static_cast<double>(breaks.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

// Argument: 0 ragged, 1 justified.
BENCHMARK(BM_FirstFit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnuthPlass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaceScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineBreakFinder)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
