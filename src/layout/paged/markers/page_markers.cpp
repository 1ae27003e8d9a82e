/*
 * Records, per marker class, which fo:marker nodes fall on the current page, so that
 * retrieve-marker and retrieve-table-marker can choose one. start_page empties each entry except
 * its before_page, and credits markers of parents still open from earlier pages as carried over.
 * note_marker and note_end record markers as their parents start and end. end_page closes the open
 * parents and moves what the page leaves into before_page, and end_sequence hands that to the
 * document map. A marker inside a table is also recorded under its nearest table and class.
 */
#include "layout/paged/markers/page_markers.h"

#include "layout/paged/markers/leading_markers.h"
#include "layout/paged/markers/nearest_table.h"

namespace lorp {

namespace {

// The view points into the node's attributes rather than a copy; a marker without attributes falls
// under the empty class name.
std::string_view class_of(const FoTree& tree, NodeId marker) {
    const auto* attributes = tree.node(marker).element()->attributes<MarkerAttributes>();
    return attributes != nullptr ? std::string_view(attributes->marker_class_name)
                                 : std::string_view();
}

}  // namespace

PageMarkers::Entry& PageMarkers::entry(NodeId marker) {
    // operator[] creates the class's entry the first time a marker of that class is seen.
    return classes_[class_of(tree_, marker)];
}

PageMarkers::Entry* PageMarkers::table_entry(NodeId marker) {
    const std::optional<NodeId> table = nearest_table(tree_, marker);
    return table ? &in_tables_[{*table, class_of(tree_, marker)}] : nullptr;
}

template <typename Visit>
void PageMarkers::for_each_entry(NodeId marker, Visit&& visit) {
    visit(entry(marker));
    if (Entry* e = table_entry(marker)) {
        // std::map entries keep their addresses as keys are added, so the pointer stays usable
        // until start_page. An entry noted twice is listed twice, which clearing or leaving again
        // leaves unchanged.
        touched_.push_back(e);
        visit(*e);
    }
}

void PageMarkers::start_page() {
    const auto clear = [](Entry& e) {
        // before_page survives, so a page without the class can still retrieve what earlier pages
        // left.
        e = Entry{std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, e.before_page};
    };
    for (auto& [name, e] : classes_) {
        clear(e);
    }
    // Of the tables' entries, only those the last page touched hold anything of it.
    for (Entry* e : touched_) {
        clear(*e);
    }
    touched_.clear();
    // The parents going on from earlier pages come first on this one.
    for (NodeId parent : open_) {
        // Carried-over markers only fill first_any, never first_starting, so they count as
        // carryover rather than as starting here.
        for_each_leading_marker(tree_, parent, [&](NodeId marker) {
            for_each_entry(marker, [&](Entry& e) {
                if (!e.first_any) {
                    e.first_any = marker;
                }
            });
        });
    }
}

void PageMarkers::note_marker(NodeId marker) {
    // A second marker of the innermost open parent does not push that parent again.
    if (std::optional<NodeId> parent = tree_.node(marker).parent();
        parent && (open_.empty() || open_.back() != *parent)) {
        open_.push_back(*parent);
    }
    for_each_entry(marker, [&](Entry& e) {
        if (!e.first_starting) {
            e.first_starting = marker;
        }
        e.last_starting = marker;
        if (!e.first_any) {
            e.first_any = marker;
        }
    });
}

void PageMarkers::note_end(NodeId parent) {
    // A parent's markers are its leading children, so each of them ends here, and the last one
    // visited becomes last_ending.
    for_each_leading_marker(tree_, parent, [&](NodeId marker) {
        for_each_entry(marker, [&](Entry& e) {
            e.last_ending = marker;
            e.last_any = marker;
        });
    });
    // Parents end in the reverse order they start: the one ending is the
    // innermost open, or not open at all (its start was on no page).
    for (std::size_t i = open_.size(); i > 0; --i) {
        if (open_[i - 1] == parent) {
            open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i - 1));
            break;
        }
    }
}

