/*
 * Finds where a UTF-8 word may take a hyphen: it decodes the word, keeps each letter's byte offset
 * and its lower-cased form in the dictionary's character set, lets the dictionary mark the
 * letters, and maps each odd mark after letter i to the offset of letter i+1.
 */
#include "text/hyphenator.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <limits>

#include "text/hyphen_dictionary.h"

namespace lorp {

namespace {

void append_utf8(std::string& out, UChar32 c) {
    char bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    out.append(bytes, static_cast<std::size_t>(length));
}

}  // namespace

void Hyphenator::hyphenate(const HyphenDictionary* dictionary, std::string_view word,
                           HyphenationCounts counts, std::vector<std::uint32_t>& points) {
    points.clear();
    if (dictionary == nullptr ||
        word.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return;
    }
    const bool utf8 = dictionary->charset() == HyphenDictionary::Charset::Utf8;

    // The patterns are lower-case.
    encoded_.clear();
    letter_offsets_.clear();
    const auto size = static_cast<std::int32_t>(word.size());
    // In "(word)" the "(" comes before any letter and is skipped and ")" sets this; in "don't" the
    // "t" after the apostrophe ends the call with no points.
    std::int32_t letters_end = -1;  // set at the first non-letter after a letter
    for (std::int32_t next = 0; next < size;) {
        const std::int32_t at = next;
        UChar32 c = 0;
        U8_NEXT(word.data(), next, size, c);
        if (c < 0) {
            return;
        }
        if (!u_isUAlphabetic(c)) {
            if (!letter_offsets_.empty() && letters_end < 0) {
                letters_end = at;
            }
            continue;
        }
        if (letters_end >= 0 || letter_offsets_.size() == max_hyphenated_letters) {
            return;
        }
        letter_offsets_.push_back(static_cast<std::uint32_t>(at));
        c = u_tolower(c);
        if (utf8) {
            append_utf8(encoded_, c);
        } else if (c <= 0xFF) {
            encoded_.push_back(static_cast<char>(c));
        } else {
            return;
        }
    }
    const std::size_t letters = letter_offsets_.size();
    const std::size_t remain = std::max<std::uint32_t>(counts.remain, 1);
    const std::size_t push = std::max<std::uint32_t>(counts.push, 1);
    if (letters < remain + push) {
        return;
    }
    // The offset after the last letter, so letter i+1 has an entry for every i: in "über" the
    // offsets are 0, 2, 3, 4 and end 5, and a mark after "b" gives 3.
    letter_offsets_.push_back(static_cast<std::uint32_t>(letters_end >= 0 ? letters_end : size));

    dictionary->mark(encoded_, letters, remain, push, marks_);
    for (std::size_t i = 0; i < letters; ++i) {
        if ((marks_[i] & 1) != 0) {
            points.push_back(letter_offsets_[i + 1]);
        }
    }
}

}  // namespace lorp
