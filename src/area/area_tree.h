#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "area/area.h"
#include "area/named_place.h"
#include "error/result.h"

namespace lorp {

// Index of an area in its tree's arena. Ids are handed out in creation order
// and stay valid until the areas before some id are released.
using AreaId = std::size_t;

// The output of layout: an append-only arena of areas linked into trees whose
// roots are the pages, in document order. A layout that hands its pages on as
// they are finished releases the areas before an id once no one reads them;
// the ids of the areas kept do not change.
class AreaTree {
public:
    AreaTree() = default;

    // Room for this many areas, and for this many bytes of their texts and
    // images, without moving either store; a large arena is backed by huge
    // pages where the system offers them. Room never used costs address
    // space only.
    void reserve(std::size_t count, std::size_t content_bytes = 0);

    // Appends an unlinked area and returns its id. An arena holds fewer than
    // 2^32 - 1 areas (far more than memory allows).
    AreaId add(Area area);

    // Links child as the last child of parent. Fails with "Child area {} does
    // not exist" or "Parent area {} does not exist" (the child is checked
    // first); the tree is unchanged on failure. Constant time.
    Status attach_child(AreaId parent, AreaId child);

    // One past the last id handed out; the kept areas are [first_kept(), size()).
    std::size_t size() const { return stored_from_ + nodes_.size(); }
    AreaId first_kept() const { return first_kept_; }
    bool contains(AreaId id) const { return id >= first_kept_ && id < size(); }

    // Precondition for the accessors below: contains(id).
    const Area& get(AreaId id) const { return node(id).area; }
    Area& get(AreaId id) { return node(id).area; }
    std::optional<AreaId> parent(AreaId id) const { return link(node(id).parent); }
    std::optional<AreaId> first_child(AreaId id) const { return link(node(id).first_child); }
    std::optional<AreaId> next_sibling(AreaId id) const { return link(node(id).next_sibling); }
    // The child ids in attach order (an empty list for an unknown id).
    std::vector<AreaId> children(AreaId id) const;

    // Gives the area a text, or an image's file, copied into the tree's
    // content store, in place of what it held. The area is one of this
    // tree's (get), or one added to it before the tree next releases areas.
    // Content that would take the store past 4 GiB is refused: the area is
    // left holding nothing, and content_status() fails from then on, for
    // layout to fail with it.
    void set_text(Area& area, std::string_view text);
    void set_image(Area& area, std::span<const std::uint8_t> bytes);
    // Fails with "Texts and images of the areas laid out at once pass 4 GiB"
    // once content was refused.
    Status content_status() const;
    // The area's text; nothing when it holds none. Valid until the tree
    // next stores content or releases areas.
    std::optional<std::string_view> text(const Area& area) const {
        if (!area.has_text()) {
            return std::nullopt;
        }
        return std::string_view(content_.data() + area.content_offset, area.content_length);
    }
    // The area's image file; empty when it holds none.
    std::span<const std::uint8_t> image(const Area& area) const {
        if (!area.has_image()) {
            return {};
        }
        return {reinterpret_cast<const std::uint8_t*>(content_.data()) + area.content_offset,
                area.content_length};
    }

    // Adds a face to the font table, or finds it there. A tree holds at most
    // 65,536 faces; past that the last one is answered.
    UsedFontId add_font(const UsedFont& font);
    const std::vector<UsedFont>& fonts() const { return fonts_; }

    // Stores how a text run is set and returns the id its area keeps.
    // `glyphs`, empty or one per advance, are those of a shaped run.
    GlyphRunId add_glyph_run(UsedFontId font, std::int32_t baseline,
                             std::span<const std::int32_t> advances,
                             std::span<const std::int32_t> glyphs = {});
    // Precondition: id came from add_glyph_run of this tree and a kept area
    // holds it.
    const GlyphRun& glyph_run(GlyphRunId id) const { return glyph_runs_[id - runs_from_]; }
    std::span<const std::int32_t> advances(const GlyphRun& run) const {
        return {advances_.data() + (run.first_advance - advances_from_), run.advance_count};
    }
    // A shaped run's glyphs, one per code point; empty for others.
    std::span<const std::int32_t> glyphs(const GlyphRun& run) const {
        if (!run.shaped) {
            return {};
        }
        return {advances_.data() + (run.first_advance - advances_from_) + run.advance_count,
                run.advance_count};
    }

    // Releases the areas before `end` (no later than size()), and the glyph
    // runs, advances and content bytes no kept area holds any more. Links from kept areas to
    // released ones must no longer be followed. The font table stays whole: it
    // is small. A call looks at each kept area once; a store gives its space
    // back once its released part outgrows its kept one, so moving what is
    // kept costs a bounded share per area.
    void release_before(AreaId end);

    // Places of elements with an id, in the order layout named them; the
    // list outlives the release of their areas.
    void name_place(NamedPlace place) { named_places_.push_back(std::move(place)); }
    const std::vector<NamedPlace>& named_places() const { return named_places_; }

    // Footnote areas waiting to be placed at the bottom of a page, in
    // registration order.
    void register_footnote(AreaId page, AreaId footnote);
    const std::vector<AreaId>* footnotes(AreaId page) const;

private:
    // Links are stored in 32 bits to keep nodes small; the arena never
    // holds more areas than that.
    using Link = std::uint32_t;
    static constexpr Link kNone = std::numeric_limits<Link>::max();
    static std::optional<AreaId> link(Link id) {
        return id == kNone ? std::nullopt : std::optional<AreaId>(id);
    }

    struct Node {
        explicit Node(Area&& moved) : area(std::move(moved)) {}

        Area area;
        Link parent = kNone;
        Link first_child = kNone;
        Link next_sibling = kNone;
        Link last_child = kNone;  // makes attach_child constant time
    };

    const Node& node(AreaId id) const { return nodes_[id - stored_from_]; }
    Node& node(AreaId id) { return nodes_[id - stored_from_]; }

    // Released entries stay at the front of each store until it is compacted.
    std::vector<Node> nodes_;
    std::vector<UsedFont> fonts_;
    std::vector<GlyphRun> glyph_runs_;
    std::vector<std::int32_t> advances_;  // every run's advances, end to end
    // Every area's text or image, end to end; areas hold offsets into it,
    // which are moved down with what they point at when its front is freed.
    std::string content_;
    bool content_overflowed_ = false;

    void store_content(Area& area, AreaContent kind, std::string_view bytes);
    AreaId first_kept_ = 0;
    AreaId stored_from_ = 0;           // the id of nodes_[0]
    GlyphRunId runs_from_ = 0;         // the id of glyph_runs_[0]
    std::uint32_t advances_from_ = 0;  // the store index of advances_[0]
    std::unordered_map<AreaId, std::vector<AreaId>> page_footnotes_;
    std::vector<NamedPlace> named_places_;
};

}  // namespace lorp