void PageMarkers::end_page() {
    // The parents going on end their fragments here, the innermost first.
    for (std::size_t i = open_.size(); i > 0; --i) {
        // Visiting innermost first means that a class marked in several open parents keeps the
        // outermost parent's marker as last_any.
        for_each_leading_marker(tree_, open_[i - 1], [&](NodeId marker) {
            for_each_entry(marker, [&](Entry& e) { e.last_any = marker; });
        });
    }
    // An ending marker is preferred; a page with neither an ending marker nor any marker keeps the
    // earlier before_page.
    const auto leave = [](Entry& e) {
        if (e.last_ending) {
            e.before_page = e.last_ending;
        } else if (e.last_any) {
            e.before_page = e.last_any;
        }
    };
    for (auto& [name, e] : classes_) {
        leave(e);
    }
    for (Entry* e : touched_) {
        leave(*e);
    }
}

void PageMarkers::end_sequence() {
    // Only the class entries reach the document map; table entries stay within this sequence.
    for (const auto& [name, e] : classes_) {
        if (e.before_page) {
            document_[name] = *e.before_page;
        }
    }
}

// Starting and ending positions fall back to first_any or last_any, carried-over markers included,
// when nothing of that kind is on the page.
std::optional<NodeId> PageMarkers::found_at(const Entry& e, RetrievePosition position) {
    switch (position) {
        case RetrievePosition::FirstStartingWithinPage:
            return e.first_starting ? e.first_starting : e.first_any;
        case RetrievePosition::FirstIncludingCarryover:
            return e.first_any;
        case RetrievePosition::LastStartingWithinPage:
            return e.last_starting ? e.last_starting : e.last_any;
        case RetrievePosition::LastEndingWithinPage:
            return e.last_ending ? e.last_ending : e.last_any;
    }
    return std::nullopt;
}

std::optional<NodeId> PageMarkers::retrieve(NodeId retrieve_marker) const {
    const auto* attributes =
        tree_.node(retrieve_marker).element()->attributes<RetrieveMarkerAttributes>();
    if (attributes == nullptr) {
        return std::nullopt;
    }
    std::optional<NodeId> found;
    std::optional<NodeId> before;
    if (const auto it = classes_.find(attributes->retrieve_class_name); it != classes_.end()) {
        const Entry& e = it->second;
        found = found_at(e, attributes->retrieve_position);
        before = e.before_page;
    }
    // Boundary page stops at this page, and page-sequence also checks before_page. Only document
    // goes on to the map of earlier sequences, and only when both are empty.
    if (found || attributes->retrieve_boundary == RetrieveBoundary::Page) {
        return found;
    }
    if (before || attributes->retrieve_boundary == RetrieveBoundary::PageSequence) {
        return before;
    }
    if (const auto it = document_.find(attributes->retrieve_class_name); it != document_.end()) {
        return it->second;
    }
    return std::nullopt;
}

std::optional<NodeId> PageMarkers::retrieve_in_table(NodeId retrieve_table_marker) const {
    const auto* attributes =
        tree_.node(retrieve_table_marker).element()->attributes<RetrieveTableMarkerAttributes>();
    const std::optional<NodeId> table = nearest_table(tree_, retrieve_table_marker);
    if (attributes == nullptr || !table) {
        return std::nullopt;
    }
    const auto it = in_tables_.find({*table, attributes->retrieve_class_name});
    if (it == in_tables_.end()) {
        return std::nullopt;
    }
    const Entry& e = it->second;
    // The positions within a table are those within a page, the table's
    // fragment on the page standing for the page.
    RetrievePosition position = RetrievePosition::FirstStartingWithinPage;
    switch (attributes->retrieve_position_within_table) {
        case RetrievePositionWithinTable::FirstStarting:
            break;
        case RetrievePositionWithinTable::FirstIncludingCarryover:
            position = RetrievePosition::FirstIncludingCarryover;
            break;
        case RetrievePositionWithinTable::LastStarting:
            position = RetrievePosition::LastStartingWithinPage;
            break;
        case RetrievePositionWithinTable::LastEnding:
            position = RetrievePosition::LastEndingWithinPage;
            break;
    }
    std::optional<NodeId> found = found_at(e, position);
    // The table's earlier fragments count only where the boundary is the table.
    if (!found &&
        attributes->retrieve_boundary_within_table == RetrieveBoundaryWithinTable::Table) {
        found = e.before_page;
    }
    return found;
}

}  // namespace lorp
