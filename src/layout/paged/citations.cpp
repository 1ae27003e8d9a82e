/*
 * Records the pages each id's areas land on and chooses the text each page-number citation shows.
 * After a pass, each noted citation is compared with what that pass found, and the ones that
 * differ are listed.
 */
#include "layout/paged/citations.h"

namespace lorp {

namespace {

// Shown when no pass has recorded the id.
constexpr std::string_view kUnknownPage = "??";

std::string_view page_of(const IdPages::Pages& pages, bool last) {
    return last ? pages.last : pages.first;
}

}  // namespace

void IdPages::record(std::string_view id, std::string_view page) {
    // try_emplace inserts only on the first record, so first keeps the earliest page while last
    // follows later records; records 3, 4, 4 give first 3, last 4.
    auto [it, added] = pages_.try_emplace(id);
    if (added) {
        it->second.first = std::string(page);
    }
    if (it->second.last != page) {
        it->second.last = std::string(page);
    }
}

const IdPages::Pages* IdPages::find(std::string_view id) const {
    const auto it = pages_.find(id);
    return it == pages_.end() ? nullptr : &it->second;
}

std::string_view CitationPass::text_for(std::string_view id, bool last,
                                        std::string_view current_page) const {
    if (previous_ == nullptr) {
        // Backward references are known already; forward ones are guessed.
        const IdPages::Pages* here = pages_.find(id);
        return here != nullptr ? page_of(*here, last) : current_page;
    }
    const IdPages::Pages* before = previous_->find(id);
    return before != nullptr ? page_of(*before, last) : kUnknownPage;
}

void CitationPass::note(AreaId area, std::string_view id, bool last, std::string_view shown) {
    notes_.push_back(Note{area, id, last, std::string(shown)});
}

std::vector<CitationPass::Stale> CitationPass::stale() const {
    std::vector<Stale> out;
    for (const Note& n : notes_) {
        const IdPages::Pages* now = pages_.find(n.id);
        // An id this pass never recorded counts as the unknown text, so a citation that showed a
        // page for it is listed as stale.
        const std::string_view wanted = now != nullptr ? page_of(*now, n.last) : kUnknownPage;
        if (wanted != n.shown) {
            out.push_back(Stale{n.area, std::string(wanted)});
        }
    }
    return out;
}

}  // namespace lorp
