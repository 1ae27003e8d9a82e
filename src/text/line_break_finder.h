#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "error/result.h"

namespace lorp {

// A place where a line may end, as the byte offset of the first byte of the
// next line: white space before it stays on the line that ends. `mandatory`
// breaks follow a line feed, CR LF, NEL, form feed, U+2028 or U+2029.
struct BreakOpportunity {
    std::uint32_t offset = 0;
    bool mandatory = false;

    friend bool operator==(const BreakOpportunity&, const BreakOpportunity&) = default;
};

// Finds the line-break opportunities of a paragraph's UTF-8 text by Unicode's
// line-breaking rules (UAX #14, root locale), reading the bytes in place. It
// also breaks after a run of "/" inside a token when a letter or digit follows
// ("1/2", "and/or"), which the rules alone do not always allow.
//
// Opening the break iterator costs far more than running it: make one finder
// per conversion and reuse it; clone() gives another thread its own.
class LineBreakFinder {
public:
    static Result<LineBreakFinder> create();

    LineBreakFinder(LineBreakFinder&&) noexcept;
    LineBreakFinder& operator=(LineBreakFinder&&) noexcept;
    ~LineBreakFinder();

    // An independent finder over the same compiled rules.
    Result<LineBreakFinder> clone() const;

    // Replaces `out` with the opportunities of `text` in increasing order, each
    // strictly inside the text: its end always ends a line and is not listed.
    // Allocates nothing once `out` has the capacity. Fails only for texts of
    // 2 GiB or more, or when ICU reports an error.
    Status find(std::string_view text, std::vector<BreakOpportunity>& out);

private:
    struct State;
    explicit LineBreakFinder(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace lorp
