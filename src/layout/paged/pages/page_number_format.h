#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lorp {

// How a page-sequence writes its page numbers, read once from its format,
// grouping-separator and grouping-size. The texts view the format string,
// which must outlive the record.
//
// The format is split into alphanumeric tokens and the punctuation between
// them. A page number takes the first alphanumeric token, preceded by the
// punctuation the format begins with and followed by the punctuation it ends
// with: "- 1 -" writes 7 as "- 7 -", "(i)" as "(vii)", "1." as "7.". The
// tokens are "1" (decimal; "01", "001" pad with zeros to the token's width,
// and the digits of another script, as in U+0661, write numbers in that
// script), "a" and "A" (a, b, ..., z, aa, ab, ...), and "i" and "I" (roman
// numerals, for 1 to 3999; other numbers are written in decimal). Any other
// alphanumeric token, and a format without one, counts as "1". Decimal
// digits are grouped when both a separator and a size above 0 are given.
struct PageNumberFormat {
    enum class Style : std::uint8_t { Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

    std::string_view prefix;
    std::string_view suffix;
    Style style = Style::Decimal;
    char32_t zero = U'0';         // the digit zero of a decimal token's script
    std::uint32_t min_width = 1;  // digits of a decimal token
    std::optional<char32_t> grouping_separator;
    std::uint64_t grouping_size = 0;  // 0: no grouping

    static PageNumberFormat parse(std::string_view format,
                                  std::optional<char32_t> grouping_separator = std::nullopt,
                                  std::optional<std::uint64_t> grouping_size = std::nullopt);

    // Appends the page number as this format writes it. Allocates nothing
    // beyond the growth of out.
    void append(std::string& out, std::uint64_t number) const;
};

}  // namespace lorp
