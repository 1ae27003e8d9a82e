#include "text/hyphen_dictionary.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace lorp {

namespace {

// The character set a dictionary names on its first line.
std::optional<HyphenDictionary::Charset> charset_of(const HyphenDict& dict) {
    std::string_view name(dict.cset, strnlen(dict.cset, sizeof dict.cset));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r' || name.back() == '\n')) {
        name.remove_suffix(1);
    }
    if (name == "UTF-8") {
        return HyphenDictionary::Charset::Utf8;
    }
    if (name == "ISO8859-1" || name == "ISO-8859-1") {
        return HyphenDictionary::Charset::Latin1;
    }
    return std::nullopt;
}

// The arrays libhyphen allocates when a dictionary has patterns that change
// a word's spelling where it breaks, `size` entries each.
class Replacements {
public:
    explicit Replacements(std::size_t size) : size_(size) {}
    Replacements(const Replacements&) = delete;
    Replacements& operator=(const Replacements&) = delete;
    ~Replacements() {
        if (rep != nullptr) {
            for (std::size_t i = 0; i < size_; ++i) {
                std::free(rep[i]);
            }
        }
        std::free(rep);
        std::free(pos);
        std::free(cut);
    }

    // "Schiffahrt" breaks as "Schiff-fahrt" in the old German spelling: no
    // place for a plain hyphen.
    bool replaces_at(std::size_t i) const { return rep != nullptr && rep[i] != nullptr; }

    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;

private:
    std::size_t size_;
};

}  // namespace

std::unique_ptr<HyphenDictionary> HyphenDictionary::load(const std::string& path) {
    HyphenDict* dict = hnj_hyphen_load(path.c_str());
    if (dict == nullptr) {
        return nullptr;
    }
    const std::optional<Charset> charset = charset_of(*dict);
    if (!charset) {
        hnj_hyphen_free(dict);
        return nullptr;
    }
    return std::unique_ptr<HyphenDictionary>(new HyphenDictionary(dict, *charset));
}

HyphenDictionary::~HyphenDictionary() {
    hnj_hyphen_free(dict_);
}

void HyphenDictionary::mark(std::string_view word, std::size_t letters, std::size_t remain,
                            std::size_t push, std::vector<char>& marks) const {
    // libhyphen wants room for five more than the word's bytes. For UTF-8
    // dictionaries it answers per character, so entry i is always letter i.
    marks.assign(word.size() + 5, '\0');
    Replacements replacements(word.size());
    int failed = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        failed =
            hnj_hyphen_hyphenate3(dict_, word.data(), static_cast<int>(word.size()), marks.data(),
                                  nullptr, &replacements.rep, &replacements.pos, &replacements.cut,
                                  static_cast<int>(remain), static_cast<int>(push), 0, 0);
    }
    marks.resize(letters);
    for (std::size_t i = 0; i < letters; ++i) {
        const bool allowed = failed == 0 && i + 1 >= remain && i + 1 + push <= letters &&
                             !replacements.replaces_at(i);
        if (!allowed) {
            marks[i] = 0;
        }
    }
}

}  // namespace lorp
