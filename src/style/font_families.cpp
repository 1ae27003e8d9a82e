/*
 * Turns a font-family value into its ordered list of names and caches one list per payload. On a
 * miss, names() rejoins the value's tokens into one owned string and splits it at commas. Each
 * piece is trimmed and loses one pair of matching quotes, and is kept as a view into that string.
 * lists_ owns each List through a unique_ptr, so the views and the returned span stay in place as
 * more lists are added.
 */
#include "style/font_families.h"

#include "types/white_space.h"

namespace lorp {

namespace {

// A quote pair is stripped only when both ends hold the same quote character, so 'Arial' becomes
// Arial while 'Arial" stays as written.
std::string_view unquoted(std::string_view name) {
    if (name.size() >= 2 && (name.front() == '\'' || name.front() == '"') &&
        name.back() == name.front()) {
        return name.substr(1, name.size() - 2);
    }
    return name;
}

// The value's tokens joined by single blanks: what was written, up to the
// white space between tokens.
std::string joined_text(const PropertyValue& value) {
    if (const std::string* text = value.string()) {
        return *text;
    }
    std::string out;
    if (const std::vector<PropertyValue>* items = value.list()) {
        for (const PropertyValue& item : *items) {
            if (const std::string* text = item.string()) {
                if (!out.empty()) {
                    out += ' ';
                }
                out += *text;
            }
        }
    }
    return out;
}

}  // namespace

std::span<const std::string_view> FontFamilies::names(const PropertyValue& value) {
    const std::uint64_t key = value.payload_bits();
    // A value that is neither a string nor a list has no names; it gets an empty span and is not
    // cached.
    if (value.string() == nullptr && value.list() == nullptr) {
        return {};
    }
    if (const auto found = by_payload_.find(key); found != by_payload_.end()) {
        return found->second->names;
    }
    auto list = std::make_unique<List>();
    list->text = joined_text(value);
    const std::string_view text = list->text;
    std::size_t start = 0;
    // The `<=` lets the piece after the last comma be read; empty pieces, as in "a,,b" or after a
    // trailing comma, are dropped below.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            comma = text.size();
        }
        const std::string_view name = unquoted(trim_white_space(text.substr(start, comma - start)));
        if (!name.empty()) {
            list->names.push_back(name);
        }
        start = comma + 1;
    }
    const List* kept = list.get();
    lists_.push_back(std::move(list));
    by_payload_.emplace(key, kept);
    return kept->names;
}

}  // namespace lorp
