#include "render/pdf/content_stream.h"

#include <algorithm>
#include <array>

#include "types/number_text.h"

namespace lorp {

ContentStream& ContentStream::integer(std::int64_t value) {
    append_integer(out_, value);
    return *this;
}

namespace {

// Below this magnitude millipoints / 1000.0 lies within 0.0005 of the exact
// quotient, closer than any other decimal of three places or fewer: its
// three-decimal form and its shortest form are the integer's own digits.
constexpr std::int64_t kWholeDigitsBound = std::int64_t{1} << 50;

// Points from millipoints below the bound: three decimals, or with
// trailing zeros (and a bare point) dropped.
void append_millipoints(std::string& out, std::int64_t millipoints, bool shortest) {
    const std::uint64_t magnitude = millipoints < 0 ? static_cast<std::uint64_t>(-millipoints)
                                                    : static_cast<std::uint64_t>(millipoints);
    if (millipoints < 0) {
        out += '-';
    }
    append_integer(out, static_cast<std::int64_t>(magnitude / 1000));
    const auto thousandths = static_cast<unsigned>(magnitude % 1000);
    const char decimals[4] = {'.', static_cast<char>('0' + thousandths / 100),
                              static_cast<char>('0' + thousandths / 10 % 10),
                              static_cast<char>('0' + thousandths % 10)};
    std::size_t length = 4;
    while (shortest && length > 1 && decimals[length - 1] == '0') {
        --length;
    }
    if (length > 1) {
        out.append(decimals, length);
    }
}

bool has_whole_digits(std::int64_t millipoints) {
    return millipoints > -kWholeDigitsBound && millipoints < kWholeDigitsBound;
}

}  // namespace

ContentStream& ContentStream::points(std::int64_t millipoints) {
    if (has_whole_digits(millipoints)) {
        append_millipoints(out_, millipoints, false);
    } else {
        append_fixed(out_, static_cast<double>(millipoints) / 1000.0, 3);
    }
    return *this;
}

ContentStream& ContentStream::shortest_points(std::int64_t millipoints) {
    if (has_whole_digits(millipoints)) {
        append_millipoints(out_, millipoints, true);
    } else {
        append_shortest(out_, static_cast<double>(millipoints) / 1000.0);
    }
    return *this;
}

ContentStream& ContentStream::fixed(double value, int decimals) {
    append_fixed(out_, value, decimals);
    return *this;
}

namespace {

// Each byte's share of 255 with three decimals ("0.000" to "1.000"), as
// append_fixed writes it, made once.
using ChannelTexts = std::array<std::array<char, 5>, 256>;

const ChannelTexts& channel_texts() {
    static const ChannelTexts texts = [] {
        ChannelTexts made{};
        std::string text;
        for (std::size_t byte = 0; byte < made.size(); ++byte) {
            text.clear();
            append_fixed(text, static_cast<double>(byte) / 255.0, 3);
            std::copy_n(text.data(), 5, made[byte].data());
        }
        return made;
    }();
    return texts;
}

}  // namespace

ContentStream& ContentStream::color(Color color) {
    const ChannelTexts& texts = channel_texts();
    out_.append(texts[color.red].data(), 5);
    out_ += ' ';
    out_.append(texts[color.green].data(), 5);
    out_ += ' ';
    out_.append(texts[color.blue].data(), 5);
    return *this;
}

}  // namespace lorp
