#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fo/fo_tree.h"
#include "layout/paged/block_stacker.h"
#include "layout/paged/markers/document_markers.h"

namespace lorp {

// The markers of one page-sequence by class, as its pages are placed. A
// marker belongs to its parent, the element it opens: it starts on the page
// where the parent starts, ends on the page where the parent ends, and is
// carried over onto the pages between. Each page keeps, per class, the
// first and last marker starting on it, the first and last ending on it,
// and the first and last of all on it; what the pages before it leave is
// the last marker of the latest page that has one.
//
// The markers within a table are kept again by table, for the
// fo:retrieve-table-marker of its header and footer: what the table's
// fragment on the page holds, and what its earlier fragments leave.
class PageMarkers : public MarkerLookup {
public:
    PageMarkers(const FoTree& tree, DocumentMarkers& document) : tree_(tree), document_(document) {}

    // Call as each page starts, for each marker and marked end its flow
    // places (in order), and once its flow content is placed, before its
    // static content retrieves.
    void start_page();
    void note_marker(NodeId marker);
    void note_end(NodeId parent);
    void end_page();
    // Call once the sequence's last page is done.
    void end_sequence();

    // A page without a marker of the class takes the one the earlier pages
    // leave, if retrieve-boundary reaches them.
    std::optional<NodeId> retrieve(NodeId retrieve_marker) const override;
    // The marker an fo:retrieve-table-marker shows on this page, from the
    // markers of the table that holds it.
    std::optional<NodeId> retrieve_in_table(NodeId retrieve_table_marker) const;

private:
    struct Entry {
        std::optional<NodeId> first_starting;
        std::optional<NodeId> last_starting;
        std::optional<NodeId> last_ending;
        std::optional<NodeId> first_any;
        std::optional<NodeId> last_any;
        std::optional<NodeId> before_page;  // left by earlier pages of the sequence
    };

    Entry& entry(NodeId marker);
    // The marker of the page's entry at `position`.
    static std::optional<NodeId> found_at(const Entry& e, RetrievePosition position);
    // The entry of the marker's class in its nearest table, if it is in one.
    Entry* table_entry(NodeId marker);
    template <typename Visit>
    void for_each_entry(NodeId marker, Visit&& visit);

    const FoTree& tree_;
    DocumentMarkers& document_;
    std::unordered_map<std::string_view, Entry> classes_;
    std::map<std::pair<NodeId, std::string_view>, Entry> in_tables_;
    std::vector<Entry*> touched_;  // entries of in_tables_ noted since the page started
    // Parents started and not yet ended, outermost first.
    std::vector<NodeId> open_;
};

// Answers fo:retrieve-table-marker from the page's markers by table.
class TableMarkerLookup : public MarkerLookup {
public:
    explicit TableMarkerLookup(const PageMarkers& markers) : markers_(markers) {}
    std::optional<NodeId> retrieve(NodeId retrieve_table_marker) const override {
        return markers_.retrieve_in_table(retrieve_table_marker);
    }

private:
    const PageMarkers& markers_;
};

}  // namespace lorp
