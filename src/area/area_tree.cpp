#include "area/area_tree.h"

#include <charconv>
#include <string>
#include <utility>

#include "types/huge_pages.h"

namespace lorp {

namespace {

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

void AreaTree::reserve(std::size_t count) {
    nodes_.reserve(count);
    advise_huge_pages(nodes_.data(), nodes_.capacity() * sizeof(Node));
}

AreaId AreaTree::add(Area area) {
    nodes_.emplace_back(std::move(area));
    return nodes_.size() - 1;
}

Status AreaTree::attach_child(AreaId parent, AreaId child) {
    if (!contains(child)) {
        return missing_area("Child", child);
    }
    if (!contains(parent)) {
        return missing_area("Parent", parent);
    }
    Node& p = nodes_[parent];
    nodes_[child].parent = static_cast<Link>(parent);
    const auto link = static_cast<Link>(child);
    if (p.first_child == kNone) {
        p.first_child = link;
    } else {
        nodes_[p.last_child].next_sibling = link;
    }
    p.last_child = link;
    return ok_status();
}

std::vector<AreaId> AreaTree::children(AreaId id) const {
    std::vector<AreaId> out;
    if (!contains(id)) {
        return out;
    }
    for (Link c = nodes_[id].first_child; c != kNone; c = nodes_[c].next_sibling) {
        out.push_back(c);
    }
    return out;
}

UsedFontId AreaTree::add_font(const UsedFont& font) {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i] == font) {
            return static_cast<UsedFontId>(i);
        }
    }
    constexpr std::size_t kMaxFonts = std::numeric_limits<UsedFontId>::max() + std::size_t{1};
    if (fonts_.size() == kMaxFonts) {
        return static_cast<UsedFontId>(kMaxFonts - 1);
    }
    fonts_.push_back(font);
    return static_cast<UsedFontId>(fonts_.size() - 1);
}

GlyphRunId AreaTree::add_glyph_run(UsedFontId font, std::int32_t baseline,
                                   std::span<const std::int32_t> advances) {
    GlyphRun run;
    run.font = font;
    run.baseline = baseline;
    run.first_advance = static_cast<std::uint32_t>(advances_.size());
    run.advance_count = static_cast<std::uint32_t>(advances.size());
    advances_.insert(advances_.end(), advances.begin(), advances.end());
    glyph_runs_.push_back(run);
    return static_cast<GlyphRunId>(glyph_runs_.size() - 1);
}

void AreaTree::register_footnote(AreaId page, AreaId footnote) {
    page_footnotes_[page].push_back(footnote);
}

const std::vector<AreaId>* AreaTree::footnotes(AreaId page) const {
    auto it = page_footnotes_.find(page);
    return it == page_footnotes_.end() ? nullptr : &it->second;
}

}  // namespace lorp
