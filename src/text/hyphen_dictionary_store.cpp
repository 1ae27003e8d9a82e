/*
 * Caches dictionaries twice under one mutex: languages_ answers a tag seen before, and files_
 * holds each file loaded, by canonical path, so tags that resolve to one file share it. Both keep
 * failures, a null for a tag or a file, so nothing missing or unloadable is tried twice.
 */
#include "text/hyphen_dictionary_store.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "text/hyphen_dictionary.h"
#include "text/hyphen_dictionary_names.h"

namespace lorp {

HyphenDictionaryStore::HyphenDictionaryStore(std::string dictionary_dir)
    : dictionary_dir_(std::move(dictionary_dir)) {}

HyphenDictionaryStore::~HyphenDictionaryStore() = default;

HyphenDictionaryStore& HyphenDictionaryStore::shared() {
    // A function-local static: built on the first call, and the language runs that construction
    // once even when several threads call together.
    static HyphenDictionaryStore store{std::string(default_hyphen_dictionary_dir)};
    return store;
}

const HyphenDictionary* HyphenDictionaryStore::find(std::string_view language) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Tags match byte for byte, so "en-US" and "en_us" each get an entry of their own.
    for (const auto& [tag, dictionary] : languages_) {
        if (tag == language) {
            return dictionary;
        }
    }
    const HyphenDictionary* dictionary = load(language);
    languages_.emplace_back(std::string(language), dictionary);
    return dictionary;
}

const HyphenDictionary* HyphenDictionaryStore::load(std::string_view language) {
    namespace fs = std::filesystem;
    for (const std::string& name : hyphen_dictionary_names(language)) {
        std::error_code error;
        // canonical fails for a file that is absent, which skips that name.
        const fs::path path = fs::canonical(fs::path(dictionary_dir_) / name, error);
        if (error || !fs::is_regular_file(path, error)) {
            continue;
        }
        std::string key = path.string();
        auto file = std::find_if(files_.begin(), files_.end(),
                                 [&key](const auto& entry) { return entry.first == key; });
        if (file == files_.end()) {
            std::unique_ptr<HyphenDictionary> dictionary = HyphenDictionary::load(key);
            files_.emplace_back(std::move(key), std::move(dictionary));
            file = files_.end() - 1;
        }
        if (file->second) {
            return file->second.get();
        }
    }
    return nullptr;
}

}  // namespace lorp
