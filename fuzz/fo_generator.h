#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lorp_fuzz {

// Reads the fuzzer's bytes as a stream of choices; past the end every choice
// is 0, so any input, even an empty one, makes a document.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // 0 .. n-1 (n > 0).
    std::size_t below(std::size_t n) {
        const std::size_t v = n > 256 ? (std::size_t{byte()} << 8) | byte() : byte();
        return v % n;
    }
    // True `in256` times in 256.
    bool chance(unsigned in256) { return byte() < in256; }
    bool exhausted() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A well-formed XSL-FO document shaped by the choices: page masters and
// page-sequence masters of every kind, page sequences with static content,
// and flows of nested blocks, block-containers, tables, lists, footnotes,
// floats, markers, leaders, links, citations and graphics, whose attributes
// are properties of the catalogue with keywords they accept or values from
// a pool of lengths, numbers, colours, expressions and functions. Now and
// then a chain of elements thousands deep. Elements may also appear where
// they are not allowed, so the builders' refusals are reached too.
std::string generate_fo(Choices& choices);

}  // namespace lorp_fuzz
