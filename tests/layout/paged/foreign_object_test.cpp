/*
 * Checks foreign_object_size, which reads width and height from the root element of embedded
 * markup: plain numbers count as points, units convert to millipoints (2cm gives 56693, 1in
 * 72000), and a percentage, a missing or negative length, or no element gives nullopt.
 */
#include "layout/paged/foreign_object.h"

#include <gtest/gtest.h>

#include <optional>

namespace lorp {
namespace {

// A child element's width, a stroke-width attribute and a style property must not be taken for the
// root's own width.
TEST(ForeignObject, SizeComesFromTheRootElementsWidthAndHeight) {
    struct Case {
        const char* markup;
        std::optional<std::pair<std::int32_t, std::int32_t>> size;
    };
    const Case cases[] = {
        {"<svg:svg width=\"25\" height=\"50\"><svg:rect width=\"9\"/></svg:svg>", {{25000, 50000}}},
        {"<?xml version=\"1.0\"?><!-- c --><svg height='1in' style=\"stroke-width:2\" width='2cm'>",
         {{56693, 72000}}},
        {"<svg stroke-width=\"3\" width=\"10pt\" height=\"5pt\"/>", {{10000, 5000}}},
        {"<svg width=\"100%\" height=\"20\"/>", std::nullopt},
        {"<svg width=\"20\"/>", std::nullopt},
        {"<svg width=\"-4\" height=\"20\"/>", std::nullopt},
        {"no markup", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<ForeignObjectSize> size = foreign_object_size(c.markup);
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.markup;
        if (size) {
            EXPECT_EQ(size->width, c.size->first) << c.markup;
            EXPECT_EQ(size->height, c.size->second) << c.markup;
        }
    }
}

}  // namespace
}  // namespace lorp
