/*
 * Reads the size an instream-foreign-object's markup declares. foreign_object_size finds the root
 * element's start tag, attribute pulls the quoted width and height values out of that tag, and
 * length_of turns each value into millipoints. Only that one tag is read. A missing, unquoted,
 * unreadable or non-positive value on either side leaves the whole answer empty.
 */
#include "layout/paged/foreign_object.h"

#include <charconv>
#include <variant>

#include "types/length.h"
#include "types/white_space.h"

namespace lorp {

namespace {

// The value of an attribute of the start tag `tag`, quotes taken off.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    // A hit of `name` counts only when white space comes just before it, so "stroke-width" is not
    // taken for "width". `at` moves past the hit before the checks, so a failed match resumes the
    // search after it.
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool starts = at > 0 && white_space_length_at(tag, at - 1) > 0;
        std::size_t p = at + name.size();
        at = p;
        if (!starts) {
            continue;
        }
        while (white_space_length_at(tag, p) > 0) {
            p += white_space_length_at(tag, p);
        }
        if (p >= tag.size() || tag[p] != '=') {
            continue;
        }
        ++p;
        while (white_space_length_at(tag, p) > 0) {
            p += white_space_length_at(tag, p);
        }
        // Only quoted values are read. The value runs to the next quote of the same kind as the
        // opening one, and an unclosed quote ends the search with nothing.
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) {
            continue;
        }
        const std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

// A bare number is in points, so "72" gives 72000 millipoints. Otherwise the text must parse as a
// length token that holds a Length; any other kind of token gives nothing.
std::optional<std::int32_t> length_of(std::string_view text) {
    text = trim_white_space(text);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) {
        return Length::from_points(number).millipoints();
    }
    const std::optional<LengthToken> token = parse_length_token(text);
    if (const Length* length = token ? std::get_if<Length>(&*token) : nullptr) {
        return length->millipoints();
    }
    return std::nullopt;
}

}  // namespace

std::optional<ForeignObjectSize> foreign_object_size(std::string_view markup) {
    // The root's start tag: the first tag that is neither a declaration nor
    // a comment nor a processing instruction.
    std::size_t at = 0;
    // A '<' followed by '?' or '!' opens a declaration, comment or processing instruction and is
    // skipped. A '<' as the very last character is skipped too, which leaves `at` at npos.
    while ((at = markup.find('<', at)) != std::string_view::npos) {
        if (at + 1 < markup.size() && markup[at + 1] != '?' && markup[at + 1] != '!') {
            break;
        }
        ++at;
    }
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // Without a closing '>', the tag runs to the end of the markup.
    const std::size_t end = markup.find('>', at);
    const std::string_view tag =
        markup.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    const std::optional<std::string_view> width = attribute(tag, "width");
    const std::optional<std::string_view> height = attribute(tag, "height");
    if (!width || !height) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> w = length_of(*width);
    const std::optional<std::int32_t> h = length_of(*height);
    // Zero and negative sizes are refused, so a returned size is positive on both sides.
    if (!w || !h || *w <= 0 || *h <= 0) {
        return std::nullopt;
    }
    return ForeignObjectSize{*w, *h};
}

}  // namespace lorp
