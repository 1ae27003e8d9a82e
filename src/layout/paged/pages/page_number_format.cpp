/*
 * Reads a page-number format once into a record and writes numbers with it. parse splits off the
 * punctuation before the first alphanumeric token and after the last one, and read_token takes the
 * style, or the zero digit and padding width, from that first token. append writes prefix, number
 * and suffix. The decimal writer serves the decimal style and also the numbers the alphabetic and
 * roman styles cannot show.
 */
#include "layout/paged/pages/page_number_format.h"

#include <unicode/uchar.h>

#include <array>

#include "types/utf8.h"

namespace lorp {

namespace {

// Letters and digits of every script, as the format's tokens are made of.
bool alphanumeric(char32_t c) {
    // General categories L and N, so letters of any kind and decimal, letter and other numbers.
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

// The code point at text[pos] and the position after it.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    std::size_t length = 1;
    const char32_t c = decode_utf8(text, pos, length);
    pos += length;
    return c;
}

void read_token(PageNumberFormat& format, std::string_view token) {
    std::size_t pos = 0;
    const char32_t first = next_code_point(token, pos);
    // Only a token of exactly one code point names a letter style; "ii" or "ab" fall through to
    // the digit test and stay decimal.
    if (pos == token.size()) {
        switch (first) {
            case U'a':
                format.style = PageNumberFormat::Style::LowerAlpha;
                return;
            case U'A':
                format.style = PageNumberFormat::Style::UpperAlpha;
                return;
            case U'i':
                format.style = PageNumberFormat::Style::LowerRoman;
                return;
            case U'I':
                format.style = PageNumberFormat::Style::UpperRoman;
                return;
            default:
                break;
        }
    }
    // Zeros and a final one, all digits of one script: "1", "001", U+0661.
    const std::int32_t first_value = u_charDigitValue(static_cast<UChar32>(first));
    // Not a decimal digit: the record keeps its defaults, so the token counts as "1".
    if (first_value < 0) {
        return;
    }
    // The zero of the first digit's script: U+0661 has value 1, so zero is U+0660.
    const char32_t zero = first - static_cast<char32_t>(first_value);
    std::uint32_t width = 1;
    char32_t c = first;
    // Every code point before the last must be that zero, and width counts them all. For "001",
    // two zeros pass, c ends as '1' and width is 3.
    while (pos < token.size()) {
        if (c != zero) {
            return;
        }
        c = next_code_point(token, pos);
        ++width;
    }
    // The last digit must be the one of the same script, zero + 1 with digit value 1; "0" fails
    // here and leaves the defaults.
    if (c == zero + 1 && u_charDigitValue(static_cast<UChar32>(c)) == 1) {
        format.zero = zero;
        format.min_width = width;
    }
}

void append_digit(std::string& out, char32_t zero, unsigned digit) {
    // An ASCII zero gives a single byte; the digits of any other script are encoded as UTF-8 from
    // zero + digit.
    if (zero == U'0') {
        out += static_cast<char>('0' + digit);
    } else {
        append_utf8(out, zero + digit);
    }
}

void append_decimal(std::string& out, const PageNumberFormat& format, std::uint64_t number) {
    // Twenty places hold the largest uint64, which has 20 decimal digits.
    std::array<char, 20> digits;  // least significant first
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>(number % 10);
        number /= 10;
    } while (number != 0);
    const std::uint64_t total = std::max<std::uint64_t>(count, format.min_width);
    const bool grouped = format.grouping_separator && format.grouping_size > 0;
    // left counts the digits still to write, this one included, and positions beyond the number's
    // own digits write zero. A separator goes before each digit whose left is a multiple of the
    // size, except the first: 5 with width 3 and size 2 writes 0,05.
    for (std::uint64_t left = total; left > 0; --left) {
        if (grouped && left != total && left % format.grouping_size == 0) {
            append_utf8(out, *format.grouping_separator);
        }
        const unsigned digit = left <= count ? static_cast<unsigned>(digits[left - 1]) : 0;
        append_digit(out, format.zero, digit);
    }
}

// 1 is a, 26 is z, 27 is aa: base 26 without a zero digit.
void append_alphabetic(std::string& out, std::uint64_t number, char a) {
    std::array<char, 14> letters;  // least significant first; 26^14 > 2^64
    std::size_t count = 0;
    // Decrementing before each letter makes the count bijective: 27 becomes 26, giving 'a' with 1
    // left, which becomes 0 and gives another 'a', so "aa".
    while (number > 0) {
        --number;
        letters[count++] = static_cast<char>(a + number % 26);
        number /= 26;
    }
    while (count > 0) {
        out += letters[--count];
    }
}

void append_roman(std::string& out, std::uint64_t number, bool upper) {
    struct Numeral {
        unsigned value;
        const char* lower;
        const char* upper;
    };
    static constexpr Numeral kNumerals[] = {
        {1000, "m", "M"}, {900, "cm", "CM"}, {500, "d", "D"},  {400, "cd", "CD"}, {100, "c", "C"},
        {90, "xc", "XC"}, {50, "l", "L"},    {40, "xl", "XL"}, {10, "x", "X"},    {9, "ix", "IX"},
        {5, "v", "V"},    {4, "iv", "IV"},   {1, "i", "I"},
    };
    // Greedy from the largest value; the subtractive pairs make 1994 MCMXCIV. Called only for 1 to
    // 3999.
    for (const Numeral& numeral : kNumerals) {
        while (number >= numeral.value) {
            out += upper ? numeral.upper : numeral.lower;
            number -= numeral.value;
        }
    }
}

}  // namespace

