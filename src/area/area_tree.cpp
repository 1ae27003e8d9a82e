/*
 * Keeps laid-out areas in one vector indexed by id minus stored_from_, linked into trees by 32-bit
 * parent, child and sibling links. Texts and image files are appended end to end to one string,
 * with each area holding an offset and length into it. Glyph runs and their advances, with the
 * glyphs of shaped runs after them, sit in two more vectors, each with a base id so that ids
 * survive when the front is erased. release_before moves first_kept_ forward. Each store's front
 * is erased only once the released part is at least as large as the kept part, and kept content
 * offsets are then moved down.
 */
#include "area/area_tree.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "types/huge_pages.h"

namespace lorp {

namespace {

// The id is written in decimal, e.g. "Child area 7 does not exist"; a size_t needs at most 20
// digits, so 24 chars suffice.
ConversionError missing_area(const char* role, AreaId id) {
    std::string message = role;
    message += " area ";
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    message.append(digits, end);
    message += " does not exist";
    return ConversionError::generic(std::move(message));
}

}  // namespace

void AreaTree::reserve(std::size_t count, std::size_t content_bytes) {
    nodes_.reserve(count);
    // The advice covers the whole reserved capacity, not just what is used.
    advise_huge_pages(nodes_.data(), nodes_.capacity() * sizeof(Node));
    content_.reserve(content_bytes);
}

AreaId AreaTree::add(Area area) {
    // With stored_from_ at 100 and 5 stored nodes, the new node lands at index 5 and gets id 105.
    nodes_.emplace_back(std::move(area));
    return size() - 1;
}

Status AreaTree::attach_child(AreaId parent, AreaId child) {
    // Both checks come before any change, so a failure leaves the tree as it was.
    if (!contains(child)) {
        return missing_area("Child", child);
    }
    if (!contains(parent)) {
        return missing_area("Parent", parent);
    }
    Node& p = node(parent);
    node(child).parent = static_cast<Link>(parent);
    const auto link = static_cast<Link>(child);
    // The first child starts the list; a later one is hung on last_child's next_sibling, with no
    // walk along the list.
    if (p.first_child == kNone) {
        p.first_child = link;
    } else {
        node(p.last_child).next_sibling = link;
    }
    p.last_child = link;
    return ok_status();
}

void AreaTree::store_content(Area& area, AreaContent kind, std::string_view bytes) {
    // Written as a subtraction so it cannot wrap, since content_.size() never exceeds the 32-bit
    // maximum: with 10 bytes of room left, an 11-byte text is refused.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() - content_.size()) {
        area.content = AreaContent::None;
        // The flag is never cleared, so content_status() fails from now on.
        content_overflowed_ = true;
        return;
    }
    area.content = kind;
    // Content goes at the current end of the store.
    area.content_offset = static_cast<std::uint32_t>(content_.size());
    area.content_length = static_cast<std::uint32_t>(bytes.size());
    content_.append(bytes);
}

Status AreaTree::content_status() const {
    if (content_overflowed_) {
        return ConversionError::generic(
            "Texts and images of the areas laid out at once pass 4 GiB");
    }
    return ok_status();
}

void AreaTree::set_text(Area& area, std::string_view text) {
    store_content(area, AreaContent::Text, text);
}

void AreaTree::set_image(Area& area, std::span<const std::uint8_t> bytes) {
    store_content(area, AreaContent::Image,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<AreaId> AreaTree::children(AreaId id) const {
    std::vector<AreaId> out;
    // An unknown or released id gives an empty list rather than reading outside the arena.
    if (!contains(id)) {
        return out;
    }
    for (Link c = node(id).first_child; c != kNone; c = node(c).next_sibling) {
        out.push_back(c);
    }
    return out;
}

UsedFontId AreaTree::add_font(const UsedFont& font) {
    // An equal face already in the table returns its id, so each face is stored once.
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i] == font) {
            return static_cast<UsedFontId>(i);
        }
    }
    // Computed in size_t so the added one cannot wrap the id type; once the table is that full,
    // the last id is answered instead of adding.
    constexpr std::size_t kMaxFonts = std::numeric_limits<UsedFontId>::max() + std::size_t{1};
    if (fonts_.size() == kMaxFonts) {
        return static_cast<UsedFontId>(kMaxFonts - 1);
    }
    fonts_.push_back(font);
    return static_cast<UsedFontId>(fonts_.size() - 1);
}

