/*
 * Test helpers that turn FO markup into an area tree and look areas up by kind, reporting problems
 * through gtest expectations so the current test fails without aborting.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "area/area_tree.h"
#include "fo/builder.h"
#include "fo_document.h"
#include "layout/layout.h"

namespace lorp::testing {

// Parses and lays out; a failure of either stage fails the test.
inline AreaTree lay_out(const std::string& document) {
    // On a parse failure the error is printed and an empty tree returned, so later lookups fail
    // through nth's check instead of crashing.
    Result<FoTree> tree = build_fo_tree(document);
    EXPECT_TRUE(tree.ok()) << (tree.ok() ? "" : display(tree.error()));
    if (!tree.ok()) {
        return AreaTree();
    }
    Result<AreaTree> areas = layout(*tree, LayoutConfig{});
    EXPECT_TRUE(areas.ok()) << (areas.ok() ? "" : display(areas.error()));
    return areas.ok() ? std::move(areas).value() : AreaTree();
}

// The areas of one kind in arena (creation) order.
inline std::vector<AreaId> areas_of(const AreaTree& tree, AreaKind kind) {
    std::vector<AreaId> out;
    for (AreaId id = 0; id < tree.size(); ++id) {
        if (tree.get(id).kind == kind) {
            out.push_back(id);
        }
    }
    return out;
}

// The i-th area of a kind; fails the test when there are fewer.
inline const Area& nth(const AreaTree& tree, AreaKind kind, std::size_t i) {
    // Stands in when the index is past the end so the caller still gets a reference; being static,
    // it outlives the call.
    static const Area missing = Area::at(AreaKind::Page);
    const std::vector<AreaId> all = areas_of(tree, kind);
    EXPECT_LT(i, all.size()) << "too few areas of the kind asked for";
    return i < all.size() ? tree.get(all[i]) : missing;
}

// '<no text>' marks areas without text, such as space and rule leaders.
inline std::string text_of(const AreaTree& tree, const Area& area) {
    const std::optional<std::string_view> text = tree.text(area);
    return text ? std::string(*text) : std::string("<no text>");
}

struct Geometry {
    std::int32_t x, y, width, height;
    friend bool operator==(const Geometry&, const Geometry&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Geometry& g) {
        return os << "(" << g.x << ", " << g.y << ", " << g.width << ", " << g.height << ")";
    }
};

inline Geometry geometry(const Area& area) {
    return Geometry{area.x, area.y, area.width, area.height};
}

}  // namespace lorp::testing