PageNumberFormat PageNumberFormat::parse(std::string_view format,
                                         std::optional<char32_t> grouping_separator,
                                         std::optional<std::uint64_t> grouping_size) {
    // Grouping is kept only when both a separator and a size are given; a size of 0 is ignored
    // later when writing.
    PageNumberFormat result;
    if (grouping_separator && grouping_size) {
        result.grouping_separator = grouping_separator;
        result.grouping_size = *grouping_size;
    }
    // The first alphanumeric token and the end of the last one.
    std::size_t token_start = format.size();
    std::size_t token_end = format.size();
    std::size_t tokens_end = format.size();
    bool in_token = false;
    // One pass over code points. token_start is set once, at the first alphanumeric, and token_end
    // once, at the first non-alphanumeric after it; tokens_end moves past each alphanumeric. For
    // "- 1 -" they end as 2, 3 and 3.
    for (std::size_t pos = 0; pos < format.size();) {
        const std::size_t at = pos;
        const bool letter_or_digit = alphanumeric(next_code_point(format, pos));
        if (letter_or_digit && token_start == format.size()) {
            token_start = at;
        } else if (!letter_or_digit && in_token && token_end == format.size()) {
            token_end = at;
        }
        if (letter_or_digit) {
            tokens_end = pos;
        }
        in_token = letter_or_digit;
    }
    result.prefix = format.substr(0, token_start);
    // No alphanumeric at all: the whole format is prefix, the suffix stays empty and the number is
    // plain decimal.
    if (token_start == format.size()) {
        return result;
    }
    result.suffix = format.substr(tokens_end);
    read_token(result, format.substr(token_start, token_end - token_start));
    return result;
}

void PageNumberFormat::append(std::string& out, std::uint64_t number) const {
    out += prefix;
    switch (style) {
        case Style::Decimal:
            append_decimal(out, *this, number);
            break;
        case Style::LowerAlpha:
        case Style::UpperAlpha:
            // Zero has no letter, so it is written in decimal.
            if (number == 0) {
                append_decimal(out, *this, number);
            } else {
                append_alphabetic(out, number, style == Style::UpperAlpha ? 'A' : 'a');
            }
            break;
        case Style::LowerRoman:
        case Style::UpperRoman:
            if (number == 0 || number > 3999) {
                append_decimal(out, *this, number);
            } else {
                append_roman(out, number, style == Style::UpperRoman);
            }
            break;
    }
    out += suffix;
}

}  // namespace lorp
