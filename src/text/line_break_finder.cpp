/*
 * Wraps one ICU line break iterator per finder. create() opens it for the root locale, and clone()
 * copies it. find() points it at the caller's UTF-8 bytes through the UText kept in State, walks
 * the boundaries and records each one before the text's end. Between consecutive boundaries,
 * add_slash_breaks inserts the breaks after runs of "/", so the output stays in increasing order.
 */
#include "text/line_break_finder.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <cstring>
#include <limits>
#include <string>

namespace lorp {

// Copying is deleted because the destructor closes both handles, so a copy would close them a
// second time.
struct LineBreakFinder::State {
    explicit State(UBreakIterator* it) : iterator(it) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        ubrk_close(iterator);
        utext_close(&text);
    }

    UBreakIterator* iterator;
    // Reopened over each text: its buffer is allocated once, and the iterator's
    // own shallow clone of it keeps its buffer too.
    UText text = UTEXT_INITIALIZER;
};

namespace {

ConversionError icu_error(const char* what, UErrorCode status) {
    return ConversionError::generic(std::string("ICU ") + what + ": " + u_errorName(status));
}

bool is_ascii_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Appends the breaks after runs of "/" inside [begin, end), a stretch that
// holds no opportunity of the Unicode rules.
void add_slash_breaks(std::string_view text, std::size_t begin, std::size_t end,
                      std::vector<BreakOpportunity>& out) {
    std::size_t at = begin;
    while (at < end) {
        const void* found = std::memchr(text.data() + at, '/', end - at);
        if (found == nullptr) {
            return;
        }
        const std::size_t run_begin = static_cast<const char*>(found) - text.data();
        std::size_t run_end = run_begin;
        while (run_end < end && text[run_end] == '/') {
            ++run_end;
        }
        at = run_end;
        // A run gives no break when it starts the stretch, follows ASCII white space, or reaches
        // the stretch's end, which is already a boundary or the text's end. Otherwise it breaks
        // only when a letter or digit comes next: in "and/or" the run at offset 3 is followed by
        // "o", so offset 4 is added.
        if (run_begin == begin || is_ascii_space(text[run_begin - 1]) || run_end == end) {
            continue;
        }
        std::size_t next = run_end;
        UChar32 c = 0;
        // U8_NEXT decodes the code point after the run; a malformed sequence leaves c negative,
        // which adds no break.
        U8_NEXT(text.data(), next, text.size(), c);
        if (c >= 0 && u_isalnum(c)) {
            out.push_back({static_cast<std::uint32_t>(run_end), false});
        }
    }
}

}  // namespace

// Defined here, where State is complete, because destroying or replacing the unique_ptr<State>
// needs State's full type.
LineBreakFinder::LineBreakFinder(std::unique_ptr<State> state) : state_(std::move(state)) {}
LineBreakFinder::LineBreakFinder(LineBreakFinder&&) noexcept = default;
LineBreakFinder& LineBreakFinder::operator=(LineBreakFinder&&) noexcept = default;
LineBreakFinder::~LineBreakFinder() = default;

Result<LineBreakFinder> LineBreakFinder::create() {
    UErrorCode status = U_ZERO_ERROR;
    // "" is the root locale: the same rules whatever the process locale is.
    UBreakIterator* iterator = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    if (U_FAILURE(status)) {
        ubrk_close(iterator);
        return icu_error("line break iterator", status);
    }
    return LineBreakFinder(std::make_unique<State>(iterator));
}

Result<LineBreakFinder> LineBreakFinder::clone() const {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* iterator = ubrk_clone(state_->iterator, &status);
    if (U_FAILURE(status)) {
        ubrk_close(iterator);
        return icu_error("line break iterator clone", status);
    }
    return LineBreakFinder(std::make_unique<State>(iterator));
}

Status LineBreakFinder::find(std::string_view text, std::vector<BreakOpportunity>& out) {
    out.clear();
    // ICU gives break positions as int32_t, so a text whose size does not fit is refused, with out
    // already cleared.
    if (text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return ConversionError::generic("Text of 2 GiB or more cannot be broken into lines");
    }
    UErrorCode status = U_ZERO_ERROR;
    // Both calls share status, and ICU calls return at once on a failed status, so the single
    // check covers both.
    utext_openUTF8(&state_->text, text.data(), static_cast<std::int64_t>(text.size()), &status);
    ubrk_setUText(state_->iterator, &state_->text, &status);
    if (U_FAILURE(status)) {
        return icu_error("line breaking", status);
    }
    const auto end = static_cast<std::int32_t>(text.size());
    std::int32_t previous = 0;
    for (std::int32_t at = ubrk_next(state_->iterator); at != UBRK_DONE && at < end;
         at = ubrk_next(state_->iterator)) {
        add_slash_breaks(text, static_cast<std::size_t>(previous), static_cast<std::size_t>(at),
                         out);
        // Statuses in [UBRK_LINE_HARD, UBRK_LINE_HARD_LIMIT) mark mandatory breaks. A boundary at
        // the text's end is excluded by the loop, since the end always ends a line.
        const std::int32_t rule = ubrk_getRuleStatus(state_->iterator);
        out.push_back({static_cast<std::uint32_t>(at),
                       rule >= UBRK_LINE_HARD && rule < UBRK_LINE_HARD_LIMIT});
        previous = at;
    }
    // The stretch after the last boundary still gets its slash breaks.
    add_slash_breaks(text, static_cast<std::size_t>(previous), text.size(), out);
    // Let go of the caller's bytes: the iterator must not point into them once
    // they may be freed.
    utext_openUTF8(&state_->text, "", 0, &status);
    ubrk_setUText(state_->iterator, &state_->text, &status);
    return ok_status();
}

}  // namespace lorp