GlyphRunId AreaTree::add_glyph_run(UsedFontId font, std::int32_t baseline,
                                   std::span<const std::int32_t> advances,
                                   std::span<const std::int32_t> glyphs) {
    GlyphRun run;
    run.font = font;
    run.baseline = baseline;
    // A store-wide index, advances_from_ plus the current length, so it stays correct after the
    // front of advances_ is erased.
    run.first_advance = advances_from_ + static_cast<std::uint32_t>(advances_.size());
    run.advance_count = static_cast<std::uint32_t>(advances.size());
    advances_.insert(advances_.end(), advances.begin(), advances.end());
    // The glyphs follow the advances in the same store, released with them.
    if (!glyphs.empty() && glyphs.size() == advances.size()) {
        run.shaped = true;
        advances_.insert(advances_.end(), glyphs.begin(), glyphs.end());
    }
    glyph_runs_.push_back(run);
    return static_cast<GlyphRunId>(runs_from_ + glyph_runs_.size() - 1);
}

void AreaTree::release_before(AreaId end) {
    // An end at or before first_kept_ changes nothing, so repeated calls cost nothing.
    if (end <= first_kept_) {
        return;
    }
    first_kept_ = end;
    // Stores are compacted once what they hold released is at least what
    // they keep, so each entry is moved a bounded number of times on
    // average; the areas decide when, so the look over the kept areas below
    // is paid for by the areas released since the last one.
    const std::size_t released_areas = end - stored_from_;
    // With stored_from_ 0 and 1000 nodes, end 400 returns here (400 < 600), while end 500
    // compacts; runs and content are compacted only on calls that get past this test.
    if (released_areas < nodes_.size() - released_areas) {
        return;
    }
    // The runs and content the kept areas hold; a run is made for an area
    // before or after it, and a text may be given again later, so the
    // earliest of each is found by looking at them all.
    GlyphRunId first_run = runs_from_ + static_cast<GlyphRunId>(glyph_runs_.size());
    std::size_t first_byte = content_.size();
    for (AreaId id = first_kept_; id < size(); ++id) {
        const Area& area = node(id).area;
        first_run = std::min(first_run, area.glyph_run);
        // Only areas holding content count; the offset of the others means nothing.
        if (area.content != AreaContent::None) {
            first_byte = std::min<std::size_t>(first_byte, area.content_offset);
        }
    }
    // For a store of 10 with from 0, first 6 erases six entries and moves from to 6, while first 4
    // keeps them all (4 < 6).
    const auto compact = [](auto& store, auto& from, auto first) {
        const std::size_t released = first - from;
        if (released > 0 && released >= store.size() - released) {
            store.erase(store.begin(), store.begin() + static_cast<std::ptrdiff_t>(released));
            from = first;
        }
    };
    // The advances kept begin with the first kept run's; when no run is kept, every advance up to
    // the store's end is released.
    const std::uint32_t first_advance =
        first_run - runs_from_ < glyph_runs_.size()
            ? glyph_runs_[first_run - runs_from_].first_advance
            : advances_from_ + static_cast<std::uint32_t>(advances_.size());
    compact(nodes_, stored_from_, end);
    compact(glyph_runs_, runs_from_, first_run);
    compact(advances_, advances_from_, first_advance);
    // Content offsets are store indexes, so the kept areas' move down.
    if (first_byte > 0 && first_byte >= content_.size() - first_byte) {
        content_.erase(0, first_byte);
        for (AreaId id = first_kept_; id < size(); ++id) {
            Area& area = node(id).area;
            if (area.content != AreaContent::None) {
                area.content_offset -= static_cast<std::uint32_t>(first_byte);
            }
        }
    }
}

void AreaTree::register_footnote(AreaId page, AreaId footnote) {
    // A page's list is created on its first footnote.
    page_footnotes_[page].push_back(footnote);
}

const std::vector<AreaId>* AreaTree::footnotes(AreaId page) const {
    auto it = page_footnotes_.find(page);
    return it == page_footnotes_.end() ? nullptr : &it->second;
}

}  // namespace lorp
