#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "area/area_tree.h"

namespace lorp {

// Walks areas depth first in child order with a stack of its own, so the
// nesting depth, which is the document's to choose, never reaches the call
// stack. Each renderer brings its own visitor, which decides per kind what
// an area shows and carries `Data` (a position, a clip) from an area down to
// its children:
//
//   std::optional<Data> enter(AreaId id, const Data& parent);
//       The area's turn, with the data of the area it sits in. Data to
//       visit its children next; nothing to pass over them.
//   void leave(AreaId id, const Data& data);
//       After the children of an area that enter gave data for.
//
// The stack is kept from one walk to the next, so its memory is reused.
template <class Data>
class AreaWalker {
public:
    explicit AreaWalker(const AreaTree& tree) : tree_(tree) {}

    // The area `root` and all below it.
    template <class Visitor>
    void walk(AreaId root, const Data& outer, Visitor& visitor) {
        if (std::optional<Data> data = visitor.enter(root, outer)) {
            stack_.push_back(Frame{root, tree_.first_child(root), std::move(*data)});
        }
        run(visitor);
    }

    // All below `parent`, whose children see `data` as their parent's;
    // leave is called for `parent` last.
    template <class Visitor>
    void walk_below(AreaId parent, Data data, Visitor& visitor) {
        stack_.push_back(Frame{parent, tree_.first_child(parent), std::move(data)});
        run(visitor);
    }

private:
    struct Frame {
        AreaId area;
        std::optional<AreaId> next_child;
        Data data;
    };

    // Flattened: the visitor's calls and the stack's pushes are the whole of
    // the walk's work per area, and a call for each costs as much again.
    template <class Visitor>
    [[gnu::flatten]] void run(Visitor& visitor) {
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            if (top.next_child) {
                const AreaId child = *top.next_child;
                top.next_child = tree_.next_sibling(child);
                // The push may move top: enter is done with it by then.
                if (std::optional<Data> data = visitor.enter(child, top.data)) {
                    stack_.push_back(Frame{child, tree_.first_child(child), std::move(*data)});
                }
            } else {
                Frame done = std::move(top);
                stack_.pop_back();
                visitor.leave(done.area, done.data);
            }
        }
    }

    const AreaTree& tree_;
    std::vector<Frame> stack_;
};

}  // namespace lorp
