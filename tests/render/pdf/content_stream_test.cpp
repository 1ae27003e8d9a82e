#include "render/pdf/content_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "types/number_text.h"

namespace lorp {
namespace {

std::string expected_points(std::int64_t millipoints) {
    std::string text;
    append_fixed(text, static_cast<double>(millipoints) / 1000.0, 3);
    return text;
}

// Lengths are written from their integer digits; the text must be the one
// the double's three-decimal form gives, for every magnitude.
TEST(ContentStream, PointsMatchTheThreeDecimalFormOfTheQuotient) {
    std::string out;
    ContentStream stream(out);
    for (std::int64_t m = -20'000; m <= 20'000; ++m) {
        out.clear();
        stream.points(m);
        ASSERT_EQ(out, expected_points(m)) << m;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t edges[] = {0,
                                  999,
                                  -999,
                                  1000,
                                  -1000,
                                  2'147'483'647,
                                  -2'147'483'648,
                                  (std::int64_t{1} << 50) - 1,
                                  -(std::int64_t{1} << 50) + 1,
                                  std::int64_t{1} << 50,
                                  std::int64_t{1} << 53,
                                  kMax,
                                  -kMax};
    for (std::int64_t m : edges) {
        out.clear();
        stream.points(m);
        EXPECT_EQ(out, expected_points(m)) << m;
    }
    out.clear();
    stream.points(10500).raw(" ").points(-5);
    EXPECT_EQ(out, "10.500 -0.005");
}

TEST(ContentStream, ColorChannelsAreTheirShareOf255) {
    std::string out;
    ContentStream stream(out);
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        out.clear();
        stream.color(Color{b, b, b, 255});
        std::string channel;
        append_fixed(channel, byte / 255.0, 3);
        ASSERT_EQ(out, channel + " " + channel + " " + channel) << byte;
    }
    out.clear();
    stream.color(Color{255, 128, 0, 255});
    EXPECT_EQ(out, "1.000 0.502 0.000");
}

}  // namespace
}  // namespace lorp
