/*
 * Splits expression text into tokens in one forward pass. run skips white space, noting whether
 * any was skipped, and hands each token's first character to next. next picks the kind from that
 * character and from the last token appended (after_operand), which settles signs and div/mod.
 * Token texts are views into the input, so the input must outlive the tokens. When a character
 * fits no token, lexing stops with false, and tokens already appended stay in the caller's vector.
 */
#include "properties/parse/expression_lexer.h"

namespace lorp {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_name_start(char c) {
    return is_letter(c) || c == '_';
}
bool is_name_char(char c) {
    return is_name_start(c) || is_digit(c) || c == '-' || c == '.';
}

class Lexer {
public:
    Lexer(std::string_view text, std::vector<ExpressionToken>& tokens)
        : text_(text), tokens_(tokens) {}

    bool run() {
        while (true) {
            // Reset for each token, so only white space directly before a token marks it as
            // spaced.
            bool spaced = false;
            while (at_ < text_.size() && is_space(text_[at_])) {
                ++at_;
                spaced = true;
            }
            if (at_ == text_.size()) {
                return true;
            }
            if (!next(spaced)) {
                return false;
            }
        }
    }

private:
    // Whether the last token ends an operand, so an operator is due.
    bool after_operand() const {
        // With no token yet an operand is due, so a leading "-1pt" is one number and a leading
        // "div" is a name.
        if (tokens_.empty()) {
            return false;
        }
        switch (tokens_.back().kind) {
            case ExpressionTokenKind::Numeric:
            case ExpressionTokenKind::Name:
            case ExpressionTokenKind::Literal:
            case ExpressionTokenKind::Close:
                return true;
            case ExpressionTokenKind::Function:
            case ExpressionTokenKind::Plus:
            case ExpressionTokenKind::Minus:
            case ExpressionTokenKind::Times:
            case ExpressionTokenKind::Div:
            case ExpressionTokenKind::Mod:
            case ExpressionTokenKind::Open:
            case ExpressionTokenKind::Comma:
                return false;
        }
        return false;
    }

    bool starts_number(std::size_t at) const {
        return at < text_.size() && (is_digit(text_[at]) || text_[at] == '.');
    }

    void emit(ExpressionTokenKind kind, bool spaced, std::size_t begin, std::size_t end) {
        tokens_.push_back({kind, spaced, text_.substr(begin, end - begin)});
        at_ = end;
    }

    bool next(bool spaced) {
        const std::size_t begin = at_;
        const char c = text_[at_];
        if (c == '+' || c == '-') {
            // A sign joins the number when a digit or "." follows and either an operand is due or
            // white space precedes it. For example, in "(-2pt)" the sign follows Open, so "-2pt"
            // is one Numeric token.
            const bool sign = starts_number(at_ + 1) && (!after_operand() || spaced);
            if (sign) {
                // begin keeps the sign in the token text while the digits are scanned from the
                // character after it.
                return number(spaced, begin, at_ + 1);
            }
            emit(c == '+' ? ExpressionTokenKind::Plus : ExpressionTokenKind::Minus, spaced, begin,
                 at_ + 1);
            return true;
        }
        if (starts_number(at_)) {
            return number(spaced, begin, at_);
        }
        if (is_name_start(c)) {
            std::size_t end = at_ + 1;
            // Names may hold "-" and ".", so "font-size" and even "a-b" are single names rather
            // than differences.
            while (end < text_.size() && is_name_char(text_[end])) {
                ++end;
            }
            const std::string_view name = text_.substr(begin, end - begin);
            // div and mod are operators only after an operand; in front of an operand they are
            // plain names.
            if (after_operand() && (name == "div" || name == "mod")) {
                emit(name == "div" ? ExpressionTokenKind::Div : ExpressionTokenKind::Mod, spaced,
                     begin, end);
            } else if (end < text_.size() && text_[end] == '(') {
                emit(ExpressionTokenKind::Function, spaced, begin, end);
                // The "(" is left out of the token text; emit has already set at_ to the end of
                // the name, so this also steps past the parenthesis.
                at_ = end + 1;
            } else {
                emit(ExpressionTokenKind::Name, spaced, begin, end);
            }
            return true;
        }
        switch (c) {
            case '*':
                emit(ExpressionTokenKind::Times, spaced, begin, at_ + 1);
                return true;
            case '(':
                emit(ExpressionTokenKind::Open, spaced, begin, at_ + 1);
                return true;
            case ')':
                emit(ExpressionTokenKind::Close, spaced, begin, at_ + 1);
                return true;
            case ',':
                emit(ExpressionTokenKind::Comma, spaced, begin, at_ + 1);
                return true;
            case '#': {
                std::size_t end = at_ + 1;
                // Letters and digits follow the "#"; a lone "#" still becomes a one-character
                // literal.
                while (end < text_.size() && (is_letter(text_[end]) || is_digit(text_[end]))) {
                    ++end;
                }
                emit(ExpressionTokenKind::Literal, spaced, begin, end);
                return true;
            }
            case '\'':
            case '"': {
                // A quoted string has no escapes: the next quote of the same kind closes it, and
                // an unclosed string fails the whole lexing.
                const std::size_t close = text_.find(c, at_ + 1);
                if (close == std::string_view::npos) {
                    return false;
                }
                emit(ExpressionTokenKind::Literal, spaced, begin, close + 1);
                return true;
            }
            default:
                // Any other character, such as "/" or ";", fits no token.
                return false;
        }
    }

    // Digits with an optional fraction (or a fraction alone), then "%" or a
    // run of letters as the unit. `digits` is where the digits start.
    bool number(bool spaced, std::size_t begin, std::size_t digits) {
        std::size_t end = digits;
        std::size_t count = 0;
        while (end < text_.size() && is_digit(text_[end])) {
            ++end;
            ++count;
        }
        if (end < text_.size() && text_[end] == '.') {
            ++end;
            while (end < text_.size() && is_digit(text_[end])) {
                ++end;
                ++count;
            }
        }
        // A "." or a sign with no digit at all, as in "+.", is no number and fails.
        if (count == 0) {
            return false;
        }
        // A unit is either one "%" or a run of letters only, so "2pc" stops before any digit or
        // "-" that follows.
        if (end < text_.size() && text_[end] == '%') {
            ++end;
        } else {
            while (end < text_.size() && is_letter(text_[end])) {
                ++end;
            }
        }
        emit(ExpressionTokenKind::Numeric, spaced, begin, end);
        return true;
    }

    std::string_view text_;
    std::vector<ExpressionToken>& tokens_;
    std::size_t at_ = 0;
};

}  // namespace

bool lex_expression(std::string_view text, std::vector<ExpressionToken>& tokens) {
    return Lexer(text, tokens).run();
}

}  // namespace lorp
