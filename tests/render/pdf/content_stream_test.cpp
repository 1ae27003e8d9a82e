/*
 * Checks ContentStream's number output against the reference text that append_fixed and
 * append_shortest give for millipoints / 1000 as a double. points writes three decimals and
 * shortest_points writes the shortest form, for every value within ±20 points and at extreme
 * magnitudes. color writes each channel as byte/255 to three decimals. The stream appends to the
 * string it was given, so tests clear it between writes.
 */
#include "render/pdf/content_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "types/number_text.h"

namespace lorp {
namespace {

// The text the double quotient gives, in three decimals or the shortest form.
std::string expected_points(std::int64_t millipoints, bool shortest) {
    std::string text;
    // Above 2^53 millipoints this double is rounded, but the integer-digit output must still match
    // it.
    const double points = static_cast<double>(millipoints) / 1000.0;
    if (shortest) {
        append_shortest(text, points);
    } else {
        append_fixed(text, points, 3);
    }
    return text;
}

std::string written_points(std::int64_t millipoints, bool shortest) {
    std::string out;
    ContentStream stream(out);
    if (shortest) {
        stream.shortest_points(millipoints);
    } else {
        stream.points(millipoints);
    }
    return out;
}

// Lengths are written from their integer digits; the text must be the one
// the double quotient gives, in both forms and for every magnitude.
TEST(ContentStream, PointsMatchTheFormsOfTheQuotient) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Edge values: the 32-bit limits, values around 2^50, 2^53 where doubles stop holding every
    // integer, and the 64-bit maximum and its negation.
    const std::int64_t edges[] = {2'147'483'647,
                                  -2'147'483'648,
                                  (std::int64_t{1} << 50) - 1,
                                  -(std::int64_t{1} << 50) + 1,
                                  std::int64_t{1} << 50,
                                  std::int64_t{1} << 53,
                                  kMax,
                                  -kMax};
    for (const bool shortest : {false, true}) {
        // Every millipoint value within ±20 points is checked; ASSERT stops at the first mismatch
        // to avoid thousands of failures.
        for (std::int64_t m = -20'000; m <= 20'000; ++m) {
            ASSERT_EQ(written_points(m, shortest), expected_points(m, shortest)) << m;
        }
        for (std::int64_t m : edges) {
            EXPECT_EQ(written_points(m, shortest), expected_points(m, shortest)) << m;
        }
    }
    const std::pair<std::int64_t, const char*> forms[] = {
        {10500, "10.500 10.5"}, {-5, "-0.005 -0.005"}, {0, "0.000 0"}, {-3000, "-3.000 -3"}};
    for (const auto& [m, text] : forms) {
        EXPECT_EQ(written_points(m, false) + " " + written_points(m, true), text);
    }
}

TEST(ContentStream, ColorChannelsAreTheirShareOf255) {
    std::string out;
    ContentStream stream(out);
    // Every byte value is checked as a grey; for example 128/255 is written as 0.502.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        out.clear();
        stream.color(Color{b, b, b, 255});
        std::string channel;
        append_fixed(channel, byte / 255.0, 3);
        ASSERT_EQ(out, channel + " " + channel + " " + channel) << byte;
    }
    out.clear();
    // Channels are written in red, green, blue order, with no operator after them.
    stream.color(Color{255, 128, 0, 255});
    EXPECT_EQ(out, "1.000 0.502 0.000");
}

}  // namespace
}  // namespace lorp
