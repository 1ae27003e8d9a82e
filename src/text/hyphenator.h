#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/hyphen_dictionary_store.h"

namespace lorp {

// hyphenation-remain-character-count and hyphenation-push-character-count:
// the fewest characters a hyphenated word keeps before and after the hyphen.
struct HyphenationCounts {
    std::uint32_t remain = 2;
    std::uint32_t push = 2;
};

// Hyphenation points of words, by the pattern dictionaries of a store. One
// hyphenator serves one thread; it keeps its buffers between words.
class Hyphenator {
public:
    explicit Hyphenator(HyphenDictionaryStore& store = HyphenDictionaryStore::shared())
        : store_(&store) {}

    // The dictionary for an xml:lang-style tag, or null: words of a language
    // without one are not hyphenated. Look it up once per run of text.
    const HyphenDictionary* dictionary_for(std::string_view language) {
        return store_->find(language);
    }

    // Replaces `points` with the byte offsets in the UTF-8 `word` where it may
    // break with a hyphen, in increasing order; the hyphen goes before the
    // byte at each offset. Non-letters leading or trailing the word are left
    // out of it and of the counts; a word with a non-letter inside (a digit,
    // an apostrophe, a hyphen) gets no points, nor does a word of more than
    // max_hyphenated_letters letters or with a letter the dictionary's
    // character set lacks. Counts of 0 act as 1.
    void hyphenate(const HyphenDictionary* dictionary, std::string_view word,
                   HyphenationCounts counts, std::vector<std::uint32_t>& points);

    static constexpr std::size_t max_hyphenated_letters = 255;

private:
    HyphenDictionaryStore* store_;
    // The word's letters, lower-cased, in the dictionary's character set; the
    // byte offset in the word of each letter and of the end of the last; the
    // dictionary's marks.
    std::string encoded_;
    std::vector<std::uint32_t> letter_offsets_;
    std::vector<char> marks_;
};

}  // namespace lorp
