#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "fo/builder.h"
#include "fo_document.h"
#include "style/style_arena.h"

namespace lorp::testing {

// A parsed document with the style arena over it.
class Styled {
public:
    explicit Styled(FoTree tree) : tree_(std::move(tree)), arena_(tree_) {}

    // Parses flow content; a parse failure fails the test and yields null.
    static std::unique_ptr<Styled> flow(std::string_view content,
                                        Dialect dialect = Dialect::Simple) {
        Result<FoTree> tree = build_fo_tree(flow_document(content), dialect);
        EXPECT_TRUE(tree.ok()) << (tree.ok() ? "" : display(tree.error()));
        return tree.ok() ? std::make_unique<Styled>(std::move(tree).value()) : nullptr;
    }

    const FoTree& tree() const { return tree_; }
    StyleArena& arena() { return arena_; }

    // The style of the element with the given id.
    const ComputedStyle& of(std::string_view id) {
        const std::optional<NodeId> node = tree_.lookup_id(id);
        EXPECT_TRUE(node) << "no element has the id " << id;
        return arena_.style(node.value_or(0));
    }

private:
    FoTree tree_;
    StyleArena arena_;
};

inline Length pt(double points) {
    return Length::from_points(points);
}

}  // namespace lorp::testing
