#pragma once

#include <ostream>
#include <variant>

#include "text/break_items.h"
#include "text/knuth_plass.h"

// How the text tests show items and breaks when an expectation fails. Every
// test file that compares them includes this, so all agree on one printer.
namespace lorp {

inline std::ostream& operator<<(std::ostream& os, const BreakItem& item) {
    if (const auto* box = std::get_if<Box>(&item)) {
        return os << "box(" << box->width << ")";
    }
    if (const auto* glue = std::get_if<Glue>(&item)) {
        return os << "glue(" << glue->width << ", " << glue->stretch << ", " << glue->shrink << ")";
    }
    const auto& penalty = std::get<Penalty>(item);
    return os << "penalty(" << penalty.width << ", " << penalty.penalty
              << (penalty.flagged ? ", flagged)" : ")");
}

inline std::ostream& operator<<(std::ostream& os, const LineBreak& line) {
    return os << "{" << line.item << ", " << line.ratio << "}";
}

}  // namespace lorp
