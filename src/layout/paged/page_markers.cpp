/*
 * Tracks, per marker class, the first and last marker noted on the page being made and the last
 * one from an earlier page, so a retrieve-marker can be answered. Calls go start_page, note for
 * each marker in document order, then end_page, which carries the page's last marker forward;
 * start_page clears only the page's own two slots.
 */
#include "layout/paged/page_markers.h"

namespace lorp {

void PageMarkers::start_page() {
    for (auto& [name, entry] : classes_) {
        entry.first_on_page.reset();
        entry.last_on_page.reset();
    }
}

void PageMarkers::end_page() {
    for (auto& [name, entry] : classes_) {
        // A page without a marker of this class keeps the value carried from before.
        if (entry.last_on_page) {
            entry.last_before_page = entry.last_on_page;
        }
    }
}

void PageMarkers::note(NodeId marker) {
    const auto* attributes = tree_.node(marker).element()->attributes<MarkerAttributes>();
    // A node without marker attributes is ignored.
    if (attributes == nullptr) {
        return;
    }
    Entry& entry = classes_[attributes->marker_class_name];
    // Only the page's first note sets first_on_page; every note moves last_on_page.
    if (!entry.first_on_page) {
        entry.first_on_page = marker;
    }
    entry.last_on_page = marker;
}

std::optional<NodeId> PageMarkers::retrieve(NodeId retrieve_marker) const {
    const auto* attributes =
        tree_.node(retrieve_marker).element()->attributes<RetrieveMarkerAttributes>();
    if (attributes == nullptr) {
        return std::nullopt;
    }
    // A class never noted in this sequence retrieves nothing.
    const auto it = classes_.find(attributes->retrieve_class_name);
    if (it == classes_.end()) {
        return std::nullopt;
    }
    const Entry& entry = it->second;
    std::optional<NodeId> on_page;
    switch (attributes->retrieve_position) {
        case RetrievePosition::FirstStartingWithinPage:
        case RetrievePosition::FirstIncludingCarryover:
            on_page = entry.first_on_page;
            break;
        case RetrievePosition::LastStartingWithinPage:
        case RetrievePosition::LastEndingWithinPage:
            on_page = entry.last_on_page;
            break;
    }
    // A page without a marker of the class falls back to the last one before it, or nothing.
    return on_page ? on_page : entry.last_before_page;
}

}  // namespace lorp
