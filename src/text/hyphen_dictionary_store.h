#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lorp {

class HyphenDictionary;

inline constexpr std::string_view default_hyphen_dictionary_dir = "/usr/share/hyphen";

// The hyphenation dictionaries of one directory, each loaded when a language
// first asks for it and kept until the store goes. Loading is slow (libhyphen
// takes seconds of CPU over the German patterns), so conversions share the
// process's store rather than each loading its own.
class HyphenDictionaryStore {
public:
    explicit HyphenDictionaryStore(std::string dictionary_dir);
    HyphenDictionaryStore(const HyphenDictionaryStore&) = delete;
    HyphenDictionaryStore& operator=(const HyphenDictionaryStore&) = delete;
    ~HyphenDictionaryStore();

    // The process's store over default_hyphen_dictionary_dir.
    static HyphenDictionaryStore& shared();

    // The dictionary for an xml:lang-style tag ("en", "en-US", "de_AT"): the
    // first of hyphen_dictionary_names that loads. Null when none does; that
    // is not an error. Safe from several threads; tags naming the same file
    // share one dictionary.
    const HyphenDictionary* find(std::string_view language);

private:
    const HyphenDictionary* load(std::string_view language);

    std::string dictionary_dir_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, const HyphenDictionary*>> languages_;
    // By canonical path; null where the file did not load.
    std::vector<std::pair<std::string, std::unique_ptr<HyphenDictionary>>> files_;
};

}  // namespace lorp
