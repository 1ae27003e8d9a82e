#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "fo/fo_tree.h"
#include "layout/paged/block_stacker.h"

namespace lorp {

// The markers of one page-sequence by class, as its pages are placed: those
// on the page being made and the last one of each class before it. A marker
// belongs to the page its block starts on.
class PageMarkers : public MarkerLookup {
public:
    explicit PageMarkers(const FoTree& tree) : tree_(tree) {}

    // Call as each page starts and once it is placed.
    void start_page();
    void end_page();
    void note(NodeId marker);

    // first-starting-within-page and first-including-carryover give the
    // page's first marker of the class, the last-... positions its last;
    // a page without one takes the last marker of an earlier page.
    std::optional<NodeId> retrieve(NodeId retrieve_marker) const override;

private:
    struct Entry {
        std::optional<NodeId> first_on_page;
        std::optional<NodeId> last_on_page;
        std::optional<NodeId> last_before_page;
    };

    const FoTree& tree_;
    std::unordered_map<std::string_view, Entry> classes_;
};

}  // namespace lorp
