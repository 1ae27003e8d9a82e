#pragma once

// The shape every expression tree keeps, for the fuzz targets: children come
// before their parents, the root is the last node, depth never passes the
// nesting limit, no divisor is 0 and every call's arguments are nodes below
// it. A broken tree aborts.
#include <cstdlib>
#include <vector>

#include "types/expression.h"

namespace lorp_fuzz {

inline void check_expression(const lorp::Expression& expression) {
    const std::vector<lorp::ExpressionNode>& nodes = expression.nodes;
    if (nodes.empty()) {
        std::abort();
    }
    std::vector<int> depth(nodes.size(), 0);
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const lorp::ExpressionNode& node = nodes[i];
        auto child = [&](lorp::ExpressionNodeId id) {
            if (id >= i) {
                std::abort();
            }
            depth[id] = depth[i] + 1;
            if (depth[id] > lorp::kMaxExpressionDepth) {
                std::abort();
            }
        };
        switch (node.kind) {
            case lorp::ExpressionKind::Add:
            case lorp::ExpressionKind::Sub:
                child(node.left);
                child(node.right);
                break;
            case lorp::ExpressionKind::Mul:
                child(node.left);
                break;
            case lorp::ExpressionKind::Div:
                child(node.left);
                if (node.number == 0) {
                    std::abort();
                }
                break;
            case lorp::ExpressionKind::Call:
                if (std::size_t{node.left} + node.right > expression.arguments.size()) {
                    std::abort();
                }
                for (std::uint32_t a = 0; a < node.right; ++a) {
                    child(expression.arguments[node.left + a]);
                }
                break;
            case lorp::ExpressionKind::Literal:
            case lorp::ExpressionKind::Percentage:
            case lorp::ExpressionKind::Number:
            case lorp::ExpressionKind::Em:
            case lorp::ExpressionKind::Property:
                break;
        }
    }
}

}  // namespace lorp_fuzz
