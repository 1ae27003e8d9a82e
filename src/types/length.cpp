/*
 * Implements Length arithmetic and the reading and printing of length tokens. Integer sums,
 * differences and negation are done in 64 bits and clamped back to the 32-bit range. Real-valued
 * results, from scaling or from parsing, go through from_real_millipoints for rounding and
 * clamping. parse_length_token matches the last two characters against a unit table and converts
 * the number before them.
 */
#include "types/length.h"

#include <cmath>
#include <limits>

#include "types/number_text.h"
#include "types/real_number.h"

namespace lorp {

namespace {
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// Clamps a widened result: INT32_MAX + 1 computed in 64 bits gives INT32_MAX instead of wrapping.
std::int32_t saturate(std::int64_t value) {
    if (value < kMin) {
        return static_cast<std::int32_t>(kMin);
    }
    if (value > kMax) {
        return static_cast<std::int32_t>(kMax);
    }
    return static_cast<std::int32_t>(value);
}

enum class Scale { Em, Millipoints, Points };

// How a suffix converts: Em keeps the number as a multiple, Millipoints multiplies it by factor,
// and Points multiplies it by factor and then by 1000.
struct Unit {
    std::string_view suffix;
    Scale scale;
    double factor;
};

// Tried in this order. px and ex are defined in points (0.75pt and 6pt) and
// multiply in that order, so that their rounding follows the definition.
constexpr Unit kUnits[] = {{"em", Scale::Em, 1},
                           {"pt", Scale::Millipoints, kMillipointsPerPoint},
                           {"px", Scale::Points, 0.75},
                           {"mm", Scale::Millipoints, kMillipointsPerMillimetre},
                           {"cm", Scale::Millipoints, kMillipointsPerCentimetre},
                           {"in", Scale::Millipoints, kMillipointsPerInch},
                           {"ex", Scale::Points, 6},
                           {"pc", Scale::Millipoints, kMillipointsPerPica}};
}  // namespace

Length Length::from_real_millipoints(double millipoints) {
    if (std::isnan(millipoints)) {
        return Length();
    }
    // 2.5 becomes 3 and -2.5 becomes -3; the limit checks run after rounding, and both limits are
    // exact in a double.
    double rounded = std::round(millipoints);  // halves away from zero
    if (rounded <= static_cast<double>(kMin)) {
        return Length(static_cast<std::int32_t>(kMin));
    }
    if (rounded >= static_cast<double>(kMax)) {
        return Length(static_cast<std::int32_t>(kMax));
    }
    return Length(static_cast<std::int32_t>(rounded));
}

Length operator+(Length a, Length b) {
    return Length(saturate(std::int64_t{a.millipoints_} + b.millipoints_));
}

Length operator-(Length a, Length b) {
    return Length(saturate(std::int64_t{a.millipoints_} - b.millipoints_));
}

Length Length::operator-() const {
    // Negating INT32_MIN gives 2147483648 in 64 bits, which clamps to INT32_MAX.
    return Length(saturate(-std::int64_t{millipoints_}));
}

Length Length::scaled(double factor) const {
    return from_real_millipoints(static_cast<double>(millipoints_) * factor);
}

// Rounds toward zero: -7 millipoints divided by 2 gives -3.
Length Length::divided(std::int32_t divisor) const {
    return Length(millipoints_ / divisor);
}

std::optional<LengthToken> parse_length_token(std::string_view token, LengthUnits units) {
    if (token.size() < 2) {
        return std::nullopt;
    }
    // Every unit suffix is two characters, so only the tail is compared; "12pt" leaves "12" and
    // gives 12000 millipoints, and "2px" gives 2 × 0.75 × 1000 = 1500.
    std::string_view suffix = token.substr(token.size() - 2);
    for (const Unit& unit : kUnits) {
        // With LengthUnits::Simple a pc suffix is skipped like an unknown one, so "1pc" reads as
        // nothing.
        if (suffix != unit.suffix || (unit.suffix == "pc" && units != LengthUnits::WithPica)) {
            continue;
        }
        std::optional<double> number = parse_real(token.substr(0, token.size() - 2));
        if (!number) {
            return std::nullopt;
        }
        switch (unit.scale) {
            case Scale::Em:
                return EmMultiple{*number};
            case Scale::Millipoints:
                return Length::from_real_millipoints(*number * unit.factor);
            case Scale::Points:
                return Length::from_real_millipoints(*number * unit.factor * 1000.0);
        }
    }
    return std::nullopt;
}

void append_length(std::string& out, Length length) {
    append_shortest(out, length.points());
    out += "pt";
}

std::string length_text(Length length) {
    std::string out;
    append_length(out, length);
    return out;
}

std::string display(Length length) {
    std::string out = "Length(";
    append_length(out, length);
    out += ')';
    return out;
}

}  // namespace lorp
