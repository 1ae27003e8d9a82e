#include "layout/paged/markers/page_markers.h"

#include "layout/paged/markers/leading_markers.h"

namespace lorp {

PageMarkers::Entry& PageMarkers::entry(NodeId marker) {
    const auto* attributes = tree_.node(marker).element()->attributes<MarkerAttributes>();
    return classes_[attributes != nullptr ? std::string_view(attributes->marker_class_name)
                                          : std::string_view()];
}

void PageMarkers::start_page() {
    for (auto& [name, e] : classes_) {
        e.first_starting.reset();
        e.last_starting.reset();
        e.last_ending.reset();
        e.first_any.reset();
        e.last_any.reset();
    }
    // The parents going on from earlier pages come first on this one.
    for (NodeId parent : open_) {
        for_each_leading_marker(tree_, parent, [&](NodeId marker) {
            Entry& e = entry(marker);
            if (!e.first_any) {
                e.first_any = marker;
            }
        });
    }
}

void PageMarkers::note_marker(NodeId marker) {
    if (std::optional<NodeId> parent = tree_.node(marker).parent();
        parent && (open_.empty() || open_.back() != *parent)) {
        open_.push_back(*parent);
    }
    Entry& e = entry(marker);
    if (!e.first_starting) {
        e.first_starting = marker;
    }
    e.last_starting = marker;
    if (!e.first_any) {
        e.first_any = marker;
    }
}

void PageMarkers::note_end(NodeId parent) {
    for_each_leading_marker(tree_, parent, [&](NodeId marker) {
        Entry& e = entry(marker);
        e.last_ending = marker;
        e.last_any = marker;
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
        for_each_leading_marker(tree_, open_[i - 1],
                                [&](NodeId marker) { entry(marker).last_any = marker; });
    }
    for (auto& [name, e] : classes_) {
        if (e.last_ending) {
            e.before_page = e.last_ending;
        } else if (e.last_any) {
            e.before_page = e.last_any;
        }
    }
}

void PageMarkers::end_sequence() {
    for (const auto& [name, e] : classes_) {
        if (e.before_page) {
            document_[name] = *e.before_page;
        }
    }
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
        switch (attributes->retrieve_position) {
            case RetrievePosition::FirstStartingWithinPage:
                found = e.first_starting ? e.first_starting : e.first_any;
                break;
            case RetrievePosition::FirstIncludingCarryover:
                found = e.first_any;
                break;
            case RetrievePosition::LastStartingWithinPage:
                found = e.last_starting ? e.last_starting : e.last_any;
                break;
            case RetrievePosition::LastEndingWithinPage:
                found = e.last_ending ? e.last_ending : e.last_any;
                break;
        }
        before = e.before_page;
    }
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

}  // namespace lorp
