/*
 * Parses colours written as "#RRGGBB", "#RRGGBBAA" or one of a fixed set of case-insensitive
 * names, and prints a colour back as upper-case hex. Hex pairs fill red, green, blue and alpha in
 * that order. display() leaves alpha out when it is 255, so an opaque colour prints in the
 * six-digit form.
 */
#include "types/color.h"

#include "types/ascii_case.h"
#include "types/hex_digit.h"

namespace lorp {

namespace {
struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be lower case, because equals_ignoring_case folds only the input. Synonyms such as
// lime and green share one value, and the linear search takes the first match.
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}},
    {"red", {255, 0, 0, 255}},       {"green", {0, 255, 0, 255}},
    {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"yellow", {255, 255, 0, 255}},  {"cyan", {0, 255, 255, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"gray", {128, 128, 128, 255}},
    {"grey", {128, 128, 128, 255}},  {"silver", {192, 192, 192, 255}},
    {"maroon", {128, 0, 0, 255}},    {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},
    {"purple", {128, 0, 128, 255}},  {"orange", {255, 165, 0, 255}},
    {"transparent", {0, 0, 0, 0}},
};
static_assert(std::size(kNamedColors) == 21);

// Reads two hex digits, high first, and leaves out untouched when hex_digit_value rejects either.
bool read_hex_byte(std::string_view pair, std::uint8_t& out) {
    int high = hex_digit_value(pair[0]);
    int low = hex_digit_value(pair[1]);
    if (high < 0 || low < 0) {
        return false;
    }
    out = static_cast<std::uint8_t>(high * 16 + low);
    return true;
}

void append_hex_byte(std::string& out, std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}
}  // namespace

std::optional<Color> parse_color(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text[0] == '#') {
        if (text.size() != 7 && text.size() != 9) {
            return std::nullopt;
        }
        Color color;
        std::uint8_t* channels[] = {&color.red, &color.green, &color.blue, &color.alpha};
        // Seven characters give three pairs and nine give four. For example, "#FF8000" fills red
        // 255, green 128 and blue 0, and alpha keeps Color's default.
        std::size_t pairs = (text.size() - 1) / 2;
        for (std::size_t i = 0; i < pairs; ++i) {
            if (!read_hex_byte(text.substr(1 + 2 * i, 2), *channels[i])) {
                return std::nullopt;
            }
        }
        return color;
    }
    for (const NamedColor& named : kNamedColors) {
        if (equals_ignoring_case(text, named.name)) {
            return named.color;
        }
    }
    return std::nullopt;
}

// For example, {255, 165, 0, 255} displays as "Color(#FFA500)", and an alpha of 128 would append
// "80".
std::string display(Color color) {
    std::string out = "Color(#";
    append_hex_byte(out, color.red);
    append_hex_byte(out, color.green);
    append_hex_byte(out, color.blue);
    if (color.alpha != 255) {
        append_hex_byte(out, color.alpha);
    }
    out += ')';
    return out;
}

}  // namespace lorp
