#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "area/area_tree.h"

namespace lorp {

// The pages of the elements with an id, as one layout pass found them: the
// page-number text of the first and the last page each element's areas are
// on. Keys view the ids held by the FO tree, which outlives the layout.
class IdPages {
public:
    struct Pages {
        std::string first;
        std::string last;
    };

    // Records that an area of the element is on the page shown as `page`.
    void record(std::string_view id, std::string_view page);
    const Pages* find(std::string_view id) const;

private:
    std::unordered_map<std::string_view, Pages> pages_;
};

// Page-number citations are laid out with the text they will show, found in
// the ids' pages of the previous pass (or, in the first pass, guessed as the
// page being laid out). After a pass, when any citation showed a text other
// than its id's page now is, the document is laid out again with the new
// pages; a few passes settle every real document.
class CitationPass {
public:
    // `previous` is null in the first pass.
    explicit CitationPass(const IdPages* previous) : previous_(previous) {}

    // The text a citation of `id` shows, `current_page` the guess when the
    // previous pass does not know the id. Citations whose id no pass finds
    // show "??".
    std::string_view text_for(std::string_view id, bool last, std::string_view current_page) const;

    // Notes a citation laid out with `shown`, in area `area`.
    void note(AreaId area, std::string_view id, bool last, std::string_view shown);

    IdPages& pages() { return pages_; }
    const IdPages& pages() const { return pages_; }

    // A citation whose text differs from its id's page as this pass found it.
    struct Stale {
        AreaId area;
        std::string text;  // what it should show
    };
    // The stale citations of the pass; none means the layout is settled.
    std::vector<Stale> stale() const;

private:
    struct Note {
        AreaId area;
        std::string_view id;
        bool last;
        std::string shown;
    };

    const IdPages* previous_;
    IdPages pages_;
    std::vector<Note> notes_;
};

// At most this many layout passes run; the last one's stale citations are
// corrected in place.
inline constexpr int kMaxCitationPasses = 4;

}  // namespace lorp
