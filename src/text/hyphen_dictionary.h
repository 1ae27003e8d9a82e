#pragma once

#include <hyphen.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lorp {

// One libhyphen pattern file, loaded. Files name their character set on their
// first line; UTF-8 and ISO 8859-1 are the ones callers can encode words in.
class HyphenDictionary {
public:
    enum class Charset : std::uint8_t { Utf8, Latin1 };

    // Null when the file does not load or its character set is another.
    static std::unique_ptr<HyphenDictionary> load(const std::string& path);

    HyphenDictionary(const HyphenDictionary&) = delete;
    HyphenDictionary& operator=(const HyphenDictionary&) = delete;
    ~HyphenDictionary();

    Charset charset() const { return charset_; }

    // For a lower-case word in the dictionary's character set, `letters`
    // characters long: replaces `marks` with one entry per letter, odd where a
    // hyphen may follow that letter. Marks stay within `remain` letters from
    // the start and `push` from the end, and points where the word would
    // change its spelling to break are left out. Safe from several threads.
    void mark(std::string_view word, std::size_t letters, std::size_t remain, std::size_t push,
              std::vector<char>& marks) const;

private:
    HyphenDictionary(HyphenDict* dict, Charset charset) : dict_(dict), charset_(charset) {}

    HyphenDict* dict_;
    Charset charset_;
    // libhyphen does not promise that hyphenating leaves a dictionary untouched.
    mutable std::mutex mutex_;
};

}  // namespace lorp
